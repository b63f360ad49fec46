// The galaxy bookkeeping: a new game's tutorial levels, pairing saved levels with their statistics, and
// what a won, lost or raided galaxy level books.
#include "game/ui/UIShellFixture.h"

#include <utility>
#include <vector>

#include <engine/core/Log.h>
#include <engine/i18n/Localization.h>
#include <engine/ui/Text.h>

#include "flow/GalaxyManager.h"
#include "flow/GameManager.h"
#include "flow/GameStates.h"
#include "flow/LevelManager.h"

using engine::LogType;
using namespace uishell;

namespace {

using Kinds = std::vector<std::pair<int, int>>;

// Sets the three flow managers on one object in the shell that UIShellTest builds, and records
// what they raise on the event hub. The tests call the galaxy manager directly and then compare
// the recorded lists, the level's data and the menu found on a UI layer.
class GalaxyManagerTest : public UIShellTest {
protected:
    void SetUp() override {
        UIShellTest::SetUp();
        engine::GameObject* flow = engine::GameObject::Create("Flow");
        game = flow->AddComponent<GameManager>();
        levels = flow->AddComponent<LevelManager>();
        galaxy = flow->AddComponent<GalaxyManager>();
        for (const char* name : {"Victory", "VictoryWingman", "LevelPanel", "PointPanel"}) {
            engine::Prefabs::Register(name, [](engine::GameObject& root) {
                root.AddComponent<engine::RectTransform>();
                root.AddComponent<MenuBase>();
            });
        }
        popups->VictoryPopup = engine::Prefabs::Get("Victory");
        popups->VictoryPopupWingman = engine::Prefabs::Get("VictoryWingman");
        galaxy->GalaxyLevelInfoPrefab = engine::Prefabs::Get("LevelPanel");
        galaxy->InfoPointPopupPrefab = engine::Prefabs::Get("PointPanel");
        engine::GameObject* failed = engine::GameObject::Create("Failed", &Layer(UILayers::PopupBelowMain));
        failed->AddComponent<engine::RectTransform>();
        popups->failedDesc =
            engine::GameObject::Create("Desc", &failed->transform())->AddComponent<engine::Text>();
        // It starts hidden, so that finding it active later proves the manager opened it.
        failed->SetActive(false);
        popups->FailedPopup = failed;

        EventManager* hub = EventManager::Instance();
        // The listeners append in order of arrival, so a test can compare the order of events as
        // well as their number. Whatever a case raises stays in the lists until the test clears
        // them.
        hub->CollectionEvent.AddListener(
            nullptr, [this](engine::Object*, const auto& e) { counted.emplace_back(e.EventType, e.Amount); });
        hub->CollectionMaxValueEvent.AddListener(
            nullptr, [this](engine::Object*, const auto& e) { maxima.emplace_back(e.EventType, e.Value); });
        hub->GalaxyLevelCompleted.AddListener(
            nullptr, [this](engine::Object*, const auto& e) { completedTypes.push_back(e.LevelType); });
        hub->SwitchBackToInfiniteLevel.AddListener(
            nullptr, [this](engine::Object*, const EventArgs&) { ++backToEndless; });
        engine::Runtime::RunFrames(1, kFrame);
    }

    // Plays a level of the type and enemy level as the current galaxy level.
    GalaxyLevelData& Current(GalaxyLevelType type, int enemyLevel = 7) {
        // The statistics are replaced on every call, so nothing set on them by an earlier case
        // survives, and a caller must change them after this call. Fields of the level itself,
        // such as completionStatus and IsRaid, are kept, and callers that depend on them set them.
        current.levelStats.emplace();
        current.levelStats->levelType = type;
        current.levelStats->enemyLevel = enemyLevel;
        // The modifiers are given a value so that a test can see them being dropped when the level
        // ends.
        current.levelStats->combinedMods.emplace();
        levels->SetCurrentLevelData(&current);
        return current;
    }
    // Gives the first child of the layer, or null when the layer is empty. A menu left open by an
    // earlier case would be found in place of the new one, so looping tests close the menus
    // between cases.
    engine::GameObject* MenuOn(UILayers layer) const {
        const engine::Transform& t = Layer(layer);
        return t.childCount() ? &t.children()[0]->gameObject() : nullptr;
    }
    // Counts how many events of the kind arrived and ignores their amounts: {5, 1} and {5, 3}
    // would give 2.
    int Counted(int kind) const {
        int n = 0;
        for (const auto& c : counted) n += c.first == kind ? 1 : 0;
        return n;
    }

