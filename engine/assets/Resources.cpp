/*
 * Turns asset paths into files under the data root, lists them and parses them. SafeSegments
 * checks the spelling of each incoming path: FileOf uses it for single assets, List for folders.
 * ReadDocument builds on FileOf, adds checks against the file system, and hands the file to
 * Json::ParseFile. No state is kept between calls, so each call looks at the disk afresh.
 */
#include <engine/assets/Resources.h>

#include <algorithm>
#include <system_error>

#include <engine/assets/ContainedPath.h>
#include <engine/assets/DataPaths.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kExtension = ".json";

// Splits "a/b/c" and refuses anything that could name a file outside the root.
bool SafeSegments(std::string_view path, bool allowTrailingSlash) {
    // A leading slash would make the path absolute, and joining it in FileOf would then discard
    // the root.
    if (path.empty() || path.front() == '/') return false;
    if (allowTrailingSlash && path.back() == '/') path.remove_suffix(1);
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The bound is inclusive so that a slash left at the end yields one last empty segment: "a/"
    // reaches start 2 with size 2 and is refused.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

std::optional<fs::path> Resources::FileOf(std::string_view path) {
    if (!SafeSegments(path, false)) return std::nullopt;
    std::string file(path);
    if (!EndsWith(file, kExtension)) file += kExtension;
    return DataPaths::DataRoot() / file;
}

std::string Resources::DisplayName(std::string_view path) {
    if (auto file = FileOf(path)) return file->string();
    return std::string(path);
}

std::vector<std::string> Resources::List(std::string_view folder) {
    std::vector<std::string> paths;
    std::string prefix(folder);
    if (!prefix.empty()) {
        if (!SafeSegments(prefix, true)) {
            Log::Error("Resources: refusing the folder '" + prefix +
                       "': not a plain path under the data root");
            return paths;
        }
        if (prefix.back() != '/') prefix += '/';
    }
    const fs::path root = DataPaths::DataRoot() / prefix;
    std::error_code error;
    // A missing folder ends here without a log entry.
    if (!fs::is_directory(root, error)) return paths;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error) || it->path().extension() != kExtension) continue;
        std::string relative = it->path().lexically_relative(root).generic_string();
        // Cuts the five characters of ".json", so with the folder "a" the file a/b/Laser.json is
        // listed as "a/b/Laser", a form FileOf accepts.
        relative.resize(relative.size() - kExtension.size());
        paths.push_back(prefix + relative);
    }
    // Paths collected before the failure are still sorted and returned.
    if (error) Log::Warning("Resources: listing " + root.string() + " stopped early: " + error.message());
    std::sort(paths.begin(), paths.end());
    return paths;
}

JsonResult Resources::ReadDocument(std::string_view path, nlohmann::ordered_json& out) {
    const std::optional<fs::path> file = FileOf(path);
    if (!file) {
        return JsonResult::Failure("'" + std::string(path) +
                                   "' is not a plain asset path under the data root");
    }
    // FileOf judges only the text of the path, which cannot show where a link leads.
    if (!ContainedPath::IsInside(DataPaths::DataRoot(), *file)) {
        return JsonResult::Failure(file->string() + ": is a link out of the data root");
    }
    std::error_code error;
    if (!fs::is_regular_file(*file, error))
        return JsonResult::Failure(file->string() + ": no such asset file");
    return Json::ParseFile(*file, out);
}

}  // namespace engine
