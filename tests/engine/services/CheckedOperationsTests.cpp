/*
 * Tests CheckedOperations::Apply, which takes a caller, an operation name, its arguments and the
 * stored document, and returns either the new document or an error. The document maps each user id
 * to a row held as JSON text, so Row() packs a row and RowOf() unpacks one from a result. The
 * tests cover the arithmetic of missions and ratings, the refusals, and which rows and counters an
 * operation may touch.
 */
#include <gtest/gtest.h>

#include <engine/services/CheckedOperations.h>

namespace engine::services {
namespace {

DocumentData Row(const std::string& uid, int started, int completed, double rating, int count) {
    nlohmann::ordered_json row = {{"_userID", uid},
                                  {"_missionsStarted", started},
                                  {"_missionsCompleted", completed},
                                  {"_playerRating", rating},
                                  {"_playerRatingsCount", count}};
    // The row goes in as serialised text and not as a nested object, the form in which Apply reads
    // and returns it.
    return DocumentData{{uid, row.dump()}};
}

// Check that the result completed before calling this: at() throws if the document has no row for
// the user.
nlohmann::json RowOf(const TaskValue<DocumentData>& doc, const std::string& uid) {
    return nlohmann::json::parse(doc.value.at(uid).get<std::string>());
}

TEST(CheckedOperationsTest, MissionsAndRatingsAreFoldedByTheStore) {
    struct Case {
        const char* what;
        DocumentData stored;
        bool completed;
        // From 1 to 5, or 0 when the hirer gave no rating.
        int rating;
        // Expected values after the call, while `stored` holds those before it.
        int started, done, count;
        float average;
    };
    // The new average is (old * count + rating) / (count + 1): in the second case (4.0 * 1 + 2) /
    // 2 = 3.0. With a count of 0 the stored 2.5 carries no weight, so a 4 gives 4.0. A count of -1
    // would make the divisor 0, so it is treated as no ratings and the 5 stands alone. That
    // mission was not completed in the second case, so only the started counter rises there.
    const Case cases[] = {
        {"first rating replaces the start value", Row("pub", 0, 0, 2.5, 0), true, 4, 1, 1, 1, 4.0f},
        {"second rating is averaged", Row("pub", 1, 1, 4.0, 1), false, 2, 2, 1, 2, 3.0f},
        {"no rating still counts the mission", Row("pub", 2, 1, 3.0, 2), true, 0, 3, 2, 2, 3.0f},
        {"a count below zero starts afresh instead of dividing by zero", Row("pub", 0, 0, 1.0, -1), true, 5,
         1, 1, 1, 5.0f},
    };
    for (const auto& c : cases) {
        const auto out = CheckedOperations::Apply(
            "hirer", CheckedOperations::kRecordWingmanMission,
            {{"publisherId", "pub"}, {"completed", c.completed}, {"rating", c.rating}}, c.stored);
        ASSERT_TRUE(out.IsCompleted()) << c.what << ": " << out.error;
        const auto row = RowOf(out, "pub");
        EXPECT_EQ(row["_missionsStarted"], c.started) << c.what;
        EXPECT_EQ(row["_missionsCompleted"], c.done) << c.what;
        EXPECT_EQ(row["_playerRatingsCount"], c.count) << c.what;
        EXPECT_FLOAT_EQ(row["_playerRating"].get<float>(), c.average) << c.what;
    }
}

TEST(CheckedOperationsTest, BadCallsAreRefusedWithAText) {
    // Holds a row for "pub" alone, so "hirer" has nothing to reset and "nobody" cannot be rated.
    const DocumentData stored = Row("pub", 3, 2, 4.0, 2);
    struct Case {
        const char* what;
        std::string uid;
        // Just a view of the name, so the text behind it must outlive the table, as a string
        // literal does.
        std::string_view op;
        nlohmann::json args;
    };
    const Case cases[] = {
        {"rating above five",
         "hirer",
         CheckedOperations::kRecordWingmanMission,
         {{"publisherId", "pub"}, {"completed", true}, {"rating", 6}}},
        {"negative rating",
         "hirer",
         CheckedOperations::kRecordWingmanMission,
         {{"publisherId", "pub"}, {"completed", true}, {"rating", -1}}},
        {"own mission",
         "pub",
         CheckedOperations::kRecordWingmanMission,
         {{"publisherId", "pub"}, {"completed", true}, {"rating", 5}}},
        {"unknown publisher",
         "hirer",
         CheckedOperations::kRecordWingmanMission,
         {{"publisherId", "nobody"}, {"completed", true}, {"rating", 5}}},
        {"bad publisher id",
         "hirer",
         CheckedOperations::kRecordWingmanMission,
         {{"publisherId", "../x"}, {"completed", true}, {"rating", 5}}},
        {"missing arguments", "hirer", CheckedOperations::kRecordWingmanMission, {{"publisherId", "pub"}}},
        {"reset without a row", "hirer", CheckedOperations::kResetWingmanMissions, nlohmann::json::object()},
        {"not signed in", "", CheckedOperations::kPublishWingmanRating, nlohmann::json::object()},
        {"unknown operation", "hirer", "setTotals", nlohmann::json::object()},
    };
    for (const auto& c : cases) {
        // Missing arguments and unknown operations too must come back as a faulted result with a
        // text, not as an exception.
        const auto out = CheckedOperations::Apply(c.uid, c.op, c.args, stored);
        EXPECT_TRUE(out.IsFaulted()) << c.what;
        EXPECT_FALSE(out.error.empty()) << c.what;
    }
}

TEST(CheckedOperationsTest, APublisherResetsOnlyTheirOwnCountersAndKeepsTheirRating) {
    DocumentData stored = Row("pub", 3, 2, 4.0, 2);
    // Puts a second user's row into the same document, to show that a reset returns it unchanged.
    stored.update(Row("other", 5, 5, 1.0, 5));
    const auto reset = CheckedOperations::Apply("pub", CheckedOperations::kResetWingmanMissions, {}, stored);
    ASSERT_TRUE(reset.IsCompleted()) << reset.error;
    EXPECT_EQ(RowOf(reset, "pub")["_missionsStarted"], 0);
    // Only the mission counters go back to zero; the two ratings stay, because the average of 4.0
    // is weighted by them.
    EXPECT_EQ(RowOf(reset, "pub")["_playerRatingsCount"], 2);
    EXPECT_EQ(RowOf(reset, "other")["_missionsStarted"], 5);

    // A publisher without a row gets one with the start value 2.5, the value that the first real
    // rating replaces.
    const auto created =
        CheckedOperations::Apply("new", CheckedOperations::kPublishWingmanRating, {}, stored);
    ASSERT_TRUE(created.IsCompleted()) << created.error;
    EXPECT_FLOAT_EQ(RowOf(created, "new")["_playerRating"].get<float>(), 2.5f);
    EXPECT_EQ(RowOf(created, "new")["_userID"], "new");
    // Works on `stored`, which the reset above did not change, so the completed counter goes from
    // 2 to 0 here: publishing again also clears the missions but keeps the rating of 4.0.
    const auto republished =
        CheckedOperations::Apply("pub", CheckedOperations::kPublishWingmanRating, {}, stored);
    EXPECT_EQ(RowOf(republished, "pub")["_missionsCompleted"], 0);
    EXPECT_FLOAT_EQ(RowOf(republished, "pub")["_playerRating"].get<float>(), 4.0f);
}

}  // namespace
}  // namespace engine::services
