#include "app/MainScene.h"

#include <gtest/gtest.h>

#include <engine/core/Clock.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <engine/assets/DataPaths.h>
#include <engine/assets/Resources.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>
#include <engine/core/Scene.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/input/Input.h>
#include <engine/render/Camera.h>
#include <engine/render/Screen.h>
#include <engine/render/Sprite.h>
#include <engine/services/AuthClient.h>
#include <engine/services/DocumentDatabase.h>
#include <engine/services/HttpClient.h>
#include <engine/services/Services.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/ui/UITestInput.h>

#include "app/LevelSceneData.h"
#include "corvane/agents/Enemy.h"
#include "corvane/agents/Player.h"
#include "corvane/background/BackgroundManager.h"
#include "corvane/background/SeamlessLayerController.h"
#include "corvane/camera/OrthographicCamera.h"
#include "corvane/input/InputManager.h"
#include "corvane/movement/PlayerMover.h"
#include "corvane/weapons/PlayerPathWeapon.h"
#include "data/BalanceValueManager.h"
#include "data/CollectableManager.h"
#include "data/DataManager.h"
#include "data/EnemyManager.h"
#include "data/EnemyProgression.h"
#include "data/FirebaseManager.h"
#include "data/ProgressionsManager.h"
#include "data/ShipManager.h"
#include "data/WeaponManager.h"
#include "data/WingmanManager.h"
#include "engine/services/ServiceTestSupport.h"
#include "flow/GameManager.h"
#include "flow/GameStates.h"
#include "flow/LevelManager.h"
#include "foundation/EventManager.h"
#include "items/CalculationManager.h"
#include "items/ItemCreatorManager.h"
#include "items/ShipStatsCalculationManager.h"
#include "items/SkilltreeManager.h"
#include "screens/SkillNode.h"
#include "screens/StartScreen.h"
#include "ship/DroneManager.h"
#include "ship/ObjectPoolerManager.h"
#include "ship/PlayerManager.h"
#include "ship/ShieldController.h"
#include "ship/ShieldManager.h"
#include "ship/WingmanAgent.h"
#include "ship/WingmanMover.h"
#include "support/NewGameBoot.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class MainSceneTest : public ::testing::Test {
protected:
    void SetUp() override { Boot(7); }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Prefabs::Clear();
        engine::Screen::Reset();
        engine::services::Services::Shutdown();
    }
    // `sameFolder`: the next start of the game on the data folder of the last boot.
    void Boot(int seed, bool sameFolder = false) {
        engine::Runtime::Reset();
        engine::services::Services::Shutdown();
        if (!sameFolder || !folder) folder = std::make_unique<engine::services::testing::TempFolder>();
        engine::services::Services::Start(engine::services::ServiceSettings{}, folder->path());
        engine::Prefabs::Clear();
        engine::Screen::Reset();
        engine::Screen::SetVirtualSize(screenWidth, screenHeight);
        engine::Random::InitState(seed);
        started.clear();
        pauses.clear();
        // The level's events are followed from the moment the scene is built.
        engine::SceneManager::RegisterScene(0, "Main", [this](engine::Scene& scene) {
            starwake::BuildMainScene(scene);
            EventManager* hub = EventManager::Instance();
            ASSERT_NE(hub, nullptr);
            hub->InfiniteStageStarted.AddListener(
                nullptr,
                [this](engine::Object*, const EventManager::IntEventArgs& e) { started.push_back(e.Value); });
            // The pause that follows a stage's end: 6 s after a won stage, 3 s after a missed one.
            hub->InfiniteStageCompleted.AddListener(
                nullptr,
                [this](engine::Object*, const EventManager::IntEventArgs&) { pauses.push_back(6.0f); });
            hub->InfiniteLevelFailed.AddListener(
                nullptr, [this](engine::Object*, const EventArgs&) { pauses.push_back(3.0f); });
        });
        engine::SceneManager::LoadScene(0);
        ASSERT_TRUE(testsupport::RunUntilTheGameHasLoaded()) << "the new game never loaded";
    }

    // The screen that the next boot lays the game out for.
    int screenWidth = 720;
    int screenHeight = 1280;
    // The endless stages started so far, by stage number, and the pauses after the stages that ended.
    std::vector<int> started;
    std::unique_ptr<engine::services::testing::TempFolder> folder;
    std::vector<float> pauses;

    // FNV-1a over the name and position bits of every object, in scene order.
    static bool IsItemUID(const std::string& name) {
        return name.size() == 32 && std::all_of(name.begin(), name.end(), [](char c) {
                   return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
               });
    }
    static std::uint64_t WorldHash() {
        std::uint64_t h = 1469598103934665603ull;
        auto mix = [&h](const void* data, size_t n) {
            const auto* bytes = static_cast<const unsigned char*>(data);
            for (size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
        };
        std::vector<engine::Transform*> stack;
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
            stack.push_back(&root->transform());
        }
        while (!stack.empty()) {
            engine::Transform* t = stack.back();
            stack.pop_back();
            // Equipped items' objects are named by their item UID, which is random on purpose (it never
            // draws from the seeded generator): their place in the tree counts, their name does not.
            const std::string& name = t->gameObject().name();
            if (!IsItemUID(name)) mix(name.data(), name.size());
            const engine::Vector3 p = t->position();
            mix(&p, sizeof p);
            const bool active = t->gameObject().activeInHierarchy();
            mix(&active, sizeof active);
            for (engine::Transform* child : t->children()) stack.push_back(child);
        }
        return h;
    }
};