    GameManager* game = nullptr;
    LevelManager* levels = nullptr;
    GalaxyManager* galaxy = nullptr;
    // The level manager is handed a pointer to this member, so it is the same object in every case
    // and references to it stay valid for the whole test.
    GalaxyLevelData current;
    // Pairs of event type and amount.
    Kinds counted;
    // Pairs of event type and the value reported as a possible new maximum.
    Kinds maxima;
    std::vector<int> completedTypes;
    int backToEndless = 0;
};

// Each row wins a planet level from a given status and checks three results together: the new
// status, the events and the popup. For example, a completed level won by the autopilot turns
// automated and raises kind 13 once, while an already automated one raises no second 13.
TEST_F(GalaxyManagerTest, AWonLevelsStatusFollowsTheAutopilotWingmanAndRaid) {
    using S = LevelCompletionStatus;
    struct Case {
        S before;
        bool autopilotKills;
        bool wingman;
        bool raid;
        S after;
        // Whether kind 13 is expected, which is the case just in the rows where the status changes
        // to Automated.
        bool automatedEvent;
        const char* popup;  // the menu opened, or none
    };
    const Case cases[] = {
        {S::Available, false, false, false, S::Completed, false, "Victory(Clone)"},
        {S::Available, true, false, false, S::Automated, true, "Victory(Clone)"},
        {S::Completed, true, false, false, S::Automated, true, "Victory(Clone)"},
        // Completing an automated level again changes nothing.
        {S::Automated, true, false, false, S::Automated, false, "Victory(Clone)"},
        {S::Automated, false, false, false, S::Automated, false, "Victory(Clone)"},
        {S::Completed, false, false, false, S::Completed, false, "Victory(Clone)"},
        // Only an available level becomes completed.
        {S::Discovered, false, false, false, S::Discovered, false, "Victory(Clone)"},
        // A wingman's kills never count as the autopilot's.
        {S::Available, true, true, false, S::Completed, false, "VictoryWingman(Clone)"},
        {S::Completed, true, true, false, S::Completed, false, "VictoryWingman(Clone)"},
        // A raid books its events but no status and shows no popup.
        {S::Available, true, false, true, S::Available, false, nullptr},
        {S::Completed, false, false, true, S::Completed, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "status " << static_cast<int>(c.before) << " autopilot " << c.autopilotKills
                     << " wingman " << c.wingman << " raid " << c.raid);
        // Without this the exact counts below would include the events of earlier rows.
        counted.clear();
        // Set before the level is completed, because it decides both the popup and whether the
        // autopilot's kills count.
        data->gameData->SetWingmanIsActive(c.wingman);
        GalaxyLevelData& level = Current(GalaxyLevelType::Planet);
        level.completionStatus = c.before;
        levels->AutopilotKills = c.autopilotKills;
        // The arguments are whether the goal was reached, whether the player died and whether this
        // was a raid.
        galaxy->GalaxyLevelCompleted(true, false, c.raid);
        EXPECT_EQ(level.CompletionStatus(), c.after);
        EXPECT_EQ(Counted(13), c.automatedEvent ? 1 : 0);
        // Kind 5 is booked once for every win, even for raids and for levels that were already
        // completed or automated.
        EXPECT_EQ(Counted(5), 1);
        engine::GameObject* menu = MenuOn(UILayers::UIMainSub1);
        if (c.popup) {
            // Ends the test here when no menu was opened, as the next line reads through the
            // pointer.
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->name(), c.popup);
        } else {
            EXPECT_EQ(menu, nullptr);
        }
        // The raid rows expect an empty layer and the others read its first child, so the popup of
        // this row has to be gone before the next one starts.
        ui->CloseAllSubMenus();
        engine::Runtime::RunFrames(1, kFrame);
    }
}

