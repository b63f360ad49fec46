/*
 * Covers the three layers that turn game data into JSON and back: a dictionary stored as two
 * parallel lists, arrays wrapped in an object, and named files in a save folder. Each layer is
 * checked for a faithful round trip and then for how it fails: with a false or empty result,
 * mostly a logged or returned message, and without damage to the caller's object or the file on
 * disk. The file tests redirect the engine's persistent data path to a folder of their own and
 * remove it afterwards.
 */
#include "foundation/JsonHelper.h"
#include "foundation/LocalJsonStore.h"
#include "foundation/SerializableDictionary.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include <engine/assets/DataPaths.h>
#include <engine/assets/Json.h>
#include <engine/core/Log.h>

using engine::Json;
using engine::LogType;

namespace {

using IntStringDict = SerializableDictionary<int, std::string>;

// Copies the pairs in enumeration order, so comparing two results checks the order as well as the
// content.
std::vector<std::pair<int, std::string>> EntriesOf(const IntStringDict& d) {
    return {d.begin(), d.end()};
}

TEST(SerializableDictionaryTest, RoundTripKeepsTheEntriesAndWritesThemInEnumerationOrder) {
    IntStringDict dict;
    ASSERT_TRUE(dict.Add(2, "b"));
    ASSERT_TRUE(dict.Add(1, "a"));
    // Key 7 is added and taken out again before 5 arrives. The text below must show neither a gap
    // nor a leftover, and 2 ahead of 1 shows that keys keep insertion order and are not sorted.
    dict[7] = "c";
    dict.Remove(7);
    dict[5] = "e";

    const std::string text = Json::ToJson(dict);
    EXPECT_EQ(text, R"({"keys":[2,1,5],"values":["b","a","e"]})");

    IntStringDict back;
    ASSERT_TRUE(Json::FromJson(text, back)) << text;
    EXPECT_EQ(EntriesOf(back), EntriesOf(dict));
    // Reading fills the entries from the two lists and leaves the lists themselves filled; entry i
    // pairs keys[i] with values[i].
    EXPECT_EQ(back.keys, (std::vector<int>{2, 1, 5}));
    EXPECT_EQ(back.values, (std::vector<std::string>{"b", "a", "e"}));
}

TEST(SerializableDictionaryTest, WritingLeavesTheCallersListsAlone) {
    IntStringDict dict;
    dict.Add(1, "a");
    dict.Add(2, "b");
    // The returned text is dropped on purpose; only the effect on the dictionary matters here.
    Json::ToJson(dict);
    // The serializer fills the lists of a copy: the caller's record is not changed by a save.
    EXPECT_TRUE(dict.keys.empty());
    EXPECT_TRUE(dict.values.empty());

    // Called directly, the hook works on this very object, so now its own lists are filled from
    // the entries.
    dict.OnBeforeSerialize();
    EXPECT_EQ(dict.keys, (std::vector<int>{1, 2}));
    EXPECT_EQ(dict.values, (std::vector<std::string>{"a", "b"}));
}

TEST(SerializableDictionaryTest, ListsOfDifferentLengthFailWithTheCountsAndLeaveTheDictionaryEmpty) {
    IntStringDict dict;
    // An entry from before the read. It must be gone afterwards although the read fails: the final
    // count is 0, not 1.
    dict.Add(9, "old");
    dict.keys = {1, 2};
    dict.values = {"a", "b", "c"};

    const engine::JsonResult result = dict.OnAfterDeserialize();
    EXPECT_FALSE(result);
    EXPECT_EQ(
        result.error,
        "there are 2 keys and 3 values after deserialization. Make sure that both key and value types are "
        "serializable.");
    EXPECT_EQ(dict.Count(), 0u);
}

TEST(SerializableDictionaryTest, ARepeatedKeyFailsAtItsSecondOccurrenceKeepingThePairsBefore) {
    IntStringDict dict;
    // Key 4 returns at index 2, and that is the index reported. The pairs at 0 and 1 are already
    // in by then, while 6 is never reached.
    dict.keys = {4, 5, 4, 6};
    dict.values = {"a", "b", "c", "d"};

    const engine::JsonResult result = dict.OnAfterDeserialize();
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("index 2"), std::string::npos) << result.error;
    EXPECT_EQ(EntriesOf(dict), (std::vector<std::pair<int, std::string>>{{4, "a"}, {5, "b"}}));
}