TEST_F(MainSceneTest, TheLevelBootsWithItsLayersAndRunsStageAfterStage) {
    // The data loads in the first frame; the ship's first movement leads through the pause into stage 1.
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return GameManager::CurrentStateIs<InfiniteLevelState>(); },
                                          10, kFrame));
    EXPECT_TRUE(DataManager::Instance()->playerMovedAlready);
    auto* background = Corvane::BackgroundManager::Instance();
    ASSERT_NE(background, nullptr);
    // The random layer has index 10, so the main layer is 11.
    auto* main = dynamic_cast<Corvane::SeamlessLayerController*>(background->GetLayerController(11).get());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->Tiles().size(), 5u);
    EXPECT_TRUE(background->GetLayerControllerOfObjectType(Corvane::RandomObjectType::Kind1));
    EXPECT_FALSE(background->GetLayerControllerOfObjectType(Corvane::RandomObjectType::Kind1)->IsPaused());
    EXPECT_FLOAT_EQ(background->BackgroundRect().width, 10.0f);

    engine::Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(started, std::vector<int>{1});
    auto* levels = LevelManager::Instance();
    EXPECT_EQ(levels->TotalEnemiesInStream, 20);
    const float mainStartY = main->transform().position().y;

    // The stage ends by itself once its waves are through, and the next one starts.
    const bool secondStage = engine::Runtime::RunUntil([&] { return started.size() >= 2; }, 60 * 60, kFrame);
    EXPECT_TRUE(secondStage);
    EXPECT_EQ(pauses.size(), 1u);
    EXPECT_NE(main->transform().position().y, mainStartY);
}

struct HitCounter {
    int hits = 0;
    void Count(const Corvane::GameEventArgs*) { ++hits; }
};

TEST_F(MainSceneTest, TheShipsParticleBulletsKillEnemiesThroughTheDamageRoad) {
    engine::Runtime::RunFrames(2, kFrame);
    Corvane::Player* player = PlayerManager::Instance()->PlayerAgent();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->Weapons.size(), 1u);
    auto* gun = dynamic_cast<Corvane::PlayerPathWeapon*>(player->Weapons[0].get());
    ASSERT_NE(gun, nullptr);
    EXPECT_TRUE(gun->IsFiring());
    // The gun is the new game's weapon: named by its record, firing the record's numbers.
    const WeaponIngameData* record = WeaponManager::Instance()->GetWeaponByUID(gun->gameObject().name());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->baseWeaponType, 0);
    const WeaponStatsSO* asset = record->GetWeaponStats();
    ASSERT_NE(asset, nullptr);
    // A plain gun's own damage is its type's; the ship's allocated skill nodes add to it in flight.
    EXPECT_FLOAT_EQ(record->damage, static_cast<float>(asset->baseDmg));
    EXPECT_GE(record->globalDamage, record->damage);
    EXPECT_FLOAT_EQ(gun->Stages.Damage, record->globalDamage);
    EXPECT_FLOAT_EQ(gun->Stages.Rate, record->globalFireRate);
    HitCounter counter;
    gun->OnDamageEnemy.Subscribe(&counter, &HitCounter::Count);
    // Under the middle of the field, where the waves come down.
    engine::ScriptedInput::MovePointer({360.0f, 300.0f});

    engine::Runtime::RunFrames(60, kFrame);
    // Bullets are in the air, and none of them has died at the ship.
    EXPECT_GE(gun->MyPS->particleCount(), 2);

    auto* levels = LevelManager::Instance();
    const bool killed =
        engine::Runtime::RunUntil([&] { return levels->DestroyedEnemiesinStream >= 3; }, 60 * 30, kFrame);
    EXPECT_TRUE(killed) << "hits " << counter.hits << ", kills " << levels->DestroyedEnemiesinStream;
    EXPECT_GE(counter.hits, levels->DestroyedEnemiesinStream);
}

TEST_F(MainSceneTest, AnEquippedShieldTakesAHitBeforeTheShip) {
    engine::Runtime::RunFrames(2, kFrame);
    ShieldManager* shields = ShieldManager::Instance();
    std::optional<ShieldIngameData> created = shields->CreateShieldIngameDatafromPrefabIndex(0);
    ASSERT_TRUE(created.has_value());
    const std::string uid = created->itemUID;
    shields->AddShieldToPlayerShieldList(std::move(*created));
    shields->AssignShieldFromListToShieldSlot(uid, 0);
    ItemCreatorManager::RecalcDataOfItem(*shields->GetShieldByUID(uid)->compositeRef);
    ShieldController* shield = shields->GetShieldControllerWithUID(uid);
    ASSERT_NE(shield, nullptr);
    const ShieldIngameData& record = *shields->GetShieldByUID(uid);
    ASSERT_GT(record.GlobalHitpoints, 0.0f);
    EXPECT_FLOAT_EQ(record.currentHP, 0.0f);  // it starts empty and charges in the level
    // Charged (the charge routine belongs to the shields in flight) and switched on.
    shield->SetData(record, Corvane::ShieldOwnerType::Player);
    shield->SetCurrentHP(record.GlobalHitpoints);
    shield->EnableShield(true);
    Corvane::Player* player = PlayerManager::Instance()->PlayerAgent();
    const float health = player->CurrentHealth();
    Corvane::WeaponStageData hit;
    hit.Damage = 10.0f;
    // From the shield's own direction, inside its arc.
    player->TakeAreaDamage(hit, {0.0f, 1.0f});
    EXPECT_FLOAT_EQ(player->CurrentHealth(), health);
    EXPECT_FLOAT_EQ(shields->GetShieldByUID(uid)->currentHP, record.GlobalHitpoints - 10.0f);
}

