#include "app/CommandLine.h"

#include <charconv>
#include <limits>

namespace starwake {

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc{} && ptr == end;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    CommandLineOptions& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Accept both "--frames 10" and "--frames=10".
        std::string name = arg;
        std::optional<std::string> inlineValue;
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        auto value = [&](std::string& out) -> bool {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                result.error = name + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };

        if (name == "--help" || name == "-h") {
            o.help = true;
        } else if (name == "--headless") {
            o.headless = true;
        } else if (name == "--frames") {
            std::string text;
            if (!value(text)) return result;
            long long n = 0;
            if (!ParseNumber(text, n) || n < 0) {
                result.error = "--frames needs a whole number of frames, not '" + text + "'";
                return result;
            }
            o.frames = n;
        } else if (name == "--seed") {
            std::string text;
            if (!value(text)) return result;
            long long n = 0;
            if (!ParseNumber(text, n) || n < std::numeric_limits<int>::min() ||
                n > static_cast<long long>(std::numeric_limits<unsigned int>::max())) {
                result.error = "--seed needs a whole number, not '" + text + "'";
                return result;
            }
            o.seed = static_cast<unsigned int>(n);
        } else if (name == "--screenshot") {
            if (!value(o.screenshot)) return result;
        } else if (name == "--data-dir") {
            if (!value(o.dataDir)) return result;
        } else if (name == "--renderer") {
            if (!value(o.renderer)) return result;
            if (o.renderer != "software" && o.renderer != "opengl") {
                result.error = "--renderer is 'software' or 'opengl', not '" + o.renderer + "'";
                return result;
            }
        } else {
            result.error = "unknown option '" + arg + "'";
            return result;
        }
    }
    return result;
}

std::string UsageText(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "Starwake: fly, shoot, loot and build your fleet across a generated galaxy.\n"
           "\n"
           "Options:\n"
           "  --help               show this text and exit\n"
           "  --headless           run without a window (also chosen when there is no display)\n"
           "  --frames N           stop after N frames\n"
           "  --seed N             seed the random generator, so a run repeats\n"
           "  --screenshot FILE    save the last frame as a PNG file\n"
           "  --data-dir DIR       keep the save game and settings in DIR\n"
           "  --renderer NAME      draw with 'opengl' or 'software' (default: OpenGL when it works)\n";
}

}  // namespace starwake
