// Canvas scale for a reference resolution, and canvas-group alpha, interactability and raycast blocking.
#include <cmath>

#include "engine/ui/UITestScene.h"

#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/ui/Button.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/UITestInput.h>

using namespace engine;

namespace {

// Adds nothing to the shared UI scene fixture; it only gives these tests their own suite name.
class CanvasTest : public uitest::UIScene {};

TEST_F(CanvasTest, ScaleFactorFollowsTheReferenceResolution) {
    struct Case {
        int screenW, screenH;
        Vector2 reference;
        float match;
        float scale;
        ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight;
    };
    // With a match of 0 the scale is the width ratio, and with 1 the height ratio. At 0.5 for
    // 1280x720 against 720x1280 the ratios 1.7778 and 0.5625 multiply to 1, so the scale is 1.
    // Expand takes the smaller ratio: for 1080x2340 that is 1.5 rather than 1.828, even with a
    // match of 1.
    const Case cases[] = {
        {720, 1280, {1080, 1920}, 0.0f, 720.0f / 1080.0f},
        {720, 1280, {1080, 1920}, 1.0f, 1280.0f / 1920.0f},
        {1280, 720, {720, 1280}, 0.0f, 1280.0f / 720.0f},
        {1280, 720, {720, 1280}, 1.0f, 720.0f / 1280.0f},
        // Halfway on a log scale: the geometric mean of the two ratios.
        {1280, 720, {720, 1280}, 0.5f, 1.0f},
        {720, 1280, {0, 0}, 0.5f, 1.0f},  // no reference: the manual factor
        // Expanding: the whole reference fits and the longer axis gains units, whatever the match says.
        {1280, 720, {720, 1280}, 0.0f, 720.0f / 1280.0f, ScreenMatchMode::Expand},
        {1080, 2340, {720, 1280}, 1.0f, 1080.0f / 720.0f, ScreenMatchMode::Expand},
        {720, 1280, {720, 1280}, 0.5f, 1.0f, ScreenMatchMode::Expand},
    };
    Canvas* canvas = MakeCanvas("canvas");
    for (const Case& c : cases) {
        Screen::SetVirtualSize(c.screenW, c.screenH);
        canvas->referenceResolution = c.reference;
        canvas->matchWidthOrHeight = c.match;
        canvas->screenMatchMode = c.mode;
        // The scale follows the changed fields and screen size at once, whereas the rect sizes
        // below are read only after the forced update.
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4)
            << c.screenW << "x" << c.screenH << " match " << c.match;
        Canvas::ForceUpdateCanvases();
        // The root rect covers the screen in canvas units.
        EXPECT_NEAR(canvas->rectTransform().rect().width * c.scale, static_cast<float>(c.screenW), 1e-2);
        EXPECT_NEAR(canvas->rectTransform().rect().height * c.scale, static_cast<float>(c.screenH), 1e-2);
    }
}

TEST_F(CanvasTest, AStretchedPanelCoversTheScreenAtAnyScale) {
    Canvas* canvas = MakeCanvas("canvas");
    canvas->referenceResolution = {1080, 1920};
    RectTransform* panel = MakeRect("panel", canvas->transform(), {0, 0}, {0, 0});
    // Anchors at opposite corners with zero offsets make the panel follow its parent's size; the
    // zero size given at creation no longer matters.
    panel->SetAnchorsAndOffsets({0, 0}, {1, 1}, {0, 0}, {0, 0});
    Canvas::ForceUpdateCanvases();
    Vector3 c[4];
    panel->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 0.0f, 1e-2);
    EXPECT_NEAR(c[0].y, 0.0f, 1e-2);
    // World corners come out in screen pixels, not canvas units: a canvas 1080 units wide at a
    // scale of 2/3 reaches 720. Corner 0 is the lower left and corner 2 the upper right.
    EXPECT_NEAR(c[2].x, 720.0f, 1e-2);
    EXPECT_NEAR(c[2].y, 1280.0f, 1e-2);
}

TEST_F(CanvasTest, GroupAlphaMultipliesDownTheTree) {
    Canvas* canvas = MakeCanvas("canvas");
    RectTransform* layer = MakeRect("layer", canvas->transform(), {0, 0}, {500, 500}, false);
    RectTransform* panel = MakeRect("panel", *layer, {0, 0}, {300, 300}, false);
    RectTransform* icon = MakeRect("icon", *panel, {0, 0}, {50, 50});
    auto* layerGroup = layer->gameObject().AddComponent<CanvasGroup>();
    auto* panelGroup = panel->gameObject().AddComponent<CanvasGroup>();
    auto* image = icon->gameObject().GetComponent<Image>();
    image->color = {1, 1, 1, 0.8f};
    layerGroup->alpha = 0.5f;
    panelGroup->alpha = 0.5f;
    // The image's own alpha is multiplied by both groups: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_NEAR(image->DrawColor().a, 0.2f, 1e-5);

    // Cuts off the layer's group but keeps the panel's own factor, leaving 0.8 * 0.5 = 0.4.
    panelGroup->ignoreParentGroups = true;
    EXPECT_NEAR(image->DrawColor().a, 0.4f, 1e-5);

    panelGroup->ignoreParentGroups = false;
    // The same 0.4 for another reason: the disabled group drops out, and the layer's group counts
    // again.
    panelGroup->SetEnabled(false);
    EXPECT_NEAR(image->DrawColor().a, 0.4f, 1e-5);
}