TEST(SerializableDictionaryTest, AFailedReadThroughTheSerializerLeavesTheTargetAsItWas) {
    struct Case {
        const char* text;
        const char* errorPart;
    };
    // The first two texts parse well and fail only when the lists are joined into entries. The
    // third fails earlier, on the text "x" where an integer key belongs, and the message gives its
    // path.
    const Case cases[] = {
        {R"({"keys":[1,2],"values":["a","b","c"]})", "there are 2 keys and 3 values"},
        {R"({"keys":[1,1],"values":["a","b"]})", "index 1"},
        {R"({"keys":[1,"x"],"values":["a","b"]})", "keys[1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        IntStringDict dict;
        dict.Add(3, "kept");
        const engine::JsonResult result = Json::FromJson(c.text, dict);
        EXPECT_FALSE(result);
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
        // The hook called alone empties or half fills its dictionary, as the two tests above show.
        // Through the serializer the old entry survives, so a bad file cannot cost the caller the
        // data already held.
        EXPECT_EQ(EntriesOf(dict), (std::vector<std::pair<int, std::string>>{{3, "kept"}}));
    }
}

TEST(SerializableDictionaryTest, DictionaryOperations) {
    IntStringDict dict;
    EXPECT_TRUE(dict.Add(1, "a"));
    // Add refuses a key that is present and keeps the old value, which the next line confirms.
    EXPECT_FALSE(dict.Add(1, "z"));
    EXPECT_EQ(*dict.TryGetValue(1), "a");
    EXPECT_EQ(dict.TryGetValue(2), nullptr);
    // Unlike TryGetValue, which reports a missing key with null, operator[] inserts it with an
    // empty value. That is why key 2 exists from here on and is counted at the end.
    EXPECT_EQ(dict[2], "");
    EXPECT_TRUE(dict.ContainsKey(2));
    dict.Add(3, "c");
    // Key 1 stands first, so its removal shifts 2 and 3 one place forward. Any index kept per key
    // has to shift with them.
    EXPECT_TRUE(dict.Remove(1));
    EXPECT_FALSE(dict.Remove(1));
    // Lookups still find the entries that moved up.
    ASSERT_NE(dict.TryGetValue(3), nullptr);
    EXPECT_EQ(*dict.TryGetValue(3), "c");
    EXPECT_EQ(dict.Count(), 2u);
    dict.Clear();
    EXPECT_EQ(dict.Count(), 0u);
    EXPECT_FALSE(dict.ContainsKey(3));
}

// ---- JsonHelper ----

struct Point {
    int x = 0;
    std::string label;
    // Lets whole records, and vectors or optionals of them, be compared in a single check.
    bool operator==(const Point&) const = default;
};
// The order of the names here is the order of the fields in the written text, which the tests
// compare character by character.
ENGINE_SERIALIZE(Point, x, label)

TEST(JsonHelperTest, AnEmptyArrayIsAnObjectWithAnEmptyItemsList) {
    const std::string text = JsonHelper::ToJson(std::vector<int>{});
    EXPECT_EQ(text, R"({"Items":[]})");
    const auto back = JsonHelper::FromJson<int>(text);
    // Reading an empty array is a success with no elements, distinct from the empty optional that
    // marks a failure.
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->empty());
}

TEST(JsonHelperTest, RecordsRoundTripAndPrettyPrintIndents) {
    const std::vector<Point> points{{1, "a"}, {-2, "b"}};
    const std::string compact = JsonHelper::ToJson(points);
    EXPECT_EQ(compact, R"({"Items":[{"x":1,"label":"a"},{"x":-2,"label":"b"}]})");
    const std::string pretty = JsonHelper::ToJson(points, true);
    // Four spaces before the first key show one level of indentation. The reader accepts this form
    // as well as the compact one.
    EXPECT_NE(pretty.find("\n    \"Items\""), std::string::npos) << pretty;
    EXPECT_EQ(JsonHelper::FromJson<Point>(pretty), points);
}

