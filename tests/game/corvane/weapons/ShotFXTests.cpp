/*
 * Raises shots on a bare weapon by hand and checks what a ShotFX on the same object shows for
 * them: where the effect stands, how it is turned, whether it follows its target and which damage
 * number appears. The fixture builds inactive templates and a pooler, MakeShotFX puts weapon and
 * effect component on one object, and a test then raises the event and reads the scene back.
 * Effects are found by the mark on their template, damage numbers among the pooler's children. The
 * frame run inside MakeShotFX has to pass before a shot is raised. Lifetimes are measured by
 * running frames of fixed length.
 */
#include "corvane/weapons/ShotFX.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <engine/core/Log.h>
#include <engine/core/Quaternion.h>
#include <engine/core/Runtime.h>
#include <engine/core/World.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/ui/WorldTextRenderer.h>

#include "../LevelFixture.h"
#include "corvane/camera/PointConstrain.h"
#include "corvane/weapons/NormalWeapon.h"
#include "corvane/weapons/ShotArgs.h"
#include "foundation/DeactivateAfterTime.h"
#include "screens/DamagePopup.h"
#include "ship/ObjectPoolerManager.h"

using namespace Corvane;
using engine::GameObject;
using engine::Runtime;

namespace {

// A frame lasts 0.02 s, so the lifetimes below translate directly into frame counts: 0.5 s is 25
// frames and 0.1 s is 5.
constexpr double kFrame = 1.0 / 50.0;

// Supplies a stage of its own, so the weapon has one without loading any weapon data. The pointer
// handed out leads into the component and is valid only as long as the component lives.
class StageWeapon : public NormalWeapon {
public:
    WeaponStageData stage;
    WeaponStageData* CurrentStage() override { return &stage; }
};

// Marks the effect template and its copies.
class EffectMark : public engine::Component {};

// Brings the angle into the range from 0 up to 360, so equal directions compare equal. std::fmod
// keeps the sign of its input: -90 stays -90 and becomes 270 here, while 450 becomes 90.
float ZAngle(const engine::Transform& t) {
    float z = std::fmod(t.eulerAngles().z, 360.0f);
    return z < 0.0f ? z + 360.0f : z;
}

// The world owns the objects behind these raw pointers. SetUp makes them anew, so a test that
// calls it again must not keep pointers from the earlier round.
class ShotFXTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        pools = Make<ObjectPoolerManager>("Pools");
        // Both templates are inactive, which keeps them out of the counts: Effects finds the
        // copies that are showing and not the template they came from.
        effect = GameObject::Create("Flash");
        effect->SetActive(false);
        effect->AddComponent<EffectMark>();
        popupTemplate = GameObject::Create("Popup");
        popupTemplate->SetActive(false);
        popupTemplate->AddComponent<engine::WorldTextRenderer>();
        popupTemplate->AddComponent<DamagePopup>();
        // Popups come from a pool even in tests that leave pooling of the effects off. With two
        // copies, a second landing has a free one to use.
        pools->AddPool(ShotFX::DamagePopupTag, *popupTemplate, 2);
    }

    // A weapon object at the point with a ShotFX for the event.
    ShotFX* MakeShotFX(ShotEvent event, engine::Vector3 at, engine::Transform* parent = nullptr) {
        // With a parent the gun becomes its child, and the position is set after that. Each call
        // also redirects the weapon member, so the tests raise their shots on the gun made last.
        GameObject* go = GameObject::Create("Gun", parent);
        go->transform().SetPosition(at);
        weapon = go->AddComponent<StageWeapon>();
        auto* fx = go->AddComponent<ShotFX>();
        fx->shotEvent = event;
        fx->FX = effect;
        // Event and template are set before this first frame. Fields that a test changes
        // afterwards, such as the offset or the pool tag, still count, because they are read when
        // a shot is raised.
        Runtime::RunFrames(1, kFrame);
        return fx;
    }

    // The effects showing (copies of the template), in the scene's order.
    static std::vector<GameObject*> Effects() {
        std::vector<GameObject*> found;
        for (EffectMark* mark : engine::FindObjectsOfType<EffectMark>()) found.push_back(&mark->gameObject());
        return found;
    }

    // The damage numbers showing.
    std::vector<DamagePopup*> ShownPopups() const {
        // An active copy is not enough: its label must also hold text. A popup that was spawned
        // for a damage of 0 has an empty label and is left out.
        std::vector<DamagePopup*> shown;
        for (engine::Transform* child : pools->transform().children()) {
            auto* popup = child->gameObject().GetComponent<DamagePopup>();
            if (popup && child->gameObject().activeSelf() && popup->text() && !popup->text()->text().empty())
                shown.push_back(popup);
        }
        return shown;
    }

    ObjectPoolerManager* pools = nullptr;
    GameObject* effect = nullptr;
    GameObject* popupTemplate = nullptr;
    StageWeapon* weapon = nullptr;
};

