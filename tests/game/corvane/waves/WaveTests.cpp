/*
 * Runs the wave kinds against a small set of real managers and checks where and when they spawn,
 * how they set up their enemies and how they report their end. A test creates a wave, fills in its
 * fields before the first frame and then advances time in steps of 1/64 second. Spawned enemies
 * are children of the wave object, so the tests read positions and counts from its transform. Two
 * listeners on the event manager count the ends of ordinary and of final waves. Tests that involve
 * random draws use a fake clock or a known seed to make them repeatable.
 */
#include "corvane/waves/CurveWave.h"
#include "corvane/waves/OrganizedWave.h"
#include "corvane/waves/RandomWave.h"
#include "corvane/waves/SpawnPosition.h"
#include "corvane/waves/Wave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <engine/core/Clock.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "corvane/agents/Enemy.h"
#include "corvane/curves/CurveMover.h"
#include "corvane/movement/DirectionalMover.h"
#include "data/BalanceValueManager.h"
#include "data/DataManager.h"
#include "data/EnemyManager.h"
#include "data/EnemyProgression.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "foundation/EventManager.h"
#include "ship/AddressableManager.h"
#include "ship/AsteoridController.h"
#include "ship/PlayerManager.h"
// Enemy.h only forward-declares the icon type its handle needs when an enemy is copied.
#include "ship/TargetIconControl.h"

using namespace Corvane;
using engine::GameObject;
using engine::Ref;
using engine::Runtime;
using engine::Vector2;
using engine::Vector3;

namespace {

// A power of two, so the step and its sums are exact in floating point, and 64 frames are exactly
// one second.
constexpr double kFrame = 1.0 / 64.0;
// Differs from zero so that a spawned enemy which did not take over its wave's depth would be
// noticed.
constexpr float kWaveZ = 3.0f;

Vector2 XY(const engine::Transform& t) {
    const Vector3 p = t.position();
    return {p.x, p.y};
}

// Prints the whole vector on failure, since a single wrong coordinate says little. A tolerance of
// 0 asks for equal values, which the repeat test uses.
void ExpectNear(Vector2 actual, Vector2 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol) << actual.ToString();
    EXPECT_NEAR(actual.y, expected.y, tol) << actual.ToString();
}

class WaveTest : public ::testing::Test {
protected:
    // Clears the runtime and the templates before building, so leftovers from an earlier test
    // cannot take part. The field covers x 0 to 10 and y 0 to 20, and expected positions are
    // worked out from that.
    void SetUp() override {
        Runtime::Reset();
        engine::Prefabs::Clear();
        // Has nothing that moves it, so its spawn position can still be read frames later.
        engine::Prefabs::Register("Grunt",
                                  [](GameObject& root) { root.AddComponent<engine::EmptyComponent>(); });
        engine::Prefabs::Register("Rock", [](GameObject& root) { root.AddComponent<AsteoridController>(); });
        // Speed 64 at 64 frames a second moves it one unit per frame.
        engine::Prefabs::Register("Dart", [](GameObject& root) {
            auto* mover = root.AddComponent<DirectionalMover>();
            mover->MoverDirection = EightWayDirection::Down;
            mover->Speed = 64.0f;
        });
        GameObject* managers = GameObject::Create("Managers");
        events = managers->AddComponent<EventManager>();
        players = managers->AddComponent<PlayerManager>();
        players->GameField = engine::Rect(0, 0, 10, 20);
        // Reaches 100 units out to each side, so enemies that spawn outside the field are not
        // cleared away at once.
        players->DestroyRegionRect = engine::Rect(-100, -100, 200, 200);
        levels = managers->AddComponent<LevelManager>();
        games = managers->AddComponent<GameManager>();
        events->LastEnemeyOfWaveDestroyed.AddListener(
            nullptr, [this](engine::Object*, const EventArgs&) { ++waveEnds; });
        events->LastEnemeyOfLastWaveDestroyed.AddListener(
            nullptr, [this](engine::Object*, const EventArgs&) { ++lastWaveEnds; });
    }
    void TearDown() override {
        Runtime::Reset();
        engine::Prefabs::Clear();
    }

public:
    // Public because the case tables call it through a WaveTest reference, and a derived test may
    // not use a protected member of its base that way. It returns before a frame has run; the
    // caller has until then to set the wave's fields.
    template <class W>
    W* MakeWave() {
        GameObject* go = GameObject::Create("Wave");
        go->transform().SetPosition({0, 0, kWaveZ});
        return go->AddComponent<W>();
    }

protected:
    // What this returns is the wave's live enemies, as a destroyed one also leaves the wave's
    // children.
    static std::vector<engine::Transform*> Enemies(const Wave& wave) { return wave.transform().children(); }
    static void DestroyEnemies(const Wave& wave) {
        for (engine::Transform* child : wave.transform().children()) engine::Destroy(&child->gameObject());
    }

