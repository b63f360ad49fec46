/*
 * Checks what an AddressableManager loads, hands out and releases, by running it in a small engine
 * world made of registered prefabs. SetUp puts the managers it works with on one object and the
 * manager under test on a second, inactive one; StartAndLoad wakes that object and runs frames
 * until the explosion templates are in. From there the tests follow enemy and ship loads from
 * request to release, explosions from creation to expiry, with and without pools, and the markers
 * that ask for explosions. Loads need frames to finish, so what is checked before a RunFrames call
 * is the pending state and what is checked after it is the loaded one.
 */
#include "ship/AddressableManager.h"

#include <gtest/gtest.h>

#include <engine/assets/Addressables.h>
#include <engine/audio/AudioManager.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "corvane/movement/DirectionalMover.h"
#include "data/EnemyManager.h"
#include "data/ShipManager.h"
#include "foundation/EventManager.h"
#include "foundation/GlobalDebugManager.h"
#include "items/ShipType.h"
#include "ship/AsteoridController.h"
#include "ship/ObjectPoolerManager.h"
#include "ship/RandomExplosionCreator.h"

using Corvane::EnemyType;
using engine::GameObject;
using engine::LogType;
using engine::Runtime;
using engine::Vector3;

namespace {

// Ten frames make a second, so the five-second life of an explosion ends around frame 50: 49
// frames are 4.9 s and 51 are 5.1 s.
constexpr double kFrame = 0.1;
// The numbers matter twice: they index enemyAssetReferences in SetUp, and they appear in the
// expected log texts, such as "enemy type: 5 not preloaded".
const EnemyType kKind5 = static_cast<EnemyType>(5);
const EnemyType kKind6 = static_cast<EnemyType>(6);

// Everything the pointers refer to lives in the engine's world, so they are good only between a
// SetUp and the next Runtime::Reset.
class AddressableManagerTest : public ::testing::Test {
protected:
    // Builds the whole world from nothing, because one test calls it a second time after a reset
    // of its own.
    void SetUp() override {
        Runtime::Reset();
        // The stretched scale is deliberate: a small explosion must keep its template's
        // proportions, so its x has to come out as twice its y.
        engine::Prefabs::Register("BoomSmall", [](GameObject& root) {
            root.transform().SetLocalScale({2, 1, 1});
        });
        engine::Prefabs::Register("BoomSmall2", [](GameObject& root) {
            root.transform().SetLocalScale({2, 1, 1});
        });
        // Stretched as well, but here the manager has to even it out: had it kept these
        // proportions, x would be three times y and the uniformity check would fail.
        engine::Prefabs::Register("BoomBig", [](GameObject& root) {
            root.transform().SetLocalScale({3, 1, 1});
        });
        engine::Prefabs::Register("BoomBig2", [](GameObject&) {});
        // The no-fire template carries a mover because the manager passes the drift speed on to
        // it, and the scaling test reads it back from there.
        engine::Prefabs::Register("BoomNoFire",
                                  [](GameObject& root) { root.AddComponent<Corvane::DirectionalMover>(); });
        engine::Prefabs::Register("Enemy5", [](GameObject&) {});
        engine::Prefabs::Register("Enemy6", [](GameObject&) {});
        engine::Prefabs::Register("ShipA", [](GameObject&) {});
        engine::Prefabs::Register("ShipB", [](GameObject&) {});
        GameObject* managers = GameObject::Create("Managers");
        hub = managers->AddComponent<EventManager>();
        debug = managers->AddComponent<GlobalDebugManager>();
        enemies = managers->AddComponent<EnemyManager>();
        enemies->enemyAssetReferences[static_cast<std::size_t>(kKind5)].assetRef =
            engine::AssetReference("Enemy5");
        // No prefab is registered under this name, so loading this kind fails; that is how the
        // failure test gets its error.
        enemies->enemyAssetReferences[static_cast<std::size_t>(kKind6)].assetRef =
            engine::AssetReference("Missing6");
        ships = managers->AddComponent<ShipManager>();
        // The ship type serves as the index here: type 0 leads to ShipA and type 1 to ShipB.
        ships->PlayerShipStats.resize(2);
        ships->PlayerShipStats[0].shipModelData.model = engine::AssetReference("ShipA");
        ships->PlayerShipStats[1].shipModelData.model = engine::AssetReference("ShipB");
        addressableObject = GameObject::Create("Addressables");
        // The object stays inactive while the component is added and its references are filled in,
        // so that the manager does not start with empty ones.
        addressableObject->SetActive(false);
        addressables = addressableObject->AddComponent<AddressableManager>();
        addressables->smallExplosionAlwaysAvailable = engine::AssetReference("BoomSmall");
        addressables->bigExplosionAlwaysAvailable = engine::AssetReference("BoomBig");
        addressables->NoFireExplosionAlwaysAvailable = engine::AssetReference("BoomNoFire");
        addressables->addtionalSmallExplosions = {engine::AssetReference("BoomSmall2")};
        addressables->additionalBigExplosions = {engine::AssetReference("BoomBig2")};
    }
    void TearDown() override { Runtime::Reset(); }
    // Three frames are enough for the template lists to fill. A test that needs a pool or a debug
    // flag at load time must set it up before this call.
    void StartAndLoad() {
        addressableObject->SetActive(true);
        Runtime::RunFrames(3, kFrame);
    }

