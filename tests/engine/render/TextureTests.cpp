/*
 * Checks Texture2D alone first (files, pixel reads, sampling, bulk writes, logged failures), then
 * the ways a drawn frame comes back as pixels. The first group works on small images built in
 * memory or in a temporary folder. The second places squares in a scene, runs Frame() and only
 * then reads the screen, a RenderTexture or a saved screenshot, because the pixels come from the
 * frame last drawn. Row 0 is the bottom row in these checks.
 */
#include "engine/render/RenderTestFixture.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <engine/assets/DataPaths.h>
#include <engine/core/Log.h>
#include <engine/core/World.h>

namespace engine::testing {
namespace {

// The process id in the folder name keeps test processes running at the same time from overwriting
// each other's files. The folder is created on demand, but the file itself is not, so a test can
// also use the path of a file that does not exist.
std::filesystem::path TempFile(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("starwake_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

// A 3 x 2 image with a different colour in every pixel, bottom row first.
std::shared_ptr<Texture2D> KnownImage() {
    auto t = std::make_shared<Texture2D>(3, 2);
    // Pixel (x, y) sits at index y * 3 + x, so (1, 1) is entry 4, the half transparent cyan.
    const Color32 px[6] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
                           {255, 255, 0, 255}, {0, 255, 255, 128}, {10, 20, 30, 0}};
    t->SetPixels32(std::vector<Color32>(px, px + 6));
    return t;
}

TEST(TextureTest, PngRoundTripKeepsEveryPixelWithTheBottomRowAtYZero) {
    const auto path = TempFile("known.png");
    ASSERT_TRUE(KnownImage()->SavePNG(path));
    auto loaded = Texture2D::Load(path);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->width(), 3);
    ASSERT_EQ(loaded->height(), 2);
    EXPECT_EQ(loaded->GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(loaded->GetPixel32(2, 0), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(loaded->GetPixel32(0, 1), (Color32{255, 255, 0, 255}));
    EXPECT_EQ(loaded->GetPixel32(1, 1), (Color32{0, 255, 255, 128}));
    // The same stored bytes read as floats: green 255 becomes 1.0 and red 0 stays 0.0.
    const Color c = loaded->GetPixel(1, 0);
    EXPECT_FLOAT_EQ(c.g, 1.0f);
    EXPECT_FLOAT_EQ(c.r, 0.0f);
}

TEST(TextureTest, PixelReadsClampOrWrapOutsideTheImage) {
    auto t = KnownImage();
    // Before wrapMode is changed, coordinates are clamped on each axis separately: (9, 9) lands on
    // the last column and last row, (2, 1).
    EXPECT_EQ(t->GetPixel32(-5, 0), t->GetPixel32(0, 0));
    EXPECT_EQ(t->GetPixel32(9, 9), t->GetPixel32(2, 1));
    t->wrapMode = TextureWrapMode::Repeat;
    // Repeat takes the coordinate modulo the size, also below zero: on a width of 3, x = 3 gives 0
    // and x = -1 gives 2; on a height of 2, y = 3 gives 1.
    EXPECT_EQ(t->GetPixel32(3, 0), t->GetPixel32(0, 0));
    EXPECT_EQ(t->GetPixel32(-1, 0), t->GetPixel32(2, 0));
    EXPECT_EQ(t->GetPixel32(0, 3), t->GetPixel32(0, 1));
}

TEST(TextureTest, BilinearSampleBlendsNeighbours) {
    Texture2D t(2, 1);
    t.SetPixel(0, 0, Color::black);
    t.SetPixel(1, 0, Color::white);
    // Texel centres lie at (i + 0.5) / width, here 0.25 and 0.75, so the blend weight is u * 2 -
    // 0.5: 0.5 gives 0.5, 0.25 gives pure black and 0.625 gives 0.75.
    EXPECT_NEAR(t.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-4f);
    EXPECT_NEAR(t.GetPixelBilinear(0.25f, 0.5f).r, 0.0f, 1e-4f);
    EXPECT_NEAR(t.GetPixelBilinear(0.625f, 0.5f).r, 0.75f, 1e-4f);
}

TEST(TextureTest, RampWrittenByCodeReadsBack) {
    // A 256 x 1 ramp as the galaxy effects build it: pixel i is the gradient at i / 256.
    Texture2D ramp(256, 1);
    for (int i = 0; i < 256; ++i) ramp.SetPixel(i, 0, Color::Lerp(Color::blue, Color::red, i / 256.0f));
    // Apply() has to raise the version, which is how a changed texture can be told from the one
    // seen before.
    const uint64_t before = ramp.version();
    ramp.Apply();
    EXPECT_GT(ramp.version(), before);
    EXPECT_EQ(ramp.GetPixel32(0, 0), (Color32{0, 0, 255, 255}));
    // At i = 128 the blend is exactly one half, and 127.5 is rounded up to 128 in both channels.
    // The last pixel stops at 255 / 256, about 254.004, so red ends at 254 and not at 255.
    EXPECT_EQ(ramp.GetPixel32(128, 0), (Color32{128, 0, 128, 255}));
    EXPECT_EQ(ramp.GetPixel32(255, 0).r, 254);
}

TEST(TextureTest, WrongSizedPixelListIsRefusedAndLogged) {
    auto t = KnownImage();
    ScopedLogCapture log(true);
    // The image holds 3 * 2 = 6 pixels. A list of 5 must be refused as a whole, leaving the first
    // pixel red.
    t->SetPixels32(std::vector<Color32>(5));
    EXPECT_TRUE(log.Contains(LogType::Error, "5 pixels"));
    EXPECT_EQ(t->GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
}

TEST(TextureTest, MissingOrCorruptFilesLogAndGiveNothing) {
    ScopedLogCapture log(true);
    EXPECT_EQ(Texture2D::Load(TempFile("nope.png")), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "nope.png"));
    const auto bad = TempFile("bad.png");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(bad) << "not an image";
    EXPECT_EQ(Texture2D::Load(bad), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "bad.png"));
}

TEST(TextureTest, SvgIsRasterisedAtTheRequestedSize) {
    const auto path = TempFile("square.svg");
    std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="20" viewBox="0 0 10 20">)"
                        << R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/>)"
                        << R"(<rect x="0" y="10" width="10" height="10" fill="#0000ff"/></svg>)";
    // With no size given, the image takes the width and height stated in the document.
    auto native = Texture2D::Load(path);
    ASSERT_TRUE(native);
    EXPECT_EQ(native->width(), 10);
    EXPECT_EQ(native->height(), 20);
    // Four times the native size, so the red half fills the rows from y = 40 up and the blue half
    // those below; 70 and 10 lie well inside each.
    auto big = Texture2D::Load(path, 40, 80);
    ASSERT_TRUE(big);
    EXPECT_EQ(big->width(), 40);
    EXPECT_EQ(big->height(), 80);
    // The document's top half is red: that is the upper rows, y counting up from the bottom.
    EXPECT_EQ(big->GetPixel32(20, 70), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(big->GetPixel32(20, 10), (Color32{0, 0, 255, 255}));
}

class PixelReadTest : public RenderTest {};

TEST_F(PixelReadTest, ScreenAndRenderTexturePixelsReadBackWhatWasDrawn) {
    Square("left", {-2.5f, 0, 0}, Color::red).transform().SetLocalScale({5, 10, 1});
    Square("right", {2.5f, 0, 0}, Color::blue).transform().SetLocalScale({5, 10, 1});
    Frame();
    Texture2D grab(10, 10);
    // The squares meet at world x = 0, the middle of the 100 pixel wide screen. Ten columns from
    // 45 straddle that edge, so the first column is red and the last one blue.
    grab.ReadPixels(Rect{45, 0, 10, 10}, 0, 0);
    EXPECT_EQ(grab.GetPixel32(0, 0), kRed);
    EXPECT_EQ(grab.GetPixel32(9, 9), kBlue);

    // A second camera films the same scene into a texture half the size.
    GameObject* go = GameObject::Create("preview");
    go->transform().SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    // Half the visible height: 10 world units over 50 pixels make 5 pixels per unit, so column 10
    // looks at about x = -2.9 (red) and column 40 at about x = 3.1 (blue).
    cam->orthographicSize = 5;
    cam->backgroundColor = Color::black;
    cam->targetTexture = std::make_shared<RenderTexture>(50, 50);
    Frame();
    // ReadPixels reads from the active render texture, or from the screen when none is set. The
    // setting is global, so it is cleared again after the read.
    RenderTexture::SetActive(cam->targetTexture.get());
    Texture2D small(50, 50);
    small.ReadPixels(Rect{0, 0, 50, 50}, 0, 0);
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(small.GetPixel32(10, 25), kRed);
    EXPECT_EQ(small.GetPixel32(40, 25), kBlue);
    EXPECT_EQ(cam->targetTexture->ToTexture2D()->GetPixel32(40, 25), kBlue);
}

TEST_F(PixelReadTest, RenderTextureCanBeDrawnAsASpriteTexture) {
    GameObject* go = GameObject::Create("preview");
    // Far to the side of the square, so this camera sees nothing and its texture holds just the
    // green background.
    go->transform().SetPosition({100, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->backgroundColor = Color::green;
    cam->targetTexture = std::make_shared<RenderTexture>(16, 16);
    Square("shown", {0, 0, 0}, Color::white).transform().SetLocalScale({4, 4, 1});
    auto* r = FindObjectOfType<SpriteRenderer>();
    r->SetSprite(Sprite::Create(cam->targetTexture, 4.0f));
    // One Frame() is enough: the texture must be filled before the square showing it is drawn. The
    // square is white, so it leaves the green untinted.
    EXPECT_EQ(At(Frame(), 50, 50), (Color32{0, 255, 0, 255}));
}

TEST_F(PixelReadTest, ScreenshotIsAPngOfTheLastFrame) {
    Square("s", {0, 0, 0}, Color::red).transform().SetLocalScale({2, 2, 1});
    Frame();
    const auto path = TempFile("shot.png");
    ASSERT_TRUE(Graphics::SaveScreenshot(path));
    auto shot = Texture2D::Load(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 100);
    EXPECT_EQ(shot->GetPixel32(50, 50), kRed);
    EXPECT_EQ(shot->GetPixel32(5, 5), kBlack);
}

TEST(ScreenshotTest, WithoutADeviceItIsRefusedWithAMessage) {
    // The device is shared by the whole process, so one left by an earlier test has to go first.
    Graphics::DestroyDevice();
    ScopedLogCapture log(true);
    EXPECT_FALSE(Graphics::SaveScreenshot(TempFile("none.png")));
    EXPECT_TRUE(log.Contains(LogType::Error, "screenshot"));
}

}  // namespace
}  // namespace engine::testing
