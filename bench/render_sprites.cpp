// Draws 4,000 sprites 32 pixels across (a quarter of them turned) per frame with the software renderer
// into a 1280 x 720 screen in memory, through the whole frame: render walk, draw list, sort, device draws.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/render/Camera.h>
#include <engine/render/Graphics.h>
#include <engine/render/Screen.h>
#include <engine/render/SpriteRenderer.h>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

void SetUpScene(int count, float rotatedShare) {
    using namespace engine;
    Runtime::Reset();
    Screen::SetVirtualSize(kWidth, kHeight);
    Graphics::CreateSoftwareDevice(kWidth, kHeight);
    // 32 pixels to a world unit: a ship one unit across covers 32 pixels and is rasterised at that size.
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->transform().SetPosition({0, 0, -10});
    auto* cam = camObject->AddComponent<Camera>();
    cam->orthographicSize = kHeight / 64.0f;
    Sprites::SetPixelsPerWorldUnit(32.0f);
    // Two sprites from the shared atlas, as a shooter's bullets and ships would be.
    const std::shared_ptr<Sprite> kinds[] = {Sprites::Get("enemy_fighter"), Sprites::Get("enemy_scout")};
    Random::InitState(7);
    const float halfW = kWidth / 64.0f;
    const float halfH = kHeight / 64.0f;
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("s");
        go->transform().SetPosition({Random::Range(-halfW, halfW), Random::Range(-halfH, halfH), 0});
        auto* r = go->AddComponent<SpriteRenderer>();
        const auto& sprite = kinds[i % 2];
        r->SetSprite(sprite);
        if (i < count * rotatedShare) go->transform().SetEulerAngles({0, 0, Random::Range(0.0f, 360.0f)});
    }
}

void BM_RenderSprites(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    SetUpScene(count, static_cast<float>(state.range(1)) / 100.0f);
    engine::Runtime::RunFrames(2);  // uploads the atlas
    for (auto _ : state) {
        engine::Runtime::Frame(1.0 / 60.0);
        benchmark::ClobberMemory();
    }
    state.counters["draw_calls"] = engine::Graphics::lastDrawCalls();
    // STARWAKE_BENCH_SHOTS=<folder> keeps the last frame, to look at the turned sprites.
    if (const char* folder = std::getenv("STARWAKE_BENCH_SHOTS")) {
        engine::Graphics::SaveScreenshot(std::string(folder) + "/sprites_" + std::to_string(state.range(0)) +
                                         "_" + std::to_string(state.range(1)) + ".png");
    }
    engine::Graphics::DestroyDevice();
    engine::Runtime::Reset();
}
// Arguments: sprite count, percentage of them turned. The case is {4000, 25}.
BENCHMARK(BM_RenderSprites)->Args({4000, 25})->Args({4000, 0})->Unit(benchmark::kMillisecond)->UseRealTime();

// The draw list alone (walk, projection, sort, merge) without the device, to see what the engine adds.
void BM_DrawListOnly(benchmark::State& state) {
    SetUpScene(static_cast<int>(state.range(0)), 0.25f);
    engine::Runtime::RunFrames(1);
    auto cams = engine::Camera::allCameras();
    engine::DrawList list;
    std::vector<engine::SpriteRenderer*> renderers = engine::FindObjectsOfType<engine::SpriteRenderer>();
    for (auto _ : state) {
        list.Reset(cams[0]->projection());
        for (auto* r : renderers) r->Draw(list);
        list.Finish();
        benchmark::DoNotOptimize(list.runs().data());
    }
    engine::Graphics::DestroyDevice();
    engine::Runtime::Reset();
}
BENCHMARK(BM_DrawListOnly)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
