#pragma once

#include <filesystem>
#include <vector>

namespace engine {

// Where the game keeps its files: the per-user folder for what it writes (the offline database, logs,
// crash reports) and the authored data/ folder it reads. Safe to call from any thread.
class DataPaths {
public:
    // The set override, else $XDG_DATA_HOME/starwake (when absolute), else ~/.local/share/starwake.
    // Created if missing; when that fails a warning is logged and the path is still returned.
    static std::filesystem::path PersistentDataPath();
    // For the --data-dir flag and tests; an empty path goes back to the default.
    static void SetPersistentDataPath(std::filesystem::path path);

    // The authored data the game reads: the set override (--data-root), else $STARWAKE_DATA_DIR, else the
    // first folder of DataRootCandidates that exists for the running executable (found once).
    static std::filesystem::path DataRoot();
    // An empty path goes back to the default.
    static void SetDataRoot(std::filesystem::path path);

    // Where a program in `executableFolder` looks for its data, in order: data/ next to it (a build tree,
    // an unpacked folder), then <prefix>/share/starwake/data for a program installed in <prefix>/bin.
    static std::vector<std::filesystem::path> DataRootCandidates(
        const std::filesystem::path& executableFolder);
    // The first candidate that is a folder; when none is, an error naming them all and the first one.
    static std::filesystem::path FindDataRoot(const std::filesystem::path& executableFolder);
};

}  // namespace engine