TEST_F(CanvasTest, ANonInteractableGroupAboveDisablesButtonsBelowIt) {
    Canvas* canvas = MakeCanvas("canvas");
    RectTransform* layer = MakeRect("layer", canvas->transform(), {0, 0}, {500, 500}, false);
    RectTransform* inner = MakeRect("inner", *layer, {0, 0}, {400, 400}, false);
    RectTransform* okRect = MakeRect("OK", *inner, {0, 0}, {200, 100});
    auto* ok = okRect->gameObject().AddComponent<Button>();
    int clicks = 0;
    ok->onClick.AddListener(nullptr, [&] { ++clicks; });
    auto* layerGroup = layer->gameObject().AddComponent<CanvasGroup>();
    inner->gameObject().AddComponent<CanvasGroup>();  // interactable itself, but cannot undo the one above

    layerGroup->interactable = false;
    EXPECT_FALSE(ok->IsInteractable());
    // Click returns true even though the button is not interactable, so its result alone does not
    // show that onClick fired; the counter does.
    ASSERT_TRUE(UITestInput::Click("OK"));
    EXPECT_EQ(clicks, 0);

    layerGroup->interactable = true;
    EXPECT_TRUE(ok->IsInteractable());
    ASSERT_TRUE(UITestInput::Click("OK"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasTest, DisabledButtonIsTintedWithTheDisabledColour) {
    Canvas* canvas = MakeCanvas("canvas");
    RectTransform* rect = MakeRect("OK", canvas->transform(), {0, 0}, {200, 100});
    auto* ok = rect->gameObject().AddComponent<Button>();
    auto* group = canvas->gameObject().AddComponent<CanvasGroup>();
    group->interactable = false;
    // The selection state and the tint are read after a frame has run, which gives the button the
    // chance to take up the group's change.
    Runtime::RunFrames(1);
    EXPECT_EQ(ok->currentSelectionState(), Selectable::SelectionState::Disabled);
    EXPECT_EQ(rect->gameObject().GetComponent<Image>()->tint(), ok->colors.disabledColor);
}

TEST_F(CanvasTest, AGroupThatDoesNotBlockRaycastsLetsTheClickThrough) {
    Canvas* canvas = MakeCanvas("canvas");
    RectTransform* below = MakeRect("below", canvas->transform(), {0, 0}, {300, 300});
    // Same place and size as the one below but created later, so it lies on top and receives the
    // click first.
    RectTransform* cover = MakeRect("cover", canvas->transform(), {0, 0}, {300, 300});
    int belowClicks = 0;
    int coverClicks = 0;
    below->gameObject().AddComponent<Button>()->onClick.AddListener(nullptr, [&] { ++belowClicks; });
    cover->gameObject().AddComponent<Button>()->onClick.AddListener(nullptr, [&] { ++coverClicks; });

    // The centre of the 720x1280 screen, where both rects overlap.
    UITestInput::ClickAt({360, 640});
    EXPECT_EQ(coverClicks, 1);
    EXPECT_EQ(belowClicks, 0);

    // The group sits on the covering button itself, so the click passes that button and reaches
    // the one below; the cover's count stays at 1.
    cover->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    UITestInput::ClickAt({360, 640});
    EXPECT_EQ(coverClicks, 1);
    EXPECT_EQ(belowClicks, 1);
}

}  // namespace

namespace {

TEST_F(CanvasTest, AnUnknownSortingLayerIsReportedAndFallsBackToDefault) {
    // A layer's value is its position in this list, so Default is 0 and UIMain is 1.
    SortingLayer::SetLayers({"Default", "UIMain"});
    Canvas* canvas = MakeCanvas("layer");
    canvas->SetSortingLayerName("UIMain");
    EXPECT_EQ(canvas->sortingLayerName(), "UIMain");
    EXPECT_EQ(canvas->effectiveSortingLayerValue(), 1);
    ScopedLogCapture capture(true);
    canvas->SetSortingLayerName("UIMainSub9");
    EXPECT_TRUE(capture.Contains(LogType::Warning, "UIMainSub9"));
    // An unknown name does not leave the earlier layer in place: the canvas drops from UIMain to
    // Default.
    EXPECT_EQ(canvas->sortingLayerName(), "Default");
    // A nested canvas that does not override takes its parent's sorting.
    canvas->SetSortingLayerName("UIMain");
    Canvas* nested = MakeCanvas("nested", 7, &canvas->transform());
    EXPECT_EQ(nested->effectiveSortingLayerValue(), 1);
    // The nested canvas was made with order 7, but without the override it reports its parent's
    // order of 0.
    EXPECT_EQ(nested->effectiveSortingOrder(), 0);
    nested->overrideSorting = true;
    // With the override on, its own settings count: it was never given a layer, so it is on
    // Default with value 0, and its order of 7 takes effect.
    EXPECT_EQ(nested->effectiveSortingLayerValue(), 0);
    EXPECT_EQ(nested->effectiveSortingOrder(), 7);
}

}  // namespace
