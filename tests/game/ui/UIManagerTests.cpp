// Menus on the canvas layers: stacking and dimming, closing, taps outside, input blocking.
#include "game/ui/UIShellFixture.h"

#include <engine/core/Log.h>
#include <engine/core/Prefabs.h>
#include <engine/core/World.h>
#include <engine/ui/Image.h>
#include <engine/ui/UITestInput.h>

#include "screens/InfoPopup.h"
#include "screens/InfoPopupPrefab.h"

using namespace uishell;

namespace {

// What a test expects of a layer's canvas group: the exact alpha and whether it takes input.
struct LayerLook {
    UILayers layer;
    float alpha;
    bool interactable;
};

// Checks just the layers listed, so a layer left out of the list may look any way. The ASSERT
// leaves this helper alone: after a missing group the calling test still runs on, with the failure
// recorded.
void ExpectLayers(const UIManager& ui, std::initializer_list<LayerLook> looks, const char* when) {
    for (const LayerLook& l : looks) {
        const engine::CanvasGroup* g = ui.LayerGroup(l.layer);
        ASSERT_NE(g, nullptr);
        EXPECT_FLOAT_EQ(g->alpha, l.alpha) << when << ": " << UILayerName(l.layer);
        EXPECT_EQ(g->interactable, l.interactable) << when << ": " << UILayerName(l.layer);
    }
}

TEST_F(UIShellTest, PopupsOnTheDefaultLayerStackAndDimTheLayersBelow) {
    const engine::GameObject* popup = engine::Prefabs::Get("InfoPopupPrefab");
    // UILayers::None leaves the choice of layer to the manager, which takes the sub layers in
    // order: the three popups land on 1, 2 and 3.
    engine::GameObject* first = ui->OpenMenu(popup, UILayers::None);
    engine::GameObject* second = ui->OpenMenu(popup, UILayers::None);
    engine::GameObject* third = ui->OpenMenu(popup, UILayers::None);
    EXPECT_EQ(first->transform().parent(), &Layer(UILayers::UIMainSub1));
    EXPECT_EQ(second->transform().parent(), &Layer(UILayers::UIMainSub2));
    EXPECT_EQ(third->transform().parent(), &Layer(UILayers::UIMainSub3));
    EXPECT_EQ(ui->currentLayer, UILayers::UIMainSub3);
    // The layer right below the top shows at the menu's parent alpha; the ones under it are out of sight.
    ExpectLayers(*ui,
                 {{UILayers::UIMain, 0.0f, false},
                  {UILayers::UIMainSub1, 0.0f, false},
                  {UILayers::UIMainSub2, 0.15f, false},
                  {UILayers::UIMainSub3, 1.0f, true}},
                 "three open");

    third->GetComponent<MenuBase>()->CloseMenu();
    // The closed popup leaves its layer by the next frame, so the children are counted after one.
    engine::Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(Layer(UILayers::UIMainSub3).childCount(), 0);
    // Closing the top undoes one step of dimming: layer 2 goes from 0.15 back to 1 and takes input
    // again.
    ExpectLayers(*ui, {{UILayers::UIMainSub2, 1.0f, true}}, "top closed");
    // Two menus close within the same frame, from the top down. Both steps must be undone, so the
    // main layer ends at full alpha rather than at the 0.15 of a layer with one menu above it.
    second->GetComponent<MenuBase>()->CloseMenu();
    first->GetComponent<MenuBase>()->CloseMenu();
    engine::Runtime::RunFrames(1, kFrame);
    ExpectLayers(*ui, {{UILayers::UIMain, 1.0f, true}, {UILayers::UIMainSub1, 1.0f, true}}, "all closed");
}

TEST_F(UIShellTest, WithEverySubLayerTakenAMenuStacksOnTheFirst) {
    const engine::GameObject* popup = engine::Prefabs::Get("InfoPopupPrefab");
    // A bare child object is enough to make a layer count as taken. The loop steps through the
    // enum by number, so UIMainSub1 to UIMainSub6 must stay consecutive.
    for (int i = static_cast<int>(UILayers::UIMainSub1); i <= static_cast<int>(UILayers::UIMainSub6); ++i)
        engine::GameObject::Create("Occupant", &Layer(static_cast<UILayers>(i)));
    engine::GameObject* menu = ui->OpenMenu(popup, UILayers::None);
    // The menu shares the first sub layer with its occupant: a full set of layers neither refuses
    // the menu nor returns null.
    EXPECT_EQ(menu->transform().parent(), &Layer(UILayers::UIMainSub1));
}

TEST_F(UIShellTest, ATapOutsideClosesOnlyTheTopPopup) {
    InfoPopup* info = popups->infoPopup.get();
    ASSERT_NE(info, nullptr);
    // Held as Ref, which turns false once its object is destroyed. A raw pointer could not tell
    // afterwards which popup is gone.
    engine::Ref<engine::GameObject> lower = info->ShowInfoPopup(InfoPopupKey::NotEnoughGold);
    engine::Ref<engine::GameObject> upper = info->ShowInfoPopup(InfoPopupKey::NotEnoughEnergy);
    engine::Runtime::RunFrames(1, kFrame);
    // The bottom-left corner of the screen lies outside both panels.
    engine::UITestInput::ClickAt({10.0f, 10.0f});
    engine::Runtime::RunFrames(1, kFrame);
    EXPECT_FALSE(upper);
    ASSERT_TRUE(lower);
    ExpectLayers(*ui, {{UILayers::UIMainSub1, 1.0f, true}}, "after the first tap");
    // The same point again: with the upper popup gone, the lower one is now the top and takes the
    // tap.
    engine::UITestInput::ClickAt({10.0f, 10.0f});
    engine::Runtime::RunFrames(1, kFrame);
    EXPECT_FALSE(lower);
}

TEST_F(UIShellTest, ATapInsideThePopupLeavesItOpen) {
    engine::Ref<engine::GameObject> popup = popups->infoPopup->ShowInfoPopup(InfoPopupKey::SlotLocked);
    engine::Runtime::RunFrames(1, kFrame);
    // The click must have found its target, or a popup that stays open would prove nothing.
    ASSERT_TRUE(engine::UITestInput::Click("Description"));
    engine::Runtime::RunFrames(1, kFrame);
    EXPECT_TRUE(popup);
}

TEST_F(UIShellTest, OkCallsTheCallbackWithTrueAndCancelWithFalse) {
    struct Case {
        bool ok;
        bool withCallback;
    };
    // Both answers run with and without a callback, since a menu opened without one must still
    // close on either button.
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        // Collects every call rather than the last one, so a callback that ran twice would show as
        // a size of 2.
        std::vector<bool> answers;
        MenuBase::CloseCallback callback;
        if (c.withCallback) callback = [&answers](bool confirmed) { answers.push_back(confirmed); };
        engine::Ref<engine::GameObject> menu =
            ui->OpenMenu(engine::Prefabs::Get("EndOfVersion"), UILayers::None, callback);
        MenuBase* base = menu->GetComponent<MenuBase>();
        if (c.ok) {
            base->ClickOK();
        } else {
            base->ClickCancel();
        }
        engine::Runtime::RunFrames(1, kFrame);
        EXPECT_FALSE(menu) << "ok " << c.ok;
        if (c.withCallback) {
            ASSERT_EQ(answers.size(), 1u);
            EXPECT_EQ(answers[0], c.ok);
        }
    }
}

