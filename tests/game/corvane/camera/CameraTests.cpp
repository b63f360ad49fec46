/*
 * Runs levels, zooms and event actions through the engine's runtime and checks the resulting
 * camera size, position, visible rectangle and object state. The camera object is built inactive,
 * so a test first fills in the fields and then activates it, usually through StartLevel, whose
 * single frame does the fitting that the assertions read. Tests that loop over several cases
 * rebuild the whole world for each one by calling Runtime::Reset and SetUp themselves. Later tests
 * use the same fixture for the clean runtime it gives them and leave the camera switched off.
 */
#include "corvane/camera/OrthographicCamera.h"

#include <gtest/gtest.h>

#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/physics/Rigidbody2D.h>
#include <engine/render/Screen.h>

#include "corvane/background/BackgroundManager.h"
#include "corvane/camera/AdsManager.h"
#include "corvane/camera/ObjectSettings.h"
#include "corvane/camera/PointConstrain.h"
#include "corvane/camera/ZoomFX.h"
#include "corvane/camera/ZoomFXByMover.h"
#include "corvane/movement/Mover.h"
#include "ship/PlayerManager.h"

using namespace Corvane;
using engine::GameObject;
using engine::Runtime;

namespace {

class LevelCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        engine::Screen::Reset();
        players = GameObject::Create("Players")->AddComponent<PlayerManager>();
        players->SpaceBetween = 2.0f;
        GameObject* go = GameObject::Create("Main Camera");
        // Inactive until a test has set its fields; on an active object the start-up stages could
        // run with the default view and field settings.
        go->SetActive(false);
        camera = go->AddComponent<engine::Camera>();
        ortho = go->AddComponent<OrthographicCamera>();
    }
    void TearDown() override {
        Runtime::Reset();
        engine::Screen::Reset();
    }
    // Creates the camera for the level; the start-up stages run in the next frame.
    void StartLevel(LevelView view, float aspect) {
        // View and aspect go in before activation, because the frame run below computes the size
        // and position from them.
        ortho->View = view;
        camera->SetAspect(aspect);
        ortho->gameObject().SetActive(true);
        Runtime::RunFrames(1);
    }

    // These point at objects the test never deletes. After a Runtime::Reset inside a test they
    // must not be used until SetUp has filled them in again.
    PlayerManager* players = nullptr;
    engine::Camera* camera = nullptr;
    OrthographicCamera* ortho = nullptr;
};

TEST_F(LevelCameraTest, APortraitLevelShowsTheWholeWidthFromTheBottomEdge) {
    struct Case {
        float aspect;
        float size;
    };
    // Background (-5, 0, 10, 30): size = 10 / aspect / 2.
    for (const Case c : {Case{0.5625f, 8.888889f}, Case{0.75f, 6.666667f}, Case{0.625f, 8.0f}}) {
        // GoogleTest calls SetUp once per test, not once per loop pass, so each case clears the
        // world and builds a new camera by hand. Otherwise a later case would start from a camera
        // that has already been fitted.
        Runtime::Reset();
        SetUp();
        BackgroundManager::Instance()->SetBackgroundRect(engine::Rect{-5, 0, 10, 30});
        StartLevel(LevelView::Vertical, c.aspect);
        EXPECT_NEAR(camera->orthographicSize, c.size, 1e-4f) << c.aspect;
        const engine::Vector3 p = camera->transform().position();
        EXPECT_NEAR(p.x, 0.0f, 1e-5f);
        // The centre sits half the visible height above the background's bottom edge at y = 0.
        // With aspect 0.625 the size is 8, so the view runs from y = 0 to y = 16 and leaves the
        // upper 14 units of the background out of sight.
        EXPECT_NEAR(p.y, c.size, 1e-4f);
        EXPECT_FLOAT_EQ(p.z, -6.0f);
        EXPECT_FLOAT_EQ(camera->farClipPlane, 210.0f);
        const engine::Rect rect = ortho->CameraRect();
        EXPECT_NEAR(rect.yMin(), 0.0f, 1e-4f);
        EXPECT_NEAR(rect.yMax(), 2.0f * c.size, 1e-3f);
        EXPECT_NEAR(rect.xMin(), -5.0f, 1e-4f);
        EXPECT_NEAR(rect.width, 10.0f, 1e-4f);
    }
    // Checked after the loop, so these see the state left by the last case only; SetUp resets
    // Screen on each pass.
    EXPECT_EQ(engine::Screen::orientation, engine::ScreenOrientation::Portrait);
    EXPECT_FALSE(engine::Screen::autorotateToLandscapeLeft);
    EXPECT_FALSE(engine::Screen::autorotateToLandscapeRight);
    EXPECT_TRUE(engine::Screen::autorotateToPortrait);
    EXPECT_TRUE(engine::Screen::autorotateToPortraitUpsideDown);
}

