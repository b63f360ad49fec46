/*
 * These tests cover the life of a pooled damage number: it is spawned from the pool, set up with a
 * text and colour, animated frame by frame and switched off again. The fixture supplies the colour
 * table and a pool of three popups, and time advances only through RunFrames, so each check falls
 * at a known age. Setup is what starts a popup afresh, including one taken again while it is still
 * showing.
 */
#include "screens/DamagePopup.h"

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>

#include "items/ItemDataManager.h"
#include "ship/ObjectPoolerManager.h"

using engine::Color;
using engine::GameObject;
using engine::Runtime;

namespace {

// A hundred frames make one second.
constexpr double kFrame = 0.01;
// The half alpha is deliberate input: the popup is expected to show this colour with alpha 1,
// which an opaque colour could not prove.
const Color kPlasma(0.35f, 1.0f, 0.9f, 0.5f);

class DamagePopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        // Registered before the pool is described, because the pool entry fetches this prefab by
        // name. The font size of 6 is the base for the size checks.
        engine::Prefabs::Register("Popup", [](GameObject& root) {
            root.AddComponent<engine::WorldTextRenderer>()->fontSize = 6.0f;
            root.AddComponent<DamagePopup>();
        });
        GameObject* managers = GameObject::Create("Managers");
        auto* items = managers->AddComponent<ItemDataManager>();
        // White everywhere except for Plasma, so a lookup at the wrong index shows up as the wrong
        // colour.
        items->DamageColours.assign(8, engine::Color::white);
        items->DamageColours[static_cast<size_t>(Corvane::DamageType::Plasma)] = kPlasma;
        // The object is inactive while the pooler is added and its list filled, so the pools are
        // in place by the time it is activated.
        managers->SetActive(false);
        auto* pools = managers->AddComponent<ObjectPoolerManager>();
        pools->pools = {{DamagePopup::PoolTag, engine::Prefabs::Get("Popup"), 3}};
        managers->SetActive(true);
        Runtime::RunFrames(1, kFrame);
    }
    void TearDown() override { Runtime::Reset(); }
};

TEST_F(DamagePopupTest, ANumberShowsInItsTypesColourAndACritInRedTwoPointsLarger) {
    struct Case {
        int type;
        bool crit;
        Color color;
        float size;
    };
    // Type 4 is Plasma's index in the colour table. The crit ignores that colour and grows from 6
    // to 6 + 2 = 8, and the plain number after it is back at 6.
    for (const Case& c : {Case{4, false, Color(kPlasma.r, kPlasma.g, kPlasma.b, 1.0f), 6.0f},
                          Case{4, true, Color(1, 0, 0, 1), 8.0f}, Case{2, false, Color::white, 6.0f}}) {
        DamagePopup* popup = DamagePopup::Spawn({1, 2, -1});
        ASSERT_NE(popup, nullptr);
        popup->Setup(37, c.type, c.crit);
        const engine::WorldTextRenderer* text = popup->text();
        EXPECT_EQ(text->text(), "37");
        EXPECT_EQ(text->color, c.color) << "type " << c.type << " crit " << c.crit;
        EXPECT_FLOAT_EQ(text->fontSize, c.size);
        EXPECT_FLOAT_EQ(popup->timer, 1.0f);
        EXPECT_TRUE(popup->transform().position() == (engine::Vector3{1, 2, -1}));
    }
}

TEST_F(DamagePopupTest, ADamageBelowOneSetsNothingUp) {
    DamagePopup* popup = DamagePopup::Spawn({0, 0, -1});
    popup->Setup(12, 4, true);
    // Lets 0.3 seconds pass, so the timer has left its starting value and a restart by the next
    // Setup would be noticed.
    Runtime::RunFrames(30, kFrame);
    const float timer = popup->timer;
    const engine::Vector3 velocity = popup->velocity;
    const Color color = popup->text()->color;
    // Had this been accepted, the red "12" would have become a white "0".
    popup->Setup(0, 2, false);
    EXPECT_EQ(popup->text()->text(), "12");
    EXPECT_EQ(popup->text()->color, color);
    EXPECT_FLOAT_EQ(popup->timer, timer);
    EXPECT_TRUE(popup->velocity == velocity);
}

TEST_F(DamagePopupTest, ALaterPopupIsDrawnInFrontOfAnEarlierOne) {
    DamagePopup* first = DamagePopup::Spawn({0, 0, -1});
    DamagePopup* second = DamagePopup::Spawn({0, 0, -1});
    first->Setup(5, 4, false);
    // The text overload takes its colour directly, and its alpha of 0.3 is raised to 1 as well.
    second->Setup("Blocked", Color(0, 1, 0, 0.3f));
    EXPECT_GT(second->text()->sortingOrder(), first->text()->sortingOrder());
    EXPECT_EQ(second->text()->text(), "Blocked");
    EXPECT_EQ(second->text()->color, Color(0, 1, 0, 1));
}

TEST_F(DamagePopupTest, APopupSwellsShrinksFadesAndGoesBackTwoSecondsAfterItsSetUp) {
    DamagePopup* popup = DamagePopup::Spawn({0, 0, -1});
    popup->Setup(99, 4, false);
    Runtime::RunFrames(50, kFrame);  // half a second of growth
    // Growth from 1 to 2.5 in half a second is a rate of 3 per second; shrinking at the same rate
    // brings it back to 1 after a full second.
    EXPECT_NEAR(popup->transform().localScale().x, 2.5f, 0.05f);
    EXPECT_GT(popup->transform().position().x, 0.0f);
    EXPECT_GT(popup->transform().position().y, 0.0f);
    Runtime::RunFrames(50, kFrame);  // back to its set-up size, not faded yet
    EXPECT_NEAR(popup->transform().localScale().x, 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(popup->text()->color.a, 1.0f);
    Runtime::RunFrames(35, kFrame);  // a third of a second of fading
    // At most zero, not exactly zero, since the last fading step may overshoot.
    EXPECT_LE(popup->text()->color.a, 0.0f);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    // 195 frames in total, or 1.95 seconds: fully faded, yet still active.
    Runtime::RunFrames(60, kFrame);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    // 201 frames, or 2.01 seconds, just past the two-second life.
    Runtime::RunFrames(6, kFrame);
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(DamagePopupTest, ANumberTakenAgainFromTheRingStartsAfresh) {
    DamagePopup* first = DamagePopup::Spawn({0, 0, -1});
    first->Setup(3, 4, false);
    // At 1.2 seconds the first popup is fading but has not gone back, so the ring hands out one
    // still in use.
    Runtime::RunFrames(120, kFrame);
    DamagePopup::Spawn({0, 0, -1})->Setup(1, 4, false);
    DamagePopup::Spawn({0, 0, -1})->Setup(1, 4, false);
    // The fourth spawn from a pool of three comes round to the first popup.
    DamagePopup* again = DamagePopup::Spawn({5, 5, -1});
    ASSERT_EQ(again, first);
    again->Setup(250, 4, false);
    EXPECT_EQ(again->text()->text(), "250");
    EXPECT_FLOAT_EQ(again->text()->color.a, 1.0f);
    EXPECT_FLOAT_EQ(again->transform().localScale().x, 1.0f);
}

}  // namespace
