// One headless frame of an inventory-sized list: a masked scroll rect over a grid of entries (icon and
// label), with the layout and clipping passes that run each frame, while the list glides on its inertia.
#include <benchmark/benchmark.h>

#include <string>

#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/render/Screen.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/EventSystem.h>
#include <engine/ui/Image.h>
#include <engine/ui/LayoutGroup.h>
#include <engine/ui/RectMask.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/ScrollRect.h>
#include <engine/ui/Text.h>

namespace {

using namespace engine;

// Nests three levels: the view holds the mask and the scroll rect, the content below it holds the
// grid and the size fitter, and the entries hang below the content. The scroll rect is returned so
// that the benchmark can push it each frame.
ScrollRect* BuildList(int entries) {
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvasGo = GameObject::Create("canvas");
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>();
    GameObject* view = GameObject::Create("view", &canvasGo->transform());
    view->AddComponent<RectTransform>()->SetSizeDelta({600, 900});
    view->AddComponent<Image>();
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = GameObject::Create("content", &view->transform());
    auto* crt = content->AddComponent<RectTransform>();
    // Both anchors lie on the view's top edge and span its width. With the pivot at the top
    // centre, the content grows downward when its height changes and its top stays in place.
    crt->SetAnchorMin({0, 1});
    crt->SetAnchorMax({1, 1});
    crt->SetPivot({0.5f, 1});
    // Relative to the stretched anchors, a zero width delta means the full 600 units of the view.
    // The height is left to the size fitter below.
    crt->SetSizeDelta({0, 0});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    // Four cells and three gaps take 4 * 140 + 3 * 10 = 590 of the 600 units. 100 entries make 25
    // rows, 25 * 140 + 24 * 10 = 3740 units high, so the list overflows the 900-unit view.
    grid->cellSize = {140, 140};
    grid->spacing = {10, 10};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = crt;
    for (int i = 0; i < entries; ++i) {
        GameObject* e = GameObject::Create("entry" + std::to_string(i), &content->transform());
        e->AddComponent<RectTransform>();
        e->AddComponent<Image>();
        GameObject* label = GameObject::Create("label", &e->transform());
        // The label takes the bottom 30 percent of the entry, 42 of its 140 units.
        label->AddComponent<RectTransform>()->SetAnchorsAndOffsets({0, 0}, {1, 0.3f}, {0, 0}, {0, 0});
        auto* t = label->AddComponent<Text>();
        t->raycastTarget = false;
        t->SetText("Item " + std::to_string(i));
    }
    return scroll;
}

void BM_ScrollListFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    Runtime::Reset();
    Screen::SetVirtualSize(720, 1280);
    ScrollRect* scroll = BuildList(static_cast<int>(state.range(0)));
    // The first layout of all the entries happens here, outside the timed loop.
    Runtime::Frame(1.0 / 60.0);
    for (auto _ : state) {
        // Keep it moving so that every frame scrolls, re-clips and re-culls.
        scroll->SetVelocity({0, 400});
        Runtime::Frame(1.0 / 60.0);
    }
    Runtime::Reset();
}
BENCHMARK(BM_ScrollListFrame)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