    EventManager* events = nullptr;
    PlayerManager* players = nullptr;
    LevelManager* levels = nullptr;
    GameManager* games = nullptr;
    int waveEnds = 0;
    int lastWaveEnds = 0;
};

TEST_F(WaveTest, SnapPointMovesOntoEdgesAndCorners) {
    const engine::Rect field(0, 0, 10, 20);
    struct Case {
        SnapPosition snap;
        Vector2 expected;
    };
    // With the field at 0 to 10 by 0 to 20 and an offset of 1, Left gives x = 0 - 1 = -1 and Top
    // gives y = 20 + 1 = 21. An axis that is not snapped keeps its 3 or 4. The value 42 is no
    // known position and must leave the point unchanged.
    const Case cases[] = {
        {SnapPosition::None, {3, 4}},          {SnapPosition::Left, {-1, 4}},
        {SnapPosition::Right, {11, 4}},        {SnapPosition::Top, {3, 21}},
        {SnapPosition::Bottom, {3, -1}},       {SnapPosition::TopLeft, {-1, 21}},
        {SnapPosition::TopRight, {11, 21}},    {SnapPosition::BottomLeft, {-1, -1}},
        {SnapPosition::BottomRight, {11, -1}}, {static_cast<SnapPosition>(42), {3, 4}},
    };
    for (const Case& c : cases) ExpectNear(Wave::SnapPoint({3, 4}, field, 1.0f, c.snap), c.expected);
}

// Within a quarter turn, a whole number from 0 to 89 is drawn and compared with the angle: a
// larger draw keeps this quarter's side, any other gives the next side.
TEST_F(WaveTest, SideFromAngleFollowsItsIntegerDraw) {
    for (int seed = 1; seed <= 200; ++seed) {
        // The seed is set twice: once to look at the draw, and again so that the function receives
        // the same one. At angle 0 only a draw of 0 turns to Left, so many seeds are tried to meet
        // both results.
        engine::Random::InitState(seed);
        const int draw = engine::Random::Range(0, 90);
        engine::Random::InitState(seed);
        // This call must come straight after the second seeding, as a draw in between would use up
        // the one that was looked at.
        EXPECT_EQ(RandomWave::SideFromAngle(0.0f), draw > 0 ? ScreenSide::Top : ScreenSide::Left) << seed;
        // No draw of a quarter exceeds its last whole degree.
        EXPECT_EQ(RandomWave::SideFromAngle(89.5f), ScreenSide::Left);
        EXPECT_EQ(RandomWave::SideFromAngle(179.5f), ScreenSide::Bottom);
        EXPECT_EQ(RandomWave::SideFromAngle(269.5f), ScreenSide::Right);
        EXPECT_EQ(RandomWave::SideFromAngle(359.5f), ScreenSide::Top);
    }
}

TEST_F(WaveTest, OrganizedWaveSpawnsAlongTheSideAndClampsPastTheEnd) {
    struct Case {
        ScreenSide side;
        float space;
        std::vector<Vector2> expected;
    };
    // Each spawn lies at start plus index times space, as a fraction of the side, and 2 units
    // outside the field. With 0.1 and 0.2 on a width of 10 that gives 1, 3, 5, 7, 9. With 0.5 the
    // fractions are 0.1, 0.6, 1.1 and on, and from 1.1 they are held at 1, so x stays at 10. On
    // the left, 0.1 of the height 20 is counted from the top: 20 - 2 = 18.
    const Case cases[] = {
        {ScreenSide::Top, 0.2f, {{1, 22}, {3, 22}, {5, 22}, {7, 22}, {9, 22}}},
        {ScreenSide::Top, 0.5f, {{1, 22}, {6, 22}, {10, 22}, {10, 22}, {10, 22}}},
        {ScreenSide::Bottom, 0.2f, {{1, -2}, {3, -2}, {5, -2}, {7, -2}, {9, -2}}},
        // The sides count from the top down.
        {ScreenSide::Left, 0.2f, {{-2, 18}, {-2, 14}, {-2, 10}, {-2, 6}, {-2, 2}}},
        {ScreenSide::Right, 0.2f, {{12, 18}, {12, 14}, {12, 10}, {12, 6}, {12, 2}}},
    };
    for (const Case& c : cases) {
        auto* wave = MakeWave<OrganizedWave>();
        wave->enemy = engine::Prefabs::Get("Grunt");
        wave->Number = 5;
        wave->StartPosition = 0.1f;
        wave->SpaceBetween = c.space;
        wave->SpawnSide = c.side;
        Runtime::RunFrames(10, kFrame);
        const auto enemies = Enemies(*wave);
        // Stops here if the count is wrong, because the loop below reads five entries by index.
        ASSERT_EQ(enemies.size(), 5u);
        for (size_t i = 0; i < 5; ++i) {
            ExpectNear(XY(*enemies[i]), c.expected[i], 1e-3f);
            EXPECT_EQ(enemies[i]->position().z, kWaveZ);
            EXPECT_TRUE(enemies[i]->gameObject().activeInHierarchy());
        }
        engine::Destroy(wave->gameObject());
        Runtime::RunFrames(1, kFrame);
    }
}