TEST_F(ShotFXTest, AMuzzleFlashStandsAtTheShotWithItsOffsetAndTurnsWithTheShot) {
    ShotFX* fx = MakeShotFX(ShotEvent::ShotFire, {1.0f, 2.0f, 0.0f});
    fx->OffestOnX = 0.2f;
    fx->FXLifetime = 0.5f;
    weapon->RaiseShotFire(ShotFireArgs(90.0f, weapon->transform().position()));
    std::vector<GameObject*> effects = Effects();
    ASSERT_EQ(effects.size(), 1u);
    const engine::Vector3 p = effects[0]->transform().position();
    // The offset is added along the world's x axis, 1.0 + 0.2 = 1.2. The shot's 90 degrees turn
    // the effect but not the offset, or y would have changed instead.
    EXPECT_NEAR(p.x, 1.2f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    EXPECT_NEAR(ZAngle(effects[0]->transform()), 90.0f, 1e-3f);
    // The handle reads as false once the object is destroyed, where the raw pointer would dangle.
    // 30 frames are 0.6 s, past the lifetime of 0.5 s.
    engine::Ref<GameObject> handle = effects[0];
    Runtime::RunFrames(30, kFrame);
    EXPECT_FALSE(handle);  // its lifetime is over
}

TEST_F(ShotFXTest, OnADroneTheFlashTurnsWithTheDronesYaw) {
    struct Case {
        float yaw;
        float offset;
    };
    // Yaws of 100 and 180 gain half a turn, giving 280 and 360, while 45 and 270 are taken as they
    // are.
    for (const Case c :
         {Case{180.0f, 360.0f}, Case{100.0f, 280.0f}, Case{45.0f, 45.0f}, Case{270.0f, 270.0f}}) {
        SCOPED_TRACE(c.yaw);
        GameObject* drone = GameObject::Create("Drone");
        // The tag sits on the root, two levels above the gun, so the drone has to be found through
        // the mount in between.
        drone->SetTag("Drone");
        drone->transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, c.yaw, 0.0f));
        GameObject* mount = GameObject::Create("Mount", &drone->transform());
        ShotFX* fx = MakeShotFX(ShotEvent::ShotFire, {0.0f, 0.0f, 0.0f}, &mount->transform());
        weapon->RaiseShotFire(ShotFireArgs(0.0f, {0.0f, 0.0f, 0.0f}));
        EXPECT_NEAR(fx->AngleOffest, c.offset, 1e-2f);
        engine::Destroy(drone);
        // Effects are not children of the drone and need their own removal. The frame that follows
        // lets both go before the next yaw is tried.
        for (GameObject* e : Effects()) engine::Destroy(e);
        Runtime::RunFrames(1, kFrame);
    }
}

