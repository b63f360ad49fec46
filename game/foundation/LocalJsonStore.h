#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <engine/assets/Json.h>
#include <engine/core/Log.h>

// Named JSON files in a folder under the user's data folder: the object stored as "name" is the
// file "name.json" in PersistentDataPath()/folderName. The folder is not created here.
//
// A name is a plain file name: one with a path separator, "." or ".." is refused with an error,
// and so is a stored file that is a link out of the folder, so a name can never reach a file outside it.
class LocalJsonStore {
public:
    inline static std::string folderName = "Corvane Save";

    static std::filesystem::path FolderPath();

    // Writes the object's JSON text, replacing the file's content. An empty name does nothing.
    // The text goes to a temporary file first and replaces the old file only when complete, so a
    // failed write never leaves a half-written store. False (with a logged error) on failure.
    template <class T>
    static bool Save(std::string_view name, const T& object) {
        if (name.empty()) return false;
        const std::optional<std::filesystem::path> path = FilePath(name);
        if (!path) return false;
        return WriteText(*path, engine::Json::ToJson(object));
    }

    // The stored object; nothing for an empty name or a missing file. A file that is not a valid
    // T is logged with its path and the failing field and left on disk untouched.
    template <class T>
    static std::optional<T> Load(std::string_view name) {
        if (name.empty()) return std::nullopt;
        const std::optional<std::filesystem::path> path = FilePath(name);
        if (!path) return std::nullopt;
        const std::optional<std::string> text = ReadText(*path);
        if (!text) return std::nullopt;
        T object{};
        const engine::JsonResult result = engine::Json::FromJson(*text, object);
        if (!result) {
            engine::Log::Error("LocalJsonStore: cannot read " + path->string() + ": " + result.error);
            return std::nullopt;
        }
        return object;
    }

private:
    static std::optional<std::filesystem::path> FilePath(std::string_view name);
    // False, with an error, for a stored file that is a link leading out of the folder.
    static bool StaysInFolder(const std::filesystem::path& path);
    static bool WriteText(const std::filesystem::path& path, const std::string& text);
    // Nothing when the file does not exist; an error is logged only when it exists but cannot be read.
    static std::optional<std::string> ReadText(const std::filesystem::path& path);
};