TEST_F(MainSceneTest, KilledEnemiesDropGoldThatTheShipCollects) {
    constexpr int kGold = 24;
    engine::Runtime::RunFrames(2, kFrame);
    auto* pools = ObjectPoolerManager::Instance();
    ASSERT_NE(pools, nullptr);
    ASSERT_TRUE(pools->GoldPickupPool);
    auto* collectables = CollectableManager::Instance();
    ASSERT_NE(collectables, nullptr);
    const std::int64_t startGold = collectables->GetItemCountofType(CollectableType::Gold);
    std::vector<std::int64_t> paid;
    EventManager::Instance()->CollectedCollectable.AddListener(
        nullptr, [&](engine::Object*, const EventManager::CollectableCollectedEventArgs& e) {
            if (e.CollectableType == kGold) paid.push_back(e.Amount);
        });
    engine::ScriptedInput::MovePointer({360.0f, 300.0f});

    // Gold taken from the pool and gold back in it: dropped, and collected by the ship.
    int mostActive = 0;
    const bool collected = engine::Runtime::RunUntil(
        [&] {
            mostActive = std::max(mostActive, static_cast<int>(pools->GoldPickupPool->CountActive()));
            return paid.size() >= 3;
        },
        60 * 40, kFrame);
    EXPECT_TRUE(collected) << "pick-ups " << paid.size();
    EXPECT_GT(mostActive, 0);
    // A pick-up pays the balance's gold factor at the enemy level, not the prefab's authored amount.
    const EnemyProgression* progression = BalanceValueManager::Instance()->enemyProgression.get();
    ASSERT_NE(progression, nullptr);
    const int level = LevelManager::Instance()->GetCurrentEnemyLevel();
    const auto expected =
        static_cast<std::int64_t>(progression->GoldIncreaseFactorPerLevel * static_cast<float>(level) + 1.0f);
    for (const std::int64_t amount : paid) EXPECT_EQ(amount, expected) << "at enemy level " << level;
    EXPECT_EQ(collectables->GetItemCountofType(CollectableType::Gold),
              startGold + expected * static_cast<std::int64_t>(paid.size()));
}

TEST_F(MainSceneTest, WithoutAPointerTheShipHoldsItsStartUntilAFingerIsDown) {
    engine::Runtime::RunFrames(2, kFrame);
    engine::GameObject* ship = PlayerManager::Instance()->PlayerObject.get();
    ASSERT_NE(ship, nullptr);
    const engine::Vector3 start = ship->transform().position();
    engine::Runtime::RunFrames(300, kFrame);
    EXPECT_FLOAT_EQ(ship->transform().position().x, start.x);
    EXPECT_FLOAT_EQ(ship->transform().position().y, start.y);

    // A finger down (the pointer not moved) on the open field, away from the HUD: the ship steers again.
    engine::ScriptedInput::PlaceFinger(0, {700.0f, 640.0f});
    engine::Runtime::RunFrames(120, kFrame);
    const engine::Vector3 moved = ship->transform().position();
    EXPECT_GT(std::abs(moved.x - start.x) + std::abs(moved.y - start.y), 1.0f);
    engine::ScriptedInput::LiftFinger(0);
}

TEST_F(MainSceneTest, TheShipFollowsThePointerAndStaysOnTheField) {
    engine::Runtime::RunFrames(2, kFrame);
    engine::GameObject* ship = PlayerManager::Instance()->PlayerObject.get();
    ASSERT_NE(ship, nullptr);
    const engine::Vector3 start = ship->transform().position();
    // The mouse near the top right corner of the screen (it steers without being pressed).
    engine::ScriptedInput::MovePointer({700.0f, 1200.0f});
    engine::Runtime::RunFrames(180, kFrame);
    const engine::Vector3 moved = ship->transform().position();
    EXPECT_GT(moved.x, start.x + 1.0f);
    EXPECT_GT(moved.y, start.y + 1.0f);
    const engine::Rect field = PlayerManager::Instance()->GameField;
    EXPECT_LE(moved.x, field.xMin() + field.width);
    EXPECT_LE(moved.y, field.yMin() + field.height);
}

// A phone sees the 10-unit field across its width as ever; a wide window sees the field's whole 17.8-unit
// height with free sides. Either way the ship flies to the point under the pointer, keeps its field, and
// the top bar stays on the screen over the field, as wide a share of it as on the phone.
TEST_F(MainSceneTest, EveryScreenShapeShowsTheFieldThePointerSteersOnAndTheTopBarOverIt) {
    struct Case {
        int width, height;
        float orthographicSize;
    };
    const Case cases[] = {
        {720, 1280, 10.0f / (720.0f / 1280.0f) / 2.0f},
        {1080, 2340, 10.0f / (1080.0f / 2340.0f) / 2.0f},
        {1280, 720, 8.9f},
        {1920, 1080, 8.9f},
    };
    const engine::Rect field{-5.0f, 0.0f, 10.0f, 17.8f};
    const engine::Vector2 target{3.0f, 14.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        screenWidth = c.width;
        screenHeight = c.height;
        Boot(7);
        engine::Runtime::RunFrames(2, kFrame);
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        EXPECT_NEAR(camera->orthographicSize, c.orthographicSize, 1e-3f);
        EXPECT_NEAR(camera->transform().position().x, 0.0f, 1e-4f);
        EXPECT_NEAR(camera->transform().position().y, c.orthographicSize, 1e-3f) << "the field's bottom edge";
        engine::GameObject* ship = PlayerManager::Instance()->PlayerObject.get();
        ASSERT_NE(ship, nullptr);
        EXPECT_EQ(ship->GetComponent<Corvane::PlayerMover>()->Boundary, field);

        // The view starts at the field's bottom edge, centred on it: this many pixels a unit. The ship
        // flies to the pointer's point plus the input's touch offset (it stays clear of the finger).
        const float pixels = static_cast<float>(c.height) / (2.0f * c.orthographicSize);
        const engine::Vector2 offset = Corvane::InputManager::Instance()->TouchOffset;
        engine::ScriptedInput::MovePointer(
            {static_cast<float>(c.width) / 2.0f + (target.x - offset.x) * pixels,
             (target.y - offset.y) * pixels});
        engine::Runtime::RunFrames(240, kFrame);
        EXPECT_NEAR(ship->transform().position().x, target.x, 0.15f);
        EXPECT_NEAR(ship->transform().position().y, target.y, 0.15f);

        engine::GameObject* bar = engine::FindGameObject("Top Bar");
        ASSERT_NE(bar, nullptr);
        engine::Vector3 corners[4];
        bar->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        const float fieldLeft = static_cast<float>(c.width) / 2.0f - 5.0f * pixels;
        const float fieldRight = static_cast<float>(c.width) / 2.0f + 5.0f * pixels;
        for (const engine::Vector3& corner : corners) {
            const engine::Vector3 p = camera->WorldToScreenPoint(corner);
            EXPECT_GE(p.x, fieldLeft - 1.0f);
            EXPECT_LE(p.x, fieldRight + 1.0f);
            EXPECT_GE(p.y, 0.0f);
            EXPECT_LE(p.y, static_cast<float>(c.height) + 1.0f);
        }
        // As wide a share of the field as on the phone: 696 of its 720 units.
        const float barWidth =
            camera->WorldToScreenPoint(corners[2]).x - camera->WorldToScreenPoint(corners[1]).x;
        EXPECT_NEAR(barWidth / (fieldRight - fieldLeft), 696.0f / 720.0f, 0.005f);
    }
}

