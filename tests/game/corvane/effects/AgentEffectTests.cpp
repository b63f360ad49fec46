/*
 * Drives the effect components that react to an agent: health bars, colour flashes, stage objects,
 * animated bursts and objects switched on by events. A StagedAgent is the source they listen to; a
 * test damages it, raises one of its events or lets frames pass, then looks at the image, renderer
 * or object the effect changes. Most setups follow one order: create the object inactive, add the
 * component, fill in its fields, then activate it, because activation already works with those
 * fields. Time passes in the Runtime::RunFrames calls, so a reaction checked without one in
 * between has to happen inside the event itself.
 */
#include <gtest/gtest.h>

#include <engine/animation/Animator.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/render/SpriteRenderer.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>

#include "../LevelFixture.h"
#include "corvane/agents/Player.h"
#include "corvane/effects/AnimatedFX.h"
#include "corvane/effects/AnimatedSpriteFX.h"
#include "corvane/effects/BarControl.h"
#include "corvane/effects/FlashFX.h"
#include "corvane/effects/ObjectsControl.h"
#include "corvane/effects/PickUpFXController.h"
#include "corvane/effects/VisualUpgrade.h"
#include "corvane/pickups/PickUpKind.h"

using namespace Corvane;
using engine::GameObject;
using engine::Runtime;