    EventManager* hub = nullptr;
    GlobalDebugManager* debug = nullptr;
    EnemyManager* enemies = nullptr;
    ShipManager* ships = nullptr;
    GameObject* addressableObject = nullptr;
    AddressableManager* addressables = nullptr;
};

TEST_F(AddressableManagerTest, TheExplosionTemplatesLoadAtStartAndTheAdditionalOnesOnlyWhenAvailable) {
    StartAndLoad();
    EXPECT_EQ(addressables->smallExplosionList.size(), 1u);
    EXPECT_EQ(addressables->bigExplosionList.size(), 1u);
    EXPECT_EQ(addressables->NoFireExplosionList.size(), 1u);

    // The flag has to be set before the manager starts, so the second half needs a new world. With
    // it each of the small and big lists holds its permanent template plus one additional, 1 + 1 =
    // 2; no additional no-fire template is configured, so that list stays at 1.
    Runtime::Reset();
    SetUp();
    debug->addressableAssetsAvailable = true;
    StartAndLoad();
    EXPECT_EQ(addressables->smallExplosionList.size(), 2u);
    EXPECT_EQ(addressables->bigExplosionList.size(), 2u);
    EXPECT_EQ(addressables->NoFireExplosionList.size(), 1u);
}

// Waves may ask for the same kind while its load is still running. The second request must join
// the first: a second handle would mean a second load to wait for and to release.
TEST_F(AddressableManagerTest, TwoWavesOfOneKindStartOneLoadAndBothWaitForIt) {
    StartAndLoad();
    addressables->PreloadEnemyType(kKind5);  // the first wave
    addressables->PreloadEnemyType(kKind5);  // the second wave of the same kind
    addressables->PreloadEnemyType(EnemyType::None);
    // The explosion loads are already finished after StartAndLoad, so the one pending load is the
    // enemy's; three requests, one of them for None, have added just one.
    EXPECT_EQ(engine::Addressables::PendingCount(), 1u);
    EXPECT_EQ(addressables->enemyLoadHandles.size(), 1u);
    EXPECT_TRUE(addressables->EnemiesAreLoading());
    Runtime::RunFrames(1, kFrame);
    EXPECT_FALSE(addressables->EnemiesAreLoading());
    GameObject* loaded = addressables->GetPreloadedEnemy(kKind5);
    ASSERT_NE(loaded, nullptr);
    // The plain name, without the "(Clone)" that instances carry, shows that the loaded template
    // itself is handed out and not a copy of it.
    EXPECT_EQ(loaded->name(), "Enemy5");
    // A loaded kind is not loaded again.
    addressables->PreloadEnemyType(kKind5);
    EXPECT_EQ(addressables->enemyLoadHandles.size(), 1u);
}

TEST_F(AddressableManagerTest, KindNoneIsNeverLoaded) {
    StartAndLoad();
    addressables->PreloadEnemyType(EnemyType::None);
    EXPECT_FALSE(addressables->EnemiesAreLoading());
    EXPECT_TRUE(addressables->enemyLoadHandles.empty());
}

TEST_F(AddressableManagerTest, AGalaxyLevelEndReleasesEveryEnemyLoadOnce) {
    StartAndLoad();
    // The explosion templates also count as loaded assets, so the enemy's load is measured against
    // this base: one more after the preload, and back to the base after the level end.
    const size_t explosionsOnly = engine::Addressables::LoadedAssetCount();
    addressables->PreloadEnemyType(kKind5);
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(engine::Addressables::LoadedAssetCount(), explosionsOnly + 1);

    hub->OnGalaxyLevelEnd();
    EXPECT_TRUE(addressables->loadedEnemyTemplates.empty());
    EXPECT_TRUE(addressables->loadingEnemyTypes.empty());
    EXPECT_FALSE(addressables->EnemiesAreLoading());
    EXPECT_EQ(engine::Addressables::LoadedAssetCount(), explosionsOnly);
    // The released handle stays in the list but turns invalid, so the size of the list does not
    // tell how many loads are held.
    EXPECT_EQ(addressables->enemyLoadHandles.size(), 1u);
    EXPECT_FALSE(addressables->enemyLoadHandles.front().IsValid());
    {
        engine::ScopedLogCapture log(true);
        EXPECT_EQ(addressables->GetPreloadedEnemy(kKind5), nullptr);
        EXPECT_TRUE(log.Contains(LogType::Error, "enemy type: 5 not preloaded"));
    }
    // A second end finds nothing left to release; the explosions stay.
    hub->OnGalaxyLevelEnd();
    EXPECT_EQ(engine::Addressables::LoadedAssetCount(), explosionsOnly);
    // The next level loads again.
    addressables->PreloadEnemyType(kKind5);
    EXPECT_TRUE(addressables->EnemiesAreLoading());
    Runtime::RunFrames(1, kFrame);
    EXPECT_NE(addressables->GetPreloadedEnemy(kKind5), nullptr);
}

// A failed load must also end the loading state, since waves wait on EnemiesAreLoading and would
// otherwise wait forever. The failure shows up as an error in the log and as a null template.
TEST_F(AddressableManagerTest, AFailedEnemyLoadIsLoggedAndTheWavesGoOn) {
    StartAndLoad();
    engine::ScopedLogCapture log(true);
    addressables->PreloadEnemyType(kKind6);
    EXPECT_TRUE(addressables->EnemiesAreLoading());
    Runtime::RunFrames(1, kFrame);
    EXPECT_FALSE(addressables->EnemiesAreLoading());
    EXPECT_TRUE(log.Contains(LogType::Error, "enemy type: 6 failed to load"));
    EXPECT_EQ(addressables->GetPreloadedEnemy(kKind6), nullptr);
}

TEST_F(AddressableManagerTest, ASecondShipPreloadReleasesTheFirstModelAndEmptiesTheSlotMeanwhile) {
    StartAndLoad();
    addressables->PreloadPlayerShipType(static_cast<ShipType>(0));
    EXPECT_FALSE(addressables->PreloadedShip);
    Runtime::RunFrames(1, kFrame);
    ASSERT_TRUE(addressables->PreloadedShip);
    EXPECT_EQ(addressables->PreloadedShip->name(), "ShipA");
    // A copy of the handle, taken before the second preload replaces the member, so that the
    // release of the first load can still be observed.
    const auto first = addressables->shipModelHandle;

    addressables->PreloadPlayerShipType(static_cast<ShipType>(1));
    // Release and emptying happen within the call, before ShipB has loaded. Callers therefore have
    // to expect an empty slot until the load completes, and never see the released ShipA in it.
    EXPECT_FALSE(first.IsValid());
    EXPECT_FALSE(addressables->PreloadedShip);
    Runtime::RunFrames(1, kFrame);
    ASSERT_TRUE(addressables->PreloadedShip);
    EXPECT_EQ(addressables->PreloadedShip->name(), "ShipB");
}

TEST_F(AddressableManagerTest, ExplosionsAreScaledByKindParentedHereAndGoneAfterFiveSeconds) {
    StartAndLoad();
    GameObject* small = addressables->CreateRandomSmallExplosionAtPosition({1, 2, 0}, 2.0f);
    GameObject* big = addressables->CreateRandomBigExplosionAtPosition({1, 2, 0}, 2.0f);
    GameObject* drift = addressables->CreateRandomNoFireExplosionAtPosition({1, 2, 0}, 1.0f, {0, -1}, 4.0f);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(big, nullptr);
    ASSERT_NE(drift, nullptr);
    // The small one keeps its template's proportions, 0.35 above the point.
    const Vector3 s = small->transform().localScale();
    // At a requested scale of 2 the random factor of 0.75 to 1.25 puts y between 1.5 and 2.5, and
    // the template's 2:1 shape puts x between 3 and 5.
    EXPECT_FLOAT_EQ(s.x, 2.0f * s.y);
    EXPECT_GE(s.y, 0.75f * 2.0f);
    EXPECT_LE(s.y, 1.25f * 2.0f);
    EXPECT_NEAR(small->transform().position().y, 2.35f, 1e-5f);
    // Big and no-fire ones become uniform.
    const Vector3 b = big->transform().localScale();
    EXPECT_FLOAT_EQ(b.x, b.y);
    EXPECT_GE(b.x, 1.5f);
    EXPECT_LE(b.x, 2.5f);
    auto* mover = drift->GetComponent<Corvane::DirectionalMover>();
    EXPECT_TRUE(mover->IsAngleOverride);
    EXPECT_FLOAT_EQ(mover->Speed, 4.0f);
    for (GameObject* e : {small, big, drift})
        EXPECT_EQ(e->transform().parent(), &addressableObject->transform());

    // Kept as an id because the object is gone by the last check, when its pointer could no longer
    // be used. The frames stop short of five seconds at 4.9 and go on to 5.1, so the result does
    // not hang on how fifty steps of 0.1 add up.
    const engine::ObjectId id = small->id();
    Runtime::RunFrames(49, kFrame);
    EXPECT_TRUE(engine::Object::IsAlive(id));
    Runtime::RunFrames(2, kFrame);
    EXPECT_FALSE(engine::Object::IsAlive(id));
}

// In a level with pools the explosions wait ready from the load on, go back after their five seconds and
// come out again as new ones: scaled from the template, not from their last life.
TEST_F(AddressableManagerTest, WithPoolsAnExplosionGoesBackAfterFiveSecondsAndComesBackAsANewOne) {
    // The pool manager has to exist before the load, because the loaded templates are what its
    // waiting copies are made from.
    auto* pools = GameObject::Create("Pools")->AddComponent<ObjectPoolerManager>();
    StartAndLoad();
    const GameObject& templ = *addressables->smallExplosionList.at(0);
    ASSERT_EQ(pools->WaitingCopies(templ), AddressableManager::ExplosionsReadyPerKind);
    // At scale 3 a new explosion has y between 2.25 and 3.75. Had a reused copy been scaled on top
    // of its last life, y would be at least 2.25 x 2.25 = 5.06 and fall outside.
    auto expectFreshlyScaled = [](const GameObject& e) {
        const Vector3 s = e.transform().localScale();
        EXPECT_FLOAT_EQ(s.x, 2.0f * s.y);
        EXPECT_GE(s.y, 0.75f * 3.0f);
        EXPECT_LE(s.y, 1.25f * 3.0f);
    };
    GameObject* small = addressables->CreateRandomSmallExplosionAtPosition({1, 2, 0}, 3.0f);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->transform().parent(), &addressableObject->transform());
    EXPECT_TRUE(small->activeInHierarchy());
    expectFreshlyScaled(*small);
    EXPECT_EQ(pools->WaitingCopies(templ), AddressableManager::ExplosionsReadyPerKind - 1);