// Kind 5 comes first for every type, followed by one kind of the type's own where it has one. The
// enemy level is reported as a maximum: a planet at the default level 7 gives {21, 7}. Wormhole
// and Type10 book kind 5 alone and no maximum, yet still raise the completion event.
TEST_F(GalaxyManagerTest, AWonLevelCountsTheKindsOfItsLevelType) {
    struct Case {
        GalaxyLevelType type;
        Kinds counted;
        Kinds maxima;
    };
    const Case cases[] = {
        {GalaxyLevelType::Planet, {{5, 1}, {6, 1}}, {{21, 7}}},
        {GalaxyLevelType::Nebula, {{5, 1}, {7, 1}}, {{22, 7}}},
        {GalaxyLevelType::Type5, {{5, 1}, {10, 1}}, {{23, 7}}},
        {GalaxyLevelType::Influence6, {{5, 1}, {8, 1}}, {{19, 7}}},
        {GalaxyLevelType::Influence7, {{5, 1}, {9, 1}}, {{20, 7}}},
        {GalaxyLevelType::Type8, {{5, 1}, {11, 1}}, {{24, 7}}},
        {GalaxyLevelType::Station, {{5, 1}, {12, 1}}, {{25, 7}}},
        {GalaxyLevelType::Wormhole, {{5, 1}}, {}},
        {GalaxyLevelType::Type10, {{5, 1}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        counted.clear();
        maxima.clear();
        completedTypes.clear();
        Current(c.type).completionStatus = LevelCompletionStatus::Completed;
        // Won as a raid, which books the same events but opens no popup, so the rows need no
        // clean-up of menus between them.
        galaxy->GalaxyLevelCompleted(true, false, true);
        EXPECT_EQ(counted, c.counted);
        EXPECT_EQ(maxima, c.maxima);
        // The event carries the level type as its plain enum number, and exactly one is raised per
        // win.
        EXPECT_EQ(completedTypes, std::vector<int>{static_cast<int>(c.type)});
    }
}

// A dead player loses the level even when the goal was reached: the third case passes true for
// both and still shows "failedPlayerDead". Without a death, it is the missed goal that fails the
// level.
TEST_F(GalaxyManagerTest, ALostLevelShowsWhyAndBooksNoWin) {
    struct Case {
        bool goalReached;
        bool playerDead;
        const char* phrase;
    };
    for (const Case c : {Case{false, false, "failedEnemycount"}, Case{false, true, "failedPlayerDead"},
                         Case{true, true, "failedPlayerDead"}}) {
        counted.clear();
        GalaxyLevelData& level = Current(GalaxyLevelType::Planet);
        level.completionStatus = LevelCompletionStatus::Available;
        galaxy->GalaxyLevelCompleted(c.goalReached, c.playerDead, false);
        EXPECT_TRUE(popups->FailedPopup->activeSelf());
        // Compared with the translated phrase rather than fixed text, so the test holds whatever
        // the language table says.
        EXPECT_EQ(popups->failedDesc->text(), engine::Localization::Translate(c.phrase));
        EXPECT_TRUE(counted.empty());
        // This list is not cleared between the rounds, so it also covers the rounds before.
        EXPECT_TRUE(completedTypes.empty());
        EXPECT_EQ(level.CompletionStatus(), LevelCompletionStatus::Available);
        // Losing drops the combined modifiers and the current level, so the next round has to go
        // through Current again.
        EXPECT_FALSE(level.levelStats->combinedMods.has_value());
        EXPECT_EQ(levels->CurrentLevelData, nullptr);
        // Hidden again so that the next round cannot pass on the popup opened by this one.
        popups->FailedPopup->SetActive(false);
        ui->EnableMenuInput(false);
    }
}

TEST_F(GalaxyManagerTest, AWonStationReopensItsPanelAndReturnsToTheEndlessStagesAfterFourSeconds) {
    GalaxyLevelData& station = Current(GalaxyLevelType::Station);
    // Set after Current, which has just replaced the statistics.
    station.levelStats->shopID = 3;
    galaxy->DecideRewardForCompletedLevel(station);
    engine::GameObject* panel = MenuOn(UILayers::UIMainSub1);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), "LevelPanel(Clone)");
    // The cast gives null both when no state was entered and when a different one is running, so
    // the assertion covers both.
    auto* paused = dynamic_cast<InfinitePausedState*>(game->Gamestate().currentState());
    ASSERT_NE(paused, nullptr);
    EXPECT_FLOAT_EQ(paused->Delay, 4.0f);
    // The switch back is announced once, at the same time as the paused state is entered, without
    // waiting for the four seconds.
    EXPECT_EQ(backToEndless, 1);
}