namespace {

// 0.1 has no exact binary form and its sums drift a little. The timed checks below therefore stay
// at least one frame away from the moment something is due.
constexpr double kFrame = 0.1;

// An agent that offers the weapon stage events the way the player's agent does.
class StagedAgent : public Agent {
public:
    // Public so that a test can raise them directly, with no weapon or pickup involved.
    AgentEventHandler OnWeaponUpgrade;
    AgentEventHandler OnWeaponDowngrade;
    AgentEventHandler OnPick;
    // True tells the subscriber that its listener was attached. Kinds not listed here, such as
    // OnTakeHealthDamage and OnDestroyStart, are left to the base class, whose answer is passed on
    // unchanged.
    bool Subscribe(const AgentEventListener& l, AgentEvent kind) override {
        switch (kind) {
            case AgentEvent::OnWeaponUpgrade:
                l.AddTo(OnWeaponUpgrade);
                return true;
            case AgentEvent::OnWeaponDowngrade:
                l.AddTo(OnWeaponDowngrade);
                return true;
            case AgentEvent::OnPick:
                l.AddTo(OnPick);
                return true;
            default:
                return Agent::Subscribe(l, kind);
        }
    }
};

class AgentEffectTest : public LevelFixture {
protected:
    // Starts at full health. With the default of 120, a health of 30 is a share of 0.25 and a
    // further hit of 6 brings it to 24, a share of 0.2.
    StagedAgent* MakeAgent(float health = 120.0f) {
        auto* agent = GameObject::Create("Agent")->AddComponent<StagedAgent>();
        agent->SetMaxHealth(health);
        agent->SetCurrentHealth(health);
        return agent;
    }
    // An inactive object holds its components back until SetActive(true), which gives the test
    // time to set their fields.
    static GameObject* MakeInactive(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
};

TEST_F(AgentEffectTest, BarFollowsTheTargetsHealthByItsRightEdgeOrItsFill) {
    StagedAgent* agent = MakeAgent();
    agent->SetCurrentHealth(30.0f);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* barObject = GameObject::Create("Bar", &canvas->transform());
    auto* rect = barObject->AddComponent<engine::RectTransform>();
    rect->SetAnchorsAndOffsets({0, 0}, {0, 0}, {-210, 0}, {-10, 20});  // 200 wide, right offset -10
    GameObject* fillObject = GameObject::Create("Fill", &canvas->transform());
    fillObject->AddComponent<engine::RectTransform>();
    auto* image = fillObject->AddComponent<engine::Image>();

    GameObject* go = MakeInactive("Bars");
    auto* byRect = go->AddComponent<BarControl>();
    // Two bars on one object cover the two ways to draw: this one moves the right edge of a
    // rectangle, the other sets the fill amount of an image.
    byRect->Target = agent;
    byRect->Bar = rect;
    auto* byImage = go->AddComponent<BarControl>();
    byImage->Target = agent;
    byImage->BarImage = image;
    go->SetActive(true);
    Runtime::RunFrames(1, kFrame);
    // Three quarters of the health are gone, so the right edge moves left by 0.75 * 200 from -10
    // to -160. The vertical offset must keep its 20.
    EXPECT_NEAR(rect->offsetMax().x, -160.0f, 1e-3f);
    EXPECT_NEAR(rect->offsetMax().y, 20.0f, 1e-3f);
    EXPECT_NEAR(image->fillAmount(), 0.25f, 1e-5f);

    // A hit moves both on.
    WeaponStageData stage;
    agent->TakeDamage(6.0f, stage);
    // No frame runs after the hit: the damage event itself updates the bar.
    EXPECT_NEAR(image->fillAmount(), 0.2f, 1e-5f);
    // The edge is worked out from the full width of 200 and the original offset of -10, not from
    // where the last update left it. Otherwise the shrinking would add up from hit to hit.
    EXPECT_NEAR(rect->offsetMax().x, -10.0f - 0.8f * 200.0f, 1e-3f);
    // A maximum of 0 leaves the bar as it is.
    byImage->UpdateBar(5.0f, 0.0f);
    EXPECT_NEAR(image->fillAmount(), 0.2f, 1e-5f);
}

TEST_F(AgentEffectTest, AnUnboundBarNeitherListensNorStartsAndABarWithoutBarsLogs) {
    StagedAgent* agent = MakeAgent();
    agent->SetCurrentHealth(30.0f);
    GameObject* fillObject = GameObject::Create("Fill");
    fillObject->AddComponent<engine::RectTransform>();
    auto* image = fillObject->AddComponent<engine::Image>();
    GameObject* go = MakeInactive("Bars");
    auto* unbound = go->AddComponent<BarControl>();
    unbound->Target = agent;
    unbound->Type = BarType::Unbound;
    unbound->BarImage = image;
    auto* empty = go->AddComponent<BarControl>();
    empty->Target = agent;
    // Capturing has to begin before the activation, or a message logged during it would be lost.
    engine::ScopedLogCapture log(true);
    go->SetActive(true);
    Runtime::RunFrames(1, kFrame);
    // The fill is still the 1 that the image started with; a bound bar would show 0.25 by now.
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no bar set"));
    WeaponStageData stage;
    agent->TakeDamage(6.0f, stage);
    // The hit checks the other path: without a subscription the damage event does not reach the
    // unbound bar either.
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
}

// The blend runs from white to the flash colour over FlashTime, then one frame later the sprite is
// white again. Red keeps its red channel at 1 throughout, so green and blue show how far the blend
// has come.
TEST_F(AgentEffectTest, AFlashGoesFromWhiteToItsColourThenBackToWhite) {
    constexpr double kEighth = 0.125;  // exact in binary, so the flash's end falls on a frame
    struct Case {
        float flashTime;
        int framesToColour;  // frames after the hit until the flash colour shows in full
    };
    // At 0.125 a frame, 0.5 seconds take 4 frames. A flash time of 0 shows the full colour at once
    // and must not divide by that zero.
    for (const Case c : {Case{0.5f, 4}, Case{0.0f, 0}}) {
        SCOPED_TRACE(c.flashTime);
        StagedAgent* agent = MakeAgent();
        GameObject* go = MakeInactive("Sprite");
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        auto* flash = go->AddComponent<FlashFX>();
        flash->TargetAgent = agent;
        flash->TargetRenderer = sprite;
        FlashFX::FlashObject red;
        red.Event = AgentEvent::OnTakeHealthDamage;
        red.color = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
        red.FlashTime = c.flashTime;
        flash->FlashsFX = {red};
        go->SetActive(true);
        // One frame passes before the hit so that the component is fully set up.
        Runtime::RunFrames(1, kEighth);

        WeaponStageData stage;
        agent->TakeDamage(1.0f, stage);  // the flash's first step runs at once
        // The first step is either the start of the blend, still white with green at 1, or with no
        // flash time the colour itself with green at 0.
        EXPECT_NEAR(sprite->color.g, c.flashTime > 0.0f ? 1.0f : 0.0f, 1e-4f);
        if (c.framesToColour > 1) {
            Runtime::RunFrames(c.framesToColour / 2, kEighth);
            EXPECT_NEAR(sprite->color.g, 0.5f, 1e-3f);  // halfway from white
            // The other half of the frames, 4 - 2 = 2, written as a difference so that an odd
            // count would still add up.
            Runtime::RunFrames(c.framesToColour - c.framesToColour / 2, kEighth);
        }
        EXPECT_NEAR(sprite->color.r, 1.0f, 1e-4f);
        EXPECT_NEAR(sprite->color.g, 0.0f, 1e-3f);
        // The full colour lasts a single frame, whatever the flash time.
        Runtime::RunFrames(1, kEighth);
        EXPECT_NEAR(sprite->color.g, 1.0f, 1e-4f);
        EXPECT_NEAR(sprite->color.b, 1.0f, 1e-4f);
    }
}

// Two numbers are kept apart: the object shown, which is limited to the list, and the stage index,
// which counts upgrades freely.
TEST_F(AgentEffectTest, VisualUpgradeHoldsTheShownStageInsideItsListButNotTheIndex) {
    // Set before the component goes active, since the ship type picks the object shown first.
    data->gameData->SetActiveShipType(ShipType::Ship2);
    StagedAgent* agent = MakeAgent();
    GameObject* go = MakeInactive("Visual");
    auto* visual = go->AddComponent<VisualUpgrade>();
    visual->Target = agent;
    for (int i = 0; i < 3; ++i) visual->UpgradeStages.emplace_back(GameObject::Create("Stage"));
    go->SetActive(true);
    Runtime::RunFrames(1, kFrame);
    auto shown = [&] {
        // Stays -1 when no stage object is active; otherwise the highest active position wins.
        int index = -1;
        for (size_t i = 0; i < visual->UpgradeStages.size(); ++i) {
            if (visual->UpgradeStages[i]->activeSelf()) index = static_cast<int>(i);
        }
        return index;
    };
    // The ship type's object, but the index stays 0: the first upgrade shows object 1.
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(visual->StageIndex(), 0);
    agent->OnWeaponUpgrade.Raise(nullptr);
    EXPECT_EQ(shown(), 1);
    for (int i = 0; i < 4; ++i) agent->OnWeaponUpgrade.Raise(nullptr);
    // Five upgrades bring the index to 5, while the list ends at position 2, so the last object
    // stays visible.
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(visual->StageIndex(), 5);
    agent->OnWeaponDowngrade.Raise(nullptr);
    // One downgrade leaves the index at 4, still beyond the list, so the picture does not change
    // yet.
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(visual->StageIndex(), 4);
}

TEST_F(AgentEffectTest, VisualUpgradeWithoutStagesOrForAnUnknownShipTypeLogsAndDoesNothing) {
    engine::ScopedLogCapture log(true);
    // The list below holds a single object, so there is none at position 9. The lookup has to
    // notice this before it uses the list.
    data->gameData->SetActiveShipType(ShipType::Ship9);
    GameObject* go = MakeInactive("Visual");
    auto* visual = go->AddComponent<VisualUpgrade>();
    GameObject* stage = GameObject::Create("Stage");
    visual->UpgradeStages = {stage};
    go->SetActive(true);
    Runtime::RunFrames(1, kFrame);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "ship type 9 has no stage object"));
    EXPECT_TRUE(stage->activeSelf());  // untouched
    // Hiding the ship goes through the same type and finds no object either, so the one stage in
    // the list is left alone.
    visual->SetActiveShipVisible(false);
    EXPECT_TRUE(stage->activeSelf());

