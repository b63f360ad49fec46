/*
 * Turns names into JSON file paths and moves text between those files and the caller. FilePath
 * refuses unsuitable names before a path exists, and WriteText and ReadText both ask StaysInFolder
 * about the path before they open anything. A write fills a sibling temporary file and then
 * renames it over the target, so the old content stays in place until the new text is complete.
 */
#include "foundation/LocalJsonStore.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include <engine/assets/ContainedPath.h>
#include <engine/assets/DataPaths.h>

namespace fs = std::filesystem;

fs::path LocalJsonStore::FolderPath() {
    return engine::DataPaths::PersistentDataPath() / folderName;
}

// The name "slot1" gives "slot1.json" inside the folder, while "a/b" and "a\b" give nothing.
std::optional<fs::path> LocalJsonStore::FilePath(std::string_view name) {
    const bool separator = name.find_first_of("/\\") != std::string_view::npos;
    // The system calls take a C string that ends at the first nul, so a name with one inside would
    // open a different, shorter file name.
    const bool nul = name.find('\0') != std::string_view::npos;
    if (separator || nul || name == "." || name == "..") {
        engine::Log::Error("LocalJsonStore: refusing the name \"" + std::string(name) +
                           "\": a stored object's name must be a plain file name");
        return std::nullopt;
    }
    return FolderPath() / (std::string(name) + ".json");
}

namespace {

// Exclusive and without following links: a link planted at the temporary name makes the open fail
// instead of letting the save write into whatever it points at.
int OpenTemporary(const fs::path& temporary) {
    return ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // One write may take fewer bytes than asked: if 4 of 10 are taken, the next pass starts 4
        // bytes further on with 6 left.
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // Interrupted before any byte was taken, so the same range is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

bool LocalJsonStore::StaysInFolder(const fs::path& path) {
    if (engine::ContainedPath::IsInside(FolderPath(), path)) return true;
    engine::Log::Error("LocalJsonStore: refusing " + path.string() + ": it is a link out of " +
                       FolderPath().string());
    return false;
}

bool LocalJsonStore::WriteText(const fs::path& path, const std::string& text) {
    if (!StaysInFolder(path)) return false;
    fs::path temporary = path;
    // This appends to the file name, giving "slot1.json.tmp" in the same folder; a rename cannot
    // cross file systems.
    temporary += ".tmp";
    int fd = OpenTemporary(temporary);
    if (fd < 0 && errno == EEXIST) {
        // Left by a save that did not finish (or put there). Removing a link removes the link, never
        // what it points at.
        std::error_code ignored;
        fs::remove(temporary, ignored);
        // Tried only once more, and still exclusively: if the name is taken again, the save fails.
        fd = OpenTemporary(temporary);
    }
    if (fd < 0) {
        engine::Log::Error("LocalJsonStore: cannot write " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    const bool written = WriteAll(fd, text);
    // Kept here because close may overwrite errno before the message is built.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        engine::Log::Error("LocalJsonStore: cannot write " + path.string() + ": " +
                           std::strerror(written ? errno : writeError));
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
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
    // This follows links, so a link to a regular file passes and the folder check below is still
    // needed. A missing file ends here without a log entry.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    if (!StaysInFolder(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("LocalJsonStore: cannot read " + path.string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    // An empty file gives an empty string, not nothing, so Load still hands it to the parser.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