// The start screen's popups open in the middle of the screen, under its title: on no screen shape may one
// of them cover the title's text.
TEST_F(MainSceneTest, OnEveryScreenShapeTheStartScreensPopupsStayBelowItsTitle) {
    const std::pair<int, int> shapes[] = {{720, 1280}, {1080, 2340}, {1280, 720}, {1920, 1080}};
    for (const auto& [width, height] : shapes) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        screenWidth = width;
        screenHeight = height;
        Boot(7);
        StartScreen* screen = FirebaseManager::Instance()->StartScreen.get();
        ASSERT_NE(screen, nullptr);
        const auto* title =
            dynamic_cast<const engine::RectTransform*>(screen->transform().Find("Column")->Find("Title"));
        ASSERT_NE(title, nullptr);
        engine::Vector3 corners[4];
        title->GetWorldCorners(corners);
        const float unitsPerPoint = (corners[1].y - corners[0].y) / title->rect().height;
        const float textBottom =
            (corners[0].y + corners[1].y) / 2.0f -
            title->gameObject().GetComponent<engine::Text>()->preferredSize().y / 2.0f * unitsPerPoint;
        for (const engine::GameObject* popup :
             {screen->InternetRequiredPopup.get(), screen->NoSavegamePopup.get(),
              screen->SavegameReadFailedPopup.get()}) {
            ASSERT_NE(popup, nullptr);
            popup->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
            EXPECT_LT(corners[1].y, textBottom) << popup->name();
        }
    }
}

// The whole loop as a player flies it: the ship sweeps under the waves shooting, kills drop gold, the
// ship collects it, and the stage that was won hands over to the next one.
TEST_F(MainSceneTest, AFlownLevelKillsCollectsGoldAndMovesOnToTheNextStage) {
    engine::Runtime::RunFrames(2, kFrame);
    Corvane::Player* player = PlayerManager::Instance()->PlayerAgent();
    ASSERT_NE(player, nullptr);
    auto* gun = dynamic_cast<Corvane::PlayerPathWeapon*>(player->Weapons.at(0).get());
    ASSERT_NE(gun, nullptr);
    HitCounter hits;
    gun->OnDamageEnemy.Subscribe(&hits, &HitCounter::Count);
    auto* levels = LevelManager::Instance();
    auto* pools = ObjectPoolerManager::Instance();
    auto* collectables = CollectableManager::Instance();

    // The pilot keeps the ship low on the field, under the lowest enemy on it, as a player would; it looks
    // again every quarter second.
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    int mostKills = 0;
    int mostGoldOut = 0;
    float aimX = 0.0f;
    for (int frame = 0; frame < 3600; ++frame) {
        if (frame % 15 == 0) {
            float lowest = 1e9f;
            for (Corvane::Enemy* enemy : engine::FindObjectsOfType<Corvane::Enemy>()) {
                const engine::Vector3 p = enemy->transform().position();
                if (p.y > 4.0f && p.y < 17.0f && p.y < lowest) {
                    lowest = p.y;
                    aimX = p.x;
                }
            }
            const engine::Vector3 screen = camera->WorldToScreenPoint({aimX, 2.5f, 0.0f});
            engine::ScriptedInput::MovePointer({screen.x, screen.y});
        }
        engine::Runtime::RunFrames(1, kFrame);
        // The kill count starts again with each stage.
        mostKills = std::max(mostKills, levels->DestroyedEnemiesinStream);
        mostGoldOut = std::max(mostGoldOut, pools->GoldPickupPool->CountActive());
    }

    // Stage 1 has 20 enemies; four in five killed wins it.
    EXPECT_GE(mostKills, 16);
    // Kills came from the gun's bullets: at least one hit per kill.
    EXPECT_GE(hits.hits, mostKills);
    EXPECT_GT(mostGoldOut, 0);
    EXPECT_GE(collectables->GetItemCountofType(CollectableType::Gold), 25);
    ASSERT_FALSE(pauses.empty());
    EXPECT_GE(started.size(), 2u);
    // A won stage moves the level on (the long pause); a missed one repeats it (the short one).
    EXPECT_GE(DataManager::Instance()->gameData->InfiniteLevelIndex(), 2) << "pauses " << pauses.size();
    EXPECT_FLOAT_EQ(pauses.front(), 6.0f);
}

