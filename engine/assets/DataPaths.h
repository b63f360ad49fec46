#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps its files: the per-user folder for what it writes (the offline database, logs,
// crash reports) and the authored data/ folder of the source tree it reads. Safe to call from any thread.
class DataPaths {
public:
    // The set override, else $XDG_DATA_HOME/starwake (when absolute), else ~/.local/share/starwake.
    // Created if missing; when that fails a warning is logged and the path is still returned.
    static std::filesystem::path PersistentDataPath();
    // For the --data-dir flag and tests; an empty path goes back to the default.
    static void SetPersistentDataPath(std::filesystem::path path);

    // The set override, else $STARWAKE_DATA_DIR, else data/ of the source tree the engine was built from.
    static std::filesystem::path DataRoot();
    // An empty path goes back to the default.
    static void SetDataRoot(std::filesystem::path path);
};

}  // namespace engine