TEST_F(UIShellTest, DisabledMenuInputRefusesPopupsWithItsLogText) {
    EXPECT_TRUE(ui->CanOpenPopup());
    ui->DisableMenuInput(false);
    // The group is fetched once and read again after enabling, to see the same object's alpha go
    // down and come back to 1.
    const engine::CanvasGroup* hud = ui->HUDCanvas->gameObject().GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(hud->alpha, UIManager::HIDE_CANVAS_TRANSPARENCY);
    EXPECT_FALSE(hud->interactable);
    EXPECT_FALSE(ui->HUDButtonsCanvasGroup->interactable);
    {
        // The inner block ends this capture before the next one starts, so each refusal is matched
        // against its own log.
        engine::ScopedLogCapture log(true);
        EXPECT_FALSE(ui->CanOpenPopup());
        EXPECT_TRUE(log.Contains(engine::LogType::Log, "prevented Popup because Menu input disabled"));
    }
    ui->EnableMenuInput(false);
    EXPECT_TRUE(ui->CanOpenPopup());
    EXPECT_FLOAT_EQ(hud->alpha, 1.0f);

    // A must-confirm popup that is up refuses the others too.
    engine::GameObject::Create("Question", &ui->MustConfirmPopups->transform());
    engine::ScopedLogCapture log(true);
    EXPECT_FALSE(ui->CanOpenPopup());
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "prevented Popup because must confirm popup open"));
}