TEST(JsonHelperTest, TextThatIsNotSuchAnArrayGivesNothingAndOneError) {
    engine::ScopedLogCapture log(true);
    // One bad element rejects the whole array; the valid 1 before it is not returned.
    EXPECT_FALSE(JsonHelper::FromJson<int>(R"({"Items":[1,"two"]})").has_value());
    EXPECT_FALSE(JsonHelper::FromJson<int>("{not json").has_value());
    EXPECT_EQ(log.Count(LogType::Error), 2);
    EXPECT_TRUE(log.Contains(LogType::Error, "Items[1]"));
}

// ---- LocalJsonStore ----

class LocalJsonStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep runs side by side from sharing a folder, and
        // removing it first clears what an aborted run with the same id may have left.
        root_ = std::filesystem::path(::testing::TempDir()) /
                ("store-" + std::to_string(::getpid()) + "-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        // Only the root is created. The save folder below it is left to each test, because the
        // store does not create it and one test depends on its absence.
        engine::DataPaths::SetPersistentDataPath(root_);
    }
    void TearDown() override {
        engine::DataPaths::SetPersistentDataPath({});
        std::filesystem::remove_all(root_);
    }
    std::filesystem::path Folder() const { return root_ / "Corvane Save"; }
    // Returns the raw bytes, so a test can compare the file without going through the parser. A
    // file that cannot be opened reads as an empty string.
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path root_;
};

TEST_F(LocalJsonStoreTest, SavedObjectsLoadBackAndSavingReplacesTheContent) {
    std::filesystem::create_directories(Folder());
    EXPECT_EQ(LocalJsonStore::FolderPath(), Folder());
    ASSERT_TRUE(LocalJsonStore::Save("settings", Point{3, "first"}));
    ASSERT_TRUE(LocalJsonStore::Save("settings", Point{4, "second"}));

    EXPECT_EQ(Read(Folder() / "settings.json"), R"({"x":4,"label":"second"})");
    EXPECT_EQ(LocalJsonStore::Load<Point>("settings"), (Point{4, "second"}));
    // A save goes through a temporary file beside the target; after a success that name must be
    // free again.
    EXPECT_FALSE(std::filesystem::exists(Folder() / "settings.json.tmp"));
}