// Every manager that the level's framework components, the ship roster and the stat calculation read.
TEST_F(MainSceneTest, EveryManagerTheFrameworkReadsIsPresent) {
    engine::ScopedLogCapture log(true);
    Boot(7);
    engine::Runtime::RunFrames(120, kFrame);
    EXPECT_TRUE(EventManager::IsInitialized());
    ASSERT_TRUE(DataManager::IsInitialized());
    EXPECT_TRUE(DataManager::Instance()->gameData);
    EXPECT_TRUE(DataManager::Instance()->ShipDataIsInit);
    // Gold's description draws from the quotes the data manager hands out.
    ASSERT_TRUE(DataManager::Instance()->moneyQuotes);
    EXPECT_FALSE(DataManager::Instance()->moneyQuotes->englishMoneyQuotes.empty());
    EXPECT_TRUE(PlayerManager::IsInitialized());
    EXPECT_TRUE(LevelManager::IsInitialized());
    EXPECT_TRUE(GameManager::IsInitialized());
    EXPECT_TRUE(CollectableManager::IsInitialized());
    EXPECT_TRUE(ObjectPoolerManager::IsInitialized());
    EXPECT_TRUE(Corvane::InputManager::IsInitialized());
    EXPECT_TRUE(Corvane::BackgroundManager::IsInitialized());
    EXPECT_TRUE(Corvane::OrthographicCamera::IsInitialized());
    ASSERT_TRUE(ProgressionsManager::IsInitialized());
    EXPECT_GT(ProgressionsManager::Instance()->GetShipXPRequiredForLevel(1), 0);
    ASSERT_TRUE(BalanceValueManager::IsInitialized());
    ASSERT_TRUE(BalanceValueManager::Instance()->enemyProgression);
    EXPECT_FALSE(BalanceValueManager::Instance()->enemyProgression->HealthIncreaseFactors.empty());
    ASSERT_TRUE(ShipManager::IsInitialized());
    EXPECT_EQ(ShipManager::Instance()->PlayerShipStats.size(), 10u);
    EXPECT_EQ(ShipManager::Instance()->playerShipDict.Count(), 10u);
    ASSERT_TRUE(ShipStatsCalculationManager::IsInitialized());
    EXPECT_TRUE(ShipStatsCalculationManager::Instance()->skilltreeCalculator);
    ASSERT_TRUE(SkilltreeManager::IsInitialized());
    ASSERT_TRUE(SkilltreeManager::Instance()->skillTreeScreen);
    EXPECT_FALSE(SkilltreeManager::Instance()
                     ->skillTreeScreen->SkillNodes()
                     .value_or(std::vector<engine::Ref<SkillNode>>{})
                     .empty());
    EXPECT_TRUE(CalculationManager::IsInitialized());
    ASSERT_TRUE(WingmanManager::IsInitialized());
    EXPECT_TRUE(WingmanManager::Instance()->WingmanPrefab);
    // A manager looked up and not found is logged by name; a clean boot logs no error at all.
    for (const engine::ScopedLogCapture::Entry& entry : log.Entries()) {
        EXPECT_NE(entry.type, engine::LogType::Error) << entry.message;
    }
}

TEST_F(MainSceneTest, ShipZeroFliesWithTheSpeedAndHealthOfItsAsset) {
    engine::Runtime::RunFrames(2, kFrame);
    ShipManager* ships = ShipManager::Instance();
    const ShipIngameData* ship = ships->GetCurrenActiveShip();
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->shipType, ShipType::Ship0);
    const ShipStatsSO* asset = ships->GetShipStatsWithType(ShipType::Ship0);
    ASSERT_NE(asset, nullptr);
    // A new game's ship 0 has no items and the skill nodes 0 and 1 allocated; of these only node 0 (20 %
    // more health) changes an attribute shown here, the rest are the asset's.
    EXPECT_FLOAT_EQ(ship->speed, asset->speed);
    EXPECT_FLOAT_EQ(ship->maneuverability, asset->agility);
    EXPECT_FLOAT_EQ(ship->maxHP, static_cast<float>(asset->startHP) * 1.2f);
    EXPECT_FLOAT_EQ(ship->currHP, ship->maxHP);
    EXPECT_EQ(ship->weaponSlots, asset->weaponSlots);
    // The level scrolls with the ship's speed: a recalculation of the active ship announces it.
    std::vector<float> speeds;
    EventManager::Instance()->PlayerSpeedChanged.AddListener(
        nullptr, [&](engine::Object*, const EventManager::SpeedEventArgs& e) { speeds.push_back(e.Speed); });
    EventManager::Instance()->OnRecalcActiveShipstats();
    ASSERT_EQ(speeds.size(), 1u);
    EXPECT_FLOAT_EQ(speeds.back(), asset->speed);
    Corvane::Player* player = PlayerManager::Instance()->PlayerAgent();
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->GetComponent<Corvane::PlayerMover>()->Speed, asset->agility);
    // The experience of a level is the curve's, so the first kill does not level the ship up.
    EXPECT_EQ(ship->currentLevelExperienceRequirement, ProgressionsManager::Instance()->lvl1ShipRequirement);
    EXPECT_GT(ship->currentLevelExperienceRequirement, 0);
}

TEST_F(MainSceneTest, EnemiesAreScaledToTheLevel) {
    Corvane::Enemy* enemy = nullptr;
    engine::Runtime::RunUntil(
        [&] {
            const std::vector<Corvane::Enemy*> enemies = engine::FindObjectsOfType<Corvane::Enemy>();
            if (!enemies.empty()) enemy = enemies.front();
            return enemy != nullptr;
        },
        60 * 20, kFrame);
    ASSERT_NE(enemy, nullptr);
    const EnemyProgression* progression = BalanceValueManager::Instance()->enemyProgression.get();
    ASSERT_NE(progression, nullptr);
    const int level = LevelManager::Instance()->GetCurrentEnemyLevel();
    ASSERT_GT(level, 0);
    // The template's numbers are those of its type's roster entry.
    const std::string asset = EnemyManager::Instance()->GetAssetRefOfEnemyType(enemy->enemyType).RuntimeKey();
    ASSERT_FALSE(asset.empty()) << enemy->gameObject().name();
    EXPECT_TRUE(enemy->gameObject().name().starts_with(asset)) << enemy->gameObject().name();
    const std::optional<starwake::EnemyKindData> kind =
        engine::Resources::Load<starwake::EnemyKindData>("Prefabs/Enemies/" + asset);
    ASSERT_TRUE(kind.has_value()) << asset;
    const float factor = progression->HealthIncreaseFactors.at(static_cast<size_t>(level));
    EXPECT_GT(factor, 1.0f);
    EXPECT_FLOAT_EQ(enemy->MaxHealth(), std::trunc(kind->health * factor));
}

