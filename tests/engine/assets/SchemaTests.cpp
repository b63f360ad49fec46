/*
 * Checks that JSON read through engine::AuthoredJson obeys the schema declared beside each record:
 * mandatory fields, number ranges, whole-record checks and field names. Small record types carry
 * the declarations, Read parses a text and binds it to one of them, and the tests compare the
 * resulting error path or list of warnings. A refused document must leave its target as it was,
 * while unknown keys only add warnings. The last test reads through engine::Json::FromJson
 * instead, where the same schema has no effect.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <engine/assets/Json.h>
#include <engine/assets/Schema.h>

namespace schematest {

// Only the name must be present. Speed has a lower bound alone, while chance is bounded on both
// sides and the bounds themselves are allowed.
struct Kind {
    std::string name;
    float speed = 0.0f;
    int chance = 0;
};
ENGINE_SERIALIZE(Kind, name, speed, chance)
ENGINE_SCHEMA(Kind, .mandatory = {"name"}, .ranges = {{"speed", 0}, {"chance", 0, 100}})

struct Row {
    std::string kind;
    // The range declared for this list applies to its elements, so [1,2,-0.5] is refused at
    // gaps[2].
    std::vector<float> gaps;
};
ENGINE_SERIALIZE(Row, kind, gaps)
ENGINE_SCHEMA(Row, .ranges = {{"gaps", 0}})

engine::JsonResult RowsNameKinds(const struct Level& level);

// The check is declared before this type because ENGINE_SCHEMA below has to name it, while its
// body needs the complete type and so comes last. A list, a list of lists and a map give the error
// paths their different forms.
struct Level {
    std::vector<Kind> kinds;
    std::vector<std::vector<Row>> stages;
    std::map<std::string, Kind> named;
};
ENGINE_SERIALIZE(Level, kinds, stages, named)
ENGINE_SCHEMA(Level, .checks = {RowsNameKinds})

engine::JsonResult RowsNameKinds(const Level& level) {
    // Stops at the first row whose kind matches no entry in kinds. A level without rows passes,
    // even when kinds is empty.
    for (std::size_t s = 0; s < level.stages.size(); ++s) {
        for (std::size_t r = 0; r < level.stages[s].size(); ++r) {
            bool found = false;
            for (const Kind& kind : level.kinds) found = found || kind.name == level.stages[s][r].kind;
            if (!found) {
                // The path is built from the inside out: the field first, then the row, then the
                // stage, and the outer field last. With r = 1 and s = 1 it reads
                // stages[1][1].kind, and swapping the two AtIndex calls would swap the indices.
                return std::move(engine::JsonResult::Failure("unknown kind")
                                     .InField("kind")
                                     .AtIndex(r)
                                     .AtIndex(s)
                                     .InField("stages"));
            }
        }
    }
    return {};
}

// No field is listed by name, yet {"a":1} fails at b because the schema makes the whole record
// mandatory.
struct Table {
    int a = 0;
    int b = 0;
};
ENGINE_SERIALIZE(Table, a, b)
ENGINE_SCHEMA(Table, .everyFieldMandatory = true)

struct Base {
    virtual ~Base() = default;
    float rate = 0.0f;
};
ENGINE_SERIALIZE(Base, rate)
ENGINE_SCHEMA(Base, .ranges = {{"rate", 0}})

struct Derived : Base {
    // Reads obey both schemas: the range on rate comes from Base, the mandatory life from this
    // type.
    float life = 0.0f;
};
ENGINE_SERIALIZE_DERIVED(Derived, Base, life)
ENGINE_SCHEMA_DERIVED(Derived, Base, .mandatory = {"life"})

struct Misnamed {
    // The range names lvl, a field that does not exist, so even the harmless document {"level":3}
    // is refused.
    int level = 0;
};
ENGINE_SERIALIZE(Misnamed, level)
ENGINE_SCHEMA(Misnamed, .ranges = {{"lvl", 0, 10}})

}  // namespace schematest

namespace {

// A text that does not parse returns before binding starts, so the target stays untouched. The
// ordered document keeps keys in the order they were written.
template <typename T>
engine::JsonResult Read(const char* text, T& target, std::vector<std::string>& warnings) {
    nlohmann::ordered_json document;
    engine::JsonResult parsed = engine::Json::Parse(text, document);
    if (!parsed) return parsed;
    return engine::AuthoredJson::FromValue(document, target, warnings);
}

TEST(SchemaTest, ErrorsNameTheFieldPathInsideListsAndMaps) {
    // Each error is the beginning of the expected message, so a case may leave out the tail. A map
    // key is quoted in the path, which keeps the dot in "x.y" from looking like a step into a
    // field. A null speed arrives as NaN and fails the range.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"kinds":[{"name":"a"},{"speed":1}]})", "kinds[1].name: mandatory field is missing"},
        {R"({"kinds":[{"name":"a","speed":-6}]})", "kinds[0].speed: -6 is out of range: must be at least 0"},
        {R"({"kinds":[{"name":"a","chance":500}]})",
         "kinds[0].chance: 500 is out of range: must be between 0 and 100"},
        {R"({"named":{"x.y":{"name":"x","chance":-1}}})", "named[\"x.y\"].chance: -1 is out of range"},
        {R"({"stages":[[],[{"kind":"a","gaps":[1,2,-0.5]}]]})",
         "stages[1][0].gaps[2]: -0.5 is out of range: must be at least 0"},
        {R"({"kinds":[{"name":"a"}],"stages":[[{"kind":"a"}],[{"kind":"a"},{"kind":"b"}]]})",
         "stages[1][1].kind: unknown kind"},
        {R"({"kinds":[{"name":"a","speed":null}]})", "kinds[0].speed: nan is out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        schematest::Level level;
        // This entry is the marker for a partial write: it must still be the only one after the
        // refused read.
        level.kinds.push_back({"before", 1.0f, 1});
        std::vector<std::string> warnings;
        const engine::JsonResult result = Read(c.text, level, warnings);
        ASSERT_FALSE(result);
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << result.error;
        ASSERT_EQ(level.kinds.size(), 1u) << "a rejected document changes nothing";
        EXPECT_EQ(level.kinds[0].name, "before");
    }
}

TEST(SchemaTest, UnknownKeysAtAnyDepthAreWarningsAndTheRestStillReads) {
    schematest::Level level;
    std::vector<std::string> warnings;
    const engine::JsonResult result =
        Read(R"({"kinds":[{"name":"a","sped":2}],"stages":[[{"kind":"a","gap":[1]}]],"extra":1})", level,
             warnings);
    ASSERT_TRUE(result) << result.error;
    ASSERT_EQ(level.kinds.size(), 1u);
    // The misspelt key "sped" is dropped, so speed keeps its default.
    EXPECT_EQ(level.kinds[0].speed, 0.0f);
    // A record's own keys first, then those inside its fields.
    EXPECT_EQ(warnings, (std::vector<std::string>{"unknown key 'extra' is ignored",
                                                  "unknown key 'kinds[0].sped' is ignored",
                                                  "unknown key 'stages[0][0].gap' is ignored"}));
}

TEST(SchemaTest, ValuesInsideTheirRangesAndBoundsThemselvesPass) {
    schematest::Level level;
    std::vector<std::string> warnings;
    // Covers 0 and 100 for chance and 0 for speed and gaps. The row names the second kind, so the
    // check has to look past the first.
    const engine::JsonResult result =
        Read(R"({"kinds":[{"name":"a","speed":0,"chance":100},{"name":"b","chance":0}],
                 "stages":[[{"kind":"b","gaps":[0,3]}]]})",
             level, warnings);
    ASSERT_TRUE(result) << result.error;
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(level.kinds[0].chance, 100);
    EXPECT_EQ(level.stages[0][0].gaps[1], 3.0f);
}

TEST(SchemaTest, TablesDerivedRecordsAndSchemasThatNameNoField) {
    const struct {
        const char* text;
        // Each case reads into a different type, so the target lives inside the lambda and only
        // the result and the warnings come out.
        std::function<engine::JsonResult(const char*, std::vector<std::string>&)> read;
        const char* error;  // empty: reads
    } cases[] = {
        {R"({"a":1})",
         [](const char* t, auto& w) {
             schematest::Table v;
             return Read(t, v, w);
         },
         "b: mandatory field is missing"},
        {R"({"a":1,"b":2})",
         [](const char* t, auto& w) {
             schematest::Table v;
             return Read(t, v, w);
         },
         ""},
        {R"({"rate":-1,"life":1})",
         [](const char* t, auto& w) {
             schematest::Derived v;
             return Read(t, v, w);
         },
         "rate: -1 is out of range"},
        {R"({"rate":1})",
         [](const char* t, auto& w) {
             schematest::Derived v;
             return Read(t, v, w);
         },
         "life: mandatory field is missing"},
        {R"({"rate":1,"life":2})",
         [](const char* t, auto& w) {
             schematest::Derived v;
             return Read(t, v, w);
         },
         ""},
        {R"({"level":3})",
         [](const char* t, auto& w) {
             schematest::Misnamed v;
             return Read(t, v, w);
         },
         "lvl: the schema gives a range to a field the record does not have"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> warnings;
        const engine::JsonResult result = c.read(c.text, warnings);
        if (*c.error == '\0') {
            EXPECT_TRUE(result) << result.error;
        } else {
            ASSERT_FALSE(result);
            EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << result.error;
        }
        EXPECT_TRUE(warnings.empty());
    }
}

TEST(SchemaTest, SaveGameReadsIgnoreTheSchema) {
    // Json::FromJson is the reader of saves and cloud documents: older or newer versions wrote them.
    schematest::Kind kind;
    // This text breaks the schema twice, with no name and a speed below 0, and is still read.
    EXPECT_TRUE(engine::Json::FromJson(R"({"speed":-3})", kind));
    EXPECT_EQ(kind.speed, -3.0f);
}

}  // namespace