// The game times at which the wave's enemy count went up.
std::vector<float> SpawnTimes(const Wave& wave, int frames) {
    // The time is read after the frame, so it is accurate to one step of 1/64 second. Several
    // spawns in one frame give a single entry, and since the count never goes down, a spawn that
    // only makes up for a lost enemy is not recorded.
    std::vector<float> times;
    size_t count = 0;
    for (int i = 0; i < frames; ++i) {
        Runtime::RunFrames(1, kFrame);
        if (wave.transform().children().size() > count) {
            count = wave.transform().children().size();
            times.push_back(engine::Time::time());
        }
    }
    return times;
}

TEST_F(WaveTest, WaitsBetweenSpawnsScaledByTheTimeFactor) {
    struct Case {
        float playerSpeed;  // 0: no speed change
        std::vector<float> offsets;
    };
    // The plain case has to come first, because the factor stays in force once the speed has
    // changed. Speed 20 gives a factor of 0.5, so waits of 2 seconds shrink to 1.
    const Case cases[] = {{0.0f, {0, 2, 4}}, {20.0f, {0, 1, 2}}};
    for (const Case& c : cases) {
        if (c.playerSpeed > 0.0f) events->OnPlayerSpeedChanged(c.playerSpeed);
        auto* wave = MakeWave<OrganizedWave>();
        wave->enemy = engine::Prefabs::Get("Grunt");
        wave->Number = 3;
        wave->TimeBetween = 2.0f;
        // Six seconds of frames leave room after the last expected spawn at 4 seconds.
        const std::vector<float> times = SpawnTimes(*wave, 64 * 6);
        ASSERT_EQ(times.size(), 3u);
        // Spawns can only happen on a frame, so a wait may end up to a step late; one and a half
        // steps allow for that and for rounding.
        for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(times[i] - times[0], c.offsets[i], 1.5f / 64.0f) << i;
        engine::Destroy(wave->gameObject());
        Runtime::RunFrames(1, kFrame);
    }
    EXPECT_FLOAT_EQ(levels->TimeBetweenLevelsFactor, 0.5f);
}

TEST_F(WaveTest, EveryKindWaitsBetweenSpawnsButNotBeforeTheFirst) {
    // Random waves draw from a seed taken from the clock, so a clock that stands still makes their
    // spawns repeatable. It is declared before its scope object and so outlives it.
    engine::FakeClock clock;
    engine::ScopedClock scoped(clock);
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas capture nothing and get the
        // fixture as an argument.
        Wave* (*make)(WaveTest& test);
        float gap;
    };
    const Case cases[] = {
        {"random",
         [](WaveTest& t) -> Wave* {
             auto* w = t.MakeWave<RandomWave>();
             w->enemy = {engine::Prefabs::Get("Grunt")};
             w->TimeBetween = 2.0f;
             return w;
         },
         2.0f},
        {"random time",
         [](WaveTest& t) -> Wave* {
             auto* w = t.MakeWave<RandomWave>();
             w->enemy = {engine::Prefabs::Get("Grunt")};
             w->TimeBetween = 2.0f;  // ignored with random times
             w->RandomTime = true;
             // With both bounds at 1.5 the random wait has only one possible value, which can be
             // told apart from the 2 seconds set above.
             w->MinTime = 1.5f;
             w->MaxTime = 1.5f;
             return w;
         },
         1.5f},
        {"curve",
         [](WaveTest& t) -> Wave* {
             auto* w = t.MakeWave<CurveWave>();
             w->enemy = engine::Prefabs::Get("Grunt");
             // The path is 30 units long and the speed 0.1, so in six seconds an enemy moves 0.6
             // units. None reaches the end and leaves while spawns are being counted.
             w->Points = {{5, 25}, {5, -5}};
             w->Speed = 0.1f;
             w->TimeBetween = 2.0f;
             return w;
         },
         2.0f},
    };
    for (const Case& c : cases) {
        Wave* wave = c.make(*this);
        // Still before the wave's first frame, when it begins to spawn.
        wave->Number = 3;
        const float created = engine::Time::time();
        const std::vector<float> times = SpawnTimes(*wave, 64 * 6);
        ASSERT_EQ(times.size(), 3u) << c.name;
        EXPECT_NEAR(times[0] - created, 1.0f / 64.0f, 1e-4f) << c.name;  // in the wave's first frame
        // Compares neighbours instead of offsets from the start, so a late spawn is not counted
        // against the one after it.
        for (size_t i = 1; i < 3; ++i) EXPECT_NEAR(times[i] - times[i - 1], c.gap, 1.5f / 64.0f) << c.name;
        engine::Destroy(wave->gameObject());
        Runtime::RunFrames(1, kFrame);
    }
}

