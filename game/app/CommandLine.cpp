/*
 * Turns the program's arguments into CommandLineOptions and supplies the matching help text.
 * ParseCommandLine walks the arguments once, splits off a value written after an equals sign, and
 * checks each value before going on to the next option. The first mistake ends the walk with a
 * message in `error`, while options read before it stay filled in, so callers have to look at ok()
 * first. An option given twice keeps its last value.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <limits>

#include <engine/services/ServiceSettings.h>

namespace starwake {

namespace {

// The whole text must be the number: for "10x" from_chars stops at the x, so `ptr` falls short of
// `end` and the result is false. `out` may already hold 10 by then, so it counts only when this
// returns true. Leading spaces and a plus sign are refused, and so is a number too large for T.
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
        // Only the first equals sign splits, so "--data-dir=a=b" gives the value "a=b". An
        // argument that doesn't begin with two dashes stays whole.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        // Fetches the current option's value from either form. On false the error is already set,
        // so the branches below just return.
        auto value = [&](std::string& out) -> bool {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                result.error = name + " needs a value";
                return false;
            }
            // Moving `i` on keeps the loop from reading the value as an option. It is taken
            // whatever it looks like, so "--seed -1" works.
            out = args[++i];
            return true;
        };

        if (name == "--help" || name == "-h") {
            // Parsing goes on after this, so a mistake further along the line is still reported.
            o.help = true;
        } else if (name == "--headless") {
            o.headless = true;
        } else if (name == "--frames") {
            std::string text;
            if (!value(text)) return result;
            long long n = 0;
            // Zero is allowed and stays distinct from no limit, which is an unset `frames`.
            if (!ParseNumber(text, n) || n < 0) {
                result.error = "--frames needs a whole number of frames, not '" + text + "'";
                return result;
            }
            o.frames = n;
        } else if (name == "--seed") {
            std::string text;
            if (!value(text)) return result;
            long long n = 0;
            // Both signed and unsigned spellings of a 32-bit seed are accepted, hence the wider
            // type for reading. A negative one wraps in the cast below: -1 becomes 4294967295.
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
        } else if (name == "--google-account") {
            std::string text;
            if (!value(text)) return result;
            o.googleAccount = text;
        } else if (name == "--functions-url") {
            std::string text;
            if (!value(text)) return result;
            // Checked before it is stored, so a refused address never reaches the options.
            if (!engine::services::IsHttpAddress(text)) {
                result.error = "--functions-url needs an http or https address, not '" + text + "'";
                return result;
            }
            o.functionsBaseUrl = text;
        } else if (name == "--size") {
            std::string text;
            if (!value(text)) return result;
            const auto x = text.find('x');
            long long w = 0;
            long long h = 0;
            // The missing x has to be tested first, because the substr calls rely on its position.
            // "1280x720" splits into 1280 and 720, while "1280x720x2" fails since "720x2" is no
            // number. The limits also mean that the casts to int lose nothing.
            if (x == std::string::npos || !ParseNumber(text.substr(0, x), w) ||
                !ParseNumber(text.substr(x + 1), h) || w < 100 || h < 100 || w > 8192 || h > 8192) {
                result.error = "--size needs WIDTHxHEIGHT in pixels (100 to 8192), not '" + text + "'";
                return result;
            }
            o.size = std::make_pair(static_cast<int>(w), static_cast<int>(h));
        } else if (name == "--data-root") {
            if (!value(o.dataRoot)) return result;
        } else if (name == "--renderer") {
            if (!value(o.renderer)) return result;
            // The value is already stored when it is tested, so after this error `renderer` holds
            // the refused name. An empty value is refused too; empty only stands for the default
            // when the option is absent.
            if (o.renderer != "software" && o.renderer != "opengl") {
                result.error = "--renderer is 'software' or 'opengl', not '" + o.renderer + "'";
                return result;
            }
        } else if (name == "--debug") {
            o.debug = true;
        } else if (name == "--fps") {
            o.fps = true;
        } else {
            result.error = "unknown option '" + arg + "'";
            return result;
        }
    }
    return result;
}

// Nothing ties this text to the parser: an option added, renamed or given other limits in
// ParseCommandLine has to be changed here by hand.
std::string UsageText(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "Starwake: fly, shoot, loot and build your fleet across a generated galaxy.\n"
           "\n"
           "Options:\n"
           "  --help               show this text and exit\n"
           "  --headless           run without a window (also chosen when there is no display)\n"
           "  --frames N           stop after N frames\n"
           "  --seed N             seed the random generator, so a run repeats (without it the seed\n"
           "                       comes from the clock and is logged)\n"
           "  --screenshot FILE    save the last frame as a PNG file\n"
           "  --data-dir DIR       keep the save game and settings in DIR\n"
           "  --google-account NAME  sign in with Google as NAME (the local Google sign-in)\n"
           "  --functions-url URL  base address of the cloud functions (server time)\n"
           "  --debug              open the development tools (debug menu, frame stepping, captures)\n"
           "  --fps                show the frame rate from the start (F3 shows and hides it)\n"
           "  --size WxH           lay the game out for a W x H screen and open a window that size\n"
           "  --data-root DIR      read the game's data from DIR (default: data/ next to the program,\n"
           "                       then ../share/starwake/data)\n"
           "  --renderer NAME      draw with 'opengl' or 'software' (default: OpenGL when it works)\n";
}

}  // namespace starwake
