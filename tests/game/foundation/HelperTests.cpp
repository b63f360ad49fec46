/*
 * Exercises the small foundation helpers: angle arithmetic, the weighted random pick, quotes by
 * language, recycled lists, and component and event payload helpers. Angle tests are pure calls
 * checked against tables. The pick and quote tests draw from the engine's one shared random
 * generator, so their fixtures save its state before each test and put it back afterwards. The
 * quote tests also touch the runtime's objects, a static language source and the data root, which
 * have to be reset in the same way. List pools are reached through static calls, so the element
 * type decides which pool a test works on.
 */
#include "foundation/GameEventArgs.h"
#include "foundation/ListPool.h"
#include "foundation/MathHelper.h"
#include "foundation/MoneyQuotes.h"
#include "foundation/RandomHelper.h"
#include "foundation/SceneObjectHelper.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/assets/DataPaths.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>

using engine::LogType;
using engine::Random;
using engine::Vector2;

namespace {

// ---- angles ----

struct VectorAngle {
    // The table rows are used in both directions: some tests turn the direction into the angle,
    // another turns the angle back into the direction. Only the second use needs the direction to
    // have length one.
    Vector2 direction;
    float angle;
};

TEST(MathHelperTest, AngleOfVectorCountsCounterClockwiseFromUp) {
    // Up is 0 and the angle grows to the left, so left is 90, down 180 and right 270. The diagonal
    // {1,-1} lies halfway between down and right, which gives 225. The row {0,5} shows that the
    // length of the vector has no influence.
    const VectorAngle cases[] = {
        {{0, 1}, 0},   {{-1, 0}, 90},  {{0, -1}, 180}, {{1, 0}, 270},
        {{-1, 1}, 45}, {{1, -1}, 225}, {{1, 1}, 315},  {{0, 5}, 0},
    };
    for (const VectorAngle& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction.x << "," << c.direction.y);
        EXPECT_NEAR(MathHelper::AngleOfVector(c.direction), c.angle, 1e-4f);
    }
}

TEST(MathHelperTest, AngleBetweenPointsIsTheAngleOfTheirDifference) {
    // The second point minus the first gives the direction: {2,7} - {2,3} is {0,4}, straight up,
    // hence 0. Swapping the arguments would turn each result by 180 degrees.
    EXPECT_NEAR(MathHelper::AngleBetweenPoints({2, 3}, {2, 7}), 0.0f, 1e-4f);
    EXPECT_NEAR(MathHelper::AngleBetweenPoints({2, 3}, {-1, 3}), 90.0f, 1e-4f);
    EXPECT_NEAR(MathHelper::AngleBetweenPoints({5, 5}, {6, 5}), 270.0f, 1e-4f);
}

struct AngleCase {
    float in;
    float out;
};

TEST(MathHelperTest, NormalizeAngleWrapsIntoZeroTo360) {
    // Whole turns are added or taken off until the angle fits: -725 + 3 * 360 = 355 and 1000 - 2 *
    // 360 = 280. The upper end is excluded, so 360 itself becomes 0.
    const AngleCase cases[] = {{-90, 270},       {720, 0},  {360, 0},    {0, 0},
                               {359.5f, 359.5f}, {-360, 0}, {-725, 355}, {1000, 280}};
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_NEAR(MathHelper::NormalizeAngle(c.in), c.out, 1e-3f);
    }
}

TEST(MathHelperTest, AddAnglesNormalisesTheSum) {
    EXPECT_NEAR(MathHelper::AddAngles(350, 20), 10.0f, 1e-4f);
    // A sum can leave the range at either end: 10 - 20 is -10 and wraps up to 350, while 180 + 180
    // lands exactly on the excluded 360 and becomes 0.
    EXPECT_NEAR(MathHelper::AddAngles(10, -20), 350.0f, 1e-4f);
    EXPECT_NEAR(MathHelper::AddAngles(180, 180), 0.0f, 1e-4f);
}

TEST(MathHelperTest, ResultsStayBelow360EvenWhereFloatRoundingReachesIt) {
    // -1e-6 + 360 rounds to exactly 360.0f; 360 is 0.
    EXPECT_LT(MathHelper::NormalizeAngle(-1e-6f), 360.0f);
    EXPECT_EQ(MathHelper::NormalizeAngle(-1e-6f), 0.0f);
    // This vector leans right of up by about 0.000006 degrees. Floats just below 360 lie about
    // 0.00003 apart, so 360 minus that lean rounds to 360 unless the result is wrapped once more.
    EXPECT_LT(MathHelper::AngleOfVector({1e-7f, 1.0f}), 360.0f);
    EXPECT_LT(MathHelper::AddAngles(-1e-6f, 0.0f), 360.0f);
}

