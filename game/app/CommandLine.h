#pragma once

#include <optional>
#include <string>
#include <vector>

namespace starwake {

// What the player (or a script) asked for on the command line.
struct CommandLineOptions {
    bool help = false;
    bool headless = false;
    std::optional<long long> frames;   // stop after this many frames
    std::optional<unsigned int> seed;  // seeds the global generator
    std::string screenshot;            // PNG of the last frame
    std::string dataDir;               // persistent data folder override
    std::string renderer;              // "software" or "opengl"; empty: OpenGL, else software
};

struct ParseResult {
    CommandLineOptions options;
    std::string error;  // empty when the line was understood
    bool ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText(const std::string& program);

}  // namespace starwake