TEST_F(WaveTest, AWaveReportsItsEndOnceWhenItsLastEnemyIsGone) {
    // Holds some other object, so that the test can tell whether an ordinary wave touches a value
    // that is not its own.
    levels->currentWave = GameObject::Create("Someone else's wave");
    auto* wave = MakeWave<OrganizedWave>();
    wave->enemy = engine::Prefabs::Get("Grunt");
    wave->Number = 2;
    // The reference turns empty when the object is destroyed; a raw pointer could not be checked
    // for that.
    Ref<GameObject> waveObject = &wave->gameObject();
    Runtime::RunFrames(5, kFrame);
    ASSERT_EQ(Enemies(*wave).size(), 2u);
    // One of two enemies is gone, and the wave has to stay silent until the other has followed.
    engine::Destroy(&Enemies(*wave)[0]->gameObject());
    Runtime::RunFrames(5, kFrame);
    EXPECT_EQ(waveEnds, 0);
    DestroyEnemies(*wave);
    Runtime::RunFrames(5, kFrame);
    EXPECT_EQ(waveEnds, 1);
    EXPECT_EQ(lastWaveEnds, 0);
    EXPECT_FALSE(waveObject);
    EXPECT_TRUE(levels->currentWave);  // only the final wave clears it
    // More frames after the end, to show that the report is not repeated.
    Runtime::RunFrames(20, kFrame);
    EXPECT_EQ(waveEnds, 1);
}

TEST_F(WaveTest, TheFinalWaveRaisesTheLastWaveEventAndClearsTheCurrentWave) {
    auto* templ = MakeWave<OrganizedWave>();
    templ->enemy = engine::Prefabs::Get("Grunt");
    templ->Number = 1;
    // The template is switched off so that it does not run as a wave itself and add ends of its
    // own; only the copy made from it plays.
    templ->gameObject().SetActive(false);
    GameObject* created = levels->CreateWave(templ->gameObject(), 4);
    EXPECT_EQ(levels->currentWave.get(), created);
    // Waves are stacked in depth: the index 4 times the spacing between layers gives z.
    EXPECT_EQ(created->transform().position(), (Vector3{0, 0, 4.0f * levels->SpaceBetween}));
    auto* wave = created->GetComponent<OrganizedWave>();
    // Set on the copy before its first frame; the template stays an ordinary wave.
    wave->IsFinalWave = true;
    int disabled = 0;
    // The event is static and outlives this test, and the lambda refers to a local, so the
    // listener is removed by its token once the counting is done.
    const int token = Wave::AllWaveDestroyed.AddListener(nullptr, [&](const GameEventArgs*) { ++disabled; });
    Runtime::RunFrames(3, kFrame);
    ASSERT_EQ(Enemies(*wave).size(), 1u);
    DestroyEnemies(*wave);
    Runtime::RunFrames(5, kFrame);
    Wave::AllWaveDestroyed.RemoveListener(token);
    // The final wave raises its own event in place of the ordinary one, not in addition to it.
    EXPECT_EQ(lastWaveEnds, 1);
    EXPECT_EQ(waveEnds, 0);
    EXPECT_FALSE(levels->currentWave);
    EXPECT_GE(disabled, 1);
}

TEST_F(WaveTest, ASurviveLevelOutOfTimeEndsTheRoutineQuietly) {
    levels->currentCompletionGoal = LevelCompletionGoal::Survive;
    // With no time left, the routine stops before its first spawn.
    levels->SurviveDefendDuration = 0.0f;
    auto* wave = MakeWave<OrganizedWave>();
    wave->enemy = engine::Prefabs::Get("Grunt");
    wave->Number = 3;
    Ref<GameObject> waveObject = &wave->gameObject();
    Runtime::RunFrames(10, kFrame);
    EXPECT_TRUE(Enemies(*wave).empty());
    EXPECT_TRUE(waveObject);  // left for the level flow to clear
    // A wave without enemies could pass for a finished one. Running out of time must raise neither
    // event, or the level would count a wave the player never met.
    EXPECT_EQ(waveEnds + lastWaveEnds, 0);
    // With time left the same goal spawns as usual.
    levels->SurviveDefendDuration = 30.0f;
    auto* timed = MakeWave<OrganizedWave>();
    timed->enemy = engine::Prefabs::Get("Grunt");
    timed->Number = 3;
    Runtime::RunFrames(10, kFrame);
    EXPECT_EQ(Enemies(*timed).size(), 3u);
}