    // A copy that goes back to its pool stays the same object but its old id dies. Holders that
    // check the id thus learn that their explosion is over, even though the pointer comes out
    // again below.
    const engine::ObjectId id = small->id();
    Runtime::RunFrames(49, kFrame);
    EXPECT_TRUE(engine::Object::IsAlive(id));
    Runtime::RunFrames(2, kFrame);
    EXPECT_FALSE(engine::Object::IsAlive(id)) << "the explosion that was is gone for whoever held it";
    EXPECT_EQ(pools->WaitingCopies(templ), AddressableManager::ExplosionsReadyPerKind);

    GameObject* again = addressables->CreateRandomSmallExplosionAtPosition({-1, 0, 0}, 3.0f);
    EXPECT_EQ(again, small) << "the last one back is the next one out";
    expectFreshlyScaled(*again);
    EXPECT_NEAR(again->transform().position().x, -1.0f, 1e-5f);
}

TEST_F(AddressableManagerTest, EachKindOfExplosionPlaysItsSound) {
    StartAndLoad();
    // Cleared so that the counts below start from zero, whatever was played while loading.
    engine::AudioManager::ClearRecord();
    addressables->CreateRandomSmallExplosionAtPosition({0, 0, 0}, 1.0f);
    addressables->CreateRandomNoFireExplosionAtPosition({0, 0, 0}, 1.0f, {0, 1}, 1.0f);
    // Two, because the no-fire explosion plays the small explosion's sound as well.
    EXPECT_EQ(engine::AudioManager::PlayedCount("ExplosionSmall"), 2);
    EXPECT_EQ(engine::AudioManager::PlayedCount("ExplosionBig"), 0);
    addressables->CreateRandomBigExplosionAtPosition({0, 0, 0}, 1.0f);
    EXPECT_EQ(engine::AudioManager::PlayedCount("ExplosionBig"), 1);
}