TEST(MathHelperTest, DirectionFromAngleIsTheUnitVectorOfTheAngle) {
    // The last row repeats up with 360: the input need not be normalised first.
    const VectorAngle cases[] = {{{0, 1}, 0}, {{-1, 0}, 90}, {{0, -1}, 180}, {{1, 0}, 270}, {{0, 1}, 360}};
    for (const VectorAngle& c : cases) {
        SCOPED_TRACE(c.angle);
        const Vector2 d = MathHelper::DirectionFromAngle(c.angle);
        EXPECT_NEAR(d.x, c.direction.x, 1e-5f);
        EXPECT_NEAR(d.y, c.direction.y, 1e-5f);
    }
    // Going from angle to vector and back must return the start value. Steps of 17 visit 0 to 357
    // and so fall mostly between the axes, where a swapped sine and cosine or a wrong sign would
    // show.
    for (float a = 0; a < 360; a += 17) {
        EXPECT_NEAR(MathHelper::AngleOfVector(MathHelper::DirectionFromAngle(a)), a, 1e-3f) << a;
    }
}

// ---- weighted pick ----

class RandomHelperTest : public ::testing::Test {
protected:
    // The generator is shared by the whole process and the tests here reseed it, so without the
    // restore in TearDown later tests would draw from a sequence fixed by this one.
    void SetUp() override { saved_ = Random::state(); }
    void TearDown() override { Random::SetState(saved_); }

private:
    Random::State saved_{};
};

TEST_F(RandomHelperTest, ZeroWeightsAreNeverPickedAndEqualWeightsShareEvenly) {
    // With a fixed seed the counts are the same on each run. The tolerance of 150 is nearly five
    // standard deviations (about 32 for 4000 even picks), so another seed would hardly fail
    // either.
    Random::InitState(42);
    const std::vector<int> weights{0, 5, 0, 5};
    std::map<int, int> counts;
    for (int i = 0; i < 4000; ++i) ++counts[RandomHelper::GetRandomIndexFromWeightsArray(weights)];
    // Has to come before the lookups below, because operator[] on a map inserts the key it misses
    // and would hide an index that was never picked. Size 2 also rules out -1 and the zero-weight
    // indices 0 and 2.
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_NEAR(counts[1], 2000, 150);
    EXPECT_NEAR(counts[3], 2000, 150);
}

TEST_F(RandomHelperTest, NothingToPickGivesMinusOneWithTheWarning) {
    // Three ways to end with a sum of zero: only zeros, no entries, and a negative weight that
    // counts as nothing.
    const std::vector<std::vector<int>> cases{{0, 0}, {}, {-3, 0}};
    for (const auto& weights : cases) {
        SCOPED_TRACE(weights.size());
        // A new capture for each case, so the expected count is one per call and not a running
        // total.
        engine::ScopedLogCapture log(true);
        EXPECT_EQ(RandomHelper::GetRandomIndexFromWeightsArray(weights), -1);
        EXPECT_EQ(log.Count(LogType::Warning), 1);
        EXPECT_TRUE(
            log.Contains(LogType::Warning, "No matching weight found in GetRandomIndexFromWeightsArray"));
    }
}

TEST_F(RandomHelperTest, ThePickIsTheFirstIndexWhoseRunningSumExceedsOneDraw) {
    // Seeded generation replays through this pick: one Range(0, sum) draw, then "greater than".
    const std::vector<int> weights{1, 1, 3, 0, 2};
    // The running sums of the weights are 1, 2, 5, 5, 7. Draw 1 is not below 1, so it moves on to
    // index 1; draws 2 to 4 are first exceeded by the 5 at index 2. Index 3 adds nothing and can
    // never be first, so 5 and 6 go to index 4.
    const int firstAbove[] = {0, 1, 2, 2, 2, 4, 4};  // by draw 0..6
    for (int seed = 0; seed < 50; ++seed) {
        Random::InitState(seed);
        const int draw = Random::Range(0, 7);
        const Random::State afterOneDraw = Random::state();

        // Rewinds to the same seed, so the helper meets the very draw that was just read and the
        // table can predict its answer.
        Random::InitState(seed);
        EXPECT_EQ(RandomHelper::GetRandomIndexFromWeightsArray(weights), firstAbove[draw]) << seed;
        // Equal states mean the helper used exactly one draw. An extra one would return the same
        // index here but shift whatever is drawn next.
        EXPECT_EQ(Random::state(), afterOneDraw) << seed;
    }
}