TEST_F(LevelCameraTest, ALandscapeLevelShowsTheWholeHeightFromTheLeftEdge) {
    for (const float aspect : {16.0f / 9.0f, 4.0f / 3.0f, 2.0f}) {
        Runtime::Reset();
        SetUp();
        ortho->CameraFieldOption = CameraFieldType::Custom;
        // The custom field takes the place of the background, which this test never sets. Half its
        // height of 12 gives size 6 at each aspect, and its vertical middle is -6 + 6 = 0.
        ortho->CameraField = engine::Rect{2, -6, 40, 12};
        StartLevel(LevelView::Horizontal, aspect);
        EXPECT_FLOAT_EQ(camera->orthographicSize, 6.0f) << aspect;
        const engine::Vector3 p = camera->transform().position();
        // Half the visible width is size times aspect, so the left edges of view and field
        // coincide. With aspect 2 the centre is 2 + 12 = 14 and the view spans x = 2 to 26 of a
        // field that ends at 42.
        EXPECT_NEAR(p.x, 2.0f + 6.0f * aspect, 1e-4f);
        EXPECT_NEAR(p.y, 0.0f, 1e-5f);
        EXPECT_NEAR(ortho->CameraRect().xMin(), 2.0f, 1e-4f);
        EXPECT_NEAR(ortho->CameraRect().height, 12.0f, 1e-4f);
    }
    EXPECT_EQ(engine::Screen::orientation, engine::ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(engine::Screen::autorotateToLandscapeLeft);
    EXPECT_FALSE(engine::Screen::autorotateToPortrait);
}

// The level's 10 x 30 background and the player's 10 x 17.8 field. A phone sees the field across its
// width, as ever; a wider window sees the field's whole height, centred on the field, and the pointer at
// the screen's edge lands on the field's edge.
TEST_F(LevelCameraTest, AWindowWiderThanThePlayersFieldShowsTheWholeField) {
    struct Case {
        int screenW, screenH;
        engine::Rect field;
        float size;
        engine::Vector2 centre;
        engine::Vector3 pointer;  // a screen point
        engine::Vector2 world;    // where it lands
    };
    const engine::Rect field{-5, 0, 10, 17.8f};
    // The first window's aspect of 0.5625 is a hair above the field's 10 / 17.8 = 0.5618 and is
    // still expected to fit by width. At 800 x 1280 the aspect is 0.625; a width fit would show
    // only 16 units of height, less than the field's 17.8, so there the size comes from the
    // height, 17.8 / 2 = 8.9.
    const Case cases[] = {
        // Portrait: across the background's width, from its bottom edge; the field's last 0.02 stays above.
        {720, 1280, field, 8.888889f, {0, 8.888889f}, {720, 1280, 0}, {5, 17.777778f}},
        {1080, 2340, field, 10.833333f, {0, 10.833333f}, {0, 0, 0}, {-5, 0}},
        // Wide: the field's height; its right edge lies 5 x 720 / 17.8 pixels right of the middle.
        {1280, 720, field, 8.9f, {0, 8.9f}, {842.2472f, 720, 0}, {5, 17.8f}},
        {1920, 1080, field, 8.9f, {0, 8.9f}, {960, 0, 0}, {0, 0}},
        {800, 1280, field, 8.9f, {0, 8.9f}, {400, 1280, 0}, {0, 17.8f}},
        // A field smaller than the background, away from its middle: the view centres on the field.
        {1280, 720, {-3, 2, 8, 12}, 6.0f, {1, 8}, {640, 720, 0}, {1, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.screenW << "x" << c.screenH << " field height " << c.field.height);
        Runtime::Reset();
        SetUp();
        // Must follow SetUp, which resets the screen and would discard this size.
        engine::Screen::SetVirtualSize(c.screenW, c.screenH);
        players->GameField = c.field;
        BackgroundManager::Instance()->SetBackgroundRect(engine::Rect{-5, 0, 10, 30});
        // StartLevel is not used here because it sets an aspect of its own; these cases depend on
        // the aspect that follows from the virtual screen size.
        ortho->View = LevelView::Vertical;
        ortho->gameObject().SetActive(true);
        Runtime::RunFrames(1);
        EXPECT_NEAR(camera->orthographicSize, c.size, 1e-4f);
        const engine::Vector3 p = camera->transform().position();
        EXPECT_NEAR(p.x, c.centre.x, 1e-4f);
        EXPECT_NEAR(p.y, c.centre.y, 1e-4f);
        EXPECT_FLOAT_EQ(p.z, -6.0f);
        EXPECT_NEAR(ortho->CameraRect().height, 2.0f * c.size, 1e-3f);
        // Converting a pointer position exercises size, centre and aspect together, so an error in
        // one of them shows up even where the separate checks are loose.
        const engine::Vector3 w = camera->ScreenToWorldPoint(c.pointer);
        EXPECT_NEAR(w.x, c.world.x, 1e-3f);
        EXPECT_NEAR(w.y, c.world.y, 1e-3f);
        EXPECT_EQ(players->GameField, c.field) << "the camera never moves the player's field";
    }
}

// The field decides only for vertical levels: a landscape level keeps its height fit.
TEST_F(LevelCameraTest, ALandscapeLevelIgnoresThePlayersField) {
    // Fitted to this field the size would be 8.9; the custom field's height of 12 gives 6, which
    // tells the two apart.
    players->GameField = engine::Rect{-5, 0, 10, 17.8f};
    ortho->CameraFieldOption = CameraFieldType::Custom;
    ortho->CameraField = engine::Rect{2, -6, 40, 12};
    StartLevel(LevelView::Horizontal, 16.0f / 9.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 6.0f);
}

TEST_F(LevelCameraTest, WithoutAFieldOnlyTheRectangleIsRead) {
    ortho->CameraFieldOption = CameraFieldType::None;
    // With no field to fit, start-up must leave this authored size and the position below as they
    // are.
    camera->orthographicSize = 4.0f;
    ortho->transform().SetPosition({1, 2, -10});
    StartLevel(LevelView::Vertical, 0.5f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4.0f);
    // Size 4 gives a height of 8, and aspect 0.5 a width of 4. Around the centre (1, 2) the lower
    // left corner is therefore (1 - 2, 2 - 4) = (-1, -2).
    EXPECT_EQ(ortho->CameraRect(), (engine::Rect{-1, -2, 4, 8}));
}

TEST_F(LevelCameraTest, ForcedAspectsAndUnusedSpace) {
    ortho->Aspect = ForcedAspect::Aspect9x16;
    EXPECT_FLOAT_EQ(ortho->FinalAspect(), 0.5625f);
    // At 9:16 a height of 1600 needs a width of 1600 x 0.5625 = 900; the rest of the 1080 is
    // unused.
    EXPECT_FLOAT_EQ(ortho->GetUnusedSpace(engine::Rect{0, 0, 1080, 1600}), 1080.0f - 900.0f);
    engine::Rect r{0, 0, 1080, 1600};
    // Changes the rectangle in place: the 180 unused units come off the width and half of them,
    // 90, shift the left edge, so the canvas stays centred.
    OrthographicCamera::AdujstCanvasToForceAspect(r, 180.0f);
    EXPECT_EQ(r, (engine::Rect{90, 0, 900, 1600}));
    ortho->Aspect = ForcedAspect::None;
    // Zero means that no aspect is forced, so the result can't be used as a divisor without a
    // check.
    EXPECT_FLOAT_EQ(ortho->FinalAspect(), 0.0f);
}

// A mover whose moving state the test sets.
class StillMover : public Mover {
public:
    // Left at its default, the ship counts as standing still, which is how the zoom test begins.
    engine::Vector2 direction;
    engine::Vector2 GetMoveDirection() override { return direction; }
};

TEST_F(LevelCameraTest, TheZoomEasesInWhenTheShipStopsAndOutWhenItMoves) {
    // Set before the level starts, because normalSize is taken from the camera then.
    // CameraFieldType::None below keeps a field fit from replacing it.
    camera->orthographicSize = 5.0f;
    ortho->CameraFieldOption = CameraFieldType::None;
    auto* zoom = GameObject::Create("Zoom")->AddComponent<ZoomFX>();
    zoom->Offset = 1.0f;
    zoom->ZoomInSpeed = 0.5f;
    zoom->ZoomOutSpeed = 2.0f;
    GameObject* ship = GameObject::Create("Ship");
    auto* mover = ship->AddComponent<StillMover>();
    mover->SetSpeed(1.0f);
    ship->AddComponent<ZoomFXByMover>();
    StartLevel(LevelView::Vertical, 0.5f);
    EXPECT_FLOAT_EQ(zoom->normalSize, 5.0f);
    // The zoomed-in size is the normal size less Offset, 5 - 1 = 4. Progress 1 stands for the
    // normal size and 0 for fully zoomed in.
    EXPECT_FLOAT_EQ(zoom->zoomedInSize, 4.0f);

    Runtime::RunFrames(60);  // 1 s standing still: halfway in
    // At 0.5 per second one frame moves progress by about 0.008, so the tolerance allows for
    // roughly two frames of start-up difference.
    EXPECT_NEAR(zoom->zoomProgress, 0.5f, 0.02f);
    EXPECT_NEAR(camera->orthographicSize, 4.5f, 0.02f);
    // The full way in takes 2 s, or 120 frames; two more make sure the end is reached, and the
    // exact comparisons show that progress stops at 0 instead of running below it.
    Runtime::RunFrames(62);
    EXPECT_FLOAT_EQ(zoom->zoomProgress, 0.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4.0f);
    EXPECT_FLOAT_EQ(ortho->CameraRect().height, 8.0f);

    mover->direction = {0, 1};
    // Zooming out at 2 per second needs 30 frames; the extra one checks that progress stops at 1.
    Runtime::RunFrames(31);
    EXPECT_FLOAT_EQ(zoom->zoomProgress, 1.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);

    zoom->InterpolateType = ZoomInterpolation::EaseIn;
    zoom->Zooming = false;
    zoom->zoomProgress = 0.5f + 0.5f / 60.0f;  // the next frame lands on 0.5
    mover->direction = {0, 0};
    Runtime::RunFrames(1);
    // Halfway through, the ease-in curve gives 0.25 where a linear one gives 0.5, so the size is 4
    // + 0.25 rather than 4.5.
    EXPECT_NEAR(camera->orthographicSize, 4.25f, 1e-4f);
}

TEST_F(LevelCameraTest, ObjectSettingsCopyFollowAndExpire) {
    GameObject* controllerObject = GameObject::Create("Controller");
    controllerObject->transform().SetPosition({4, 4, 0});
    auto* controller = controllerObject->AddComponent<engine::EmptyComponent>();
    GameObject* target = GameObject::Create("Effect");
    // The target serves as an inactive template, so the checks below can tell that the copy was
    // activated and the template was not.
    target->SetActive(false);

    ObjectSettings settings;
    settings.TargetObject = target;
    settings.OnEventAction = ObjectAction::Instantiate;
    settings.ParentingOption = ParentingMode::Constrain;
    settings.DestroyAfterTime = 3.0f;
    settings._controller = controller;
    // A Ref tests false once its object is destroyed, which is how the expiry is observed further
    // down; a raw pointer would dangle.
    engine::Ref<GameObject> copy = settings.ApplyObjectSettings();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), target);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_FALSE(target->activeSelf());
    Runtime::RunFrames(1);
    controllerObject->transform().SetPosition({6, 1, 0});
    Runtime::RunFrames(1);
    // The copy lands on the controller's own position and keeps no offset from where the target
    // stood.
    EXPECT_EQ(copy->transform().position(), (engine::Vector3{6, 1, 0}));
    // With the two frames above this makes 187, past the 180 frames that 3 s take.
    Runtime::RunFrames(185);
    EXPECT_FALSE(copy);
    // Looked up by id to show that the timer removed the copy and not the template.
    EXPECT_NE(engine::Object::Resolve(target->id()), nullptr);
}

