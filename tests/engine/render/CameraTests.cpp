/*
 * Checks how an orthographic camera converts between world, viewport and screen points, and how
 * cameras are found and ordered. The visible height is twice the orthographic size and the width
 * follows the aspect, which comes from the target's pixels unless it is overridden. Screen points
 * are pixels from the bottom-left, with the distance in front of the camera as z, and that z is
 * what lets a screen point be turned back into a world point. The pixel size comes from the static
 * Screen, so most tests set it before making a camera.
 */
#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/render/Camera.h>
#include <engine/render/Screen.h>

namespace engine {
namespace {

// Starts each test with no cameras and the default screen. The screen is reset again afterwards
// because its size would carry over into other tests.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Screen::Reset();
    }
    void TearDown() override { Screen::Reset(); }

    // Adds a camera to a new game object. The default tag makes it a candidate for Camera::main(),
    // so tests of that lookup pass another tag to keep one out. The reference is good only while
    // the object lives, and callers never delete it.
    Camera& MakeCamera(Vector3 position, float size, const char* tag = "MainCamera") {
        GameObject* go = GameObject::Create("Camera");
        go->SetTag(tag);
        go->transform().SetPosition(position);
        auto* cam = go->AddComponent<Camera>();
        cam->orthographicSize = size;
        return *cam;
    }
};

// Compares axis by axis, so a failure tells which coordinate is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Depth is measured from the camera and not from the world origin: a point at z 10 seen from z -30
// has depth 40.
struct ConversionCase {
    const char* name;
    int screenW, screenH;
    Vector3 cameraPos;
    float orthoSize;
    Vector3 world;           // a world point
    Vector3 expectedScreen;  // where it lands (pixels from bottom-left, z = depth)
};

// Portrait and landscape screens of several aspects: the visible height is 2 x size, the width follows
// the aspect, and pixels count from the bottom-left.
const ConversionCase kCases[] = {
    // 720x1280 (9:16) portrait, size 8.89 around (0, 8.89): the field x -5..5, y 0..17.78.
    {"portrait 9:16 bottom-left", 720, 1280, {0, 8.8889f, -30}, 8.8889f, {-5, 0, 0}, {0, 0, 30}},
    {"portrait 9:16 top-right", 720, 1280, {0, 8.8889f, -30}, 8.8889f, {5, 17.7778f, 10}, {720, 1280, 40}},
    {"portrait 9:16 centre", 720, 1280, {0, 8.8889f, -30}, 8.8889f, {0, 8.8889f, 0}, {360, 640, 30}},
    // 3:4 portrait: same height, narrower view.
    {"portrait 3:4 right edge", 600, 800, {0, 0, -10}, 4, {3, 0, 0}, {600, 400, 10}},
    // Landscape 16:9 and 4:3: the height stays 2 x size whatever the width.
    {"landscape 16:9 quarter", 1280, 720, {10, 0, -10}, 6, {10 - 5.3333f, 3, 0}, {320, 540, 10}},
    {"landscape 4:3 corner", 1024, 768, {0, 0, -10}, 6, {-8, -6, 5}, {0, 0, 15}},
    {"landscape 21:9 beyond the right edge", 2100, 900, {0, 0, -10}, 3, {10, 0, 0}, {2550, 450, 10}},
};

TEST_F(CameraTest, WorldToScreenAndBackForPortraitAndLandscapeScreens) {
    // Worked through for the 16:9 quarter case: 720 pixels show 12 units, so 60 pixels each. The
    // point lies 5.3333 left of the camera and 3 above it, giving 640 - 320 = 320 and 360 + 180 =
    // 540. The 21:9 case lands at 2550 on a screen 2100 wide: points outside the view are not
    // clamped.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Drops the camera of the previous case before the next one is made.
        Runtime::Reset();
        Screen::SetVirtualSize(c.screenW, c.screenH);
        Camera& cam = MakeCamera(c.cameraPos, c.orthoSize);
        EXPECT_NEAR(cam.aspect(), float(c.screenW) / c.screenH, 1e-5f);
        ExpectNear(cam.WorldToScreenPoint(c.world), c.expectedScreen, 0.05f);
        ExpectNear(cam.ScreenToWorldPoint(c.expectedScreen), c.world, 1e-3f);
        // Viewport x and y are fractions of the picture, but z stays the depth in world units.
        const Vector3 vp = cam.WorldToViewportPoint(c.world);
        EXPECT_NEAR(vp.x, c.expectedScreen.x / c.screenW, 1e-4f);
        EXPECT_NEAR(vp.y, c.expectedScreen.y / c.screenH, 1e-4f);
        EXPECT_NEAR(vp.z, c.expectedScreen.z, 1e-4f);
    }
}

