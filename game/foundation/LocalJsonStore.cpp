#include "foundation/LocalJsonStore.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <engine/assets/DataPaths.h>

namespace fs = std::filesystem;

fs::path LocalJsonStore::FolderPath() {
    return engine::DataPaths::PersistentDataPath() / folderName;
}

std::optional<fs::path> LocalJsonStore::FilePath(std::string_view name) {
    const bool separator = name.find_first_of("/\\") != std::string_view::npos;
    const bool nul = name.find('\0') != std::string_view::npos;
    if (separator || nul || name == "." || name == "..") {
        engine::Log::Error("LocalJsonStore: refusing the name \"" + std::string(name) +
                           "\": a stored object's name must be a plain file name");
        return std::nullopt;
    }
    return FolderPath() / (std::string(name) + ".json");
}

bool LocalJsonStore::WriteText(const fs::path& path, const std::string& text) {
    fs::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            engine::Log::Error("LocalJsonStore: cannot write " + path.string() + ": " + std::strerror(errno));
            return false;
        }
        out << text;
        out.flush();
        if (!out) {
            engine::Log::Error("LocalJsonStore: cannot write " + path.string() + ": " + std::strerror(errno));
            out.close();
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) {
        engine::Log::Error("LocalJsonStore: cannot write " + path.string() + ": " + ec.message());
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

std::optional<std::string> LocalJsonStore::ReadText(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("LocalJsonStore: cannot read " + path.string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