TEST_F(MainSceneTest, ASecondStartRestoresTheShipWithTheStatsItWasRecomputedTo) {
    ShipManager* ships = ShipManager::Instance();
    ShipIngameData* ship = ships->GetCurrenActiveShip();
    ASSERT_NE(ship, nullptr);
    const float newGameHP = ship->maxHP;
    ship->level = 6;
    ship->totalExperience = 4321;
    ship->shipAlias = "Heron";
    EventManager::Instance()->OnRecalcActiveShipstats();
    engine::Runtime::RunFrames(2, kFrame);
    const ShipIngameData before = *ships->GetCurrenActiveShip();
    ASSERT_GT(before.maxHP, newGameHP) << "a higher level has more health";
    DataManager::Instance()->SavePlayerData(false);
    engine::services::Services::Database().WaitForPendingWork();

    Boot(7, true);
    const ShipIngameData* restored = ShipManager::Instance()->GetCurrenActiveShip();
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->level, 6);
    EXPECT_EQ(restored->totalExperience, 4321);
    EXPECT_EQ(restored->shipAlias, "Heron");
    // The attributes are not saved; the restored ship is recomputed to the same ones.
    EXPECT_FLOAT_EQ(restored->maxHP, before.maxHP);
    EXPECT_FLOAT_EQ(restored->speed, before.speed);
    EXPECT_FLOAT_EQ(restored->maneuverability, before.maneuverability);
    EXPECT_EQ(restored->power, before.power);
    EXPECT_EQ(restored->weaponSlots, before.weaponSlots);
    EXPECT_GT(restored->maxHP, 0.0f);
}

// A restored game holds the endless mode in pause (the player moved in an earlier run) until the paused
// overlay's button is pressed; without that button the game never went on after the first start.
TEST_F(MainSceneTest, ARestoredGameWaitsInPauseUntilThePausedOverlaysButtonIsPressed) {
    DataManager::Instance()->SavePlayerData(false);
    engine::services::Services::Database().WaitForPendingWork();
    Boot(7, true);
    engine::Runtime::RunFrames(60, kFrame);
    EXPECT_TRUE(GameManager::CurrentStateIs<InfinitePausedState>());
    ASSERT_NE(engine::FindGameObject("Continue Button"), nullptr) << "the paused overlay is up";
    engine::Runtime::RunFrames(300, kFrame);
    EXPECT_TRUE(GameManager::CurrentStateIs<InfinitePausedState>()) << "held until the button";
    ASSERT_TRUE(engine::UITestInput::Click("Continue Button"));
    engine::Runtime::RunFrames(2, kFrame);
    EXPECT_TRUE(GameManager::CurrentStateIs<InfiniteLevelState>());
    EXPECT_FALSE(DataManager::Instance()->gameData->InfinitePaused());
    EXPECT_EQ(engine::FindGameObject("Continue Button"), nullptr);
}

// Another player's ship 0 as hired: a copy of the new game's ship with the given items equipped on it.
struct HiredShipItems {
    std::vector<int> gunSlots;
    std::vector<int> droneSlots;
    std::vector<int> shieldSlots;
};

// Equips a new item of type 0 on ship 0's slot.
template <class Dict, class Record>
void AddEquipped(Dict& dict, std::optional<Record> item, int Record::*slotField, int slot) {
    ASSERT_TRUE(item.has_value());
    item->isEquiped = true;
    item->playerShipType = ShipType::Ship0;
    (*item).*slotField = slot;
    const std::string uid = item->itemUID;
    dict.Add(uid, std::move(*item));
}

AnotherPlayerData HiredShip(const HiredShipItems& items) {
    AnotherPlayerData ship;
    ship.ShipIngameData = *ShipManager::Instance()->GetCurrenActiveShip();
    ship.ShipIngameData.shipAlias = "Falcon";
    for (int slot : items.gunSlots)
        AddEquipped(ship.EquipedWeaponDataDict,
                    WeaponManager::Instance()->CreateWeaponIngameDatafromPrefabIndex(0),
                    &WeaponIngameData::TurretSlotID, slot);
    for (int slot : items.droneSlots)
        AddEquipped(ship.EquipedDroneDataDict,
                    DroneManager::Instance()->CreateDroneIngameDatafromPrefabIndex(0),
                    &DroneIngameData::droneSlotID, slot);
    for (int slot : items.shieldSlots)
        AddEquipped(ship.EquipedShieldDataDict,
                    ShieldManager::Instance()->CreateShieldIngameDatafromPrefabIndex(0),
                    &ShieldIngameData::ShieldSlotID, slot);
    return ship;
}

float DistanceTo(const engine::GameObject& object, engine::Vector2 spot) {
    const engine::Vector3 p = object.transform().position();
    return engine::Vector2::Distance({p.x, p.y}, spot);
}

