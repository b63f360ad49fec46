// Starwake's entry point: reads the command line, sets up the engine and runs the frame loop.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <thread>

#include <engine/assets/DataPaths.h>
#include <engine/core/Log.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>
#include <engine/core/Time.h>

#include "app/CommandLine.h"

namespace {

std::atomic<bool> g_interrupted{false};

void OnSignal(int) { g_interrupted = true; }

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 0 ? argv[0] : "starwake";
    const auto parsed = starwake::ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (!parsed.ok()) {
        std::cerr << program << ": " << parsed.error << "\n\n" << starwake::UsageText(program);
        return 2;
    }
    const starwake::CommandLineOptions& options = parsed.options;
    if (options.help) {
        std::cout << starwake::UsageText(program);
        return 0;
    }

    bool headless = options.headless;
    if (!headless && !HasDisplay()) {
        std::cout << "No display found (DISPLAY and WAYLAND_DISPLAY are unset): running headless." << std::endl;
        headless = true;
    }
    if (!headless) {
        std::cout << "The window is not built yet: running headless." << std::endl;
        headless = true;
    }

    if (!options.screenshot.empty()) {
        std::cerr << "Screenshots need the renderer, which is not built yet: no PNG will be written.\n";
    }
    if (!options.dataDir.empty()) engine::DataPaths::SetPersistentDataPath(options.dataDir);
    engine::Runtime::Reset();
    if (options.seed) engine::Random::InitState(static_cast<int>(*options.seed));

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    // Headless: a fixed frame time, paced to real time only when running without a frame limit.
    constexpr double kFrameTime = 1.0 / 60.0;
    const bool paced = !options.frames.has_value();
    long long frame = 0;
    auto next = std::chrono::steady_clock::now();
    while (!engine::Runtime::quitRequested()) {
        if (options.frames && frame >= *options.frames) break;
        if (g_interrupted) {
            engine::Runtime::Quit();
            break;
        }
        engine::Runtime::Frame(kFrameTime);
        ++frame;
        if (paced) {
            next += std::chrono::microseconds(static_cast<long long>(kFrameTime * 1e6));
            std::this_thread::sleep_until(next);
        }
    }
    if (!engine::Runtime::isQuitting()) engine::Runtime::Quit();
    engine::Log::Infof("Stopped after {} frames", frame);
    engine::Log::Flush();
    return 0;
}
