// One frame of the level scene with a wall of enemies on the field and a stream of particle bullets in the
// ship gun's system, topped up every frame as bullets hit or expire. Headless (simulation only) over a
// grid of enemy and bullet counts, and the heavy stage (200 enemies, 5,000 bullets) drawn at 1280 x 720
// by the software renderer into memory and by the OpenGL renderer into a window. Without a display the
// benchmark starts its own X server (Xvfb) for the OpenGL case; where none can be had, that case is
// skipped with a message. STARWAKE_BENCH_SHOTS=<folder> saves the last drawn frame of each renderer.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>
#include <engine/core/Scene.h>
#include <engine/core/Transform.h>
#include <engine/render/Graphics.h>
#include <engine/render/Screen.h>

#include "app/MainScene.h"
#include "bench/support/ProcessAllocations.h"
#include "corvane/agents/Enemy.h"
#include "corvane/agents/Player.h"
#include "corvane/movement/DirectionalMover.h"
#include "corvane/weapons/PathWeapon.h"
#include "ship/PlayerManager.h"
#include "tests/support/NewGameBoot.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The ship gun's particle system, made big enough for `bullets`.
engine::ParticleSystem* ShipBullets(int bullets) {
    Corvane::Player* player = PlayerManager::Instance()->PlayerAgent();
    auto* gun = dynamic_cast<Corvane::PathWeapon*>(player->Weapons.at(0).get());
    engine::ParticleSystem* system = gun->MyPS.get();
    system->main.maxParticles = bullets + 1000;
    return system;
}

// Shots fired all over the field below the enemies, flying up, until `bullets` are alive.
void TopUpBullets(engine::ParticleSystem& system, int bullets) {
    const int missing = bullets - system.particleCount();
    if (missing <= 0) return;
    engine::EmitParams params;
    params.velocity = engine::Vector3{0.0f, 14.0f, 0.0f};
    params.startLifetime = 0.8f;
    params.startSize = 0.35f;
    for (int i = 0; i < missing; ++i) {
        params.position =
            engine::Vector3{engine::Random::Range(-5.0f, 5.0f), engine::Random::Range(0.0f, 11.0f), 0.0f};
        system.Emit(params, 1);
    }
}

// Boots the level scene (on whatever device is attached) and puts `enemies` on the field.
void BootWithEnemies(int enemies) {
    engine::Random::InitState(5);
    engine::SceneManager::RegisterScene(0, "Main", starwake::BuildMainScene);
    engine::SceneManager::LoadScene(0);
    // Through the start screen's new game (or the kept save game) into the running level.
    if (!testsupport::RunUntilTheGameHasLoaded())
        std::fprintf(stderr, "the level's game data never loaded\n");
    engine::Runtime::RunFrames(3);
    const char* kinds[] = {"enemy_scout", "enemy_fighter", "enemy_bomber", "enemy_gunship"};
    for (int i = 0; i < enemies; ++i) {
        engine::GameObject* enemy = engine::Prefabs::Instantiate(kinds[i % 4]);
        // Still, a wall across the top of the field, so the count stays the same over the run and the
        // bullets fired below it fly a while before they hit.
        enemy->transform().SetPosition(
            {engine::Random::Range(-4.5f, 4.5f), engine::Random::Range(12.0f, 17.5f), 2.0f});
        enemy->GetComponent<Corvane::DirectionalMover>()->Speed = 0.0f;
        // Never killed by the bullets, so the count stays the same over the run.
        enemy->GetComponent<Corvane::Enemy>()->Health = 1e12f;
    }
    engine::Runtime::RunFrames(2);
}

