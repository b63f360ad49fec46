// One headless frame of a menu-sized UI: canvas layout, hit testing and event delivery for the pointer,
// and selectable tints, with a screen of buttons and labels.
#include <benchmark/benchmark.h>

#include <string>

#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/World.h>
#include <engine/input/Input.h>
#include <engine/render/Screen.h>
#include <engine/ui/Button.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/EventSystem.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

namespace {

using namespace engine;

// Puts one canvas over a grid of buttons, each an image with a child label. The buttons are
// parented directly to the canvas and positioned by hand, so no layout group takes part in the
// measurement.
void BuildMenu(int buttons) {
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvasGo = GameObject::Create("canvas");
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>()->referenceResolution = {1080, 1920};
    for (int i = 0; i < buttons; ++i) {
        GameObject* b = GameObject::Create("button" + std::to_string(i), &canvasGo->transform());
        auto* rt = b->AddComponent<RectTransform>();
        rt->SetSizeDelta({200, 60});
        // Columns step by 220 from -330 to 330, which centres a row on x = 0, and rows step by 70
        // from -800. Button 5 is in column 1 of row 1, at (-110, -730).
        rt->SetAnchoredPosition(
            {static_cast<float>((i % 4) * 220 - 330), static_cast<float>((i / 4) * 70 - 800)});
        b->AddComponent<Image>();
        b->AddComponent<Button>();
        GameObject* label = GameObject::Create("label", &b->transform());
        // Corner-to-corner anchors with zero offsets stretch the label over its whole button.
        label->AddComponent<RectTransform>()->SetAnchorsAndOffsets({0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto* t = label->AddComponent<Text>();
        // The label covers the button, so it is kept out of pointer hit testing.
        t->raycastTarget = false;
        t->SetText("Button " + std::to_string(i));
    }
}

void BM_HeadlessUIFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    Runtime::Reset();
    Screen::SetVirtualSize(720, 1280);
    BuildMenu(static_cast<int>(state.range(0)));
    // The centre of the 720 x 1280 screen; the pointer rests there for the whole run.
    ScriptedInput::MovePointer({360, 640});
    // Runs one frame untimed, so that first-frame work such as Start calls stays out of the
    // measurement.
    Runtime::Frame(1.0 / 60.0);
    for (auto _ : state) Runtime::Frame(1.0 / 60.0);
    Runtime::Reset();
}
BENCHMARK(BM_HeadlessUIFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
