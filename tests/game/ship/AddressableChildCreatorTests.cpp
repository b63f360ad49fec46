/*
 * These tests check how a holder object gets its model: loaded from an asset reference over some
 * frames, or copied at once from a template that is already there. The base creator is tested for
 * single instancing, placement, replacement, spin and following the enable state. The planet,
 * station, nebula and enemy creators are then tested for choosing their own asset. Prefabs
 * registered by name stand behind the asset references, and loading needs frames to run, so most
 * checks come after RunFrames.
 */
#include "ship/AddressableChildCreator.h"

#include <gtest/gtest.h>

#include <engine/assets/Addressables.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "corvane/agents/Enemy.h"
#include "data/BackgroundObjectsManager.h"
#include "data/EnemyManager.h"
#include "foundation/EventManager.h"
#include "foundation/GlobalDebugManager.h"
#include "ship/AddressableEnemyCreator.h"
#include "ship/AddressableManager.h"
#include "ship/AddressableNebulaCreator.h"
#include "ship/AddressablePlanetCreator.h"
#include "ship/AddressableStationCreator.h"
#include "ship/BackgroundObjectSpin.h"

using engine::GameObject;
using engine::LogType;
using engine::Runtime;
using engine::Vector3;

namespace {

// Coarse steps of a tenth of a second: loading is waited for in frames, and the spin check needs
// ten frames for a second.
constexpr double kFrame = 0.1;

class ChildCreatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        // The offset of 3 on y gives this model a placement of its own, so the tests can tell
        // whether it is kept or overwritten.
        engine::Prefabs::Register("ModelA", [](GameObject& root) {
            root.transform().SetLocalPosition({0, 3, 0});
        });
        engine::Prefabs::Register("ModelB", [](GameObject&) {});
        // Three children, because the planet creator decides part by part which of them turn.
        engine::Prefabs::Register("Planet", [](GameObject& root) {
            for (const char* part : {"Globe", "Rim", "Clouds"}) GameObject::Create(part, &root.transform());
        });
        engine::Prefabs::Register("Station", [](GameObject&) {});
        engine::Prefabs::Register("Body", [](GameObject&) {});
        engine::Prefabs::Register("Spare", [](GameObject&) {});
        managers = GameObject::Create("Managers");
        managers->AddComponent<EventManager>();
        debug = managers->AddComponent<GlobalDebugManager>();
        auto* objects = managers->AddComponent<BackgroundObjectsManager>();
        // Every entry names the same prefab, so whichever planet type is set or picked at random,
        // the key is "Planet". The nebula entries below work the same way.
        objects->planetAssetReferences.assign(BackgroundObjectsManager::PlanetTypeCount - 1,
                                              PlanetData{engine::AssetReference("Planet")});
        objects->nebulaAssetReferences.assign(BackgroundObjectsManager::NebulaTypeCount - 1,
                                              NebulaData{engine::AssetReference("ModelB")});
        objects->stationAssetReferences = {PlanetData{engine::AssetReference("Station")}};
        holderObject = GameObject::Create("Holder");
        holder = holderObject->AddComponent<AddressableChildCreator>();
        // The default model for the tests; they request it explicitly or through the enable state,
        // as creation on enable is not switched on here.
        holder->assetRef = engine::AssetReference("ModelA");
    }
    void TearDown() override { Runtime::Reset(); }

    GameObject* managers = nullptr;
    GlobalDebugManager* debug = nullptr;
    GameObject* holderObject = nullptr;
    AddressableChildCreator* holder = nullptr;
};

TEST_F(ChildCreatorTest, AnInstanceIsMadeOnceUnderTheHolderKeepingItsOwnPlacement) {
    // Moving the holder separates local from world placement. A model that kept its world position
    // of (0, 3, 0) would end up at local (-5, 3, 0) instead of (0, 3, 0).
    holderObject->transform().SetPosition({5, 0, 0});
    holder->InstanceAddressable();
    holder->InstanceAddressable();  // still loading: no second model
    // The load finishes within these two frames; until then the holder has no instance to show.
    Runtime::RunFrames(2, kFrame);
    ASSERT_TRUE(holder->instancedChildAddressable);
    EXPECT_EQ(holderObject->transform().childCount(), 1);
    EXPECT_TRUE(holder->instancedChildAddressable->transform().localPosition() == (Vector3{0, 3, 0}));
    holder->InstanceAddressable();  // an instance exists
    Runtime::RunFrames(2, kFrame);
    EXPECT_EQ(holderObject->transform().childCount(), 1);
}