TEST_F(MainSceneTest, AHiredWingmanFliesInEquippedPatrolsFiringAndLeavesWithItsDrones) {
    engine::Runtime::RunFrames(2, kFrame);
    WingmanManager* wingmen = WingmanManager::Instance();
    ASSERT_NE(wingmen, nullptr);
    const AnotherPlayerData hired = HiredShip({{0, 2}, {1}, {0}});
    wingmen->SetWingmanActive(hired, CombinedWingmanListEntry{});
    const float maneuverability =
        DataManager::Instance()->gameData->HiredWingman()->ShipIngameData.maneuverability;
    ASSERT_GT(maneuverability, 0.0f);

    EventManager::Instance()->OnWarpJumpFinished();
    ASSERT_TRUE(wingmen->WingmanInstance);
    WingmanAgent* agent = wingmen->ActiveAgent.get();
    ASSERT_NE(agent, nullptr);
    WingmanMover* mover = agent->Mover.get();
    ASSERT_NE(mover, nullptr);
    engine::GameObject& ship = agent->gameObject();
    EXPECT_LT(DistanceTo(ship, mover->SpawnPosition), 1e-4f) << "it starts at its spawn position";
    EXPECT_LT(mover->SpawnPosition.y, 0.0f) << "below the field";

    // The guns: one per equipped weapon, named by its item, at its slot's place of the ship type.
    const std::vector<engine::Vector3>& places =
        ShipManager::Instance()->GetShipStatsWithType(ShipType::Ship0)->shipModelData.weaponPos;
    ASSERT_EQ(agent->Weapons().size(), 2u);
    std::size_t i = 0;
    for (const auto& entry : hired.EquipedWeaponDataDict) {
        Corvane::NormalWeapon* gun = agent->Weapons()[i++].get();
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->gameObject().name(), entry.first);
        EXPECT_EQ(gun->transform().parent(), &agent->WeaponParent->transform());
        const engine::Vector3 at = gun->transform().localPosition();
        const engine::Vector3 expected = places[static_cast<std::size_t>(entry.second.TurretSlotID)];
        EXPECT_FLOAT_EQ(at.x, expected.x);
        EXPECT_FLOAT_EQ(at.y, expected.y);
        EXPECT_EQ(gun->FiringSide(), Corvane::ShieldOwnerType::Wingman);
        EXPECT_FALSE(gun->IsFiring()) << "no fire while flying in";
        // Its stats are the hired record's, computed at the hire.
        const WeaponIngameData* record =
            DataManager::Instance()->gameData->HiredWingman()->EquipedWeaponDataDict.TryGetValue(entry.first);
        ASSERT_NE(record, nullptr);
        EXPECT_GT(record->globalDamage, 0.0f);
        EXPECT_FLOAT_EQ(dynamic_cast<Corvane::PlayerPathWeapon&>(*gun).Stages.Damage, record->globalDamage);
    }
    // The drone: a wingman drone named by its item, its gun the wingman drone side's.
    const std::string droneUID = hired.EquipedDroneDataDict.begin()->first;
    ASSERT_EQ(agent->DroneWeapons().size(), 1u);
    Corvane::NormalWeapon* droneGun = agent->DroneWeapons()[0].get();
    ASSERT_NE(droneGun, nullptr);
    EXPECT_EQ(droneGun->gameObject().name(), droneUID);
    EXPECT_EQ(droneGun->FiringSide(), Corvane::ShieldOwnerType::WingmanDrone);
    EXPECT_FALSE(droneGun->IsFiring());
    engine::Transform& wingmanDrones = DroneManager::Instance()->WingmanDronesParent->transform();
    ASSERT_EQ(wingmanDrones.childCount(), 1);
    EXPECT_EQ(wingmanDrones.GetChild(0)->gameObject().name(), droneUID);
    EXPECT_EQ(DroneManager::GunOf(*wingmanDrones.GetChild(0)), droneGun);
    // The shield: the wingman's, empty and down.
    ASSERT_EQ(agent->ShieldParent->transform().childCount(), 1);
    engine::GameObject& shieldObject = agent->ShieldParent->transform().GetChild(0)->gameObject();
    EXPECT_EQ(shieldObject.name(), hired.EquipedShieldDataDict.begin()->first);
    ShieldController* shield = shieldObject.GetComponent<ShieldController>();
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->Side(), Corvane::ShieldOwnerType::Wingman);
    EXPECT_FLOAT_EQ(shield->currentHP, 0.0f);
    EXPECT_FALSE(shield->DoesShieldCoverDirection({0.0f, 1.0f}));

    // Flying in: up to its spot, where it waits without firing until the 1.5 s are over.
    engine::Runtime::RunFrames(80, kFrame);
    EXPECT_EQ(agent->State(), WingmanState::FlyIn);
    EXPECT_LE(DistanceTo(ship, mover->FlyInSpot), 0.5f + maneuverability * kFrame);
    EXPECT_FALSE(agent->Weapons()[0]->IsFiring());
    engine::Runtime::RunFrames(12, kFrame);
    ASSERT_EQ(agent->State(), WingmanState::Patrol);
    EXPECT_FLOAT_EQ(mover->speed(), maneuverability * 0.5f);
    for (const auto& gun : agent->Weapons()) EXPECT_TRUE(gun->IsFiring());
    EXPECT_TRUE(droneGun->IsFiring());

    // On patrol it flies to the right spot first, then back and forth, and its guns hit the waves.
    HitCounter counter;
    dynamic_cast<Corvane::PlayerPathWeapon&>(*agent->Weapons()[0])
        .OnDamageEnemy.Subscribe(&counter, &HitCounter::Count);
    std::vector<char> reached;  // 'R' and 'L' in the order the spots are reached
    const bool hitAndTurned = engine::Runtime::RunUntil(
        [&] {
            const char spot = DistanceTo(ship, mover->PatrolSpotRight) <= 0.5f  ? 'R'
                              : DistanceTo(ship, mover->PatrolSpotLeft) <= 0.5f ? 'L'
                                                                                : 0;
            if (spot && (reached.empty() || reached.back() != spot)) reached.push_back(spot);
            return counter.hits > 0 && reached.size() >= 3;
        },
        60 * 40, kFrame);
    EXPECT_TRUE(hitAndTurned) << "hits " << counter.hits << ", spots reached " << reached.size();
    ASSERT_FALSE(reached.empty());
    EXPECT_EQ(reached.front(), 'R');

    // Dismissed: the hire is forgotten at once, the wingman stops firing, flies away and is gone after
    // 3.5 s with its drone.
    wingmen->DisableWingman();
    EXPECT_FALSE(DataManager::Instance()->gameData->WingmanIsActive());
    EXPECT_FALSE(DataManager::Instance()->gameData->HiredWingman().has_value());
    EXPECT_EQ(agent->State(), WingmanState::FlyAway);
    EXPECT_FALSE(agent->Weapons()[0]->IsFiring());
    EXPECT_FLOAT_EQ(mover->speed(), maneuverability) << "the dismissal keeps the hired ship's speed";
    engine::Runtime::RunFrames(92, kFrame);
    ASSERT_TRUE(wingmen->ActiveAgent);
    EXPECT_EQ(agent->State(), WingmanState::Despawn);
    EXPECT_LE(DistanceTo(ship, mover->FlyAwaySpot), 0.1f + maneuverability * kFrame);
    engine::Runtime::RunFrames(122, kFrame);
    EXPECT_FALSE(wingmen->WingmanInstance);
    EXPECT_FALSE(wingmen->ActiveAgent);
    EXPECT_EQ(wingmanDrones.childCount(), 0);
}