TEST_F(UIShellTest, AMenuThatBlocksTheOthersGivesTheirInputBackWhenItCloses) {
    // A minimal template whose one special setting is OtherMenusDisabled. It stays registered
    // until TearDown clears the prefabs.
    engine::Prefabs::Register("Blocking", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<MenuBase>()->OtherMenusDisabled = true;
    });
    engine::GameObject* menu = ui->OpenMenu(engine::Prefabs::Get("Blocking"), UILayers::None);
    // No frame runs in this test: OpenMenu and CloseMenu must switch the input flags before they
    // return.
    EXPECT_TRUE(ui->menuInputDisabled);
    EXPECT_FALSE(ui->HUDButtonsCanvasGroup->interactable);
    menu->GetComponent<MenuBase>()->CloseMenu();
    EXPECT_FALSE(ui->menuInputDisabled);
    EXPECT_TRUE(ui->HUDButtonsCanvasGroup->interactable);
}

TEST_F(UIShellTest, MenusDoNotCloseWhileTheStartScreenIsUp) {
    engine::Ref<engine::GameObject> menu = ui->OpenMenu(engine::Prefabs::Get("HelpMenu"), UILayers::None);
    // Set after the menu is open, so it is the close alone that meets the start screen. The
    // fixture starts with the flag off.
    data->startScreenActive = true;
    menu->GetComponent<MenuBase>()->CloseMenu();
    engine::Runtime::RunFrames(1, kFrame);
    // Still alive a frame later, so the close was refused and not merely delayed.
    EXPECT_TRUE(menu);
}

TEST_F(UIShellTest, ATemplateWithoutMenuBaseStaysWithoutDimming) {
    engine::Prefabs::Register("Plain",
                              [](engine::GameObject& root) { root.AddComponent<engine::RectTransform>(); });
    engine::ScopedLogCapture log(true);
    engine::GameObject* plain = ui->OpenMenu(engine::Prefabs::Get("Plain"), UILayers::None);
    // The error is logged, yet the window is created and returned all the same.
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Openend window is not iherited from MenuBase"));
    // With a MenuBase menu on top the main layer would be dimmed and blocked; here it keeps full
    // alpha and its input.
    ExpectLayers(*ui, {{UILayers::UIMain, 1.0f, true}}, "plain window");
}