    auto* bare = GameObject::Create("Bare")->AddComponent<VisualUpgrade>();
    // Called directly, with an empty list and no target: the upgrade logs a warning instead of
    // reaching into the list.
    bare->Upgrade();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "has no stage objects"));
}

// The delay of 1 second and the clip of 0.5 put the start at 1.0 and the end at 1.5 seconds after
// activation.
TEST_F(AgentEffectTest, AnimatedFXStartsAfterItsDelayAndDeactivatesAClipLengthLater) {
    GameObject* go = MakeInactive("Burst");
    auto* animator = go->AddComponent<engine::Animator>();
    engine::AnimatorStateDefinition state;
    state.name = "Play";
    state.clip.length = 0.5f;
    animator->AddState(state);
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    auto* fx = go->AddComponent<AnimatedSpriteFX>();
    fx->EnableDelay = 1.0f;
    fx->AfterPlayAction = AfterPlayMode::Deactivate;
    // The second round shows that a deactivated effect can be used again: activating it has to
    // start the delay anew and hide the sprite once more.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        go->SetActive(true);
        // Available right after activation, before a frame has run, because it comes from the
        // animator's state.
        EXPECT_FLOAT_EQ(fx->ClipLength(), 0.5f);
        // 0.9 seconds, one frame before the start.
        Runtime::RunFrames(9, kFrame);
        EXPECT_FALSE(animator->enabled());
        EXPECT_FALSE(sprite->enabled());  // hidden until the animation starts
        // 1.1 seconds, one frame after the start and well before the end.
        Runtime::RunFrames(2, kFrame);
        EXPECT_TRUE(animator->enabled());
        EXPECT_TRUE(sprite->enabled());
        EXPECT_TRUE(go->activeSelf());
        // 1.7 seconds, past the end at 1.5.
        Runtime::RunFrames(6, kFrame);
        EXPECT_FALSE(go->activeSelf());
    }
}