TEST_F(MainSceneTest, AWingmanWithoutEquipmentSpawnsAndPatrolsCleanly) {
    engine::Runtime::RunFrames(2, kFrame);
    engine::ScopedLogCapture log(true);
    WingmanManager* wingmen = WingmanManager::Instance();
    wingmen->SetWingmanActive(HiredShip({}), CombinedWingmanListEntry{});
    EventManager::Instance()->OnWarpJumpFinished();
    ASSERT_TRUE(wingmen->ActiveAgent);
    EXPECT_TRUE(wingmen->ActiveAgent->Weapons().empty());
    EXPECT_TRUE(wingmen->ActiveAgent->DroneWeapons().empty());
    EXPECT_EQ(wingmen->ActiveAgent->ShieldParent->transform().childCount(), 0);
    engine::Runtime::RunFrames(200, kFrame);
    EXPECT_EQ(wingmen->ActiveAgent->State(), WingmanState::Patrol);
    for (const engine::ScopedLogCapture::Entry& entry : log.Entries())
        EXPECT_NE(entry.type, engine::LogType::Error) << entry.message;
}

TEST_F(MainSceneTest, TheSameSeedAndInputGiveTheSameWorld) {
    // The asteroid waves reseed from the clock once set up: a fixed clock makes the runs repeat.
    auto run = [this](int seed) {
        engine::FakeClock clock;
        engine::ScopedClock scoped(clock);
        Boot(seed);
        engine::ScriptedInput::MovePointer({100.0f, 900.0f});
        engine::ScriptedInput::PressMouseButton();
        engine::Runtime::RunFrames(1200, kFrame);
        engine::ScriptedInput::ReleaseMouseButton();
        return WorldHash();
    };
    const std::uint64_t first = run(11);
    const std::uint64_t second = run(11);
    EXPECT_EQ(first, second);
    // Recorded: a change of simulation order or of the scene's content changes it (last: the start screen's
    // title moved up, clear of its popups; the simulation is unchanged).
    EXPECT_EQ(first, 12895270956189497677ull) << "world hash after 1200 frames: " << first;
}

// Without a usable background tile the level still shows its ship and enemies where they would be.
TEST_F(MainSceneTest, ABrokenBackgroundTileLeavesTheRestOfTheLevelInView) {
    namespace fs = std::filesystem;
    const fs::path copy = fs::temp_directory_path() / ("starwake-tile-" + std::to_string(::getpid()));
    const fs::path tile = copy / "sprites" / "star_tile.svg";
    const struct {
        const char* name;
        bool writeGarbage;
    } cases[] = {{"missing", false}, {"broken", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(copy);
        fs::copy(engine::DataPaths::DataRoot(), copy, fs::copy_options::recursive);
        fs::remove(tile);
        if (c.writeGarbage) std::ofstream(tile) << "<svg this is not";
        engine::DataPaths::SetDataRoot(copy);
        engine::Sprites::Clear();
        {
            engine::ScopedLogCapture log(true);
            Boot(7);
            engine::Runtime::RunFrames(240, kFrame);
            EXPECT_TRUE(log.Contains(engine::LogType::Error, "star_tile"));
            EXPECT_TRUE(log.Contains(engine::LogType::Error, "the background has no size"));
        }
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        EXPECT_NEAR(camera->orthographicSize * 2.0f * camera->aspect(), 10.0f, 0.01f) << "the field's width";
        auto onScreen = [camera](const engine::Vector3& world) {
            const engine::Vector3 p = camera->WorldToScreenPoint(world);
            return p.x >= 0 && p.x <= 720 && p.y >= 0 && p.y <= 1280;
        };
        engine::GameObject* ship = PlayerManager::Instance()->PlayerObject.get();
        ASSERT_NE(ship, nullptr);
        EXPECT_TRUE(onScreen(ship->transform().position()));
        int enemiesInView = 0;
        for (Corvane::Enemy* enemy : engine::FindObjectsOfType<Corvane::Enemy>()) {
            if (onScreen(enemy->transform().position())) ++enemiesInView;
        }
        EXPECT_GT(enemiesInView, 0);
        engine::DataPaths::SetDataRoot({});
        engine::Sprites::Clear();
    }
    fs::remove_all(copy);
}

}  // namespace