TEST_F(AddressableManagerTest, AnExplosionBeforeItsTemplateLoadedShowsNothing) {
    // Activated without running a frame, so the template loads have not finished and the list of
    // big ones is still empty. The request must give null and a warning and not pick from an empty
    // list.
    addressableObject->SetActive(true);
    engine::ScopedLogCapture log(true);
    EXPECT_EQ(addressables->CreateRandomBigExplosionAtPosition({0, 0, 0}, 1.0f), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "no big explosion loaded yet"));
}

TEST_F(AddressableManagerTest, AMarkerSpawnsItsExplosionAndGoes) {
    StartAndLoad();
    GameObject* carrier = GameObject::Create("Enemy");
    carrier->transform().SetPosition({3, 4, 0});
    GameObject* markerObject = GameObject::Create("Marker", &carrier->transform());
    auto* marker = markerObject->AddComponent<RandomExplosionCreator>();
    // The marker moves over as soon as its component is added, before any frame runs, so it no
    // longer depends on the carrier that it was created under.
    EXPECT_EQ(markerObject->transform().parent(), &addressableObject->transform());
    const engine::ObjectId markerId = markerObject->id();
    // The marker is already counted here as a child. One frame later it is gone and its explosion
    // has taken its place, so the number stays the same.
    const int before = addressableObject->transform().childCount();
    (void)marker;
    Runtime::RunFrames(1, kFrame);
    EXPECT_FALSE(engine::Object::IsAlive(markerId));
    // The marker went, one explosion came.
    EXPECT_EQ(addressableObject->transform().childCount(), before);
}

