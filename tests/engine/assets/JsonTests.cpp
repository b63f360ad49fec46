/*
 * Checks how records are turned into JSON text and read back. Types declare their fields with the
 * ENGINE_SERIALIZE macros, and one record with a field of every supported kind is written,
 * compared as text and read again. Further tests cover defaults, error messages with their field
 * path, and the rule that a failed read leaves the target as it was. The last part follows the
 * hooks that run before writing and after reading, using a shared trace to check their order.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <engine/assets/Json.h>

namespace jsontest {

// Written as its number, not its name. 200 lies above the signed 8-bit range, so it only survives
// if the unsigned underlying type is used. A value of 256 is refused against that type's range of
// 0 to 255.
enum class Rarity : std::uint8_t { Common = 0, Rare = 2, Legendary = 200 };
// An unscoped enum without a stated underlying type, with a negative value so that the sign has to
// be handled too.
enum Legacy { LegacyA = -3, LegacyB = 7 };

struct Inner {
    int level = 1;
    std::string alias;
    bool operator==(const Inner&) const = default;
};
ENGINE_SERIALIZE(Inner, level, alias)

struct Base {
    std::string itemUID;
    std::int64_t creationTime = 0;
    bool operator==(const Base&) const = default;
};
ENGINE_SERIALIZE(Base, itemUID, creationTime)

struct Derived : Base {
    int itemLevel = 0;
    bool operator==(const Derived&) const = default;
};
// The base is named so that its fields are written and read along with the derived one, ahead of
// it.
ENGINE_SERIALIZE_DERIVED(Derived, Base, itemLevel)

class Private {
    // The declaration stands inside the class because the fields are private.
    ENGINE_SERIALIZE_MEMBERS(Private, _gold, _name)

public:
    // Needed because the constructor below suppresses the implicit one, and Everything creates
    // this member without arguments.
    Private() = default;
    Private(std::int64_t gold, std::string name) : _gold(gold), _name(std::move(name)) {}
    bool operator==(const Private&) const = default;

private:
    std::int64_t _gold = 0;
    std::string _name;
};

class PrivateDerived : public Base {
    ENGINE_SERIALIZE_MEMBERS_DERIVED(PrivateDerived, Base, _itemCount)

public:
    std::int64_t _itemCount = 0;
    bool operator==(const PrivateDerived&) const = default;
};

// Declares nothing of its own: it must not pass for its base and lose its field without a word.
struct Undeclared : Base {
    int extra = 0;
};
// Undeclared converts to Base, so a lookup that accepted the base's declaration would silently
// drop the extra field. This stops the build instead, and the next line makes sure that a properly
// declared derived class still counts as a record.
static_assert(!engine::json_detail::Record<Undeclared>);
static_assert(engine::json_detail::Record<PrivateDerived>);

// One field for each supported kind. A field added here must also go into the macro list below,
// whose order decides the order of the keys, and should get a value in Filled that differs from
// its default, or the round trip proves nothing for it.
struct Everything {
    bool flag = false;
    Rarity rarity = Rarity::Common;
    Legacy legacy = LegacyA;
    std::int8_t tiny = 0;
    std::uint16_t small = 0;
    int normal = 0;
    std::int64_t big = 0;
    std::uint64_t huge = 0;
    float ratio = 0;
    double precise = 0;
    std::string text;
    Inner inner;
    std::vector<int> numbers;
    std::vector<Inner> inners;
    std::vector<bool> lootRevealed;
    std::array<int, 3> triple{};
    std::map<std::string, int> sorted;
    std::unordered_map<std::string, int> hashed;
    std::optional<int> maybe;
    // Left empty by Filled on purpose, so that null is covered as well as a value.
    std::optional<int> nothing;
    engine::Vector2 v2;
    engine::Vector3 positionOffset;
    engine::Quaternion rotation;
    engine::Color tint;
    engine::Rect area;
    Derived derived;
    Private hidden;
    bool operator==(const Everything&) const = default;
};
ENGINE_SERIALIZE(Everything, flag, rarity, legacy, tiny, small, normal, big, huge, ratio, precise, text,
                 inner, numbers, inners, lootRevealed, triple, sorted, hashed, maybe, nothing, v2,
                 positionOffset, rotation, tint, area, derived, hidden)

Everything Filled() {
    // Values sit at the ends of their ranges or are hard to write exactly, so a detour through a
    // narrower type shows up as a difference.
    Everything e;
    e.flag = true;
    e.rarity = Rarity::Legendary;
    e.legacy = LegacyB;
    e.tiny = -128;
    e.small = 65535;
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign is
    // applied only after the literal has been read.
    e.normal = -2147483647 - 1;
    e.big = std::numeric_limits<std::int64_t>::min();
    e.huge = std::numeric_limits<std::uint64_t>::max();
    // Has to appear as 0.1 in the text. Widened to a double first, it would print with further
    // digits.
    e.ratio = 0.1f;
    e.precise = 1.0 / 3.0;
    e.text = "quote \" backslash \\ newline \n ümlaut";
    e.inner = {7, "Nova"};
    e.numbers = {3, -1, 4};
    e.inners = {{2, "a"}, {3, "b"}};
    e.lootRevealed = {true, false, true};
    e.triple = {1, 2, 3};
    e.sorted = {{"b", 2}, {"a", 1}};
    e.hashed = {{"z", 26}, {"m", 13}};
    e.maybe = 42;
    e.v2 = {1.5f, -2.25f};
    e.positionOffset = {0.1f, 0.2f, 0.3f};
    e.rotation = {0, 0, 0.70710677f, 0.70710677f};
    e.tint = {1, 0.92156863f, 0.015686275f, 1};
    e.area = {1, 2, 30, 40};
    e.derived.itemUID = "0123456789abcdef0123456789abcdef";
    e.derived.creationTime = 638400000000000000;
    e.derived.itemLevel = 12;
    e.hidden = Private(9007199254740993, "secret");  // 2^53 + 1: lost if it ever went through a double
    return e;
}

}  // namespace jsontest

namespace {

using engine::Json;
using engine::JsonResult;
using namespace jsontest;

TEST(Json, RecordWithEveryFieldKindRoundTrips) {
    const Everything original = Filled();
    for (bool pretty : {false, true}) {
        // A fresh record in each pass, so that the pretty text cannot pass on values left from the
        // compact one.
        Everything read;
        const JsonResult result = Json::FromJson(Json::ToJson(original, pretty), read);
        ASSERT_TRUE(result) << result.error;
        EXPECT_EQ(read, original) << "pretty=" << pretty;
    }
}

TEST(Json, KeysAreFieldNamesAndValuesKeepTheirExactForm) {
    // Looks for pieces of the text so that a failure names the field concerned. The comma within
    // the ratio fragment matters: without it, 0.10000000149 would match as well.
    const std::string text = Json::ToJson(Filled());
    const struct {
        const char* fragment;
    } expected[] = {
        {R"("rarity":200)"},
        {R"("legacy":7)"},
        {R"("big":-9223372036854775808)"},
        {R"("huge":18446744073709551615)"},
        {R"("ratio":0.1,)"},
        {R"("positionOffset":{"x":0.1,"y":0.2,"z":0.3})"},
        {R"("v2":{"x":1.5,"y":-2.25})"},
        {R"("rotation":{"x":0.0,"y":0.0,"z":0.70710677,"w":0.70710677})"},
        {R"("tint":{"r":1.0,"g":0.92156863,"b":0.015686275,"a":1.0})"},
        {R"("area":{"x":1.0,"y":2.0,"width":30.0,"height":40.0})"},
        {R"("lootRevealed":[true,false,true])"},
        {R"("sorted":{"a":1,"b":2})"},
        {R"("hashed":{"m":13,"z":26})"},
        {R"("maybe":42,"nothing":null)"},
        {R"("derived":{"itemUID":"0123456789abcdef0123456789abcdef","creationTime":638400000000000000,"itemLevel":12})"},
        {R"("hidden":{"_gold":9007199254740993,"_name":"secret"})"},
    };
    for (const auto& e : expected)
        EXPECT_NE(text.find(e.fragment), std::string::npos) << e.fragment << "\n" << text;
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(text.rfind(R"({"flag":true,"rarity")", 0), 0u) << "keys follow declaration order";
}

TEST(Json, OutputIsStableForTheSameRecord) {
    Everything a = Filled();
    Everything b = Filled();
    // Same content, built in another insertion order: hash order must not leak into the text.
    a.hashed.clear();
    // Both maps are emptied and then filled with the same 50 keys, one upwards and one downwards.
    // Their iteration order may then differ, and the text is equal only if the writer sorts the
    // keys.
    b.hashed.clear();
    for (int i = 0; i < 50; ++i) a.hashed["k" + std::to_string(i)] = i;
    for (int i = 49; i >= 0; --i) b.hashed["k" + std::to_string(i)] = i;
    EXPECT_EQ(Json::ToJson(a), Json::ToJson(a));
    EXPECT_EQ(Json::ToJson(a), Json::ToJson(b));
    EXPECT_EQ(Json::ToJson(a, true), Json::ToJson(b, true));
}

TEST(Json, PrettyPrintIndentsAndReadsTheSame) {
    const Inner inner{3, "x"};
    EXPECT_EQ(Json::ToJson(inner), R"({"level":3,"alias":"x"})");
    EXPECT_EQ(Json::ToJson(inner, true), "{\n    \"level\": 3,\n    \"alias\": \"x\"\n}");
}

TEST(Json, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    Everything read;
    // Set to something other than the default, so that keeping the present value can be told apart
    // from resetting the field to its default.
    read.normal = 5;
    read.inner = {9, "keep"};
    const JsonResult result =
        Json::FromJson(R"({"big":12,"inner":{"alias":"new"},"unknownField":[1,2],"another":{"x":1}})", read);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(read.big, 12);
    EXPECT_EQ(read.normal, 5);
    EXPECT_EQ(read.inner.level, 9) << "a key missing in a nested record keeps that field too";
    EXPECT_EQ(read.inner.alias, "new");
}

TEST(Json, BadTextIsAnErrorNamingTheFieldAndLeavesTheTargetUnchanged) {
    // Each text has one fault, and the error must give the path to it. 4294967296 is 2^32 and
    // would become 0 if cut to 32 bits, so it has to fail the range check. 1e39 is a valid double
    // but beyond the largest float, about 3.4e38. A map key containing a dot is quoted in
    // brackets, since sorted.a.b would read as two levels.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"normal":1,)", "malformed JSON"},
        {"", "malformed JSON"},
        {"not json", "malformed JSON"},
        {"[1,2]", "expected object, got array"},
        {R"({"normal":"3"})", "normal: expected integer, got string"},
        {R"({"normal":3.5})", "normal: expected integer, got 3.5"},
        {R"({"normal":4294967296})", "normal: expected integer in [-2147483648, 2147483647]"},
        {R"({"tiny":200})", "tiny: expected integer in [-128, 127]"},
        {R"({"huge":-1})", "huge: expected integer in [0, 18446744073709551615]"},
        {R"({"rarity":256})", "rarity: expected integer in [0, 255]"},
        {R"({"ratio":1e39})", "ratio: number 1e+39 is out of range"},
        {R"({"flag":1})", "flag: expected boolean, got number"},
        {R"({"inners":[{"level":1},{"level":2},{"level":"x"}]})",
         "inners[2].level: expected integer, got string"},
        {R"({"sorted":{"a.b":"x"}})", R"(sorted["a.b"]: expected integer, got string)"},
        {R"({"triple":[1,2]})", "triple: expected array of 3 elements, got 2"},
        {R"({"derived":{"itemUID":5}})", "derived.itemUID: expected string, got number"},
        {R"({"positionOffset":{"x":"left"}})", "positionOffset.x: expected number, got string"},
    };
    for (const auto& c : cases) {
        Everything target = Filled();
        // The state is compared as text, which covers every declared field of the target.
        const std::string before = Json::ToJson(target);
        // The good fields before the bad one must not be applied either.
        const JsonResult result = Json::FromJson(std::string(c.text).empty() ? "" : c.text, target);
        EXPECT_FALSE(result) << c.text;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.text << " gave: " << result.error;
        EXPECT_EQ(Json::ToJson(target), before) << c.text;
    }
    // The two good fields come first in the document here, so a reader that wrote straight into
    // the target would already have changed them when it reached the bad one.
    Everything target = Filled();
    EXPECT_FALSE(Json::FromJson(R"({"normal":1,"flag":false,"inners":"no"})", target));
    EXPECT_EQ(target, Filled()) << "fields read before the error are not applied";
}

TEST(Json, IntegersAcceptWholeFloatsFromOtherWriters) {
    Everything read;
    // A number with a fraction part of zero is accepted for an integer field: 3.0 gives 3 and
    // -2.0e3 gives -2000. A value such as 3.5 is refused in the error cases above.
    ASSERT_TRUE(Json::FromJson(R"({"normal":3.0,"big":-2.0e3})", read));
    EXPECT_EQ(read.normal, 3);
    EXPECT_EQ(read.big, -2000);
}

TEST(Json, NonFiniteFloatsTravelAsNull) {
    Everything e;
    // JSON has no infinity or NaN, so both become null and come back as NaN. Infinity is therefore
    // not restored as itself. The check needs isnan because NaN does not compare equal even to
    // itself.
    e.ratio = std::numeric_limits<float>::infinity();
    e.precise = std::nan("");
    const std::string text = Json::ToJson(e);
    EXPECT_NE(text.find(R"("ratio":null,"precise":null)"), std::string::npos) << text;
    Everything read;
    ASSERT_TRUE(Json::FromJson(text, read));
    EXPECT_TRUE(std::isnan(read.ratio));
    EXPECT_TRUE(std::isnan(read.precise));
}

TEST(Json, OptionalReadsNullAsEmpty) {
    Everything read;
    // Holds a value beforehand, since null must clear the optional, whereas a missing key would
    // leave it alone.
    read.maybe = 1;
    ASSERT_TRUE(Json::FromJson(R"({"maybe":null,"nothing":5})", read));
    EXPECT_FALSE(read.maybe.has_value());
    EXPECT_EQ(read.nothing, 5);
}

TEST(Json, PrivateDerivedRecordWritesBaseFieldsFirst) {
    PrivateDerived item;
    item.itemUID = "u";
    // Too large for 32 bits, so a narrowing on the way would be seen in the text.
    item._itemCount = 5000000000;
    const std::string text = Json::ToJson(item);
    EXPECT_EQ(text, R"({"itemUID":"u","creationTime":0,"_itemCount":5000000000})");
    PrivateDerived read;
    ASSERT_TRUE(Json::FromJson(text, read));
    EXPECT_EQ(read, item);
}

// The names come from the declaration alone, so no object is needed to list them.
TEST(Json, FieldNamesListBaseFieldsFirst) {
    EXPECT_EQ(Json::FieldNames<Derived>(),
              (std::vector<std::string>{"itemUID", "creationTime", "itemLevel"}));
    EXPECT_EQ(Json::FieldNames<engine::Vector3>(), (std::vector<std::string>{"x", "y", "z"}));
}

}  // namespace

// ---- hooks ----

namespace jsonhooks {

// One list shared by the hooks of both types. It outlives each test, so a test must clear it
// before the step whose order it checks.
std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

// Keeps its data in a map that is not serialized and carries it through two parallel lists. For
// {a:1, b:2} the text holds keys ["a","b"] and values [1,2].
struct Leaf {
    std::map<std::string, int> lookup;  // rebuilt from the lists, never written itself
    std::vector<std::string> keys;
    std::vector<int> values;

    void OnBeforeSerialize() {
        Trace().push_back("leaf before");
        // Without clearing, a record that had been read or written before would add its entries to
        // the lists a second time.
        keys.clear();
        values.clear();
        for (const auto& [k, v] : lookup) {
            keys.push_back(k);
            values.push_back(v);
        }
    }
    engine::JsonResult OnAfterDeserialize() {
        Trace().push_back("leaf after");
        lookup.clear();
        // Must come before the loop, which takes its bound from keys and would read past the end
        // of values if there were fewer of them.
        if (keys.size() != values.size()) {
            return engine::JsonResult::Failure("there are " + std::to_string(keys.size()) + " keys and " +
                                               std::to_string(values.size()) + " values");
        }
        // If a key is listed twice, the later value wins.
        for (std::size_t i = 0; i < keys.size(); ++i) lookup[keys[i]] = values[i];
        // A default result counts as success.
        return {};
    }
};
ENGINE_SERIALIZE(Leaf, keys, values)

struct Root {
    int version = 0;
    Leaf leaf;
    // These hooks return nothing, whereas the inner one returns a result. Both forms are accepted,
    // and only the second can make a read fail.
    void OnBeforeSerialize() { Trace().push_back("root before"); }
    void OnAfterDeserialize() { Trace().push_back("root after"); }
};
ENGINE_SERIALIZE(Root, version, leaf)

}  // namespace jsonhooks

namespace {

using namespace jsonhooks;

// On writing, the outer record prepares itself before its members do. On reading, the inner one is
// finished first, so an outer hook can rely on complete members.
TEST(JsonHooks, BeforeRunsOuterFirstAfterRunsInnerFirst) {
    Root root;
    root.version = 2;
    root.leaf.lookup = {{"a", 1}, {"b", 2}};
    Trace().clear();
    const std::string text = engine::Json::ToJson(root);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"root before", "leaf before"}));
    EXPECT_EQ(text, R"({"version":2,"leaf":{"keys":["a","b"],"values":[1,2]}})");
    // The leaf's hook fills its lists, yet they are empty here, so the hooks must have run on a
    // copy.
    EXPECT_TRUE(root.leaf.keys.empty()) << "the caller's record is not changed by writing it";

    Root read;
    Trace().clear();
    ASSERT_TRUE(engine::Json::FromJson(text, read));
    EXPECT_EQ(Trace(), (std::vector<std::string>{"leaf after", "root after"}));
    EXPECT_EQ(read.leaf.lookup, root.leaf.lookup);
}

TEST(JsonHooks, FailingAfterHookFailsTheReadWithItsPathAndChangesNothing) {
    Root target;
    target.version = 1;
    target.leaf.lookup = {{"keep", 1}};
    Trace().clear();
    // The version is valid and comes before the leaf, so this also shows that a failing hook
    // undoes fields already read.
    const engine::JsonResult result =
        engine::Json::FromJson(R"({"version":9,"leaf":{"keys":["a","b"],"values":[1,2,3]}})", target);
    ASSERT_FALSE(result);
    // The hook returns only the sentence; the reader puts the path of the member in front.
    EXPECT_EQ(result.error, "leaf: there are 2 keys and 3 values");
    EXPECT_EQ(Trace(), (std::vector<std::string>{"leaf after"}))
        << "the outer hook does not run after a failure";
    EXPECT_EQ(target.version, 1);
    EXPECT_EQ(target.leaf.lookup, (std::map<std::string, int>{{"keep", 1}}));
}

}  // namespace