void ResetWorld() {
    engine::Runtime::Reset();
    engine::Prefabs::Clear();
    engine::Screen::SetVirtualSize(kWidth, kHeight);
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Heap allocations of the whole process a frame since `atStart`, the drivers' and their threads' included.
void ReportAllocations(benchmark::State& state, std::uint64_t atStart) {
    if (state.iterations() > 0 && benchsupport::ProcessAllocationsCounted())
        state.counters["allocs_per_frame"] =
            static_cast<double>(benchsupport::ProcessAllocations() - atStart) /
            static_cast<double>(state.iterations());
}

// range(0): enemies; range(1): live bullets to hold. `present` shows each frame on the window.
void RunFrames(benchmark::State& state, void (*present)()) {
    const int bullets = static_cast<int>(state.range(1));
    engine::ParticleSystem* system = ShipBullets(bullets);
    TopUpBullets(*system, bullets);
    engine::Runtime::Frame(1.0 / 60.0);
    long long live = 0;
    const double cpuAtStart = ProcessCpuSeconds();
    const std::uint64_t allocationsAtStart = benchsupport::ProcessAllocations();
    for (auto _ : state) {
        TopUpBullets(*system, bullets);
        engine::Runtime::Frame(1.0 / 60.0);
        if (present) present();
        live += system->particleCount();
        benchmark::ClobberMemory();
    }
    // The processor time of every thread of the process (the rasteriser's helpers, Mesa's too) a frame:
    // on a busy machine the wall clock mostly tells how long those threads waited for a core.
    if (state.iterations() > 0)
        state.counters["cpu_all_threads_ms"] =
            (ProcessCpuSeconds() - cpuAtStart) * 1000.0 / state.iterations();
    ReportAllocations(state, allocationsAtStart);
    // Alive at the end of the frame: the frame itself starts with `bullets`.
    state.counters["bullets"] = state.iterations() ? static_cast<double>(live) / state.iterations() : 0.0;
}

// With STARWAKE_BENCH_SHOTS set to a folder, the last drawn frame of each renderer is saved there.
void SaveShot(const char* renderer) {
    if (const char* folder = std::getenv("STARWAKE_BENCH_SHOTS")) {
        engine::Graphics::SaveScreenshot(std::string(folder) + "/heavy_stage_" + renderer + ".png");
    }
}

void BM_LevelFrameHeadless(benchmark::State& state) {
    ResetWorld();
    BootWithEnemies(static_cast<int>(state.range(0)));
    RunFrames(state, nullptr);
    engine::Runtime::Reset();
}
BENCHMARK(BM_LevelFrameHeadless)
    ->ArgsProduct({{50, 200, 800, 2000}, {1000, 5000, 20000, 50000}})
    ->Unit(benchmark::kMillisecond);

void BM_LevelFrameDrawn_Software(benchmark::State& state) {
    ResetWorld();
    if (!engine::Graphics::CreateSoftwareDevice(kWidth, kHeight)) {
        state.SkipWithError("no software renderer");
        return;
    }
    BootWithEnemies(static_cast<int>(state.range(0)));
    RunFrames(state, nullptr);
    SaveShot("software");
    state.counters["draw_calls"] = engine::Graphics::lastDrawCalls();
    engine::Graphics::DestroyDevice();
    engine::Runtime::Reset();
}
BENCHMARK(BM_LevelFrameDrawn_Software)->Args({200, 5000})->Unit(benchmark::kMillisecond)->UseRealTime();

// --- the OpenGL case: a window on a display, ours if there is none ---------------------------------------

pid_t g_xserver = 0;

void StopXServer() {
    if (g_xserver > 0) {
        kill(g_xserver, SIGTERM);
        waitpid(g_xserver, nullptr, 0);
        g_xserver = 0;
    }
}

// Starts Xvfb on a free display number (it reports the number through a pipe once it is ready).
bool StartXServer(std::string& why) {
    int fds[2];
    if (pipe(fds) != 0) {
        why = "cannot make a pipe";
        return false;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        why = "cannot fork";
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char buffer[32] = {};
    size_t got = 0;
    while (got < sizeof buffer - 1) {
        const ssize_t n = read(fds[0], buffer + got, sizeof buffer - 1 - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
        if (buffer[got - 1] == '\n') break;
    }
    close(fds[0]);
    if (got == 0) {
        waitpid(pid, nullptr, 0);
        why = "Xvfb is not installed or did not start";
        return false;
    }
    g_xserver = pid;
    std::atexit(StopXServer);
    const std::string display = ":" + std::string(buffer, got - (buffer[got - 1] == '\n' ? 1 : 0));
    setenv("DISPLAY", display.c_str(), 1);
    return true;
}

struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};
GlWindow g_gl;

// Shows the frame as the application's window does: the screen texel for pixel on a window of its size.
void PresentGl() {
    SDL_Renderer* r = g_gl.renderer;
    SDL_Texture* screen = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetTextureBlendMode(screen, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(screen, SDL_ScaleModeNearest);
    SDL_RenderCopy(r, screen, nullptr, nullptr);
    SDL_RenderPresent(r);
    SDL_SetRenderTarget(r, screen);
}

// An OpenGL renderer on a window; false with the reason when none can be had here.
bool OpenGlWindow(std::string& why) {
    if (!g_gl.window) {
        if (!std::getenv("DISPLAY") && !StartXServer(why)) return false;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            why = std::string("no video: ") + SDL_GetError();
            return false;
        }
        g_gl.window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
        if (!g_gl.window) {
            why = std::string("no window: ") + SDL_GetError();
            return false;
        }
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    // As the application's window draws: SDL queues the draws of a frame and hands them over at once.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    g_gl.renderer =
        SDL_CreateRenderer(g_gl.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    SDL_RendererInfo info;
    if (!g_gl.renderer || SDL_GetRendererInfo(g_gl.renderer, &info) != 0 ||
        std::string(info.name).rfind("opengl", 0) != 0) {
        why = std::string("no OpenGL renderer: ") + SDL_GetError();
        if (g_gl.renderer) SDL_DestroyRenderer(g_gl.renderer);
        g_gl.renderer = nullptr;
        return false;
    }
    return true;
}

void BM_LevelFrameDrawn_OpenGL(benchmark::State& state) {
    ResetWorld();
    std::string why;
    if (!OpenGlWindow(why)) {
        std::fprintf(stderr, "skipping the OpenGL case: %s\n", why.c_str());
        state.SkipWithError(("skipped: " + why).c_str());
        return;
    }
    // The device takes the renderer and destroys it with itself.
    if (!engine::Graphics::AttachRenderer(g_gl.renderer, kWidth, kHeight)) {
        state.SkipWithError("cannot draw with the OpenGL renderer");
        return;
    }
    BootWithEnemies(static_cast<int>(state.range(0)));
    RunFrames(state, PresentGl);
    SaveShot("opengl");
    state.counters["draw_calls"] = engine::Graphics::lastDrawCalls();
    engine::Graphics::DestroyDevice();
    g_gl.renderer = nullptr;
    engine::Runtime::Reset();
}
BENCHMARK(BM_LevelFrameDrawn_OpenGL)->Args({200, 5000})->Unit(benchmark::kMillisecond)->UseRealTime();

// The driver alone, for comparison with the drawn level: SDL's OpenGL renderer on the same window draws
// range(0) small quads of one texture (the bullets' count, spread over the screen) in one call into a
// screen texture and shows it, as the game's frame does, with no game and no engine in between. What it
// allocates a frame is what the driver takes for that much geometry and for presenting a frame.
void BM_OpenGlDriverAlone(benchmark::State& state) {
    std::string why;
    if (!OpenGlWindow(why)) {
        std::fprintf(stderr, "skipping the OpenGL case: %s\n", why.c_str());
        state.SkipWithError(("skipped: " + why).c_str());
        return;
    }
    SDL_Renderer* r = g_gl.renderer;
    SDL_Texture* screen =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
    SDL_Texture* sprite = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 16, 16);
    std::vector<uint32_t> texels(16 * 16, 0xffffffffu);
    SDL_UpdateTexture(sprite, nullptr, texels.data(), 16 * 4);
    SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const SDL_Color white{255, 255, 255, 255};
    for (int q = 0; q < state.range(0); ++q) {
        const float x = static_cast<float>((q * 37) % (kWidth - 14));
        const float y = static_cast<float>((q * 53) % (kHeight - 14));
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({{x, y}, white, {0, 0}});
        vertices.push_back({{x + 14, y}, white, {1, 0}});
        vertices.push_back({{x + 14, y + 14}, white, {1, 1}});
        vertices.push_back({{x, y + 14}, white, {0, 1}});
        for (int i : {0, 1, 3, 1, 2, 3}) indices.push_back(base + i);
    }
    SDL_SetRenderTarget(r, screen);
    auto frame = [&] {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        if (!indices.empty())
            SDL_RenderGeometry(r, sprite, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                               static_cast<int>(indices.size()));
        PresentGl();
    };
    for (int i = 0; i < 10; ++i) frame();
    const std::uint64_t allocationsAtStart = benchsupport::ProcessAllocations();
    for (auto _ : state) frame();
    ReportAllocations(state, allocationsAtStart);
    SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(sprite);
    SDL_DestroyTexture(screen);
    SDL_DestroyRenderer(r);
    g_gl.renderer = nullptr;
}
BENCHMARK(BM_OpenGlDriverAlone)->Arg(0)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