TEST_F(GalaxyManagerTest, ARaidedStationOnlyTouchesItsShop) {
    GalaxyLevelData& station = Current(GalaxyLevelType::Station);
    // The raid is read from the level here, whereas GalaxyLevelCompleted takes it as an argument.
    station.IsRaid = true;
    galaxy->DecideRewardForCompletedLevel(station);
    EXPECT_EQ(MenuOn(UILayers::UIMainSub1), nullptr);
    // Nothing has entered a state since SetUp, so null means that the raid left the state machine
    // alone.
    EXPECT_EQ(game->Gamestate().currentState(), nullptr);
    EXPECT_EQ(backToEndless, 0);
}

// The start point shares the wormhole's panel; Nebula stands for the types that get the level
// panel.
TEST_F(GalaxyManagerTest, WormholesAndTheStartOpenTheMapPointPanelOtherLevelsTheLevelPanel) {
    for (const auto& [type, panel] : {std::pair{GalaxyLevelType::Wormhole, "PointPanel(Clone)"},
                                      std::pair{GalaxyLevelType::StartPoint, "PointPanel(Clone)"},
                                      std::pair{GalaxyLevelType::Nebula, "LevelPanel(Clone)"}}) {
        galaxy->OpenGalaxyLevelInfo(Current(type));
        engine::GameObject* menu = MenuOn(UILayers::UIMainSub1);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->name(), panel);
        ui->CloseAllSubMenus();
        engine::Runtime::RunFrames(1, kFrame);
    }
}

// The new records are numbered by position from 0, and their first status follows from the level
// type: the start point is completed, the wormhole discovered, and the planet and station hidden.
TEST_F(GalaxyManagerTest, ANewGamesTutorialHasOneRecordPerAuthoredLevel) {
    const std::vector<GalaxyLevelType> types = {GalaxyLevelType::StartPoint, GalaxyLevelType::Planet,
                                                GalaxyLevelType::Wormhole, GalaxyLevelType::Station};
    for (GalaxyLevelType type : types) {
        GalaxyLevelStats stats;
        // All four carry the same id, which matches no position, so the ids 0 to 3 found below
        // must have been assigned by the initialisation.
        stats.levelID = 40;
        stats.levelType = type;
        galaxy->tutorialLevelStats.push_back(stats);
    }
    // Another galaxy is active first, so that the switch to the tutorial can be seen.
    data->gameData->SetActiveGalaxyType(GalaxyType::M106);
    galaxy->InitTutorialDataArray();
    EXPECT_EQ(data->gameData->ActiveGalaxyType(), GalaxyType::Tutorial);
    EXPECT_TRUE(galaxy->IsInit());
    EXPECT_EQ(galaxy->tutorialLevelCount, 4);
    const std::vector<LevelCompletionStatus> expected = {
        LevelCompletionStatus::Completed, LevelCompletionStatus::Hidden, LevelCompletionStatus::Discovered,
        LevelCompletionStatus::Hidden};
    // Must hold before the loop, which uses the running key as an index into lists of four.
    ASSERT_EQ(galaxy->tutorialLevelData.Count(), 4u);
    int key = 0;
    for (const auto& [id, level] : galaxy->tutorialLevelData) {
        EXPECT_EQ(id, key);
        EXPECT_EQ(level.levelID, key);
        EXPECT_EQ(level.CompletionStatus(), expected[static_cast<std::size_t>(key)]) << key;
        EXPECT_EQ(level.lootRevealed, (std::array<bool, 3>{false, false, false}));
        ASSERT_TRUE(level.levelStats.has_value());
        EXPECT_EQ(level.levelStats->levelID, key);
        // The authored list is renumbered as well, not just the statistics placed in the level
        // records.
        EXPECT_EQ(galaxy->tutorialLevelStats[static_cast<std::size_t>(key)].levelID, key);
        ++key;
    }
}

