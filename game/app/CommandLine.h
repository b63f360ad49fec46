#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace starwake {

// What the player (or a script) asked for on the command line.
struct CommandLineOptions {
    bool help = false;
    bool headless = false;
    std::optional<long long> frames;              // stop after this many frames
    std::optional<unsigned int> seed;             // seeds the global generator
    std::string screenshot;                       // PNG of the last frame
    std::string dataDir;                          // persistent data folder override
    std::optional<std::string> googleAccount;     // the local Google sign-in's account
    std::optional<std::string> functionsBaseUrl;  // the cloud functions' base address
    // The screen the game lays itself out in, and the window's size (a wide window, say); none keeps
    // the portrait default.
    std::optional<std::pair<int, int>> size;
    std::string dataRoot;  // the authored data/ folder to read
    std::string renderer;  // "software" or "opengl"; empty: OpenGL, else software
    // Development tools and the frame counter.
    bool debug = false;  // the debug menu and its keys, also in a release build
    bool fps = false;    // the frame counter from the start (F3 shows and hides it in any run)
};

struct ParseResult {
    CommandLineOptions options;
    std::string error;  // empty when the line was understood
    bool ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText(const std::string& program);

}  // namespace starwake