TEST_F(LevelCameraTest, ObjectSettingsDestroyIgnoresParentingAndDelay) {
    GameObject* target = GameObject::Create("Effect");
    // Taken before the call, since the raw pointer can't be used to ask whether the object still
    // exists.
    engine::Ref<GameObject> handle = target;
    ObjectSettings settings;
    settings.TargetObject = target;
    settings.OnEventAction = ObjectAction::Destroy;
    settings.ParentingOption = ParentingMode::Parent;
    settings.DestroyAfterTime = 10.0f;
    EXPECT_EQ(settings.ApplyObjectSettings(), nullptr);
    // One frame is enough for the object to go, although DestroyAfterTime asks for 10 s.
    Runtime::RunFrames(1);
    EXPECT_FALSE(handle);

    // Without a target the call does nothing and returns null.
    ObjectSettings nothing;
    EXPECT_EQ(nothing.ApplyObjectSettings(), nullptr);
}

TEST_F(LevelCameraTest, ObjectSettingsUnparentClearsTheRotation) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* target = GameObject::Create("Child", &parent->transform());
    target->transform().SetLocalEulerAngles({0, 0, 45});
    ObjectSettings settings;
    settings.TargetObject = target;
    settings.OnEventAction = ObjectAction::Deactivate;
    settings.ParentingOption = ParentingMode::Unparent;
    // One call applies both the action and the parenting option. The parent is unrotated, so a
    // child that merely kept its world rotation would still read 45 degrees.
    settings.ApplyObjectSettings();
    EXPECT_EQ(target->transform().parent(), nullptr);
    EXPECT_FALSE(target->activeSelf());
    EXPECT_NEAR(target->transform().eulerAngles().z, 0.0f, 1e-4f);
}

