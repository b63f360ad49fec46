#include <engine/assets/ContainedPath.h>

#include <algorithm>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

bool ContainedPath::IsInside(const fs::path& folder, const fs::path& file) {
    std::error_code error;
    // A dangling link would be judged by its own name; whatever it is meant to reach, it is not a file here.
    const fs::file_status own = fs::symlink_status(file, error);
    if (!error && fs::is_symlink(own) && !fs::exists(file, error)) return false;
    const fs::path resolvedFolder = fs::weakly_canonical(folder, error);
    if (error) return false;
    const fs::path resolvedFile = fs::weakly_canonical(file, error);
    if (error) return false;
    const auto folderEnd = std::find_if(resolvedFolder.begin(), resolvedFolder.end(),
                                        [](const fs::path& part) { return part.empty(); });
    // Compare whole components, so that "saves-old" is not taken for a part of "saves".
    auto fileIt = resolvedFile.begin();
    for (auto it = resolvedFolder.begin(); it != folderEnd; ++it, ++fileIt) {
        if (fileIt == resolvedFile.end() || *fileIt != *it) return false;
    }
    return fileIt != resolvedFile.end();
}

}  // namespace engine