TEST_F(RandomHelperTest, NegativeWeightsCountAsZero) {
    // The sum must be 3, from index 1 alone. Added as they stand, the weights would give -3 and
    // leave nothing to pick.
    Random::InitState(7);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(RandomHelper::GetRandomIndexFromWeightsArray(std::vector<int>{-5, 3, -1}), 1);
}

TEST_F(RandomHelperTest, WeightsBeyondTheRandomRangeAreRefused) {
    engine::ScopedLogCapture log(true);
    // The sum is one more than an int can hold, so no int range covers it. Unlike an empty pick
    // this is logged as an error, though the result is -1 in both cases.
    EXPECT_EQ(RandomHelper::GetRandomIndexFromWeightsArray(std::vector<int>{INT_MAX, 1}), -1);
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

// ---- money quotes ----

class MoneyQuotesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        saved_ = Random::state();
        Random::InitState(3);
        quotes = engine::GameObject::Create("Data")->AddComponent<MoneyQuotes>();
        // The third quote holds a backslash followed by the letter n, two characters and not a
        // line break. It is also the last in the list, which the first test relies on.
        quotes->englishMoneyQuotes = {"Time is money.", "A penny saved.", "Gold\\nglitters."};
        quotes->germanMoneyQuotes = {"Zeit ist Geld."};
    }
    void TearDown() override {
        // The language source is static and would otherwise still answer in tests that run later.
        MoneyQuotes::SetCurrentLanguageSource(nullptr);
        Random::SetState(saved_);
        engine::Runtime::Reset();
    }
    static void UseLanguage(std::string language) {
        // The lambda keeps its own copy of the string, as the parameter is gone by the time a
        // quote is asked for.
        MoneyQuotes::SetCurrentLanguageSource([language] { return language; });
    }

    MoneyQuotes* quotes = nullptr;

private:
    Random::State saved_{};
};

TEST_F(MoneyQuotesTest, EveryQuoteOfTheCurrentLanguageComesUpTheLastOneToo) {
    UseLanguage("English");
    std::map<std::string, int> seen;
    for (int i = 0; i < 300; ++i) ++seen[quotes->GetRandomMoneyQuoteOfCurrentLanguage().value()];
    EXPECT_EQ(seen.size(), 3u);
    // About 100 of the 300 draws should fall on each quote. A range that stopped one short would
    // never reach the last one.
    EXPECT_GT(seen["Gold\\nglitters."], 50);

    UseLanguage("German");
    EXPECT_EQ(quotes->GetRandomMoneyQuoteOfCurrentLanguage(), "Zeit ist Geld.");
}

TEST_F(MoneyQuotesTest, AnotherLanguageGivesNoQuoteAndOneError) {
    UseLanguage("French");
    engine::ScopedLogCapture log(true);
    EXPECT_FALSE(quotes->GetRandomMoneyQuoteOfCurrentLanguage().has_value());
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "no quotes for language: French"));
}

