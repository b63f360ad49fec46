#pragma once

#include <filesystem>

namespace engine {

// Whether a file named inside a folder really is there. A name checked to be plain can still be a symbolic
// link (or pass through one) to anywhere; data and saves are read and written only inside their folders.
class ContainedPath {
public:
    // True when `file`, with every link resolved, lies inside `folder` (also resolved). A file that does
    // not exist yet is judged by the folders on its way; a link that leads nowhere is never inside.
    static bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& file);
};

}  // namespace engine
