#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <engine/services/DocumentData.h>

namespace engine::services {

// Who may read and write which document. Every backend applies these to every request with the user id
// it resolved from the caller's sign-in token itself; the game's word is never taken for it.
//   player_savegames/<uid>/...   only user <uid> reads and writes
//   wingman_ships/<uid>          all signed-in users read; only user <uid> writes
//   highscores/wingmanDoc        all read; a user writes only the field named by their own id, by merging
//   rating_list/ratingDoc        all read; changed only through the checked operations
// Anything else is refused. A refusal is a text saying what was refused and why.
class AccessRules {
public:
    static constexpr size_t kMaxSegmentLength = 128;

    // A document path segment: 1..128 bytes, no "/", not "." or "..", no control characters.
    static bool IsValidPathSegment(std::string_view segment);
    // A user id, used as a path segment and as a field name: a valid segment without any ".".
    static bool IsValidUserId(std::string_view id);
    // Splits "a/b/c/d" into segments; nullopt when a segment is invalid or the count is not even.
    static std::optional<std::vector<std::string>> SplitDocumentPath(std::string_view path);

    static std::optional<std::string> RefuseRead(std::string_view uid, std::string_view path);
    static std::optional<std::string> RefuseWrite(std::string_view uid, const DocumentWrite& write);
};

}  // namespace engine::services
