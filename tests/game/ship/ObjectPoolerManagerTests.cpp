/*
 * Exercises the two sorts of pool that ObjectPoolerManager keeps: rings of copies addressed by
 * tag, and the pool of gold pick-ups. SetUp leaves the manager inactive so that a test can still
 * change the list of pools; Start then activates it, which fills the rings. After that
 * SpawnFromPool hands out the copies of a tag in turn and reuses the oldest when all are out,
 * while gold pick-ups are taken and released one by one.
 */
#include "ship/ObjectPoolerManager.h"

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

using engine::GameObject;
using engine::LogType;
using engine::Quaternion;
using engine::Runtime;
using engine::Vector3;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class ObjectPoolerManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        engine::Prefabs::Register("Number", [](GameObject&) {});
        engine::Prefabs::Register("Spark", [](GameObject&) {});
        engine::Prefabs::Register("Coin", [](GameObject&) {});
        managerObject = GameObject::Create("Pools");
        // Inactive, because the rings are filled from the pools list at the start; entries pushed
        // onto the list later would come too late.
        managerObject->SetActive(false);
        pools = managerObject->AddComponent<ObjectPoolerManager>();
        // Each entry gives the tag, the object to copy and the number of copies. The small sizes
        // let a test go once round a ring in a few calls.
        pools->pools = {{"DamagePopUp", engine::Prefabs::Get("Number"), 3},
                        {"Spark", engine::Prefabs::Get("Spark"), 2}};
        pools->GoldPickup = engine::Prefabs::Get("Coin");
        pools->GoldPickupParent = GameObject::Create("Gold");
    }
    void TearDown() override { Runtime::Reset(); }
    // Must come after all changes to the pools list, and before the first spawn.
    void Start() {
        managerObject->SetActive(true);
        Runtime::RunFrames(1, kFrame);
    }

    GameObject* managerObject = nullptr;
    ObjectPoolerManager* pools = nullptr;
};

TEST_F(ObjectPoolerManagerTest, ARingOfThreeHandsOutItsCopiesInTurnAndMovesTheFirstToTheFourthPlace) {
    Start();
    // Filled inactive under the manager, in creation order.
    ASSERT_EQ(pools->poolDictionary.at("DamagePopUp").copies.size(), 3u);
    for (const auto& copy : pools->poolDictionary.at("DamagePopUp").copies) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform().parent(), &managerObject->transform());
    }
    const Quaternion turned = Quaternion::Euler(0, 0, 90);
    GameObject* first = pools->SpawnFromPool("DamagePopUp", {1, 0, 0}, Quaternion::identity);
    GameObject* second = pools->SpawnFromPool("DamagePopUp", {2, 0, 0}, Quaternion::identity);
    GameObject* third = pools->SpawnFromPool("DamagePopUp", {3, 0, 0}, Quaternion::identity);
    GameObject* fourth = pools->SpawnFromPool("DamagePopUp", {4, 5, 0}, turned);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    EXPECT_NE(first, third);
    // The fourth spawn takes the least recently spawned copy, still showing, to the new place.
    EXPECT_EQ(fourth, first);
    EXPECT_TRUE(fourth->activeSelf());
    EXPECT_TRUE(fourth->transform().position() == (Vector3{4, 5, 0}));
    EXPECT_NEAR(fourth->transform().eulerAngles().z, 90.0f, 1e-3f);
    // The ring goes on from where it was: after the first copy has been reused, the second is now
    // the oldest.
    EXPECT_EQ(pools->SpawnFromPool("DamagePopUp", {0, 0, 0}, Quaternion::identity), second);
    // Another tag keeps its own ring.
    EXPECT_NE(pools->SpawnFromPool("Spark", {0, 0, 0}, Quaternion::identity), nullptr);
}

TEST_F(ObjectPoolerManagerTest, ACopyThatWasHiddenIsShownAgainWhenSpawned) {
    Start();
    GameObject* a = pools->SpawnFromPool("Spark", {0, 0, 0}, Quaternion::identity);
    a->SetActive(false);  // the effect hid itself
    // Uses up the other copy of this ring of two, so the next spawn comes round to the hidden one.
    pools->SpawnFromPool("Spark", {0, 0, 0}, Quaternion::identity);
    EXPECT_EQ(pools->SpawnFromPool("Spark", {7, 0, 0}, Quaternion::identity), a);
    EXPECT_TRUE(a->activeSelf());
}

