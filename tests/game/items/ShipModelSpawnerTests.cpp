// The active ship's model placed under a menu object: when it is made, how it is placed, and when it goes.
#include "items/ShipModelSpawner.h"

#include <gtest/gtest.h>

#include <engine/assets/Addressables.h>
#include <engine/core/Clock.h>
#include <engine/core/GameObject.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Runtime.h>

#include "engine/services/ServiceTestSupport.h"
#include "foundation/GlobalDebugManager.h"
#include "game/data/SaveGameRig.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Registers two prefabs of identical build, so that only the name tells which one was instanced.
// The offset and the scale of 2 differ from a default transform, which makes a lost placement
// visible, and the two children give the hiding check something to look at.
void RegisterModels() {
    for (const char* name : {"ActiveModel", "OtherModel"}) {
        engine::Prefabs::Register(name, [](engine::GameObject& root) {
            root.transform().SetLocalPosition({0, 0.5f, 0});
            root.transform().SetLocalScale({2, 2, 2});
            engine::GameObject::Create("Hull", &root.transform());
            engine::GameObject::Create("Flame", &root.transform());
        });
    }
}

// Counts the holder's children instead of asking the spawner, so an instance the spawner lost
// track of would still show up.
int Instances(const engine::GameObject& holder) {
    return holder.transform().childCount();
}

// A spawner on a holder with no save data behind it, so tests set the asset reference by hand.
class ShipModelSpawnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // The prefab registry is cleared separately from the runtime, so that registrations from
        // another test do not carry over into this one.
        engine::Prefabs::Clear();
        RegisterModels();
        // The event hub exists before the spawner is added, so it is there when the spawner first
        // becomes enabled.
        engine::GameObject::Create("Events")->AddComponent<EventManager>();
        holder = engine::GameObject::Create("Holder");
        // Off the origin, so that local and world positions differ and a model placed in world
        // space would fail the local position check.
        holder->transform().SetPosition({3, 0, 0});
        spawner = holder->AddComponent<ShipModelSpawner>();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Prefabs::Clear();
    }
    engine::GameObject* holder = nullptr;
    ShipModelSpawner* spawner = nullptr;
};

// Instancing is asynchronous: the request returns with no instance, and two frames later the model
// hangs under the holder. Its own local position and scale are kept. The root is active while its
// direct children are switched off.
TEST_F(ShipModelSpawnerTest, ANewInstanceKeepsItsOwnPlacementAndHidesItsParts) {
    spawner->SetAssetReference(engine::AssetReference("ActiveModel"));
    spawner->InstanceAddressable();
    EXPECT_EQ(spawner->instancedChildAddressable.get(), nullptr) << "the instance comes in a later frame";
    engine::Runtime::RunFrames(2, kFrame);
    engine::GameObject* model = spawner->instancedChildAddressable.get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->transform().parent(), &holder->transform());
    EXPECT_TRUE(model->transform().localPosition() == (engine::Vector3{0, 0.5f, 0}));
    EXPECT_TRUE(model->transform().localScale() == (engine::Vector3{2, 2, 2}));
    EXPECT_TRUE(model->activeSelf());
    ASSERT_EQ(model->transform().childCount(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(model->transform().GetChild(i)->gameObject().activeSelf()) << i;

    spawner->ReleaseInstance();
    // The release is checked after one more frame, both in the scene and in the spawner's
    // reference.
    engine::Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(Instances(*holder), 0);
    EXPECT_EQ(spawner->instancedChildAddressable.get(), nullptr);
}

// With overwriteTransformData set, the start values replace the prefab's own: the scale ends at
// 0.5, not at 0.5 x 2. They are set before the request, as they apply to the next instance.
TEST_F(ShipModelSpawnerTest, OverwrittenStartValuesPlaceTheNextInstance) {
    spawner->overwriteTransformData = true;
    spawner->SetStartPosRotationScale({1, 2, 0}, {0, 0, 90}, {0.5f, 0.5f, 0.5f});
    spawner->SetAssetReference(engine::AssetReference("ActiveModel"));
    spawner->InstanceAddressable();
    engine::Runtime::RunFrames(2, kFrame);
    engine::GameObject* model = spawner->instancedChildAddressable.get();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->transform().localPosition() == (engine::Vector3{1, 2, 0}));
    EXPECT_TRUE(model->transform().localScale() == (engine::Vector3{0.5f, 0.5f, 0.5f}));
    // The angle is compared with a tolerance, since converting between a rotation and Euler angles
    // can lose a little precision.
    EXPECT_NEAR(model->transform().eulerAngles().z, 90.0f, 1e-3f);
}

// The second request comes while the first is pending and the third after the model has arrived.
// These are two separate states the spawner has to recognise, and both must end with a single
// child.
TEST_F(ShipModelSpawnerTest, OnlyOneInstanceEvenWhenAskedAgainWhileItIsOnItsWay) {
    spawner->SetAssetReference(engine::AssetReference("ActiveModel"));
    spawner->InstanceAddressable();
    spawner->InstanceAddressable();
    engine::Runtime::RunFrames(2, kFrame);
    spawner->InstanceAddressable();
    engine::Runtime::RunFrames(2, kFrame);
    EXPECT_EQ(Instances(*holder), 1);
}

