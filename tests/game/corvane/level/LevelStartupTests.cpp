/*
 * Checks how level startup runs registered callbacks in stages, and how a trigger box around the
 * field removes objects that leave it. Callbacks registered before the first frame run in that
 * frame in stage order, and the region's box gets its size at stage four. Region tests therefore
 * set the fields they care about first and run a frame before they read the box. Removal is tested
 * by calling the trigger handler directly and once through real physics.
 */
#include "corvane/level/LevelInitializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/physics/Collider2D.h>
#include <engine/physics/Rigidbody2D.h>

#include "../LevelFixture.h"
#include "corvane/level/DestroyByRegion.h"

using namespace Corvane;
using engine::GameObject;
using engine::Runtime;

namespace {

// Points at the running test's log, so that a component created by type alone can write to it. It
// is set by LevelStartupTest, so FirstUpdate needs that fixture.
std::vector<std::string>* journal = nullptr;

// Notes its first Update, to show that every stage ran before any frame update.
class FirstUpdate : public engine::Component {
public:
    void Update() override {
        if (!seen) journal->push_back("update");
        seen = true;
    }
    bool seen = false;
};

class LevelStartupTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        journal = &log;
    }
    void TearDown() override {
        // The base tears down first, while journal still points at a live log.
        LevelFixture::TearDown();
        journal = nullptr;
    }
    std::vector<std::string> log;
};

TEST_F(LevelStartupTest, StagesRunOnceInAscendingOrderBeforeTheFirstUpdate) {
    Make<FirstUpdate>("Updater");
    LevelInitializer* init = LevelInitializer::Instance();
    // The result is true for the first callback of a stage. 4b joins an existing stage and gets
    // false but still runs, after 4a; the null callback gets false too and leaves no trace in the
    // log.
    EXPECT_TRUE(init->SubscribeToStage(4, [this] { log.push_back("4a"); }));
    EXPECT_TRUE(init->SubscribeToStage(1, [this] { log.push_back("1"); }));
    EXPECT_FALSE(init->SubscribeToStage(4, [this] { log.push_back("4b"); }));
    EXPECT_FALSE(init->SubscribeToStage(1, nullptr));
    // With the camera's stage 2, registered when the fixture made it.
    EXPECT_EQ(init->entries.size(), 3u);
    // The handle turns false once the object is destroyed, which shows that the initializer is
    // gone after its stages have run; init must not be used after RunFrames.
    engine::Ref<GameObject> holder = &init->gameObject();
    Runtime::RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"1", "4a", "4b", "update"}));
    EXPECT_FALSE(holder);
}

TEST_F(LevelStartupTest, ALateRegistrationGetsANewInitializer) {
    LevelInitializer::Instance()->SubscribeToStage(2, [this] { log.push_back("first"); });
    Runtime::RunFrames(1);
    LevelInitializer::Instance()->SubscribeToStage(2, [this] { log.push_back("late"); });
    Runtime::RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
}

class DestroyRegionTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        GameObject* go = GameObject::Create("Region");
        // The object stays inactive until body, box and region are attached. It starts off the
        // origin so that the move to (0, 0, 0) at startup can be seen.
        go->SetActive(false);
        go->transform().SetPosition({3, 4, 0});
        body = go->AddComponent<engine::Rigidbody2D>();
        box = go->AddComponent<engine::BoxCollider2D>();
        region = go->AddComponent<DestroyByRegion>();
        go->SetActive(true);
    }

    // An object of the layer with a collider, as it would leave the box.
    static GameObject* Leaver(int layer, const std::string& name = "Stray") {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->AddComponent<engine::CircleCollider2D>();
        return go;
    }

    engine::Rigidbody2D* body = nullptr;
    engine::BoxCollider2D* box = nullptr;
    DestroyByRegion* region = nullptr;
};

TEST_F(DestroyRegionTest, TheBoxIsTheGameFieldGrownByTheOffsetAtStageFour) {
    Runtime::RunFrames(1);
    EXPECT_EQ(box->size(), (engine::Vector2{14, 24}));
    EXPECT_EQ(box->offset(), (engine::Vector2{0, 0}));
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_TRUE(body->useFullKinematicContacts());
    EXPECT_EQ(region->transform().position(), (engine::Vector3{0, 0, 0}));
    // Set once: later changes of the field are not followed.
    players->GameField = engine::Rect{0, 0, 100, 100};
    Runtime::RunFrames(1);
    EXPECT_EQ(box->size(), (engine::Vector2{14, 24}));
}

