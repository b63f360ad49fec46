// What every JSON document must satisfy before any reader sees it: bounded nesting, size and text length,
// and no key twice in one object.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <engine/assets/Json.h>
#include <engine/assets/Resources.h>
#include <engine/audio/AudioManager.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/i18n/Localization.h>

#include "engine/assets/AssetTestData.h"

namespace {

using engine::Json;
using engine::JsonResult;

// Element type for the paths in error messages: a fault inside the first ship is reported under
// "ships[0]".
struct Slot {
    int level = 1;
    std::string alias;
    bool operator==(const Slot&) const = default;
};
ENGINE_SERIALIZE(Slot, level, alias)

struct Hangar {
    int gold = 0;
    std::vector<Slot> ships;
    // Takes any JSON value as it stands, so the bounds must also hold where no record field
    // describes the content.
    nlohmann::ordered_json extra;
    bool operator==(const Hangar&) const = default;
};
ENGINE_SERIALIZE(Hangar, gold, ships, extra)

std::string Nested(std::size_t depth) {
    // A depth of 3 gives "[[[]]]".
    return std::string(depth, '[') + std::string(depth, ']');
}

// A depth of 2 gives {"k":{"k":1}}. The innermost value is a plain number, so the depth counts
// objects only.
std::string NestedObjects(std::size_t depth) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += R"({"k":)";
    return text + "1" + std::string(depth, '}');
}

// One document and what reading it must give. The error is a part of the expected message, not the
// whole of it.
struct BoundsCase {
    const char* name;
    std::string text;
    // Empty: the text must read.
    std::string error;
};

// Cases come in pairs around each limit. With 256 levels, the root object plus 255 arrays just
// fits, and 256 arrays make 257. The oversized document is "{}" followed by 16777216 spaces, which
// gives 16777218 bytes, so even blanks count. Duplicate keys are refused per object, which is why
// two ships may each have a level.
std::vector<BoundsCase> BoundsCases() {
    // One byte over the limit, and below exactly at it, so that an off-by-one in the comparison
    // fails one of the two cases.
    const std::string longText(Json::kMaxStringBytes + 1, 'x');
    const std::string fullText(Json::kMaxStringBytes, 'x');
    return {
        // The root object is the first level.
        {"nesting at the bound", R"({"extra":)" + Nested(Json::kMaxDepth - 1) + "}", ""},
        {"one level beyond", R"({"extra":)" + Nested(Json::kMaxDepth) + "}", "nested deeper than 256 levels"},
        {"arrays 60000 deep in an unknown field", R"({"a":)" + Nested(60000) + R"(,"b":0})",
         "nested deeper than 256 levels"},
        {"objects nested deep", NestedObjects(Json::kMaxDepth + 1), "nested deeper than 256 levels"},
        {"text at the bound", R"({"ships":[{"alias":")" + fullText + R"("}]})", ""},
        {"text beyond the bound", R"({"ships":[{"alias":")" + longText + R"("}]})",
         "ships[0]: a text of 1048577 bytes is longer than the limit of 1048576"},
        {"key beyond the bound", R"({")" + longText + R"(":1})", "longer than the limit"},
        {"document beyond the bound", "{}" + std::string(Json::kMaxDocumentBytes, ' '),
         "a document of 16777218 bytes is larger than the limit of 16777216"},
        {"duplicate key at the top", R"({"gold":1,"ships":[],"gold":2})", R"(duplicate key "gold")"},
        {"duplicate key deep inside", R"({"ships":[{"level":2},{"level":3,"alias":"a","level":4}]})",
         R"(ships[1]: duplicate key "level")"},
        {"duplicate key in a passed-through value", R"({"extra":{"k":[{"x":1,"x":1}]}})",
         R"(extra.k[0]: duplicate key "x")"},
        {"the same key in different objects", R"({"gold":1,"ships":[{"level":2},{"level":3}]})", ""},
        {"malformed text keeps the parser's position", R"({"gold":1,})", "malformed JSON"},
    };
}

TEST(JsonBounds, DocumentsOutsideTheBoundsAreRefusedAndTheTargetKept) {
    for (const BoundsCase& c : BoundsCases()) {
        SCOPED_TRACE(c.name);
        Hangar target;
        // Values unlike the defaults, so a target that was reset instead of kept would be noticed.
        target.gold = 77;
        target.ships = {{5, "kept"}};
        const Hangar before = target;
        const JsonResult result = Json::FromJson(c.text, target);
        if (c.error.empty()) {
            EXPECT_TRUE(result) << result.error;
            // An accepted document may change the target, so the comparison with the earlier state
            // is for refused ones only.
            continue;
        }
        ASSERT_FALSE(result);
        // Only the start of the error is printed, as some of these documents hold texts of over a
        // megabyte.
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error.substr(0, 300);
        EXPECT_EQ(target, before);
    }
}

