// The switchable culling mask of long scroll lists.
#include <gtest/gtest.h>

#include <engine/core/Runtime.h>
#include <engine/ui/Image.h>

#include "engine/ui/UITestScene.h"
#include "ui/RectMask2DCulling.h"

using namespace engine;
using Plugins::UI::RectMask2DCulling;

namespace {

// A 300 x 300 list in the middle of the screen with one entry inside and one far below it.
class CullingMaskTest : public uitest::UIScene {
protected:
    void SetUp() override {
        UIScene::SetUp();
        Canvas* canvas = MakeCanvas("Canvas");
        list = MakeRect("List", canvas->transform(), {0, 0}, {300, 300}, false);
        mask = list->gameObject().AddComponent<RectMask2DCulling>();
        // Entries are children of the list, so their positions are relative to it and moving one
        // does not move the mask.
        inside = MakeRect("Inside", *list, {0, 0}, {100, 100})->gameObject().GetComponent<Image>();
        // The entry spans -550 to -450 vertically while the list ends at -150, so no part of it is
        // in view.
        below = MakeRect("Below", *list, {0, -500}, {100, 100})->gameObject().GetComponent<Image>();
    }
    RectTransform* list = nullptr;
    RectMask2DCulling* mask = nullptr;
    Image* inside = nullptr;
    Image* below = nullptr;
};

TEST_F(CullingMaskTest, WithoutCullingNothingIsEverCulled) {
    mask->m_useCulling = false;
    // Several frames, because an entry could also be culled on a later pass than the first.
    for (int frame = 0; frame < 3; ++frame) {
        Runtime::RunFrames(1);
        EXPECT_FALSE(RectMask::IsCulled(*below));
        EXPECT_FALSE(RectMask::IsCulled(*inside));
    }
    // Still clipped: the clip rectangle reaches the entries.
    const GraphicClipState* state = RectMask::ClipStateOf(*below);
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->clipping);
}

TEST_F(CullingMaskTest, WithCullingAnEntryOutsideIsCulledOnEveryPass) {
    mask->m_useCulling = true;
    struct Case {
        bool forceClip;
    };
    // Both cases run on the same mask and entries, so the second starts from whatever state the
    // first left behind.
    for (const Case c : {Case{true}, Case{false}}) {
        mask->m_ForceClip = c.forceClip;
        // Frames where neither the mask nor the entries move: the rectangle does not change.
        for (int frame = 0; frame < 3; ++frame) {
            Runtime::RunFrames(1);
            EXPECT_TRUE(RectMask::IsCulled(*below)) << "force " << c.forceClip << " frame " << frame;
            EXPECT_FALSE(RectMask::IsCulled(*inside));
        }
        // Scrolled into view, the entry shows again.
        below->rectTransform().SetAnchoredPosition({0, 0});
        // The mask needs a frame to notice the new position before the entry is checked.
        Runtime::RunFrames(1);
        EXPECT_FALSE(RectMask::IsCulled(*below)) << "force " << c.forceClip;
        // Puts the entry back outside for the next case, which expects it to be culled; the frame
        // after this lets the mask see the move.
        below->rectTransform().SetAnchoredPosition({0, -500});
        Runtime::RunFrames(1);
    }
}

// The parent comes first and the child second, and the order matters: a grandchild counts as below
// the root, but not the root as below the grandchild. A transform counts as its own descendant, a
// separate tree does not, and null on either side gives false.
TEST(CullingMaskHierarchy, DescendantOrSelf) {
    // This test has no fixture, so it clears the scene itself, both before and after.
    Runtime::Reset();
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", &root->transform());
    GameObject* grandchild = GameObject::Create("Grandchild", &child->transform());
    GameObject* other = GameObject::Create("Other");
    struct Case {
        const Transform* parent;
        const Transform* child;
        bool expected;
    };
    const Case cases[] = {
        {&root->transform(), &grandchild->transform(), true},
        {&root->transform(), &root->transform(), true},
        {&grandchild->transform(), &root->transform(), false},
        {&other->transform(), &child->transform(), false},
        {nullptr, &child->transform(), false},
        {&root->transform(), nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RectMask2DCulling::IsDescendantOrSelf(c.parent, c.child), c.expected);
    // Comes last because the transforms in the table belong to the scene and must not be used once
    // it is cleared.
    Runtime::Reset();
}

}  // namespace
