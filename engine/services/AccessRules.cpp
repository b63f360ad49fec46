/*
 * Decides from a user id and a document path whether a read or write may go ahead, returning
 * nullopt when allowed and a refusal text otherwise. Both checks split the path first and turn
 * down a malformed one, then an empty user id, then compare collection and document names;
 * whatever matches no branch falls through to a refusal. No state is kept, so the answer depends
 * on the arguments alone.
 */
#include <engine/services/AccessRules.h>

#include <algorithm>

namespace engine::services {

namespace {

constexpr std::string_view kSavegames = "player_savegames";
constexpr std::string_view kWingmanShips = "wingman_ships";
constexpr std::string_view kHighscores = "highscores";
constexpr std::string_view kWingmanDoc = "wingmanDoc";
constexpr std::string_view kRatingList = "rating_list";
constexpr std::string_view kRatingDoc = "ratingDoc";

std::string Quote(std::string_view path) {
    return "'" + std::string(path) + "'";
}

}  // namespace

bool AccessRules::IsValidPathSegment(std::string_view segment) {
    if (segment.empty() || segment.size() > kMaxSegmentLength) return false;
    if (segment == "." || segment == "..") return false;
    return std::none_of(segment.begin(), segment.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and count as below 0x20, so
        // without the cast UTF-8 names would be refused.
        const auto u = static_cast<unsigned char>(c);
        return c == '/' || u < 0x20 || u == 0x7f;
    });
}

bool AccessRules::IsValidUserId(std::string_view id) {
    return IsValidPathSegment(id) && id.find('.') == std::string_view::npos;
}

std::optional<std::vector<std::string>> AccessRules::SplitDocumentPath(std::string_view path) {
    std::vector<std::string> segments;
    size_t start = 0;
    // The <= gives an empty path or a trailing slash one more pass: "a/b/" reaches start 4, equal
    // to its size, yields an empty segment and is refused.
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string_view::npos ? path.size() : slash;
        const std::string_view segment = path.substr(start, end - start);
        if (!IsValidPathSegment(segment)) return std::nullopt;
        segments.emplace_back(segment);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // "a/b" passes with 2 segments, "a/b/c" fails with 3. An accepted path thus has at least two,
    // which lets the callers read s[0] and s[1] unchecked.
    if (segments.empty() || segments.size() % 2 != 0) return std::nullopt;
    return segments;
}

std::optional<std::string> AccessRules::RefuseRead(std::string_view uid, std::string_view path) {
    const auto segments = SplitDocumentPath(path);
    if (!segments) return "read of " + Quote(path) + " refused: not a valid document path";
    // Must come before the shared documents below, whose branch never looks at uid.
    if (uid.empty()) return "read of " + Quote(path) + " refused: not signed in";
    const auto& s = *segments;
    // The size is not tested, so documents nested deeper under a user's own follow the same
    // ownership check.
    if (s[0] == kSavegames) {
        if (s[1] != uid) return "read of " + Quote(path) + " refused: another user's save game";
        return std::nullopt;
    }
    if (s.size() == 2 && (s[0] == kWingmanShips || (s[0] == kHighscores && s[1] == kWingmanDoc) ||
                          (s[0] == kRatingList && s[1] == kRatingDoc))) {
        return std::nullopt;
    }
    return "read of " + Quote(path) + " refused: no rule allows it";
}

std::optional<std::string> AccessRules::RefuseWrite(std::string_view uid, const DocumentWrite& write) {
    const std::string_view path = write.path;
    const auto segments = SplitDocumentPath(path);
    if (!segments) return "write of " + Quote(path) + " refused: not a valid document path";
    if (uid.empty()) return "write of " + Quote(path) + " refused: not signed in";
    const auto& s = *segments;
    if (s[0] == kSavegames) {
        if (s[1] != uid) return "write of " + Quote(path) + " refused: another user's save game";
        return std::nullopt;
    }
    if (s.size() == 2 && s[0] == kWingmanShips) {
        if (s[1] != uid) return "write of " + Quote(path) + " refused: another user's wingman ship";
        return std::nullopt;
    }
    if (s.size() == 2 && s[0] == kHighscores && s[1] == kWingmanDoc) {
        if (write.kind == WriteKind::Set) {
            return "write of " + Quote(path) + " refused: it would replace other users' entries";
        }
        const auto fields = write.TouchedFields();
        // A merge touching two fields is refused even when one is the caller's own, and so is one
        // touching none.
        if (fields.size() != 1 || fields[0] != uid) {
            return "write of " + Quote(path) + " refused: a user writes only the field named by their own id";
        }
        return std::nullopt;
    }
    // The final refusal would catch this too; the branch only gives a more precise reason.
    if (s.size() == 2 && s[0] == kRatingList && s[1] == kRatingDoc) {
        return "write of " + Quote(path) + " refused: ratings change only through their checked operations";
    }
    return "write of " + Quote(path) + " refused: no rule allows it";
}

}  // namespace engine::services
