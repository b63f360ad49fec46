#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include <engine/assets/Json.h>
#include <engine/assets/Schema.h>
#include <engine/core/Log.h>

namespace engine {

// Authored assets: JSON files under the data root (DataPaths::DataRoot), named by their path without the
// ".json" extension and with "/" between folders, e.g. "ScriptableObjects/WeaponStats/Laser". A stat asset
// is one record per file. Managers load their stat assets through this at start; prefab builders read their
// authored numbers through it.
class Resources {
public:
    // The file of an asset path ("a/b" -> <root>/a/b.json; a path that already ends in .json is kept), or
    // nullopt when the path is empty, absolute, or has "." / ".." / empty segments: paths come from data
    // files and saves, and must never reach outside the data root.
    static std::optional<std::filesystem::path> FileOf(std::string_view path);
    // The asset paths of every .json file in a folder and its subfolders, sorted, so that load order never
    // depends on the file system. "" lists the whole data root. A missing folder gives an empty list.
    static std::vector<std::string> List(std::string_view folder);
    // Reads and parses one asset's document. The error names the file.
    static JsonResult ReadDocument(std::string_view path, nlohmann::ordered_json& out);

    // Reads an asset into `out` and holds it to the record's schemas (engine/assets/Schema.h); on any error
    // `out` is unchanged and the error names the file and the field ("<file>: waves[2].enemy: unknown enemy
    // kind"). Logs nothing but a warning for each unknown key, naming the file and the key: for callers that
    // report errors themselves.
    template <typename T>
    static JsonResult TryLoad(std::string_view path, T& out) {
        nlohmann::ordered_json document;
        JsonResult result = ReadDocument(path, document);
        if (!result) return result;
        std::vector<std::string> warnings;
        result = AuthoredJson::FromValue(document, out, warnings);
        const std::string file = DisplayName(path);
        for (const std::string& warning : warnings) Log::Warningf("{}: {}", file, warning);
        if (!result) result.error.insert(0, file + ": ");
        return result;
    }

    // The asset, or nullopt after logging one error that names the file and the field.
    template <typename T>
    static std::optional<T> Load(std::string_view path) {
        T value{};
        const JsonResult result = TryLoad(path, value);
        if (!result) {
            Log::Error(result.error);
            return std::nullopt;
        }
        return value;
    }

    // Every asset of the folder (subfolders included) in path order. A file that does not read as T is
    // logged and left out; the others still load.
    template <typename T>
    static std::vector<T> LoadAll(std::string_view folder) {
        std::vector<T> assets;
        for (const std::string& path : List(folder)) {
            if (auto asset = Load<T>(path)) assets.push_back(std::move(*asset));
        }
        return assets;
    }

    // How errors name an asset's file: its full path when the asset path is valid, else the path as given.
    static std::string DisplayName(std::string_view path);
};

}  // namespace engine