TEST_F(WaveTest, TheRewardDisplayRemovesAWaveInsteadOfSpawning) {
    // The state is changed before the wave gets its first frame, so the wave finds the reward
    // display when it starts. Unlike a level out of time, this removes the wave object, again
    // without an end event.
    games->Gamestate().ChangeState(std::make_unique<ShowRewardState>());
    auto* wave = MakeWave<RandomWave>();
    wave->enemy = {engine::Prefabs::Get("Grunt")};
    wave->Number = 3;
    Ref<GameObject> waveObject = &wave->gameObject();
    Runtime::RunFrames(3, kFrame);
    EXPECT_FALSE(waveObject);
    EXPECT_EQ(waveEnds + lastWaveEnds, 0);
}

// An organized wave holds a single template; without one it stays in place and reports nothing.
// The random wave in the next test behaves differently.
TEST_F(WaveTest, AnOrganizedWaveWithoutAnEnemyNeverStarts) {
    auto* wave = MakeWave<OrganizedWave>();
    wave->Number = 3;
    Ref<GameObject> waveObject = &wave->gameObject();
    Runtime::RunFrames(10, kFrame);
    EXPECT_TRUE(waveObject);
    EXPECT_EQ(waveEnds, 0);
}

// An empty template list lets the routine run through with nothing to spawn, so the wave counts as
// ended and the level can go on.
TEST_F(WaveTest, ARandomWaveWithoutEnemiesEndsAtOnce) {
    auto* wave = MakeWave<RandomWave>();
    wave->Number = 3;
    Runtime::RunFrames(3, kFrame);
    EXPECT_EQ(waveEnds, 1);
}

// A missing template costs its spawn, not the wait after it: the wave keeps its pace.
TEST_F(WaveTest, ARandomWaveWaitsBetweenSpawnsEvenWhenATemplateIsMissing) {
    auto* wave = MakeWave<RandomWave>();
    // The list has one entry, but an empty one. It is therefore not the case of a wave without
    // enemies, and each of the three picks comes up with nothing to spawn.
    wave->enemy = {Ref<GameObject>{}};
    wave->Number = 3;
    wave->TimeBetween = 1.0f;
    // Three spawns have two waits of one second between them, 128 frames in all. The first run
    // stops at 120 and the second goes on to 136, so the end must fall in between.
    Runtime::RunFrames(64 * 2 - 8, kFrame);  // short of the two waits
    EXPECT_EQ(waveEnds, 0);
    Runtime::RunFrames(16, kFrame);
    EXPECT_EQ(waveEnds, 1);
}

TEST_F(WaveTest, RandomTopSpawnsStayOffTheCornersInEarlyStages) {
    // Positions come from draws seeded by the clock. With the time held still, each run of the
    // test sees the same ones, and the corner check below cannot fail by chance.
    engine::FakeClock clock(engine::DateTime(2026, 12, 30, 8, 0, 0, engine::DateTimeKind::Utc));
    engine::ScopedClock scoped(clock);
    auto* wave = MakeWave<RandomWave>();
    wave->enemy = {engine::Prefabs::Get("Grunt")};
    // Enough spawns to make it likely that one would land near a corner if the limit were not
    // applied.
    wave->Number = 40;
    wave->SpawnSide = ScreenSide::Top;
    Runtime::RunFrames(45, kFrame);
    const auto enemies = Enemies(*wave);
    ASSERT_EQ(enemies.size(), 40u);
    for (engine::Transform* e : enemies) {
        const Vector3 p = e->position();
        // On a field 10 wide, the outer unit at each end of the top edge is kept free. The height
        // of 22 is the field's top plus 2.
        EXPECT_GE(p.x, 1.0f);
        EXPECT_LE(p.x, 9.0f);
        EXPECT_EQ(p.y, 22.0f);
        EXPECT_EQ(p.z, kWaveZ);
    }
    // From stage 10 on the whole top edge is used.
    auto* data = GameObject::Create("Data")->AddComponent<DataManager>();
    data->gameData = std::make_unique<GameData>();
    // The stage number is read from the game data, so it must be in place before the second wave
    // starts. The first wave ran without a data manager and was treated as an early stage.
    data->gameData->SetInfiniteLevelIndex(10);
    auto* late = MakeWave<RandomWave>();
    late->enemy = {engine::Prefabs::Get("Grunt")};
    late->Number = 40;
    Runtime::RunFrames(45, kFrame);
    bool nearCorner = false;
    for (engine::Transform* e : Enemies(*late))
        nearCorner = nearCorner || e->position().x < 1.0f || e->position().x > 9.0f;
    EXPECT_TRUE(nearCorner);
}