TEST_F(AddressableManagerTest, ANoFireMarkerDriftsWithItsAsteroidAndWithoutOneStandsStill) {
    StartAndLoad();
    GameObject* rock = GameObject::Create("Rock");
    // Inactive until speed and direction are set, so that the asteroid starts with its final
    // values.
    rock->SetActive(false);
    auto* mover = rock->AddComponent<Corvane::DirectionalMover>();
    mover->Speed = 2.0f;
    mover->ChangeDirection({1, 0, 0}, true);
    rock->AddComponent<AsteoridController>();
    rock->SetActive(true);
    Runtime::RunFrames(1, kFrame);  // the mover's direction is the one it last moved in
    GameObject* onRock = GameObject::Create("Marker", &rock->transform());
    // The marker reads its settings and its surroundings on activation, so isNoFireExplosion and
    // the factors must be in place before it is switched on.
    onRock->SetActive(false);
    auto* drifting = onRock->AddComponent<RandomExplosionCreator>();
    drifting->isNoFireExplosion = true;
    drifting->NoFireSpeedFactor = 0.5f;
    drifting->scale = 2.0f;
    onRock->SetActive(true);
    // The asteroid's speed times the marker's factor: 2.0 x 0.5 = 1.0.
    EXPECT_FLOAT_EQ(drifting->driftSpeed, 1.0f);
    EXPECT_FLOAT_EQ(drifting->driftDirection.x, 1.0f);
    EXPECT_FLOAT_EQ(drifting->scale, 2.0f);  // a fresh asteroid has scale factor 1

    // Without a parent there is no asteroid to take speed or direction from, so both have to come
    // out as zero.
    GameObject* alone = GameObject::Create("Marker");
    alone->SetActive(false);
    auto* still = alone->AddComponent<RandomExplosionCreator>();
    still->isNoFireExplosion = true;
    alone->SetActive(true);
    EXPECT_FLOAT_EQ(still->driftSpeed, 0.0f);
    EXPECT_FLOAT_EQ(still->driftDirection.x, 0.0f);
    EXPECT_FLOAT_EQ(still->driftDirection.y, 0.0f);
}

TEST_F(AddressableManagerTest, LoadbigLogsItsProgressUntilDone) {
    StartAndLoad();
    engine::ScopedLogCapture log(true);
    addressables->StartCoroutine(addressables->Loadbig());
    // The first message is there before any frame has run, because a coroutine runs up to its
    // first wait as soon as it is started.
    EXPECT_TRUE(log.Contains(LogType::Log, "Loading in progress"));
    EXPECT_FALSE(log.Contains(LogType::Log, "Loading done"));
    Runtime::RunFrames(2, kFrame);
    EXPECT_TRUE(log.Contains(LogType::Log, "Loading done"));
}

}  // namespace