TEST_F(ChildCreatorTest, StartValuesAreAppliedWhenAsked) {
    // The flag and the values are both set before the request, and (1, 2, 0) then replaces the
    // model's own (0, 3, 0).
    holder->overwriteTransformData = true;
    holder->SetStartPosRotationScale({1, 2, 0}, {0, 0, 90}, {2, 2, 2});
    holder->InstanceAddressable();
    Runtime::RunFrames(2, kFrame);
    engine::Transform& t = holder->instancedChildAddressable->transform();
    EXPECT_TRUE(t.localPosition() == (Vector3{1, 2, 0}));
    EXPECT_TRUE(t.localScale() == (Vector3{2, 2, 2}));
    EXPECT_NEAR(t.eulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(ChildCreatorTest, TheDebugWorkaroundStopsInstancingButNotCopyingATemplate) {
    debug->debugAddressableIssueWorkaround = true;
    holder->InstanceAddressable();
    Runtime::RunFrames(2, kFrame);
    EXPECT_FALSE(holder->instancedChildAddressable);
    EXPECT_EQ(holderObject->transform().childCount(), 0);
    // Copying a template needs no load, so the instance is checked without running a frame.
    holder->InstancePreloaded(*engine::Prefabs::Get("ModelB"));
    ASSERT_TRUE(holder->instancedChildAddressable);
    EXPECT_EQ(holder->instancedChildAddressable->name(), "ModelB(Clone)");
}

TEST_F(ChildCreatorTest, APreloadedModelReplacesThePreviousOneAndSpinsAgainFromItsOwnTurn) {
    holder->doRotate = true;
    holder->rotationTime = 4.0f;
    // Three frames cover the load and the start of the spin, which the next line requires before
    // the model is swapped.
    holder->InstanceAddressable();
    Runtime::RunFrames(3, kFrame);
    ASSERT_TRUE(holder->spinStarted);
    // The id is kept instead of a pointer, because the model is destroyed by the swap and only its
    // id can still be asked about afterwards.
    const engine::ObjectId first = holder->instancedChildAddressable->id();
    holder->InstancePreloaded(*engine::Prefabs::Get("ModelB"));
    // The swap clears the flag at once, and the next frame starts the spin for the new model. Were
    // it left set, the replacement could stand still.
    EXPECT_FALSE(holder->spinStarted);
    Runtime::RunFrames(1, kFrame);
    // Checked after a frame has passed, as is the child count, so the old model's removal has been
    // carried out by then.
    EXPECT_FALSE(engine::Object::IsAlive(first));
    EXPECT_EQ(holderObject->transform().childCount(), 1);
    EXPECT_TRUE(holder->spinStarted);
    // An even turn about y: a quarter turn a second.
    const float before = holder->instancedChildAddressable->transform().eulerAngles().y;
    // Five frames are half a second; at 360 / 4 = 90 degrees a second that gives 45 degrees.
    Runtime::RunFrames(5, kFrame);
    const float after = holder->instancedChildAddressable->transform().eulerAngles().y;
    // The new model is only about a frame into its turn when first measured, so the angle stays
    // well below 360 and a plain subtraction is enough.
    EXPECT_NEAR(after - before, 45.0f, 1.0f);
}

TEST_F(ChildCreatorTest, FollowingTheEnableStateInstancesAndReleases) {
    holder->createWithEnableDisable = true;
    // The holder was already enabled when the flag was set, so it is switched off and on to give
    // it an enable that sees the flag.
    holderObject->SetActive(false);
    holderObject->SetActive(true);
    Runtime::RunFrames(2, kFrame);
    ASSERT_TRUE(holder->instancedChildAddressable);
    // Taken while the model is alive, to tell a destroyed model from one the holder has merely let
    // go of.
    const engine::ObjectId model = holder->instancedChildAddressable->id();
    holderObject->SetActive(false);
    Runtime::RunFrames(1, kFrame);
    EXPECT_FALSE(holder->instancedChildAddressable);
    EXPECT_FALSE(engine::Object::IsAlive(model));
}

TEST_F(ChildCreatorTest, BackgroundHoldersPickTheirAssetAndSpinTheTurningParts) {
    GameObject* planetSlot = GameObject::Create("PlanetSlot");
    // The slot is active already, so its type and values are set right after adding the component
    // and before the first frame runs. No test code asks for an instance here: the background
    // creators begin by themselves.
    auto* planet = planetSlot->AddComponent<AddressablePlanetCreator>();
    planet->planetType = 4;
    planet->rotatingValues = {1, 4, 1};
    GameObject* stationSlot = GameObject::Create("StationSlot");
    auto* station = stationSlot->AddComponent<AddressableStationCreator>();  // type none
    GameObject* nebulaSlot = GameObject::Create("NebulaSlot");
    auto* nebula = nebulaSlot->AddComponent<AddressableNebulaCreator>();
    nebula->rotatingValues = {0, 0, 3};
    Runtime::RunFrames(3, kFrame);

    ASSERT_TRUE(planet->instancedChildAddressable);
    engine::Transform& model = planet->instancedChildAddressable->transform();
    // With rotating values (1, 4, 1), the first and third parts get a spin component and the
    // middle one gets none.
    EXPECT_NE(model.GetChild(0)->gameObject().GetComponent<BackgroundObjectSpin>(), nullptr);
    EXPECT_EQ(model.GetChild(1)->gameObject().GetComponent<BackgroundObjectSpin>(), nullptr);
    EXPECT_NE(model.GetChild(2)->gameObject().GetComponent<BackgroundObjectSpin>(), nullptr);
    // A station slot without a type shows a random planet.
    EXPECT_EQ(station->assetRef.RuntimeKey(), "Planet");
    ASSERT_TRUE(nebula->instancedChildAddressable);
    // The slot was given no nebula type, so this shows that the creator picked one and stored it.
    EXPECT_NE(nebula->nebulaType, AddressableNebulaCreator::NoNebula);
    // Unlike the planet's, the nebula's spin sits on the model itself and takes over the slot's
    // values unchanged.
    auto* spin = nebula->instancedChildAddressable->GetComponent<BackgroundObjectSpin>();
    ASSERT_NE(spin, nullptr);
    EXPECT_TRUE(spin->rotatingValues == (Vector3{0, 0, 3}));
}

TEST_F(ChildCreatorTest, AnEnemyBodyComesFromThePreloadedTemplateOrTheReplacement) {
    // The reference has to be in the enemy table before type 3 is preloaded from it.
    managers->AddComponent<EnemyManager>()->enemyAssetReferences[3].assetRef = engine::AssetReference("Body");
    auto* addressables = managers->AddComponent<AddressableManager>();
    addressables->PreloadEnemyType(static_cast<Corvane::EnemyType>(3));
    // Gives the preload time to finish. An enemy body is copied from the loaded template, so the
    // template must be there before the enemy is activated.
    Runtime::RunFrames(2, kFrame);

    // Builds an enemy with a body slot beneath it. The enemy stays inactive until its type and the
    // replacement are set, so the creator finds both when activation reaches it. The type is set
    // on the enemy alone, not on the creator.
    auto makeEnemy = [](int type) {
        GameObject* enemy = GameObject::Create("Enemy");
        enemy->SetActive(false);
        enemy->AddComponent<Corvane::Enemy>()->enemyType = static_cast<Corvane::EnemyType>(type);
        GameObject* slot = GameObject::Create("Body Slot", &enemy->transform());
        auto* creator = slot->AddComponent<AddressableEnemyCreator>();
        creator->replacement = engine::Prefabs::Get("Spare");
        enemy->SetActive(true);
        return creator;
    };
    AddressableEnemyCreator* loaded = makeEnemy(3);
    // Opened after the preloaded enemy is made, so the error looked for below belongs to type 9.
    engine::ScopedLogCapture log(true);
    AddressableEnemyCreator* missing = makeEnemy(9);
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(loaded->transform().GetChild(0)->gameObject().name(), "Body(Clone)");
    // Type 9 was not preloaded, so its slot is filled with the replacement and the enemy still has
    // a body, along with the logged error.
    EXPECT_EQ(missing->transform().GetChild(0)->gameObject().name(), "Spare(Clone)");
    EXPECT_TRUE(log.Contains(LogType::Error, "enemy type: 9 not preloaded"));
}

}  // namespace
