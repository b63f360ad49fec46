// Starwake's entry point: reads the command line, sets up the engine and runs the frame loop.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

#include <engine/assets/DataPaths.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/Scene.h>
#include <engine/render/Application.h>
#include <engine/services/CrashReporter.h>
#include <engine/services/ServiceSettings.h>
#include <engine/services/Services.h>

#include "app/MainScene.h"

#include "app/CommandLine.h"
#include "app/RunSeed.h"
#include "foundation/DebugMode.h"
#include "foundation/FpsCounter.h"

namespace {

// Written into crash logs.
constexpr const char* kGameVersion = "0.1.0";

// The only thing the signal handler touches. Little else is allowed inside a handler, so the frame
// loop reads the flag and does the actual closing.
std::atomic<bool> g_interrupted{false};

void OnSignal(int) {
    g_interrupted = true;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

// Returns 0 after a normal run or --help, 1 when the display can't start or the screenshot can't
// be saved, and 2 for a bad command line or a missing --data-root folder.
int main(int argc, char** argv) {
    const std::string program = argc > 0 ? argv[0] : "starwake";
    // argv[0] is skipped only when it exists; with argc at 0 the range is empty instead of
    // starting past its end.
    const auto parsed =
        starwake::ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (!parsed.ok()) {
        std::cerr << program << ": " << parsed.error << "\n\n" << starwake::UsageText(program);
        return 2;
    }
    const starwake::CommandLineOptions& options = parsed.options;
    if (options.help) {
        std::cout << starwake::UsageText(program);
        return 0;
    }

    DebugMode::Request(options.debug);
    FpsCounter::shownByFlag = options.fps;

    bool headless = options.headless;
    if (!headless && !HasDisplay()) {
        std::cout << "No display found (DISPLAY and WAYLAND_DISPLAY are unset): running headless."
                  << std::endl;
        headless = true;
    }

    // Must come before PersistentDataPath() is read below, since crash logs, settings and services
    // all take their folder from that value.
    if (!options.dataDir.empty()) engine::DataPaths::SetPersistentDataPath(options.dataDir);
    if (!options.dataRoot.empty()) {
        std::error_code error;
        // The overload with an error code returns false for a path that can't be examined, where
        // the other would throw.
        if (!std::filesystem::is_directory(options.dataRoot, error)) {
            std::cerr << program << ": --data-root: no folder '" << options.dataRoot << "'\n";
            return 2;
        }
        engine::DataPaths::SetDataRoot(options.dataRoot);
    }
    engine::Log::Infof("data: {}", engine::DataPaths::DataRoot().string());
    const auto dataFolder = engine::DataPaths::PersistentDataPath();
    engine::services::CrashReporter::ReportWaitingCrashLogs(dataFolder);
    engine::services::CrashReporter::Install(dataFolder, kGameVersion);
    auto settings =
        engine::services::ServiceSettings::Load(dataFolder / engine::services::ServiceSettings::kFileName);
    // Options from the command line win over the loaded settings, and have to be applied before
    // Services::Start receives them.
    if (options.googleAccount) settings.googleAccount = *options.googleAccount;
    if (options.functionsBaseUrl) settings.functionsBaseUrl = *options.functionsBaseUrl;
    engine::services::Services::Start(settings, dataFolder);
    engine::Runtime::Reset();
    // Seeded before the scene is loaded, so that random draws made while building it repeat with
    // the same seed too.
    starwake::RunSeed::Apply(options.seed);

    engine::ApplicationOptions app;
    app.headless = headless;
    // Without a window, drawing is needed only when a screenshot is to be saved at the end.
    app.drawWhenHeadless = !options.screenshot.empty();
    if (options.size) {
        app.virtualWidth = app.windowWidth = options.size->first;
        app.virtualHeight = app.windowHeight = options.size->second;
    }
    // Any other value leaves the renderer at the default of ApplicationOptions.
    if (options.renderer == "software") app.renderer = engine::RendererChoice::Software;
    if (options.renderer == "opengl") app.renderer = engine::RendererChoice::OpenGL;
    if (!engine::Application::Init(app)) {
        std::cerr << "Could not start the display; try --headless." << std::endl;
        return 1;
    }

    engine::SceneManager::RegisterScene(0, "Main", starwake::BuildMainScene);
    engine::SceneManager::LoadScene(0);

    // Installed once startup is done; until here the signals keep whatever handling they had.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    // A headless run without a frame limit is paced to real time so it doesn't spin a core.
    const long long maxFrames = options.frames ? *options.frames : -1;
    // A negative limit means endless. A headless run with --frames isn't paced and goes as fast as
    // it can, and a limit of 0 skips the loop altogether.
    const bool paced = headless && maxFrames < 0;
    constexpr double kFrameTime = 1.0 / 60.0;
    long long frame = 0;
    auto next = std::chrono::steady_clock::now();
    while (maxFrames < 0 || frame < maxFrames) {
        // A signal ends the game like closing the window: focus lost, pause, quit, so managers can save.
        if (g_interrupted) engine::Application::RequestClose();
        if (!engine::Application::Step()) break;
        ++frame;
        if (paced) {
            // The deadline moves on from the previous deadline, not from the current time, so a
            // slow frame is made up by shorter waits after it. The step is 1/60 s cut to 16666
            // microseconds.
            next += std::chrono::microseconds(static_cast<long long>(kFrameTime * 1e6));
            std::this_thread::sleep_until(next);
        }
    }

    int status = 0;
    if (!options.screenshot.empty()) {
        // Saved while the application is still up. A failure only changes the exit status, so the
        // shutdown below still runs.
        if (engine::Application::SaveScreenshot(options.screenshot)) {
            std::cout << "Saved " << options.screenshot << std::endl;
        } else {
            status = 1;
        }
    }
    // A loop that stopped at its frame limit may not have been asked to close yet; this gives it
    // the same ending as a closed window.
    if (!engine::Runtime::isQuitting()) engine::Application::RequestClose();
    engine::Log::Infof("Stopped after {} frames", frame);
    // Writes asked for in the quit callbacks reach the store before the process ends.
    engine::services::Services::Shutdown();
    engine::Application::Shutdown();
    // Flushed last so that messages logged during the shutdowns are written as well.
    engine::Log::Flush();
    return status;
}