TEST_F(GalaxyManagerTest, SavedLevelsArePairedWithTheStatisticsByPosition) {
    data->gameData->SetActiveGalaxyType(GalaxyType::SmallMagellanicCloud);
    // The ids are out of order on purpose: pairing follows the order of adding, not the ids. Level
    // 4 takes the first statistics with enemy level 11, level 2 the second with 12, and level 9 is
    // left without any.
    for (int id : {4, 2, 9}) {
        GalaxyLevelData level;
        level.levelID = id;
        galaxy->SmallMagellanicCloudLevelData.Add(id, level);
    }
    galaxy->SmallMagellanicCloudLevelStats.resize(2);
    galaxy->SmallMagellanicCloudLevelStats[0].enemyLevel = 11;
    galaxy->SmallMagellanicCloudLevelStats[1].enemyLevel = 12;
    // Three saved levels but two generated: paired up to the shorter list, and reported.
    EXPECT_FALSE(galaxy->AssignGalaxyLevelStatsToLevelData());
    EXPECT_EQ(galaxy->SmallMagellanicCloudLevelData[4].levelStats->enemyLevel, 11);
    EXPECT_EQ(galaxy->SmallMagellanicCloudLevelData[2].levelStats->enemyLevel, 12);
    // The paired statistics take over the id of their level.
    EXPECT_EQ(galaxy->SmallMagellanicCloudLevelData[2].levelStats->levelID, 2);
    EXPECT_FALSE(galaxy->SmallMagellanicCloudLevelData[9].levelStats.has_value());
    // Different lengths do not matter to this check.
    EXPECT_TRUE(galaxy->DoesDataAndStatsOfActiveGalaxyExist());

    // The first two entries are kept and a third is added, so the lengths now match and the
    // pairing returns true. The id 9 is also written into the statistics list itself.
    galaxy->SmallMagellanicCloudLevelStats.resize(3);
    EXPECT_TRUE(galaxy->AssignGalaxyLevelStatsToLevelData());
    EXPECT_EQ(galaxy->SmallMagellanicCloudLevelStats[2].levelID, 9);
}

// Two authored levels meet three saved ones. The third saved level stays in the dictionary without
// statistics, and the difference is logged as a warning.
TEST_F(GalaxyManagerTest, TheRestoredTutorialTakesItsStatisticsByPositionAndKeepsExtraRecords) {
    galaxy->tutorialLevelStats.resize(2);
    galaxy->tutorialLevelStats[1].levelType = GalaxyLevelType::Nebula;
    for (int id : {0, 1, 2}) {
        GalaxyLevelData level;
        level.levelID = id;
        galaxy->tutorialLevelData.Add(id, level);
    }
    engine::ScopedLogCapture log(true);
    galaxy->AssignTutorialLevelStatsToLevelDataAfterInit();
    EXPECT_EQ(galaxy->tutorialLevelData[1].levelStats->levelType, GalaxyLevelType::Nebula);
    EXPECT_FALSE(galaxy->tutorialLevelData[2].levelStats.has_value());
    EXPECT_TRUE(log.Contains(LogType::Warning, "tutorialLevelData has more levels than the 2 authored ones"));
}

TEST_F(GalaxyManagerTest, UnknownGalaxiesAndMissingGenerationRecordsAreLogged) {
    // Capturing has to start before the calls whose messages are checked.
    engine::ScopedLogCapture log(true);
    EXPECT_EQ(galaxy->GetLevelDataDictofGalaxyType(GalaxyType::None), nullptr);
    EXPECT_EQ(galaxy->GetLevelStatsArrayofGalaxyType(GalaxyType::None), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "galaxyType not handled"));
    data->gameData->SetActiveGalaxyType(GalaxyType::None);
    // The return value tells only of a difference in length, so an unhandled galaxy still gives
    // true and shows up in the log instead.
    EXPECT_TRUE(galaxy->AssignGalaxyLevelStatsToLevelData());
    EXPECT_TRUE(log.Contains(LogType::Error, "galaxytype not handled"));
    EXPECT_EQ(galaxy->GetGnerationDataOfActiveGalaxy(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "galaxygernationdata not foun"));
}

TEST_F(GalaxyManagerTest, TheTutorialsStatisticsListIsACopy) {
    galaxy->tutorialLevelStats.resize(1);
    std::vector<GalaxyLevelStats>* copy = galaxy->GetLevelStatsArrayofGalaxyType(GalaxyType::Tutorial);
    ASSERT_NE(copy, nullptr);
    // Neither changing nor growing the returned list reaches the authored one, which keeps its
    // single entry with enemy level 0. For M106 the manager's own list is returned, so writes
    // through that pointer do stick.
    copy->front().enemyLevel = 99;
    copy->emplace_back();
    EXPECT_EQ(galaxy->tutorialLevelStats.size(), 1u);
    EXPECT_EQ(galaxy->tutorialLevelStats[0].enemyLevel, 0);
    EXPECT_EQ(galaxy->GetLevelStatsArrayofGalaxyType(GalaxyType::M106), &galaxy->M106LevelStats);
}

}  // namespace