TEST_F(WaveTest, AngleSpawnTurnsEnemiesAndSendsThemAwayFromTheirSide) {
    engine::FakeClock clock;
    engine::ScopedClock scoped(clock);
    auto* wave = MakeWave<RandomWave>();
    wave->enemy = {engine::Prefabs::Get("Dart")};
    wave->Number = 4;
    wave->IsAngleSpawn = true;
    // No variation is set, so all four enemies get exactly this angle.
    wave->BaseSpawnAngle = 90.0f;
    Runtime::RunFrames(6, kFrame);
    const auto enemies = Enemies(*wave);
    ASSERT_EQ(enemies.size(), 4u);
    for (engine::Transform* e : enemies) {
        // Turning by 90 degrees counter-clockwise carries the downward direction (0, -1) over to
        // (1, 0), which is why the mover is expected to fly right.
        EXPECT_NEAR(e->eulerAngles().z, 90.0f, 1e-3f);
        auto* mover = e->GetComponent<DirectionalMover>();
        EXPECT_TRUE(mover->IsAngleOverride);
        // The authored downward preset is overridden: it flies right, one unit a frame.
        ExpectNear(mover->Direction(), {1, 0}, 1e-5f);
    }
    EXPECT_EQ(wave->spawnAngle, 90.0f);
}

TEST_F(WaveTest, AsteroidWavesSetUpEachAsteroid) {
    engine::FakeClock clock;
    engine::ScopedClock scoped(clock);
    auto* wave = MakeWave<RandomWave>();
    wave->enemy = {engine::Prefabs::Get("Rock")};
    wave->Number = 6;
    wave->AreAsteorids = true;
    Runtime::RunFrames(8, kFrame);
    // The colour is drawn once for the whole wave, so it is read from the wave and each asteroid
    // is compared with it. The size is drawn for each asteroid and can only be checked against its
    // range of 1 to 3.
    const int color = static_cast<int>(wave->asteroidColor);
    EXPECT_GE(color, 1);
    EXPECT_LE(color, 3);
    ASSERT_EQ(Enemies(*wave).size(), 6u);
    for (engine::Transform* e : Enemies(*wave)) {
        const auto* asteroid = e->GetComponent<AsteoridController>();
        EXPECT_GE(static_cast<int>(asteroid->Size()), 1);
        EXPECT_LE(static_cast<int>(asteroid->Size()), 3);
        EXPECT_EQ(asteroid->Color(), wave->asteroidColor);
        EXPECT_FALSE(asteroid->IsChildAsteorid);
    }
}

// Copies out what a run produced, since its wave is destroyed before the runs are compared. Colour
// and base angle belong to the set-up, which follows the level seed; the positions follow the
// clock.
struct RandomRun {
    AsteroidColor color;
    float baseAngle;
    std::vector<Vector2> positions;
};

class GalaxyWaveTest : public WaveTest {
protected:
    // Each run has the clock installed for itself and removes its wave afterwards, so runs differ
    // only through the clock and the level. Base angle and colour are not set here: the wave rolls
    // them, and they are read once it has run.
    RandomRun Play(engine::FakeClock& clock) {
        engine::ScopedClock scoped(clock);
        auto* wave = MakeWave<RandomWave>();
        wave->enemy = {engine::Prefabs::Get("Grunt")};
        wave->Number = 5;
        wave->AreAsteorids = true;
        wave->IsAngleSpawn = true;
        wave->MaxSpawnAngleVariation = 30.0f;
        Runtime::RunFrames(7, kFrame);
        RandomRun run{wave->asteroidColor, wave->BaseSpawnAngle, {}};
        for (engine::Transform* e : Enemies(*wave)) run.positions.push_back(XY(*e));
        engine::Destroy(wave->gameObject());
        Runtime::RunFrames(1, kFrame);
        return run;
    }
};

TEST_F(GalaxyWaveTest, TheSetUpRepeatsFromTheLevelSeedAndTheRestFromTheClock) {
    games->Gamestate().ChangeState(std::make_unique<GalaxyLevelState>());
    GalaxyLevelData level;
    level.levelStats.emplace();
    // The seed and the wave index 3 together decide the set-up, as the last checks of this test
    // work out.
    level.levelStats->CreationSeed = 4711;
    levels->SetCurrentLevelData(&level);
    levels->WaveIndex = 3;

    engine::FakeClock clock(engine::DateTime(2026, 12, 30, 8, 0, 0, engine::DateTimeKind::Utc));
    const RandomRun first = Play(clock);
    const RandomRun again = Play(clock);
    // Moves the clock between two runs and changes nothing else, so what differs afterwards comes
    // from the time.
    clock.Advance(engine::TimeSpan::FromMilliseconds(1234.5));
    const RandomRun later = Play(clock);

    // Same seed and clock: the same wave exactly.
    EXPECT_EQ(first.color, again.color);
    EXPECT_EQ(first.baseAngle, again.baseAngle);
    ASSERT_EQ(first.positions.size(), 5u);
    ASSERT_EQ(again.positions.size(), 5u);
    // The tolerance is 0: a repeated seed has to give the very same numbers, not just near ones.
    for (size_t i = 0; i < 5; ++i) ExpectNear(again.positions[i], first.positions[i], 0.0f);
    // Another time of day: the same set-up, other places.
    EXPECT_EQ(later.color, first.color);
    EXPECT_EQ(later.baseAngle, first.baseAngle);
    bool anyMoved = false;
    for (size_t i = 0; i < later.positions.size(); ++i) {
        // One enemy in another place is enough, since single draws may happen to agree under two
        // seeds.
        anyMoved = anyMoved || (later.positions[i] - first.positions[i]).magnitude() > 1e-3f;
    }
    EXPECT_TRUE(anyMoved);
    // Another wave index of the same level rolls its own set-up.
    levels->WaveIndex = 4;
    // Repeats the wave's own draws: the seed is the level seed plus the wave index, the first draw
    // is a colour from 1 to 3 and the second an angle from 0 to 359. The order counts; an extra
    // draw before either would change both the colours and the angles of existing levels.
    engine::Random::InitState(4711 + 3);
    const int color3 = engine::Random::Range(1, 4);
    const int angle3 = engine::Random::Range(0, 360);
    EXPECT_EQ(static_cast<int>(first.color), color3);
    EXPECT_EQ(first.baseAngle, static_cast<float>(angle3));
}