TEST_F(AgentEffectTest, AnimatedFXDestroysItsObjectAClipLengthAfterItStarts) {
    GameObject* go = MakeInactive("Burst");
    engine::AnimatorStateDefinition state;
    state.name = "Play";
    state.clip.length = 0.5f;
    go->AddComponent<engine::Animator>()->AddState(state);
    // AfterPlayAction is left at its default, which destroys the object. Delay and clip together
    // end at 0.2 + 0.5 = 0.7 seconds.
    go->AddComponent<AnimatedFX>()->EnableDelay = 0.2f;
    // A Ref turns false once its object is destroyed; the raw pointer could not be asked about
    // that.
    engine::Ref<GameObject> handle = go;
    go->SetActive(true);
    // 0.6 seconds, still playing; the three frames further down reach 0.9.
    Runtime::RunFrames(6, kFrame);
    EXPECT_TRUE(handle);
    Runtime::RunFrames(3, kFrame);
    EXPECT_FALSE(handle);
}

TEST_F(AgentEffectTest, ObjectsControlRunsItsActionsOnTheAgentsEventsAndLogsRefusedOnes) {
    StagedAgent* agent = MakeAgent();
    GameObject* explosion = MakeInactive("Explosion");
    GameObject* spark = MakeInactive("Spark");
    GameObject* go = MakeInactive("Effects");
    auto* control = go->AddComponent<ObjectsControl>();
    control->agent = agent;
    // This entry comes first in the list, so the explosion below also proves that a refused
    // subscription does not stop the entries after it.
    ObjectsControl::AgentObjectControlSettings refused;
    refused.Event = AgentEvent::Reserved;
    refused.Settings.TargetObject = spark;
    ObjectsControl::AgentObjectControlSettings onDeath;
    onDeath.Event = AgentEvent::OnDestroyStart;
    onDeath.Settings.TargetObject = explosion;
    control->ObjectControlSettings = {refused, onDeath};
    engine::ScopedLogCapture log(true);
    go->SetActive(true);
    // The subscriptions are made during activation itself, as no frame has run yet. Subscribing
    // alone must not switch the explosion on.
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Subscribe failed"));
    EXPECT_FALSE(explosion->activeSelf());
    agent->StartDestroy();
    EXPECT_TRUE(explosion->activeSelf());
    EXPECT_FALSE(spark->activeSelf());

    // Without an agent there is nothing to subscribe to, and activation logs that instead of using
    // a null pointer.
    GameObject* lonely = MakeInactive("Lonely");
    lonely->AddComponent<ObjectsControl>();
    lonely->SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "you don't have agent"));
}

// The controller hears each pickup through the one OnPick event and compares the kind in its
// arguments with the kind of the entry.
TEST_F(AgentEffectTest, PickUpEffectsRunOnlyForTheirKind) {
    StagedAgent* agent = MakeAgent();
    GameObject* heal = MakeInactive("HealGlow");
    GameObject* go = MakeInactive("PickFX");
    auto* controller = go->AddComponent<PickUpFXController>();
    controller->agent = agent;
    PickUpFXController::PickUpFX entry;
    entry.Event = PickUpKind::Heal;
    entry.Settings.TargetObject = heal;
    controller->FX = {entry};
    go->SetActive(true);
    // Gold goes first: had the glow reacted to the wrong kind, it would already be active at the
    // next check. The arguments live on the stack, which is enough because Raise calls the
    // listeners before it returns.
    const PickUpArgs gold(PickUpKind::Gold);
    agent->OnPick.Raise(&gold);
    EXPECT_FALSE(heal->activeSelf());
    const PickUpArgs healing(PickUpKind::Heal);
    agent->OnPick.Raise(&healing);
    EXPECT_TRUE(heal->activeSelf());
}

}  // namespace