// At the time of the release there is no object to destroy, only a pending request. Three frames
// are run, one more than an instance needs elsewhere in these tests, so a late arrival would be
// noticed.
TEST_F(ShipModelSpawnerTest, AReleaseBeforeTheInstanceArrivesCallsItOff) {
    spawner->SetAssetReference(engine::AssetReference("ActiveModel"));
    spawner->InstanceAddressable();
    spawner->ReleaseInstance();
    engine::Runtime::RunFrames(3, kFrame);
    EXPECT_EQ(Instances(*holder), 0);
    EXPECT_EQ(spawner->instancedChildAddressable.get(), nullptr);
}

// The pointer is compared, not just the count, because a release followed by a new instance would
// also leave one child.
TEST_F(ShipModelSpawnerTest, WithoutEnableDisableCreationTogglingNeitherReleasesNorCreates) {
    spawner->SetAssetReference(engine::AssetReference("ActiveModel"));
    spawner->InstanceAddressable();
    engine::Runtime::RunFrames(2, kFrame);
    engine::GameObject* model = spawner->instancedChildAddressable.get();
    ASSERT_NE(model, nullptr);
    spawner->SetEnabled(false);
    engine::Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(spawner->instancedChildAddressable.get(), model);
    spawner->SetEnabled(true);
    engine::Runtime::RunFrames(2, kFrame);
    EXPECT_EQ(spawner->instancedChildAddressable.get(), model);
    EXPECT_EQ(Instances(*holder), 1);

    // With it, disabling releases and enabling (no data loaded: the reference stays) instances again.
    spawner->createWithEnableDisable = true;
    spawner->SetEnabled(false);
    engine::Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(Instances(*holder), 0);
    spawner->SetEnabled(true);
    engine::Runtime::RunFrames(2, kFrame);
    EXPECT_EQ(Instances(*holder), 1);
}

// The switch is set before the request. Two frames would otherwise be enough for the model to
// appear.
TEST_F(ShipModelSpawnerTest, TheDebugWorkaroundSwitchStopsInstancing) {
    engine::GameObject::Create("Debug")->AddComponent<GlobalDebugManager>()->debugAddressableIssueWorkaround =
        true;
    spawner->SetAssetReference(engine::AssetReference("ActiveModel"));
    spawner->InstanceAddressable();
    engine::Runtime::RunFrames(2, kFrame);
    EXPECT_EQ(Instances(*holder), 0);
}

// With the save game's managers: the active ship's model arrives once the user data has loaded.
class ShipModelSpawnerOnDataTest : public ::testing::Test {
protected:
    // Installs a fixed time before the test builds its save game, so that nothing depends on the
    // real clock.
    void SetUp() override {
        clock.SetUtcNow(engine::DateTime(2026, 3, 1, 12, 0, 0, engine::DateTimeKind::Utc));
        engine::Clock::SetClock(&clock);
    }
    void TearDown() override {
        // The engine holds a bare pointer to the clock member, so it is withdrawn before the
        // fixture is destroyed.
        engine::Clock::SetClock(nullptr);
        engine::Prefabs::Clear();
    }
    // A fixture member, so the folder outlives the rig, which is local to the test body and works
    // inside it.
    engine::services::testing::TempFolder folder;
    engine::FakeClock clock;
};

// Two spawners watch the same load. The one without a reference takes the active ship's model and
// instances it; the one with a preset reference keeps it and makes nothing.
TEST_F(ShipModelSpawnerOnDataTest, UserDataLoadedInstancesTheActiveShipsModelUnlessAReferenceWasSet) {
    SaveGameRig rig(folder.path());
    rig.Build();
    RegisterModels();
    // Every ship's stats get the same model, so the outcome does not depend on which ship turns
    // out to be active.
    for (ShipStatsSO& stats : ShipManager::Instance()->PlayerShipStats)
        stats.shipModelData.model = engine::AssetReference("ActiveModel");
    // Enabled before the data is there: no reference yet, so nothing is made.
    engine::GameObject* menu = engine::GameObject::Create("Menu");
    // The object is inactive while the component is added, so createWithEnableDisable is already
    // set when activation first enables the spawner.
    menu->SetActive(false);
    auto* waiting = menu->AddComponent<ShipModelSpawner>();
    waiting->createWithEnableDisable = true;
    menu->SetActive(true);
    engine::GameObject* preset = engine::GameObject::Create("Preset");
    auto* chosen = preset->AddComponent<ShipModelSpawner>();
    chosen->SetAssetReference(engine::AssetReference("OtherModel"));
    EXPECT_EQ(Instances(*menu), 0);

    ASSERT_TRUE(rig.RunUntil([&] { return rig.data->InitFinished(); }));
    // The model may need further frames after the data is ready. The result is not checked here
    // because the assertion that follows reports a timeout.
    rig.RunUntil([&] { return waiting->instancedChildAddressable.get() != nullptr; }, 5);
    ASSERT_NE(waiting->instancedChildAddressable.get(), nullptr);
    // The clone carries its prefab's name, which shows that the reference came from the ship's
    // stats.
    EXPECT_EQ(waiting->instancedChildAddressable->name(), "ActiveModel(Clone)");
    EXPECT_EQ(Instances(*menu), 1);
    EXPECT_EQ(Instances(*preset), 0);
    EXPECT_EQ(chosen->GetAssetReference().RuntimeKey(), "OtherModel");
}

}  // namespace