TEST_F(WaveTest, CurveWaveStartsItsEnemiesAtTheSnappedFirstPoint) {
    auto* wave = MakeWave<CurveWave>();
    wave->enemy = engine::Prefabs::Get("Grunt");
    wave->Number = 2;
    wave->Speed = 4.0f;
    wave->Loop = true;
    // The first point snaps to the top with offset 1, so its y becomes 20 + 1 = 21 while x stays
    // 5. The last snaps to the left and becomes (-1, 5).
    wave->Points = {{5, 0}, {5, 10}, {2, 5}};
    wave->FirstPointSnap = SnapPosition::Top;
    wave->LastPointSnap = SnapPosition::Left;
    wave->Offset = 1.0f;
    wave->SampleNumber = 16;
    Runtime::RunFrames(2, kFrame);  // the second enemy follows a frame later
    // The wave writes the snapped values back into its own list, so they can be read here after it
    // has started.
    ExpectNear(wave->Points.front(), {5, 21});
    ExpectNear(wave->Points.back(), {-1, 5});
    ASSERT_NE(wave->Sampler(), nullptr);
    EXPECT_EQ(wave->Sampler()->Samples.size(), 16u);
    const auto enemies = Enemies(*wave);
    ASSERT_EQ(enemies.size(), 2u);
    for (engine::Transform* e : enemies) {
        // The template has no mover; the wave adds one to each enemy and hands it speed, loop flag
        // and the sampled path.
        auto* mover = e->GetComponent<CurveMover>();
        ASSERT_NE(mover, nullptr);
        EXPECT_EQ(mover->Speed, 4.0f);
        EXPECT_TRUE(mover->Loop);
        ASSERT_NE(mover->SamplerManger(), nullptr);
        EXPECT_EQ(mover->SamplerManger()->sampler(), wave->Sampler().get());  // one table for the wave
    }
    ExpectNear(XY(*enemies[1]), {5, 21});
    EXPECT_EQ(enemies[1]->position().z, kWaveZ);
    // The first has flown a frame along the path, down from the top.
    EXPECT_LT(enemies[0]->position().y, 21.0f);
}

TEST_F(WaveTest, CurveWavesWithoutAPathNeverProduceNaN) {
    struct Case {
        std::vector<Vector2> points;
        bool loop;
    };
    // A single point, or the same point twice, makes a path of length zero. Working out a share of
    // that length would divide by zero, and the position would become NaN.
    const Case cases[] = {{{}, false},
                          {{{3, 3}}, true},
                          {{{3, 3}, {3, 3}}, true},
                          {{{3, 3}}, false},
                          {{{3, 3}, {3, 3}}, false}};
    for (const Case& c : cases) {
        engine::ScopedLogCapture log(true);
        // The counter runs on over all the cases, so each one is measured against its value at the
        // start.
        const int endsBefore = waveEnds;
        auto* wave = MakeWave<CurveWave>();
        wave->enemy = engine::Prefabs::Get("Grunt");
        wave->Number = 2;
        wave->Speed = 4.0f;
        wave->Loop = c.loop;
        wave->Points = c.points;
        Runtime::RunFrames(4, kFrame);
        if (c.points.empty()) {
            // A wave with no points logs an error and spawns nothing, yet it still has to report
            // its end below so that the level does not wait for it.
            EXPECT_TRUE(log.Contains(engine::LogType::Error, "curve wave without points"));
        } else if (c.loop) {
            // A looping enemy on a standing path stays where it started.
            ASSERT_EQ(Enemies(*wave).size(), 2u);
            for (engine::Transform* e : Enemies(*wave)) {
                const Vector3 p = e->position();
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
                ExpectNear(XY(*e), {3, 3});
            }
            // Looping enemies never reach an end, so they are removed by hand to let the wave
            // finish like the others.
            DestroyEnemies(*wave);
        }
        // Without a loop the enemies of a standing path leave at once and the wave reports its end.
        Runtime::RunFrames(10, kFrame);
        EXPECT_EQ(waveEnds, endsBefore + 1) << c.points.size() << " points, loop " << c.loop;
    }
}