TEST_F(MoneyQuotesTest, AnEmptyListGivesNoQuoteInsteadOfReadingPastIt) {
    UseLanguage("German");
    quotes->germanMoneyQuotes.clear();
    engine::ScopedLogCapture log(true);
    EXPECT_FALSE(quotes->GetRandomMoneyQuoteOfCurrentLanguage().has_value());
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

// A file that lacks a list is refused as a whole: the quotes held stay, rather than one language losing
// its quotes to a misspelt key.
TEST_F(MoneyQuotesTest, AnAuthoredFileWithoutBothListsChangesNothing) {
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "starwake-quotes";
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything loads it.
    std::ofstream(scratch / "Good.json")
        << R"({"englishMoneyQuotes": ["A"], "germanMoneyQuotes": ["B", "C"]})";
    // The German list in this file is valid and differs from the one held. If lists were taken
    // over one by one, "B" would show up in the check below.
    std::ofstream(scratch / "OneList.json") << R"({"englishMoneyQuote": ["A"], "germanMoneyQuotes": ["B"]})";
    engine::DataPaths::SetDataRoot(scratch);
    {
        engine::ScopedLogCapture log(true);
        EXPECT_FALSE(quotes->LoadAuthoredValues("OneList"));
        EXPECT_FALSE(quotes->LoadAuthoredValues("Missing"));
        EXPECT_GE(log.Count(LogType::Error), 2);
    }
    EXPECT_EQ(quotes->germanMoneyQuotes, std::vector<std::string>{"Zeit ist Geld."});
    EXPECT_EQ(quotes->englishMoneyQuotes.size(), 3u);
    EXPECT_TRUE(quotes->LoadAuthoredValues("Good"));
    // The root moves off the scratch folder before that is deleted. The checks that follow read
    // only what the component already holds.
    engine::DataPaths::SetDataRoot({});
    std::filesystem::remove_all(scratch);
    EXPECT_EQ(quotes->englishMoneyQuotes, std::vector<std::string>{"A"});
    EXPECT_EQ(quotes->germanMoneyQuotes, (std::vector<std::string>{"B", "C"}));
}

// ---- list pool ----

struct PoolA {
    int v;
};
// An element type of its own gives the double release test a pool no other test has put lists
// into, so the second Get there cannot pick up a stranger's list.
struct PoolB {
    int v;
};
struct PoolC {
    int v;
};

TEST(ListPoolTest, ARecycledListComesBackEmptyWithItsCapacityLastInFirstOut) {
    auto first = ListPool<PoolA>::Get();
    auto second = ListPool<PoolA>::Get();
    first->assign(100, PoolA{1});
    second->push_back(PoolA{2});
    // The addresses are noted first, since releasing moves the lists out of these pointers.
    const auto* firstRaw = first.get();
    const auto* secondRaw = second.get();

    ListPool<PoolA>::Release(std::move(first));
    ListPool<PoolA>::Release(std::move(second));
    auto again = ListPool<PoolA>::Get();
    // The second list was released last and therefore comes out first.
    EXPECT_EQ(again.get(), secondRaw);
    auto thenFirst = ListPool<PoolA>::Get();
    EXPECT_EQ(thenFirst.get(), firstRaw);
    EXPECT_TRUE(thenFirst->empty());
    // The list was emptied but its storage for 100 elements was kept, which is what reuse saves.
    EXPECT_GE(thenFirst->capacity(), 100u);
}

TEST(ListPoolTest, AListReleasedTwiceIsReportedAndPooledOnce) {
    auto list = ListPool<PoolB>::Get();
    const auto* raw = list.get();
    engine::ScopedLogCapture log(true);
    ListPool<PoolB>::Release(std::move(list));
    ListPool<PoolB>::Release(std::move(list));  // NOLINT(bugprone-use-after-move): the fault under test
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "Trying to destroy object that is already released to pool."));

    auto a = ListPool<PoolB>::Get();
    auto b = ListPool<PoolB>::Get();
    EXPECT_EQ(a.get(), raw);
    // Had the list gone into the pool twice, two owners would now hold the same one: the push
    // through the first would show in the second, and both would free it.
    EXPECT_NE(b.get(), raw);
    a->push_back(PoolB{1});
    EXPECT_TRUE(b->empty());
}

TEST(ListPoolTest, PoolsAreSeparatePerElementType) {
    auto a = ListPool<PoolC>::Get();
    const void* raw = a.get();
    ListPool<PoolC>::Release(std::move(a));
    auto other = ListPool<PoolA>::Get();
    // The released list still sits in the other pool, so its memory cannot have been given to a
    // new list by chance. The pointers are compared as void because their types differ.
    EXPECT_NE(static_cast<const void*>(other.get()), raw);
}

// ---- components and payloads ----

class Marker : public engine::Component {};

TEST(SceneObjectHelperTest, GetOrAddComponentAddsOnlyWhenMissing) {
    engine::Runtime::Reset();
    engine::GameObject* go = engine::GameObject::Create("Ship");
    Marker* added = SceneObjectHelper::GetOrAddComponent<Marker>(*go);
    ASSERT_NE(added, nullptr);
    // The same pointer has to come back, and the count of one below shows that no second component
    // was added on the way.
    EXPECT_EQ(SceneObjectHelper::GetOrAddComponent<Marker>(*go), added);
    EXPECT_EQ(go->GetComponents<Marker>().size(), 1u);
    engine::Runtime::Reset();
}

struct ShotArgs : GameEventArgs {
    float angle = 0;
};

TEST(GameEventArgsTest, AFrameworkPayloadIsAnEventPayloadThatHandlersCanLookInto) {
    ShotArgs shot;
    shot.angle = 30;
    const EventArgs& asPayload = shot;
    const auto* back = dynamic_cast<const ShotArgs*>(&asPayload);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->angle, 30);
    // The shared empty payload is a plain EventArgs, so the cast yields null. A handler that casts
    // has to check for that before reading fields.
    const EventArgs& empty = EventArgs::Empty;
    EXPECT_EQ(dynamic_cast<const GameEventArgs*>(&empty), nullptr);
}

}  // namespace
