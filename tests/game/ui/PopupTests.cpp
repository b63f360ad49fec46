// The info popup by key, once-only keys, tooltips, the help pages, the advanced settings, and how the
// panels look when drawn.
#include "game/ui/UIShellFixture.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <engine/core/Log.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Time.h>
#include <engine/i18n/Localization.h>
#include <engine/render/Graphics.h>
#include <engine/render/Texture.h>
#include <engine/ui/UITestInput.h>

#include "corvane/input/InputManager.h"
#include "screens/AdvancedSettingsPopup.h"
#include "screens/BlendInfoManager.h"
#include "screens/HelpMenu.h"
#include "screens/InfoPopup.h"
#include "screens/InfoPopupPrefab.h"
#include "ui/TooltipController.h"
#include "ui/TooltipOpener.h"

using namespace uishell;

namespace {

// Opens popups, tooltips and help pages on the shared fixture, runs frames so that opening,
// closing and fading can take effect, and then reads the result from the scene, the game data or
// the log. OpenPopups() tells an opened popup from a refused one by counting the direct children
// of the layers from UIMainSub1 up, of whatever kind. TooltipTest adds openers placed around the
// middle of the screen. PopupScreenShapeTest draws on a software device and compares pixels and
// rectangles. Tests that open several things in a loop close them and run frames before the next
// one.
int OpenPopups(const UIManager& ui) {
    int n = 0;
    for (int i = static_cast<int>(UILayers::UIMainSub1); i < UILayersCount; ++i) {
        n += ui.LayerGroup(static_cast<UILayers>(i))->transform().childCount();
    }
    return n;
}

TEST_F(UIShellTest, AnInfoPopupShowsItsKeysPhrases) {
    engine::GameObject* popup = popups->infoPopup->ShowInfoPopup(InfoPopupKey::NotEnoughGold);
    ASSERT_NE(popup, nullptr);
    const InfoPopupPrefab* prefab = popup->GetComponent<InfoPopupPrefab>();
    EXPECT_EQ(prefab->TitleText->text(), engine::Localization::Translate("InfoPopupTitle1"));
    EXPECT_EQ(prefab->DescriptionText->text(), engine::Localization::Translate("InfoPopupText1"));
    EXPECT_EQ(prefab->ConfirmText->text(), engine::Localization::Translate("InfoPopupOK"));
    // The comparisons above would also hold if a missing phrase came back as its own key; this one
    // rules that out.
    EXPECT_NE(prefab->TitleText->text(), "InfoPopupTitle1") << "every key has its phrase";
}

TEST_F(UIShellTest, AShowOnceKeyShowsOncePerSaveGame) {
    InfoPopup* info = popups->infoPopup.get();
    EXPECT_NE(info->ShowInfoPopup(InfoPopupKey::GlobalModsInfo), nullptr);
    EXPECT_EQ(info->ShowInfoPopup(InfoPopupKey::GlobalModsInfo), nullptr);
    // Two calls but one popup: the refused call must not leave a half-built object on a layer.
    EXPECT_EQ(OpenPopups(*ui), 1);
    // The flag is kept in the game data under the key's integer value. The lookup gives a pointer,
    // null when the key has never been shown.
    const bool* shown =
        data->gameData->AlreadyShownInfoPopups().TryGetValue(static_cast<int>(InfoPopupKey::GlobalModsInfo));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(*shown);
    // Other keys show every time.
    EXPECT_NE(info->ShowInfoPopup(InfoPopupKey::NotEnoughEnergy), nullptr);
    // The popup of the call before is still open, and that does not stop the same key from showing
    // again.
    EXPECT_NE(info->ShowInfoPopup(InfoPopupKey::NotEnoughEnergy), nullptr);
    // A new game starts without the flags.
    data->gameData = std::make_unique<GameData>();
    // The InfoPopup object is the same as before, so it has to look up the current game data at
    // each call. A pointer kept to the old data would dangle here.
    EXPECT_NE(info->ShowInfoPopup(InfoPopupKey::GlobalModsInfo), nullptr);
}

TEST_F(UIShellTest, AKeyOutsideTheTableIsLoggedAndShowsNothing) {
    engine::ScopedLogCapture log(true);
    // The values -1 and InfoPopupKeyCount lie directly beside the valid range and catch a bounds
    // check that is off by one; 1000 lies far outside. Each must log exactly one error, which
    // makes three.
    for (int key : {-1, InfoPopupKeyCount, 1000})
        EXPECT_EQ(popups->infoPopup->ShowInfoPopup(static_cast<InfoPopupKey>(key)), nullptr) << key;
    EXPECT_EQ(log.Count(engine::LogType::Error), 3);
    EXPECT_EQ(OpenPopups(*ui), 0);
}

TEST_F(UIShellTest, TheInfoPopupsOkButtonCallsItsCallbackOnce) {
    // One sum records both the answer and the number of calls: a single OK gives 1, a second OK
    // would give 2, and a cancel would add 100.
    int confirmed = 0;
    popups->infoPopup->ShowInfoPopup(InfoPopupKey::WingmanAlreadyActive,
                                     [&](bool ok) { confirmed += ok ? 1 : 100; });
    engine::Runtime::RunFrames(1, kFrame);
    ASSERT_TRUE(engine::UITestInput::Click("OK Button"));
    // The count below needs this frame, so that the closed popup has left its layer.
    engine::Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(OpenPopups(*ui), 0);
}

TEST_F(UIShellTest, TheHelpMenuLeafsThroughItsPagesInARing) {
    engine::GameObject* menu = ui->OpenMenu(popups->HelpMenu.get(), UILayers::None);
    HelpMenu* help = menu->GetComponent<HelpMenu>();
    // Pages run from 0 to 10, so this starts on the last one. Next wraps from 10 to 0, and
    // previous wraps from 0 back to 10.
    help->Setup(10);
    help->ClickNext();
    EXPECT_EQ(help->currentPage(), 0);
    EXPECT_EQ(help->TitelText->text(), engine::Localization::Translate("HelpTitle0"));
    help->ClickPrevious();
    EXPECT_EQ(help->currentPage(), 10);
    EXPECT_EQ(help->DescText->text(), engine::Localization::Translate("HelpText10"));
    engine::ScopedLogCapture log(true);
    // One past the last page falls back to page 0 with an error. The menu stood on page 10 just
    // before, so the 0 is not a leftover.
    help->Setup(11);
    EXPECT_EQ(help->currentPage(), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

TEST_F(UIShellTest, TheHelpButtonOpensTheHelpMenu) {
    ASSERT_TRUE(engine::UITestInput::Click("Help Button"));
    engine::Runtime::RunFrames(1, kFrame);
    const engine::Transform& sub1 = Layer(UILayers::UIMainSub1);
    // Stops the test when the layer is empty, as the first child is read next.
    ASSERT_EQ(sub1.childCount(), 1);
    EXPECT_NE(sub1.children()[0]->gameObject().GetComponent<HelpMenu>(), nullptr);
}

TEST_F(UIShellTest, MovingTheInputOffsetSliderMovesTheTouchOffsetAtOnce) {
    // Set before the menu opens, so that the slider has a known saved value to start from.
    data->gameData->SetPlayerInputOffset(0.5f);
    engine::GameObject* menu = ui->OpenMenu(engine::Prefabs::Get("AdvancedSettingsPopup"), UILayers::None);
    engine::Runtime::RunFrames(1, kFrame);
    auto* settings = menu->GetComponent<AdvancedSettingsPopup>();
    EXPECT_FLOAT_EQ(settings->InputOffset->value(), 0.5f);
    EXPECT_FLOAT_EQ(Corvane::InputManager::Instance()->TouchOffset.y, 0.5f);
    // No frame runs between this call and the checks, so the touch offset and the saved value must
    // both change within the call.
    settings->InputOffset->SetValue(2.0f);
    EXPECT_FLOAT_EQ(Corvane::InputManager::Instance()->TouchOffset.y, 2.0f);
    EXPECT_FLOAT_EQ(data->gameData->PlayerInputOffset(), 2.0f);
    // The toggles also write to the game data within the call, without a frame or a confirming
    // click.
    settings->DamagePopupToggle->SetIsOn(false);
    settings->batterysavingToggle->SetIsOn(true);
    EXPECT_FALSE(data->gameData->DamagePopupsIsOn());
    EXPECT_TRUE(data->gameData->PowersaveIsOn());
}

// The expected times fit one second plus 0.05 seconds for each UTF-16 unit: 60 letters give 1 + 3
// = 4 seconds, and 10 give 1.5. The last two texts are four bytes long but two units each, so they
// expect 1.1; counting bytes would give 1.2.
TEST(TooltipTiming, TheStayFollowsTheLengthOfTheText) {
    struct Case {
        std::string text;
        float seconds;
    };
    const Case cases[] = {
        {"", 1.0f},
        {std::string(60, 'a'), 4.0f},
        {std::string(10, 'a'), 1.5f},
        // Two bytes, one text unit each.
        {"\xc3\xa4\xc3\xb6", 1.1f},
        // Outside the basic plane: one character, two text units.
        {"\xf0\x9f\x9a\x80", 1.1f},
    };
    for (const Case& c : cases) EXPECT_NEAR(TooltipController::StayTime(c.text), c.seconds, 1e-5f) << c.text;
}

class TooltipTest : public UIShellTest {
protected:
    // The description is a localization key and also goes into the object's name. No title is set,
    // so a tooltip opened from here has none unless the test fills in TitleString first.
    TooltipOpener* MakeOpener(const std::string& description, engine::Vector2 position) {
        engine::GameObject* go =
            engine::GameObject::Create("Opener " + description, &Layer(UILayers::UIMain));
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({40, 40});
        rect->SetAnchoredPosition(position);
        auto* opener = go->AddComponent<TooltipOpener>();
        opener->TooltipPrefab = engine::Prefabs::Get("Tooltip");
        opener->DescriptionString = description;
        return opener;
    }
};

// The openers a and b differ in place but share their text, so it is the text, not the opener,
// that decides whether a tooltip counts as already open.
TEST_F(TooltipTest, ASecondOpenerWithTheSameTextIsRefused) {
    TooltipOpener* a = MakeOpener("TooltipGoldText", {0, 0});
    TooltipOpener* b = MakeOpener("TooltipGoldText", {100, 100});
    TooltipOpener* c = MakeOpener("TooltipEnergyText", {-100, 100});
    a->OpenToolTip();
    // Capturing starts after the first tooltip has opened, so the message found below can only
    // come from the second opener.
    engine::ScopedLogCapture log(true);
    b->OpenToolTip();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "tooltip already open"));
    EXPECT_EQ(popups->ToolTipList.size(), 1u);
    c->OpenToolTip();
    EXPECT_EQ(popups->ToolTipList.size(), 2u);
    EXPECT_EQ(Layer(UILayers::UIMainSub6).childCount(), 2);
}

TEST_F(TooltipTest, TheTooltipOpensTowardsTheMiddleWithTheMatchingArrow) {
    // The pivot is the corner of the tooltip that sits at the opener, and dx and dy are its shift
    // from there in world units. An opener at (-200, 200) is up and left of the middle: pivot (0,
    // 1) makes the tooltip extend right and down, the top left arrow shows, and the position is
    // the opener's plus (-0.5, -0.5).
    struct Case {
        engine::Vector2 position;
        engine::Vector2 pivot;
        const char* arrow;
        float dx, dy;
    };
    // Level with the middle counts as lower; straight above it counts as left.
    const Case cases[] = {
        {{-200, 200}, {0, 1}, "Arrow Left Top", -0.5f, -0.5f},
        {{200, 200}, {1, 1}, "Arrow Right Top", 0.5f, -0.5f},
        {{-200, -200}, {0, 0}, "Arrow Left Bottom", -0.5f, 0.5f},
        {{200, -200}, {1, 0}, "Arrow Right Bottom", 0.5f, 0.5f},
        {{200, 0}, {1, 0}, "Arrow Right Bottom", 0.5f, 0.5f},
        {{0, 200}, {0, 1}, "Arrow Left Top", -0.5f, -0.5f},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Clears the tooltip of the pass before, so that the list holds one entry and index 0 is
        // the new one.
        popups->CleanupTooltips();
        engine::Runtime::RunFrames(1, kFrame);
        // A new key for each pass keeps the rule against two tooltips with the same text out of
        // the way.
        TooltipOpener* opener = MakeOpener("HelpText" + std::to_string(n++), c.position);
        opener->OpenToolTip();
        ASSERT_EQ(popups->ToolTipList.size(), 1u);
        engine::GameObject& tip = *popups->ToolTipList[0];
        auto* rect = dynamic_cast<engine::RectTransform*>(&tip.transform());
        EXPECT_EQ(rect->pivot().x, c.pivot.x) << c.arrow;
        EXPECT_EQ(rect->pivot().y, c.pivot.y) << c.arrow;
        // Goes through all four arrows, so a second arrow left on fails the test just as a missing
        // one does.
        for (const char* name :
             {"Arrow Left Top", "Arrow Right Top", "Arrow Left Bottom", "Arrow Right Bottom"})
            EXPECT_EQ(tip.transform().Find(name)->gameObject().activeSelf(), std::string(name) == c.arrow)
                << name;
        const engine::Vector3 anchor = opener->transform().position();
        EXPECT_NEAR(tip.transform().position().x, anchor.x + c.dx, 1e-4f);
        EXPECT_NEAR(tip.transform().position().y, anchor.y + c.dy, 1e-4f);
    }
}

TEST_F(TooltipTest, AnEmptyTitleHidesTheTitleField) {
    TooltipOpener* opener = MakeOpener("TooltipGoldText", {0, 0});
    opener->OpenToolTip();
    const auto* controller = popups->ToolTipList[0]->GetComponent<TooltipController>();
    EXPECT_FALSE(controller->TitleText->gameObject().activeSelf());
    // The list must be empty as soon as this returns. No frame runs before the next opening, which
    // would be refused for its equal text, and index 0 is then read as the new tooltip. The
    // controller pointer from above must not be used after this.
    popups->CleanupTooltips();
    opener->TitleString = "TooltipGoldTitle";
    opener->OpenToolTip();
    const auto* titled = popups->ToolTipList[0]->GetComponent<TooltipController>();
    EXPECT_TRUE(titled->TitleText->gameObject().activeSelf());
    EXPECT_EQ(titled->TitleText->text(), engine::Localization::Translate("TooltipGoldTitle"));
}

TEST_F(TooltipTest, ATooltipFadesAfterItsStayAndLeavesTheList) {
    MakeOpener("TooltipGoldText", {0, 0})->OpenToolTip();
    // Held as a Ref because it is tested again after the tooltip has been destroyed, when it turns
    // false. A raw pointer could not tell.
    engine::Ref<engine::GameObject> tip = popups->ToolTipList[0];
    // The stay depends on the translated text that is displayed, not on the length of the key.
    const float stay = TooltipController::StayTime(engine::Localization::Translate("TooltipGoldText"));
    // Stops two frames short of the end of the stay, where the tooltip must still be fully opaque.
    engine::Runtime::RunFrames(static_cast<int>(stay / kFrame) - 2, kFrame);
    ASSERT_TRUE(tip);
    EXPECT_FLOAT_EQ(tip->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    // Then alpha falls by the fixed step each frame: gone within 1 / step frames.
    const int fadeFrames = static_cast<int>(1.0f / engine::Time::fixedDeltaTime()) + 6;
    // Two of the six extra frames make up for stopping early above; the others leave a margin for
    // rounding and for the removal itself.
    engine::Runtime::RunFrames(fadeFrames, kFrame);
    EXPECT_FALSE(tip);
    EXPECT_TRUE(popups->ToolTipList.empty());
}

TEST_F(TooltipTest, OpeningAMenuRemovesTheTooltips) {
    MakeOpener("TooltipGoldText", {0, 0})->OpenToolTip();
    engine::Ref<engine::GameObject> tip = popups->ToolTipList[0];
    ui->OpenMenu(popups->HelpMenu.get(), UILayers::None);
    engine::Runtime::RunFrames(1, kFrame);
    EXPECT_FALSE(tip);
    EXPECT_TRUE(popups->ToolTipList.empty());
    // Once the tooltip is gone its text is free again. The search takes the translated text, not
    // the key.
    EXPECT_FALSE(popups->IsToolTipWithDescAlreadyOpen(engine::Localization::Translate("TooltipGoldText")));
}

// The panels drawn by the software device on a screen of each shape, over a camera colour that no
// panel uses.
class PopupScreenShapeTest : public UIShellTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The test framework constructs the fixture before it calls SetUp(), so the base SetUp()
    // already finds the size of this screen shape.
    PopupScreenShapeTest() {
        screenWidth = GetParam().first;
        screenHeight = GetParam().second;
    }
    void SetUp() override {
        UIShellTest::SetUp();
        // The device has the same size as the screen, so projected screen points can be used as
        // pixel positions. When this assertion fails the test body is skipped, but TearDown()
        // still runs.
        ASSERT_TRUE(engine::Graphics::CreateSoftwareDevice(screenWidth, screenHeight));
        camera->backgroundColor = kBehind;
    }
    void TearDown() override {
        // Undoes SetUp() in reverse: the device goes before the fixture is taken down.
        engine::Graphics::DestroyDevice();
        UIShellTest::TearDown();
    }
    inline static const engine::Color kBehind{0.6f, 0.2f, 0.6f, 1.0f};
};

// Builds the rectangle from two opposite corners, 0 at the bottom left and 2 at the top right,
// which is enough only while the object is not rotated. Corners at (10, 20) and (110, 70) give x
// 10, y 20, width 100 and height 50.
engine::Rect ScreenRect(const engine::GameObject& go, const engine::Camera& camera) {
    engine::Vector3 corners[4];
    go.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    const engine::Vector3 min = camera.WorldToScreenPoint(corners[0]);
    const engine::Vector3 max = camera.WorldToScreenPoint(corners[2]);
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

// Compares channel by channel and ignores alpha. With a tolerance of 24, a red of 153 matches
// anything from 129 to 177, and one channel outside its range is enough to fail.
bool Near(engine::Color32 a, engine::Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// A panel's frame has rounded corners: what lies behind the panel shows in them, never a square of
// its backdrop.
TEST_P(PopupScreenShapeTest, NoBackdropShowsPastAPanelsRoundedCorners) {
    struct Case {
        const char* name;
        // Opens the popup and returns the object whose corners are tested. That is the one with
        // the frame, which may be a child or the parent of the object found by name.
        std::function<engine::GameObject*()> open;
    };
    // Makes an opener for a plain menu prefab. The inner lambda copies the prefab pointer, because
    // it runs after the outer call and its parameter are gone.
    const auto menu = [this](const char* prefab) {
        return [this, prefab] { return ui->OpenMenu(engine::Prefabs::Get(prefab), UILayers::None); };
    };
    const Case cases[] = {
        {"settings",
         [this] {
             // This is a toggle, so it opens the screen only because nothing has opened it before.
             ui->ToggleSettingsScreen();
             return &engine::FindGameObject("Settings Screen")->transform().Find("Panel")->gameObject();
         }},
        {"sign-in question",
         [this] {
             popups->ShowGoogleOverwritePopup();
             return popups->OverwriteGooglePopup.get();
         }},
        {"paused overlay",
         [] {
             BlendInfoManager::Instance()->ShowStagePausedInfo(5.0f);
             return &engine::FindGameObject("Continue Button")->transform().parent()->gameObject();
         }},
        {"info popup", [this] { return popups->infoPopup->ShowInfoPopup(InfoPopupKey::NotEnoughGold); }},
        {"help menu", menu("HelpMenu")},
        {"advanced settings", menu("AdvancedSettingsPopup")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* panel = c.open();
        ASSERT_NE(panel, nullptr);
        // The capture shows what has been drawn, so frames have to run between opening the panel
        // and taking the shot.
        engine::Runtime::RunFrames(2, kFrame);
        const std::shared_ptr<engine::Texture2D> shot = engine::Graphics::CaptureScreen();
        ASSERT_TRUE(shot);
        engine::Vector3 corners[4];
        panel->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        // Bottom left, top left, top right, bottom right: the way into the panel from each.
        const engine::Vector2 inwards[4] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
        for (int i = 0; i < 4; ++i) {
            const engine::Vector3 p = camera->WorldToScreenPoint(corners[i]);
            // Samples two pixels diagonally inside each corner. A bottom left corner at (100, 200)
            // is read at (102, 202), a top right one there at (98, 198). With a rounded frame this
            // point still shows the camera colour, while a square backdrop would cover it.
            const int x = static_cast<int>(std::lround(p.x + 2.0f * inwards[i].x));
            const int y = static_cast<int>(std::lround(p.y + 2.0f * inwards[i].y));
            EXPECT_TRUE(Near(shot->GetPixel32(x, y), engine::Color32(kBehind), 24))
                << "corner " << i << " at " << x << "," << y;
        }
        // The loop does not know which kind of popup the case opened, so it closes all three
        // kinds: menus, the sign-in question and the stage infos.
        ui->CloseAllMenus();
        popups->ClickCancelGooglePopup();
        BlendInfoManager::Instance()->CloseAllInfos();
        // Without these frames a closing panel could still be in the next case's shot.
        engine::Runtime::RunFrames(2, kFrame);
    }
}

// The display's buttons stay in view while a popup is open: no popup may cover one of them.
TEST_P(PopupScreenShapeTest, NoPopupCoversTheDisplaysButtons) {
    // The button rectangles are measured once, before any popup is open, and serve for the whole
    // loop.
    const engine::Rect help = ScreenRect(*engine::FindGameObject("Help Button"), *camera);
    const engine::Rect settings = ScreenRect(*engine::FindGameObject("Settings Button"), *camera);
    for (const char* prefab :
         {"InfoPopupPrefab", "HelpMenu", "SupportPopup", "EndOfVersion", "AdvancedSettingsPopup"}) {
        SCOPED_TRACE(prefab);
        engine::GameObject* popup = ui->OpenMenu(engine::Prefabs::Get(prefab), UILayers::None);
        ASSERT_NE(popup, nullptr);
        engine::Runtime::RunFrames(1, kFrame);
        const engine::Rect r = ScreenRect(*popup, *camera);
        // The popup may touch the edge of the screen but not pass it: on a width of 720, an xMax
        // of exactly 720 is still inside.
        EXPECT_TRUE(r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= screenWidth && r.yMax() <= screenHeight);
        EXPECT_FALSE(r.Overlaps(help));
        EXPECT_FALSE(r.Overlaps(settings));
        // Each popup is measured alone, so the one before has to be closed and given a frame to
        // go.
        ui->CloseAllMenus();
        engine::Runtime::RunFrames(1, kFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, PopupScreenShapeTest,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1280, 720}, std::pair{1920, 1080}),
                         [](const auto& info) {
                             // Names the runs by size, such as 720x1280. Test names may hold only
                             // letters, digits and underscores, so the separator cannot be a dash
                             // or a space.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