// The ordered and the sorted JSON type must agree on what is accepted and give the same error text
// for the same document.
TEST(JsonBounds, BothValueKindsParseUnderTheSameBounds) {
    for (const BoundsCase& c : BoundsCases()) {
        SCOPED_TRACE(c.name);
        // Both start as a marker string. A refused parse must leave the marker in place and not a
        // half-built value.
        nlohmann::ordered_json ordered = "untouched";
        nlohmann::json sorted = "untouched";
        const JsonResult a = Json::Parse(c.text, ordered);
        const JsonResult b = Json::Parse(c.text, sorted);
        EXPECT_EQ(a.ok, c.error.empty()) << a.error.substr(0, 300);
        EXPECT_EQ(b.ok, c.error.empty()) << b.error.substr(0, 300);
        EXPECT_EQ(a.error, b.error);
        if (!c.error.empty()) {
            EXPECT_EQ(ordered, "untouched");
            EXPECT_EQ(sorted, "untouched");
        }
    }
}

TEST(JsonBounds, ParsedValuesKeepKeyOrderNumbersAndTexts) {
    // 18446744073709551615 is the largest unsigned 64-bit number and would lose digits as a
    // double. The escaped letter must come back as the character itself, and the keys are out of
    // alphabetical order to tell the two value types apart.
    const std::string text =
        R"({"z":1,"a":[true,null,-7,18446744073709551615,0.5,"t\u00fc"],"m":{"q":{},"p":[]}})";
    nlohmann::ordered_json ordered;
    ASSERT_TRUE(Json::Parse(text, ordered));
    EXPECT_EQ(ordered.dump(),
              R"({"z":1,"a":[true,null,-7,18446744073709551615,0.5,"tü"],"m":{"q":{},"p":[]}})");
    nlohmann::json sorted;
    ASSERT_TRUE(Json::Parse(text, sorted));
    EXPECT_EQ(sorted.dump(),
              R"({"a":[true,null,-7,18446744073709551615,0.5,"tü"],"m":{"p":[],"q":{}},"z":1})");
    // Not only the digits but also the number kind must survive: -7 stays an integer, and the
    // largest value stays unsigned.
    EXPECT_TRUE(ordered["a"][2].is_number_integer());
    EXPECT_TRUE(ordered["a"][3].is_number_unsigned());
}

// The same deep document through every reader of files: each refuses it, names the file and keeps going.
TEST(JsonBounds, EveryFileReaderRefusesADocumentBeyondTheBounds) {
    namespace fs = std::filesystem;
    // The last argument 0 keeps a driver already set in the environment. Otherwise the dummy
    // driver lets audio open on a machine without a sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Runtime::Reset();
    // Opened with the game's own sound table, before the data root moves.
    ASSERT_TRUE(engine::AudioManager::Init());
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("starwake-bounds-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "i18n");
    const std::string deep = R"({"sounds":{},"a":)" + Nested(60000) + R"(,"b":0})";
    // The same text is stored under the name each of the three readers is given. Each stream is a
    // temporary, closed at the end of its statement, so the files are complete before they are
    // read.
    for (const fs::path& file : {root / "Deep.json", root / "i18n" / "English.json", root / "sounds.json"}) {
        std::ofstream(file) << deep;
    }
    std::ofstream(root / "i18n" / "German.json") << R"({"Greeting": "Hallo"})";
    // Held by pointer so that the data root can be put back by hand before the folder is deleted.
    auto data = std::make_unique<assettest::ScopedDataRoot>(root);
    engine::ScopedLogCapture log(true);

    nlohmann::ordered_json document;
    const JsonResult resource = engine::Resources::ReadDocument("Deep", document);
    EXPECT_FALSE(resource);
    EXPECT_NE(resource.error.find((root / "Deep.json").string() + ": JSON nested deeper than 256 levels"),
              std::string::npos)
        << resource.error;

    // Loading the folder still succeeds because the German file is good. The refused English one
    // is missing from the languages and shows up in the log.
    EXPECT_TRUE(engine::Localization::LoadFolder(root / "i18n"));
    EXPECT_EQ(engine::Localization::Languages(), std::vector<std::string>{"German"});
    EXPECT_TRUE(log.Contains(engine::LogType::Error, (root / "i18n" / "English.json").string() +
                                                         ": JSON nested deeper than 256 levels"));

    EXPECT_FALSE(engine::AudioManager::LoadSoundTable(root / "sounds.json"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             (root / "sounds.json").string() + ": JSON nested deeper than 256 levels"));
    // The data root is restored first, so that the runtime reset and the deletion do not happen
    // while it still points at the temporary folder.
    data.reset();
    engine::Runtime::Reset();
    fs::remove_all(root);
}

}  // namespace