TEST_F(CameraTest, AspectOverrideAndTargetTextureDecideThePixelSize) {
    Screen::SetVirtualSize(720, 1280);
    Camera& cam = MakeCamera({0, 0, -10}, 5);
    // The texture's 200 x 100 pixels replace the screen's 720 x 1280. Its aspect of 2 makes the
    // half width 5 x 2 = 10, so world x 10 is the right edge.
    cam.targetTexture = std::make_shared<RenderTexture>(200, 100);
    EXPECT_EQ(cam.pixelWidth(), 200);
    EXPECT_EQ(cam.pixelHeight(), 100);
    EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
    ExpectNear(cam.WorldToScreenPoint({10, 5, 0}), {200, 100, 10});
    // The override changes how much of the world is visible, not the pixel size: the half width
    // drops to 5, and x 5 now lands on pixel 200.
    cam.SetAspect(1.0f);
    ExpectNear(cam.WorldToScreenPoint({5, 5, 0}), {200, 100, 10});
    cam.ResetAspect();
    EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
}

TEST_F(CameraTest, ViewportRectMapsScreenPointsIntoItsPartOfTheScreen) {
    Screen::SetVirtualSize(800, 600);
    Camera& cam = MakeCamera({0, 0, -10}, 3);
    cam.rect = Rect{0.5f, 0, 0.5f, 1};  // the right half
    EXPECT_EQ(cam.pixelWidth(), 400);
    // The view starts at pixel 400 and is 400 wide, so its centre is 400 + 200 = 600.
    ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {600, 300, 10});
    // 400 x 600 pixels have an aspect of 2 / 3, so size 3 gives a half width of 2. Pixel x 400 is
    // the left edge of this view, not the middle of the screen.
    ExpectNear(cam.ScreenToWorldPoint({400, 0, 10}), {-2, -3, 0});
}

TEST_F(CameraTest, ViewportPointToRayStartsOnTheNearPlaneAndRunsForward) {
    Screen::SetVirtualSize(1000, 1000);
    Camera& cam = MakeCamera({2, 3, -10}, 5);
    cam.nearClipPlane = 0.5f;
    const Ray ray = cam.ViewportPointToRay({1, 0.5f, 0});
    // Viewport x 1 is the right edge, 2 + 5 = 7, and the near plane lies at -10 + 0.5 = -9.5.
    ExpectNear(ray.origin, {7, 3, -9.5f});
    ExpectNear(ray.direction, {0, 0, 1});
    // The point 9.5 along it lies on the z = 0 plane, where the game's objects are.
    ExpectNear(ray.GetPoint(9.5f), {7, 3, 0});
    // Raycast gives the distance along the ray, or nothing if the plane is not hit, hence the
    // check before it is read.
    const auto hit = Plane(Vector3{0, 0, -1}, Vector3{0, 0, 0}).Raycast(ray);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(*hit, 9.5f, 1e-4f);
}

TEST_F(CameraTest, RotatedCameraConvertsThroughItsRotation) {
    Screen::SetVirtualSize(100, 100);
    Camera& cam = MakeCamera({0, 0, -10}, 5);
    // Turned a quarter turn counter-clockwise about z: its right is the world's +y, so that is where
    // the world's +y shows, and the screen's left edge is world -y.
    cam.transform().SetEulerAngles({0, 0, 90});
    // 100 pixels show 10 units, so 5 units along the camera's right is 50 pixels from the centre,
    // at x 100.
    ExpectNear(cam.WorldToScreenPoint({0, 5, 0}), {100, 50, 10});
    ExpectNear(cam.ScreenToWorldPoint({0, 50, 10}), {0, -5, 0});
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& other = MakeCamera({0, 0, -10}, 5, "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera({0, 0, -10}, 5);
    Camera& second = MakeCamera({0, 0, -10}, 5);
    EXPECT_EQ(Camera::main(), &first);
    // Disabling the component and deactivating its object, tried in turn, both take a camera out
    // of the lookup.
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The tag does not matter for this list: the untagged camera is in it, while the two
    // switched-off ones are not.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    EXPECT_EQ(Camera::allCameras()[0], &other);
}

TEST_F(CameraTest, AllCamerasAreOrderedByDepth) {
    Camera& a = MakeCamera({0, 0, -10}, 5);
    Camera& b = MakeCamera({0, 0, -10}, 5);
    Camera& c = MakeCamera({0, 0, -10}, 5);
    // The depths are chosen so that creation order a, b, c differs from the expected order b, c,
    // a.
    a.depth = 2;
    b.depth = -1;
    c.depth = 0;
    const auto all = Camera::allCameras();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], &b);
    EXPECT_EQ(all[1], &c);
    EXPECT_EQ(all[2], &a);
}

}  // namespace
}  // namespace engine