TEST_F(ObjectPoolerManagerTest, AnUnknownTagLogsAWarningAndGivesNone) {
    Start();
    engine::ScopedLogCapture log(true);
    EXPECT_EQ(pools->SpawnFromPool("Nope", {0, 0, 0}, Quaternion::identity), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Pool with Tag Nopedoes not exist."));
}

TEST_F(ObjectPoolerManagerTest, BadPoolEntriesAreLoggedAndLeftOut) {
    // Three bad entries join the two good ones: a repeated tag, a size of 0 and a missing
    // template. Each has to be reported without stopping the others from being filled.
    pools->pools.push_back({"DamagePopUp", engine::Prefabs::Get("Spark"), 5});
    pools->pools.push_back({"Empty", engine::Prefabs::Get("Spark"), 0});
    pools->pools.push_back({"NoTemplate", nullptr, 2});
    engine::ScopedLogCapture log(true);
    Start();
    // The first list entry of a tag stands.
    EXPECT_EQ(pools->poolDictionary.at("DamagePopUp").copies.size(), 3u);
    EXPECT_TRUE(log.Contains(LogType::Error, "DamagePopUp is listed twice"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Empty has size 0"));
    EXPECT_TRUE(log.Contains(LogType::Error, "NoTemplate has no object to copy"));
    // An entry left out behaves like an unknown tag: spawning from it gives null.
    EXPECT_EQ(pools->SpawnFromPool("Empty", {0, 0, 0}, Quaternion::identity), nullptr);
}

TEST_F(ObjectPoolerManagerTest, APoolAddedAfterTheStartIsFilledAtOnce) {
    // Added while the manager is still inactive, this pool has to survive the start and be filled
    // along with the listed ones.
    pools->AddPool("Before", *engine::Prefabs::Get("Spark"), 1);
    Start();
    pools->AddPool("After", *engine::Prefabs::Get("Spark"), 2);
    EXPECT_EQ(pools->poolDictionary.at("Before").copies.size(), 1u);
    EXPECT_EQ(pools->poolDictionary.at("After").copies.size(), 2u);
    EXPECT_NE(pools->SpawnFromPool("After", {0, 0, 0}, Quaternion::identity), nullptr);
}

TEST_F(ObjectPoolerManagerTest, ACopyDestroyedByOthersIsPassedOver) {
    Start();
    GameObject* a = pools->SpawnFromPool("Spark", {0, 0, 0}, Quaternion::identity);
    GameObject* b = pools->SpawnFromPool("Spark", {0, 0, 0}, Quaternion::identity);
    // The ring still has a place for the destroyed copy. Spawning has to skip it, so both calls
    // below give the one that is left, and no replacement is made.
    engine::Destroy(a);
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(pools->SpawnFromPool("Spark", {0, 0, 0}, Quaternion::identity), b);
    EXPECT_EQ(pools->SpawnFromPool("Spark", {0, 0, 0}, Quaternion::identity), b);
}

TEST_F(ObjectPoolerManagerTest, ClearingTheGoldPoolDestroysEveryPickUpAndTheNextDropMakesANewOne) {
    Start();
    GameObject* shown = pools->TakeGoldPickup();
    GameObject* kept = pools->TakeGoldPickup();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(kept, nullptr);
    // One pick-up is back in the pool and the other still out, so that clearing is tested on both.
    // Releasing does not change the parent, hence the two children.
    pools->GoldPickupPool->Release(kept);
    EXPECT_EQ(pools->GoldPickupParent->transform().childCount(), 2);
    const engine::ObjectId shownId = shown->id();
    const engine::ObjectId keptId = kept->id();

    pools->ClearGoldPickupPool();
    // Destruction completes at the end of a frame, so children and ids are checked after one has
    // run.
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(pools->GoldPickupParent->transform().childCount(), 0);
    EXPECT_FALSE(engine::Object::IsAlive(shownId));
    EXPECT_FALSE(engine::Object::IsAlive(keptId));
    EXPECT_EQ(pools->GoldPickupPool->CountInactive(), 0);
    // The pool itself outlives the clearing: with nothing waiting in it, taking one has to create
    // a new pick-up under the same parent.
    GameObject* next = pools->TakeGoldPickup();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(pools->GoldPickupParent->transform().childCount(), 1);
}

}  // namespace