TEST_F(LocalJsonStoreTest, AMissingFileOrAnEmptyNameGivesNothingWithoutAComplaint) {
    std::filesystem::create_directories(Folder());
    engine::ScopedLogCapture log(true);
    EXPECT_FALSE(LocalJsonStore::Load<Point>("never-saved").has_value());
    EXPECT_FALSE(LocalJsonStore::Load<Point>("").has_value());
    // An empty name is turned down before any file is touched, so the folder stays empty and the
    // log quiet. Callers learn of it only through the result.
    EXPECT_FALSE(LocalJsonStore::Save("", Point{}));
    EXPECT_TRUE(std::filesystem::is_empty(Folder()));
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(LocalJsonStoreTest, SavingIntoAMissingFolderFailsWithTheFileSystemsError) {
    engine::ScopedLogCapture log(true);
    EXPECT_FALSE(LocalJsonStore::Save("settings", Point{}));
    // Save must not create the folder by itself, and the log passes on the system's own reason.
    EXPECT_FALSE(std::filesystem::exists(Folder()));
    EXPECT_TRUE(log.Contains(LogType::Error, "No such file or directory"));
}

TEST_F(LocalJsonStoreTest, ACorruptFileIsReportedAndLeftOnDisk) {
    std::filesystem::create_directories(Folder());
    const std::string corrupt = R"({"x":"four"})";
    std::ofstream(Folder() / "settings.json") << corrupt;

    engine::ScopedLogCapture log(true);
    EXPECT_FALSE(LocalJsonStore::Load<Point>("settings").has_value());
    EXPECT_TRUE(log.Contains(LogType::Error, "settings.json"));
    EXPECT_TRUE(log.Contains(LogType::Error, "x: expected integer"));
    // The damaged text stays as it was and is not deleted or replaced by defaults, so it can still
    // be examined or repaired.
    EXPECT_EQ(Read(Folder() / "settings.json"), corrupt);
}

TEST_F(LocalJsonStoreTest, NamesThatWouldLeaveTheFolderAreRefused) {
    std::filesystem::create_directories(Folder());
    // Lies one level above the save folder, exactly where "../outside" would lead. Its content is
    // compared at the end to show that no save reached it.
    std::ofstream(root_ / "outside.json") << R"({"x":1,"label":"outside"})";
    engine::ScopedLogCapture log(true);
    // The backslash form is refused too, although a backslash is an ordinary character in POSIX
    // file names.
    for (const char* name : {"../outside", "sub/file", "..\\outside", "..", "."}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(LocalJsonStore::Save(name, Point{}));
        EXPECT_FALSE(LocalJsonStore::Load<Point>(name).has_value());
    }
    // Five names with one save and one load each make ten errors. The empty name, by contrast, is
    // turned down silently.
    EXPECT_EQ(log.Count(LogType::Error), 10);
    EXPECT_EQ(Read(root_ / "outside.json"), R"({"x":1,"label":"outside"})");
    EXPECT_TRUE(std::filesystem::is_empty(Folder()));
}

TEST_F(LocalJsonStoreTest, LinksOutOfTheFolderAreNeitherFollowedNorWrittenThrough) {
    namespace fs = std::filesystem;
    fs::create_directories(Folder());
    const std::string outside = R"({"x":1,"label":"outside"})";
    std::ofstream(root_ / "outside.json") << outside;
    fs::create_symlink(root_ / "outside.json", Folder() / "settings.json");
    fs::create_symlink(root_ / "outside.json", Folder() / "profile.json.tmp");
    // This link points at nothing yet. Writing through it would create nowhere.json outside the
    // folder, which the check further down looks for.
    fs::create_symlink(root_ / "nowhere.json", Folder() / "ghost.json.tmp");
    std::ofstream(Folder() / "stale.json.tmp") << "half a save";

    engine::ScopedLogCapture log(true);
    // The stored file is a link leading out: refused both ways, with its path.
    EXPECT_FALSE(LocalJsonStore::Load<Point>("settings").has_value());
    EXPECT_FALSE(LocalJsonStore::Save("settings", Point{2, "mine"}));
    EXPECT_TRUE(log.Contains(LogType::Error, "settings.json: it is a link out of"));
    EXPECT_EQ(log.Count(LogType::Error), 2);
    // A link (or a leftover) at the temporary name is replaced, never written through.
    for (const char* name : {"profile", "ghost", "stale"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(LocalJsonStore::Save(name, Point{3, name}));
        EXPECT_EQ(LocalJsonStore::Load<Point>(name), (Point{3, name}));
        // Had the planted link merely been renamed into place, the stored file would now be a link
        // itself.
        EXPECT_FALSE(fs::is_symlink(Folder() / (std::string(name) + ".json")));
        // symlink_status looks at the name and does not follow it. A plain exists() would call a
        // dangling link absent and miss one left behind.
        EXPECT_FALSE(fs::exists(fs::symlink_status(Folder() / (std::string(name) + ".json.tmp"))));
    }
    EXPECT_EQ(Read(root_ / "outside.json"), outside);
    EXPECT_FALSE(fs::exists(root_ / "nowhere.json"));
    // A link that stays inside the folder is an ordinary file.
    fs::create_symlink("profile.json", Folder() / "alias.json");
    // The relative target is resolved from the link's own folder, so the alias reads the record
    // saved as "profile" just above.
    EXPECT_EQ(LocalJsonStore::Load<Point>("alias"), (Point{3, "profile"}));
}

TEST_F(LocalJsonStoreTest, AStoredDocumentBeyondTheParsersBoundsIsReportedAndLeftOnDisk) {
    std::filesystem::create_directories(Folder());
    // The brackets balance, so it is the depth of 60000 against the limit of 256 that stops the
    // parser. Without a limit, a parser that recurses per level could run out of stack here.
    const std::string deep = R"({"x":1,"label":)" + std::string(60000, '[') + std::string(60000, ']') + "}";
    std::ofstream(Folder() / "settings.json") << deep;
    engine::ScopedLogCapture log(true);
    EXPECT_FALSE(LocalJsonStore::Load<Point>("settings").has_value());
    EXPECT_TRUE(log.Contains(LogType::Error, "settings.json: JSON nested deeper than 256 levels"));
    EXPECT_EQ(Read(Folder() / "settings.json"), deep);
}

}  // namespace
