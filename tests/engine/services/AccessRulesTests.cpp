/*
 * Tests the decisions of AccessRules, which judges a user id, a read or a write from its arguments
 * alone, with no store behind it. One table covers the shape of user ids. The other pairs a
 * signed-in user with a write and states whether reading that path and performing that write are
 * allowed, as the two answers often differ.
 */
#include <gtest/gtest.h>

#include <engine/services/AccessRules.h>

namespace engine::services {
namespace {

// The field list matters for WriteKind::MergeFields, which names the fields to write; other kinds
// leave it empty.
DocumentWrite Write(std::string path, WriteKind kind, DocumentData data,
                    std::vector<std::string> fields = {}) {
    return {std::move(path), kind, std::move(data), std::move(fields)};
}

// An id is used both as a path segment and as a field name, so slashes, dots and control
// characters are refused. The length limit is inclusive: 128 characters pass, 129 do not.
TEST(AccessRulesTest, UserIdsThatCouldEscapeAPathOrFieldAreInvalid) {
    struct Case {
        std::string id;
        bool valid;
    };
    const Case cases[] = {
        {"a1b2c3d4e5f6a7b8c9d0e1f2a3b4", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"a.b", false},
        {std::string("a\nb"), false},
        {std::string("a\x7f"), false},
        {std::string(128, 'x'), true},
        {std::string(129, 'x'), false},
    };
    for (const auto& c : cases) EXPECT_EQ(AccessRules::IsValidUserId(c.id), c.valid) << "id '" << c.id << "'";
}

TEST(AccessRulesTest, ReadsAndWritesFollowTheRulesTable) {
    const std::string me = "me0001";
    struct Case {
        const char* what;
        std::string uid;
        // Its path serves the read check too; the kind and data count just for the write.
        DocumentWrite write;
        bool readAllowed;
        // Can be false where reading is allowed: anyone signed in may read another user's wingman
        // ship, but not change it.
        bool writeAllowed;
    };
    const DocumentData any = {{"x", 1}};
    // In the shared wingman list a user may merge just the field named after their own id. One
    // foreign field spoils the whole write, and Set is refused even with only the own field, since
    // it would drop everybody else's. Rating rows cannot be written directly at all, not even
    // one's own. Paths need an even number of segments, as collections and documents alternate:
    // player_savegames/me0001/private has three and is refused.
    const Case cases[] = {
        {"own save game", me, Write("player_savegames/me0001/private/userdata", WriteKind::Set, any), true,
         true},
        {"own galaxy, merged", me, Write("player_savegames/me0001/private/galaxy1", WriteKind::Merge, any),
         true, true},
        {"another user's save game", me,
         Write("player_savegames/other/private/userdata", WriteKind::Set, any), false, false},
        {"not signed in", "", Write("player_savegames/me0001/private/userdata", WriteKind::Set, any), false,
         false},
        {"own wingman ship", me, Write("wingman_ships/me0001", WriteKind::Set, any), true, true},
        {"another user's wingman ship", me, Write("wingman_ships/other", WriteKind::Set, any), true, false},
        {"own field of the wingman list", me,
         Write("highscores/wingmanDoc", WriteKind::Merge, {{"me0001", "{}"}}), true, true},
        {"own field by name", me,
         Write("highscores/wingmanDoc", WriteKind::MergeFields, {{"me0001", "{}"}}, {"me0001"}), true, true},
        {"another user's field of the list", me,
         Write("highscores/wingmanDoc", WriteKind::Merge, {{"other", "{}"}}), true, false},
        {"own and another field at once", me,
         Write("highscores/wingmanDoc", WriteKind::Merge, {{"me0001", "{}"}, {"other", "{}"}}), true, false},
        {"whole wingman list replaced", me,
         Write("highscores/wingmanDoc", WriteKind::Set, {{"me0001", "{}"}}), true, false},
        {"forged rating total", me,
         Write("rating_list/ratingDoc", WriteKind::Merge, {{"me0001", R"({"_missionsStarted":999})"}}), true,
         false},
        {"a collection with no rule", me, Write("admin/config", WriteKind::Set, any), false, false},
        {"path escaping with ..", me, Write("player_savegames/../private/userdata", WriteKind::Set, any),
         false, false},
        {"empty segment", me, Write("player_savegames//private/userdata", WriteKind::Set, any), false, false},
        {"odd number of segments", me, Write("player_savegames/me0001/private", WriteKind::Set, any), false,
         false},
    };
    for (const auto& c : cases) {
        const auto readRefusal = AccessRules::RefuseRead(c.uid, c.write.path);
        const auto writeRefusal = AccessRules::RefuseWrite(c.uid, c.write);
        // A refusal is an optional text, so an empty optional means allowed and the negation turns
        // it into the table's flag.
        EXPECT_EQ(!readRefusal, c.readAllowed) << c.what << ": " << readRefusal.value_or("allowed");
        EXPECT_EQ(!writeRefusal, c.writeAllowed) << c.what << ": " << writeRefusal.value_or("allowed");
        if (writeRefusal) {
            // The text must name the path, so that a log line shows which write was turned down.
            EXPECT_NE(writeRefusal->find(c.write.path), std::string::npos) << c.what;
        }
    }
}

}  // namespace
}  // namespace engine::services