TEST_F(DestroyRegionTest, AnInputRegionIsUsedWhenChosen) {
    region->RegionToUse = RegionSource::InputRegion;
    region->InputRegion = engine::Rect{2, 2, 4, 6};
    region->Offset = 1.0f;
    Runtime::RunFrames(1);
    // An offset of 1 on both sides makes 4 x 6 into 6 x 8, and the centre stays at (2 + 4/2, 2 +
    // 6/2) = (4, 5).
    EXPECT_EQ(box->size(), (engine::Vector2{6, 8}));
    EXPECT_EQ(box->offset(), (engine::Vector2{4, 5}));
}

TEST_F(DestroyRegionTest, LeavingTheBoxRemovesByLayerAndKind) {
    level->TotalEnemiesInStream = 3;
    struct Case {
        const char* name;
        int layer;
        bool enemy;
        std::string objectName;
        // Bit n stands for layer n, so ~(1u << 8) selects every layer except 8. Layers 0 and 31
        // stay even though the full mask includes them.
        uint32_t mask;
        bool removed;
    };
    const Case cases[] = {
        {"enemy on layer 8", 8, true, "Enemy", 0xFFFFFFFFu, true},
        {"stray object on layer 8", 8, false, "Stray", 0xFFFFFFFFu, true},
        {"layer 0 never", 0, false, "Stray", 0xFFFFFFFFu, false},
        {"layer 31 never", 31, false, "Stray", 0xFFFFFFFFu, false},
        {"layer 1 counts", 1, false, "Stray", 0xFFFFFFFFu, true},
        {"layer not in the mask", 8, false, "Stray", ~(1u << 8), false},
        {"the player's ship", 8, false, DestroyByRegion::PlayerObjectName, 0xFFFFFFFFu, false},
    };
    for (const Case& c : cases) {
        region->TargetLayers = engine::LayerMask{c.mask};
        GameObject* go = Leaver(c.layer, c.objectName);
        Enemy* enemy = nullptr;
        if (c.enemy) {
            enemy = go->AddComponent<Enemy>();
            // Set so that a counted kill or its 10 XP would show up in the zero checks after the
            // loop.
            enemy->DoesCountAsKilledEnemy = true;
            enemy->XPGiven = 10;
        }
        engine::Ref<GameObject> handle = go;
        region->OnTriggerExit2D(*go->GetComponent<engine::Collider2D>());
        // The handle is read after a frame has passed, when a destroyed object is gone; survivors
        // are then destroyed by hand to keep them out of the next case.
        Runtime::RunFrames(1);
        EXPECT_EQ(!handle, c.removed) << c.name;
        if (handle) engine::Destroy(handle.get());
    }
    // The enemy went without reward.
    EXPECT_EQ(level->DestroyedEnemiesinStream, 0);
    EXPECT_EQ(ActiveShip().totalExperience, 0);
}

TEST_F(DestroyRegionTest, AnEnemyFlyingOutOfTheBoxIsRemovedByThePhysicsTrigger) {
    // The enemies' own region check must not get there first.
    players->DestroyRegionRect = engine::Rect{-1000, -1000, 2000, 2000};
    Runtime::RunFrames(1);
    GameObject* go = GameObject::Create("Enemy");
    go->SetLayer(8);
    go->transform().SetPosition({0, 10, 0});
    go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    go->AddComponent<Enemy>();
    engine::Ref<GameObject> handle = go;
    // The circle starts inside the box, and these frames let physics register the overlap, without
    // which there would be no exit to report.
    Runtime::RunFrames(5);
    ASSERT_TRUE(handle);
    // The box reaches y = 12; the circle has left it once its centre passes 12.5.
    go->transform().SetPosition({0, 14, 0});
    Runtime::RunFrames(5);
    EXPECT_FALSE(handle);
}

}  // namespace