TEST_F(LevelCameraTest, APointConstrainKeepsItsStartingOffsetOrSnaps) {
    GameObject* leader = GameObject::Create("Leader");
    leader->transform().SetPosition({1, 1, 0});
    GameObject* follower = GameObject::Create("Follower");
    follower->transform().SetPosition({3, 1, 0});
    follower->AddComponent<PointConstrain>()->Target = &leader->transform();
    GameObject* snapper = GameObject::Create("Snapper");
    auto* snap = snapper->AddComponent<PointConstrain>();
    snap->Target = &leader->transform();
    snap->SnapToTargetPosition = true;
    // Lets the constraint record its offset, (3, 1) - (1, 1) = (2, 0), before the leader moves.
    // The follower is then expected at (-2, 5) + (2, 0) = (0, 5), while the snapper takes the
    // leader's position itself.
    Runtime::RunFrames(1);
    leader->transform().SetPosition({-2, 5, 0});
    Runtime::RunFrames(1);
    EXPECT_EQ(follower->transform().position(), (engine::Vector3{0, 5, 0}));
    EXPECT_EQ(snapper->transform().position(), (engine::Vector3{-2, 5, 0}));
}

TEST_F(LevelCameraTest, TheAdsManagerSurvivesAsOneInstance) {
    // The fixture adds no AdsManager, so Instance has to supply one, and the second call must
    // return that same object.
    AdsManager* ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(AdsManager::Instance(), ads);
}

}  // namespace