TEST_F(WaveTest, SpawnPositionPlacesItsTargetOnTheFieldAndShowsIt) {
    players->SpaceBetween = 2.5f;
    GameObject* target = GameObject::Create("Wingman start");
    target->SetActive(false);
    auto* spawn = GameObject::Create("Spawn")->AddComponent<SpawnPosition>();
    spawn->Target = &target->transform();
    // A quarter of the width 10 gives x 2.5. The 1.5 below is held at 1, which gives the full
    // height of 20, and layer 2 times the spacing of 2.5 gives z 5.
    spawn->PositionX = 0.25f;
    spawn->PositionY = 1.5f;  // clamped to the top
    spawn->LayerIndex = 2;
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(target->transform().position(), (Vector3{2.5f, 20.0f, 5.0f}));
    // The target was switched off above, so placing it must also show it.
    EXPECT_TRUE(target->activeSelf());
}

TEST_F(WaveTest, SpawnedEnemiesAreScaledToTheEnemyLevel) {
    auto data = GameObject::Create("Data")->AddComponent<DataManager>();
    data->gameData = std::make_unique<GameData>();
    // This index is the level that the health and experience below are scaled to.
    data->gameData->SetInfiniteLevelIndex(2);
    auto* balance = GameObject::Create("Balance")->AddComponent<BalanceValueManager>();
    auto* progression = balance->gameObject().AddComponent<EnemyProgression>();
    progression->MaxLevel = 4;
    progression->ShipHealthIncreaseUntil5 = 1.5f;
    progression->XPIncreaseFactorPerLevel = 0.5f;
    // The tables are worked out from the fields above, so this call has to follow them; a value
    // set afterwards would have no effect on the tables.
    progression->BuildTables();
    balance->enemyProgression = progression;
    // Registered with the plain values. The scaling is applied to the spawned copy, whose health
    // and experience are checked below.
    engine::Prefabs::Register("Drone", [](GameObject& root) {
        auto* enemy = root.AddComponent<Enemy>();
        enemy->Health = 10.0f;
        enemy->XPGiven = 10;
        enemy->iconSprite = "drone_icon";
    });
    auto* wave = MakeWave<OrganizedWave>();
    wave->enemy = engine::Prefabs::Get("Drone");
    wave->Number = 1;
    Runtime::RunFrames(2, kFrame);
    ASSERT_EQ(Enemies(*wave).size(), 1u);
    const auto* enemy = Enemies(*wave)[0]->GetComponent<Enemy>();
    // Level 2: health 10 x 1.5 x 1.5, truncated; experience (0.5 x 2 + 1) x 10.
    EXPECT_EQ(enemy->MaxHealth(), 22.0f);
    EXPECT_EQ(enemy->CurrentHealth(), 22.0f);
    EXPECT_EQ(enemy->XPGiven, 20);
    // The icon names can be asked of the wave itself, without going through its spawned enemies.
    EXPECT_EQ(wave->GetEnemyIconSprites(), std::vector<std::string>{"drone_icon"});
}

TEST_F(WaveTest, PreloadAsksForEveryEnemyKindButNone) {
    GameObject::Create("Enemies")->AddComponent<EnemyManager>()->enemyAssetReferences[5].assetRef =
        engine::AssetReference("Kind5");
    auto* addressables = GameObject::Create("Addressables")->AddComponent<AddressableManager>();
    engine::Prefabs::Register(
        "Kind5", [](GameObject& root) { root.AddComponent<Enemy>()->enemyType = static_cast<EnemyType>(5); });
    // Its type is left at the default, which stands for no kind, so there is nothing to load for
    // it.
    engine::Prefabs::Register("Kind0", [](GameObject& root) { root.AddComponent<Enemy>(); });
    auto* wave = MakeWave<RandomWave>();
    // The wave stays switched off, which shows that preloading works before a wave has started and
    // does not depend on its routine.
    wave->gameObject().SetActive(false);
    wave->enemy = {engine::Prefabs::Get("Kind5"), engine::Prefabs::Get("Kind0")};
    wave->PreloadEnemies();
    ASSERT_EQ(addressables->loadingEnemyTypes.size(), 1u);
    EXPECT_EQ(addressables->loadingEnemyTypes.begin()->first, static_cast<EnemyType>(5));
    // The icon list has one entry per template and includes the enemy without a kind, which the
    // preload above left out.
    EXPECT_EQ(wave->GetEnemyIconSprites().size(), 2u);
}

}  // namespace