TEST_F(ShotFXTest, AnImpactFollowsWhatItHitWhenConstrained) {
    ShotFX* fx = MakeShotFX(ShotEvent::ShotLand, {0.0f, 0.0f, 0.0f});
    fx->pointConstrain = true;
    Enemy* enemy = MakeEnemy({3.0f, 3.0f, 0.0f});
    // The hit lies 0.5 below the enemy's centre. That distance is kept: when the enemy moves to
    // (4, 3), the effect belongs at (4, 2.5).
    weapon->RaiseShotLand(ShotLandArgs(45.0f, {3.0f, 2.5f, 0.0f}, &enemy->gameObject()));
    std::vector<GameObject*> effects = Effects();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_NEAR(ZAngle(effects[0]->transform()), 45.0f, 1e-3f);
    // One frame passes with the enemy at rest, then a second one after the move, since the effect
    // catches up during a frame and not at the moment of the move.
    Runtime::RunFrames(1, kFrame);
    enemy->transform().SetPosition({4.0f, 3.0f, 0.0f});
    Runtime::RunFrames(1, kFrame);
    EXPECT_NEAR(effects[0]->transform().position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(effects[0]->transform().position().y, 2.5f, 1e-4f);
}

TEST_F(ShotFXTest, HitsOnEnemiesShowTheirDamageNumberWhenPopupsAreOn) {
    struct Case {
        const char* name;
        bool onEnemy;
        bool popupsOn;
        bool numberShown;
    };
    const Case cases[] = {{"enemy, popups on", true, true, true},
                          {"enemy, popups off", true, false, false},
                          {"not an enemy", false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework prepares the fixture once per test, so the loop closes the running level
        // and opens a fresh one for each case. The last one is closed by the framework.
        TearDown();
        SetUp();
        data->gameData->SetDamagePopupsIsOn(c.popupsOn);
        MakeShotFX(ShotEvent::ShotLand, {0.0f, 0.0f, 0.0f});
        GameObject* target = nullptr;
        Enemy* enemy = nullptr;
        if (c.onEnemy) {
            enemy = MakeEnemy({0.0f, 5.0f, 0.0f}, 50.0f);
            Runtime::RunFrames(1, kFrame);  // in the camera's view: no longer immune
            WeaponStageData stage;
            stage.damageType = DamageType::Plasma;
            enemy->TakeDamage(12.7f, stage);
            target = &enemy->gameObject();
        } else {
            target = GameObject::Create("Ship");
            target->AddComponent<Agent>();
        }
        // The effect is set to ShotLand, and a missile's landing sets it off too.
        weapon->RiseOnMissileLand(ShotLandArgs(0.0f, {0.0f, 5.0f, 0.0f}, target));
        EXPECT_EQ(Effects().size(), 1u);  // the impact, in every case
        const std::vector<DamagePopup*> shown = ShownPopups();
        ASSERT_EQ(shown.size(), c.numberShown ? 1u : 0u);
        if (!c.numberShown) continue;
        engine::WorldTextRenderer* label = shown[0]->text();
        ASSERT_NE(label, nullptr);
        // The expected number comes from the health actually lost, so it holds whatever the damage
        // type does to the hit. The fraction is cut off: a loss of 12.7 reads 12.
        EXPECT_EQ(label->text(), std::to_string(static_cast<int>(50.0f - enemy->CurrentHealth())));
        EXPECT_NEAR(shown[0]->transform().position().z, ShotFX::PopupZ, 1e-5f);
        // Showing the number uses up the stored damage, so one hit is not displayed twice.
        EXPECT_FLOAT_EQ(enemy->damageData.damageValueforPopup, 0.0f);
        // A second landing before the next hit shows 0, which is not displayed.
        weapon->RiseOnMissileLand(ShotLandArgs(0.0f, {0.0f, 5.0f, 0.0f}, target));
        EXPECT_EQ(ShownPopups().size(), 1u);
    }
}

TEST_F(ShotFXTest, WithPoolingTheEffectComesFromItsTaggedPoolInTurn) {
    pools->poolingEnabled = true;
    pools->AddPool("Flash", *effect, 2);
    ShotFX* fx = MakeShotFX(ShotEvent::ShotFire, {0.0f, 0.0f, 0.0f});
    fx->FXTag = "Flash";
    std::vector<GameObject*> taken;
    for (int i = 0; i < 3; ++i) {
        weapon->RaiseShotFire(ShotFireArgs(0.0f, {static_cast<float>(i), 0.0f, 0.0f}));
        // Starting over after each shot leaves the state after the third one: two active copies,
        // listed in the order of the pooler's children.
        taken.clear();
        for (engine::Transform* child : pools->transform().children()) {
            if (child->gameObject().GetComponent<EffectMark>() && child->gameObject().activeSelf())
                taken.push_back(&child->gameObject());
        }
    }
    EXPECT_TRUE(Effects().size() <= 2u);
    ASSERT_EQ(taken.size(), 2u);
    // The third shot took the first object again, now at x = 2.
    EXPECT_NEAR(taken[0]->transform().position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(taken[1]->transform().position().x, 1.0f, 1e-5f);

    engine::ScopedLogCapture log(true);
    // An unknown tag costs a warning and nothing else. The tag is changed on a component already
    // in use, so the pool is looked up per shot.
    fx->FXTag = "Sparks";
    weapon->RaiseShotFire(ShotFireArgs(0.0f, {0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Pool with Tag Sparksdoes not exist."));
}

// Pooled copies are never handed back: an effect that carries a DeactivateAfterTime goes dark by itself once
// its time is up, and its next spawn shows it again for as long.
TEST_F(ShotFXTest, APooledEffectHidesItselfAfterItsTimeAndShowsAgainOnItsNextSpawn) {
    // The component must be on the template before the pool is filled, because the pooled copies
    // are made from it then.
    effect->AddComponent<DeactivateAfterTime>()->lifetime = 0.1f;
    pools->poolingEnabled = true;
    // A pool of one makes both rounds below use the same object, so the pointer found here stays
    // the right one.
    pools->AddPool("Flash", *effect, 1);
    ShotFX* fx = MakeShotFX(ShotEvent::ShotFire, {0.0f, 0.0f, 0.0f});
    fx->FXTag = "Flash";
    GameObject* copy = nullptr;
    for (engine::Transform* child : pools->transform().children()) {
        // The copy is still inactive here, so Effects would miss it. The mark tells it apart from
        // the popups, which share the same parent.
        if (child->gameObject().GetComponent<EffectMark>()) copy = &child->gameObject();
    }
    ASSERT_NE(copy, nullptr);
    // The second round shows that the time starts over with each spawn: a timer that kept its 0.12
    // s would hide the copy at once.
    for (int round = 0; round < 2; ++round) {
        weapon->RaiseShotFire(ShotFireArgs(0.0f, {1.0f, 0.0f, 0.0f}));
        EXPECT_TRUE(copy->activeSelf()) << round;
        Runtime::RunFrames(4, kFrame);  // 0.08 s
        EXPECT_TRUE(copy->activeSelf()) << round;
        Runtime::RunFrames(2, kFrame);  // 0.12 s
        EXPECT_FALSE(copy->activeSelf()) << round;
    }
    // Still the one copy, hidden: nothing was created or destroyed.
    int copies = 0;
    for (engine::Transform* child : pools->transform().children())
        copies += child->gameObject().GetComponent<EffectMark>() != nullptr;
    EXPECT_EQ(copies, 1);
    // The hidden copy and the inactive template both still carry the mark, and neither counts as
    // showing.
    EXPECT_TRUE(Effects().empty());
}

}  // namespace
