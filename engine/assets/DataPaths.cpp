/*
 * Resolves two folders, one the game writes to and one it reads authored data from, each through a
 * chain of fallbacks with a process-wide override in front. The setters store an override under
 * one shared mutex, and the getters copy it out under the same lock before they fall back to the
 * environment, the home folder or the executable's location. Environment variables are read again
 * on each call that reaches them, while the search around the executable runs once.
 */
#include <engine/assets/DataPaths.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <engine/core/Log.h>

namespace engine {

namespace {

constexpr const char* kFolderName = "starwake";

// A function-local static is built on first use, so a setter called during static initialization
// still finds it ready.
std::mutex& OverrideMutex() {
    static std::mutex mutex;
    return mutex;
}

std::filesystem::path& PersistentOverride() {
    static std::filesystem::path path;
    return path;
}

std::filesystem::path& DataRootOverride() {
    static std::filesystem::path path;
    return path;
}

// Unset and set-but-empty both give an empty path, so callers need only test empty().
std::filesystem::path EnvPath(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path HomeFolder() {
    std::filesystem::path home = EnvPath("HOME");
    if (!home.empty()) return home;
    // Services started without a login shell may have no HOME; the password database still knows it.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return std::filesystem::temp_directory_path();
}

std::filesystem::path DefaultPersistentPath() {
    // The base directory spec says relative values are to be ignored.
    const std::filesystem::path xdg = EnvPath("XDG_DATA_HOME");
    // An empty path is not absolute either, so this one test also covers an unset variable.
    if (xdg.is_absolute()) return xdg / kFolderName;
    return HomeFolder() / ".local" / "share" / kFolderName;
}

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

std::filesystem::path DefaultDataRoot() {
    std::filesystem::path fromEnv = EnvPath("STARWAKE_DATA_DIR");
    if (!fromEnv.empty()) return fromEnv;
    // The executable does not move while it runs: look once.
    static const std::filesystem::path found = DataPaths::FindDataRoot(ExecutableFolder());
    // A failed search is kept too: its error is logged once and its fallback path stays.
    return found;
}

}  // namespace

std::filesystem::path DataPaths::PersistentDataPath() {
    std::filesystem::path path;
    {
        // Held only for the copy, so the disk work and logging below don't block other threads.
        std::lock_guard lock(OverrideMutex());
        path = PersistentOverride();
    }
    if (path.empty()) path = DefaultPersistentPath();
    std::error_code error;
    // An existing folder is no error here, so repeating this on each call is harmless.
    std::filesystem::create_directories(path, error);
    if (error) Log::Warningf("cannot create the data folder {}: {}", path.string(), error.message());
    return path;
}

void DataPaths::SetPersistentDataPath(std::filesystem::path path) {
    std::lock_guard lock(OverrideMutex());
    PersistentOverride() = std::move(path);
}

std::filesystem::path DataPaths::DataRoot() {
    {
        std::lock_guard lock(OverrideMutex());
        if (!DataRootOverride().empty()) return DataRootOverride();
    }
    return DefaultDataRoot();
}

std::vector<std::filesystem::path> DataPaths::DataRootCandidates(
    const std::filesystem::path& executableFolder) {
    if (executableFolder.empty()) return {std::filesystem::path("data")};
    // For /opt/game/bin this gives /opt/game/bin/data, then /opt/game/share/starwake/data.
    return {executableFolder / "data", (executableFolder.parent_path() / "share" / kFolderName / "data")};
}

std::filesystem::path DataPaths::FindDataRoot(const std::filesystem::path& executableFolder) {
    const std::vector<std::filesystem::path> candidates = DataRootCandidates(executableFolder);
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error)) return candidate;
    }
    std::string tried;
    for (const std::filesystem::path& candidate : candidates)
        tried += (tried.empty() ? "" : ", ") + candidate.string();
    Log::Errorf("no data folder found (looked in {}); name one with --data-root", tried);
    // The candidate list is never empty, so front() is valid.
    return candidates.front();
}

void DataPaths::SetDataRoot(std::filesystem::path path) {
    std::lock_guard lock(OverrideMutex());
    DataRootOverride() = std::move(path);
}

}  // namespace engine