TEST_F(UIShellTest, LayersOutsideTheRulesLogTheirName) {
    // The number of errors expected from opening and from closing a menu on the layer. UIMain, for
    // example, opens with none and closes with one.
    struct Case {
        UILayers layer;
        int openErrors;
        int closeErrors;
    };
    // Opening runs two layer steps, each of which reports an unhandled layer.
    const Case cases[] = {
        {UILayers::Damagepopup, 2, 1}, {UILayers::BlendinInfos, 2, 0}, {UILayers::UIMain, 0, 1}};
    for (const Case& c : cases) {
        engine::ScopedLogCapture log(true);
        engine::GameObject* menu = ui->OpenMenu(engine::Prefabs::Get("HelpMenu"), c.layer);
        EXPECT_EQ(log.Count(engine::LogType::Error), c.openErrors) << UILayerName(c.layer);
        if (c.openErrors > 0) {
            EXPECT_TRUE(log.Contains(engine::LogType::Error, "SetLayerTransparent not handled for layer: " +
                                                                 std::string(UILayerName(c.layer))));
        }
        // Starts the closing count from zero. Without it Damagepopup would show 3 errors at the
        // next check, 2 from opening and 1 from closing.
        log.Clear();
        ui->CloseMenu(*menu);
        EXPECT_EQ(log.Count(engine::LogType::Error), c.closeErrors) << UILayerName(c.layer);
        // Lets the closed menu go before the next case opens its own.
        engine::Runtime::RunFrames(1, kFrame);
    }
}

TEST_F(UIShellTest, ATapOutsideTheMainMenusClosesThemUnlessItIsOnThePauseButton) {
    // A main menu that covers the upper half of the screen.
    engine::Canvas* settings =
        engine::GameObject::Create("Settings", &ui->MainMenus->transform())->AddComponent<engine::Canvas>();
    ui->SettingsCanvas = settings;
    // Starts hidden, so that the toggle below opens it.
    settings->gameObject().SetActive(false);
    auto* mainRect = dynamic_cast<engine::RectTransform*>(&Layer(UILayers::UIMain));
    // Anchors from 0.5 to 1 without offsets span the upper half: on the 1280 high screen that is y
    // 640 to 1280. The later taps rely on it, with 900 inside and 300 outside.
    mainRect->SetAnchorsAndOffsets({0, 0.5f}, {1, 1}, {0, 0}, {0, 0});
    engine::GameObject* pauseObject = engine::GameObject::Create("Pause", &Layer(UILayers::UIBaseCanvas));
    auto* pause = pauseObject->AddComponent<engine::RectTransform>();
    pauseObject->AddComponent<engine::Image>();
    auto* pauseButton = pauseObject->AddComponent<engine::Button>();
    pause->SetSizeDelta({100, 100});
    // Puts the button in the lower half, outside the main layer. A tap there would close the menus
    // if the button were not exempt, so the first check tests the exemption and nothing else.
    pause->SetAnchoredPosition({0, -500});
    ui->HUDPauseButton = pauseButton;

    ui->ToggleSettingsScreen();
    EXPECT_TRUE(ui->HasAnyMenuOpen());
    engine::UITestInput::ClickAt(engine::UITestInput::ScreenCenterOf(*pause));
    engine::Runtime::RunFrames(1, kFrame);
    EXPECT_TRUE(ui->HasAnyMenuOpen()) << "the pause button keeps the menus";
    engine::UITestInput::ClickAt({360.0f, 900.0f});
    EXPECT_TRUE(ui->HasAnyMenuOpen()) << "inside the main layer";
    engine::UITestInput::ClickAt({360.0f, 300.0f});
    // Read straight after the tap, without a frame: the menus must close while the click is
    // handled.
    EXPECT_FALSE(ui->HasAnyMenuOpen());
}

TEST_F(UIShellTest, WorldPointsLandOnTheMainCanvasPlane) {
    camera->orthographicSize = 10.0f;
    // The canvas follows the camera's new size during a frame, so one runs before a point is
    // converted.
    engine::Runtime::RunFrames(1, kFrame);
    // The main canvas lies in front of the same camera: a world point keeps its x and y.
    const engine::Vector2 p = ui->WorldPositionToScreenSpaceCameraPosition({3.0f, -4.0f, 20.0f});
    // The depth of 20 must not shift the result; the tolerance leaves room for float rounding.
    EXPECT_NEAR(p.x, 3.0f, 1e-3f);
    EXPECT_NEAR(p.y, -4.0f, 1e-3f);
}

}  // namespace
