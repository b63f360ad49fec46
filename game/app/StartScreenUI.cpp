/*
 * Builds three pieces of interface in code: the start screen, the question about overwriting a
 * save, and the settings screen with its HUD button. Each builder creates the objects under a
 * parent it is given, then stores pointers to them in the manager or screen component that will
 * use them later. Popups and the settings screen are left inactive, so nothing of them appears
 * until other code switches them on. Clicks travel back either up the hierarchy to a component on
 * the screen's root, or through a manager's Instance().
 */
#include "app/StartScreenUI.h"

#include <string>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/render/SortingLayer.h>
#include <engine/ui/Button.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasGroup.h>

#include "app/UIBuild.h"
#include "data/FirebaseManager.h"
#include "screens/StartScreen.h"
#include "ui/PauseMenu.h"
#include "ui/PopupManager.h"
#include "ui/UILayers.h"
#include "ui/UIManager.h"

namespace starwake {

namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using namespace uibuild;

// In front of every menu layer: the start screen covers the level until the game is there.
constexpr int kStartScreenSortingOrder = 100;
// Both canvases sit in the same sorting layer, so 50 against 100 keeps this popup behind the start
// screen if the two are ever active together.
constexpr int kSignInPopupSortingOrder = 50;

template <class T>
void CallOn(GameObject& button, void (T::*method)()) {
    // The target is looked up at the click, not when the button is built, so the handlers need no
    // captured pointer. The component must sit on the button or one of its ancestors; if none is
    // found, the click does nothing.
    if (T* target = button.GetComponentInParent<T>()) (target->*method)();
}

// A panel in the middle of the screen with a title, a text and room for buttons below.
GameObject* Popup(GameObject& parent, const std::string& name, Vector2 size, const std::string& title,
                  const std::string& text, engine::Text** textOut = nullptr) {
    engine::RectTransform* rect = MakeBox(parent, name, {0.5f, 0.5f}, size);
    AddPanelFace(rect->gameObject());
    // Anchored to the top edge: the title runs from 22 to 86 units below it, 64 tall, and stays 28
    // clear of both sides whatever the panel's width.
    engine::RectTransform* titleRect =
        MakeRect(rect->gameObject(), "Title", {0, 1}, {1, 1}, {28, -86}, {-28, -22});
    AddText(titleRect->gameObject(), title, 34, TextAnchor::MiddleCenter, engine::Color::white)
        ->SetFontStyle(engine::FontStyle::Bold);
    // Takes what the title and the buttons leave over: 100 units are kept free at the top and 120
    // at the bottom. The callers' buttons are 76 tall and start 30 up, so they end at 106, below
    // the text. In a popup 380 tall the text gets 160.
    engine::RectTransform* body =
        MakeRect(rect->gameObject(), "Description", {0, 0}, {1, 1}, {36, 120}, {-36, -100});
    engine::Text* bodyText = AddText(body->gameObject(), text, 25, TextAnchor::UpperCenter);
    // Callers that fill in the text at run time pass an empty `text`, so no phrase is bound to it,
    // and keep this pointer.
    if (textOut) *textOut = bodyText;
    rect->gameObject().SetActive(false);
    return &rect->gameObject();
}

}  // namespace

void BuildStartScreen(GameObject& uiRoot, FirebaseManager& firebase) {
    engine::RectTransform* rect = Stretch(uiRoot, "Start Screen");
    GameObject& root = rect->gameObject();
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->SetSortingLayerName(std::string(UILayerName(UILayers::UIMainSub6)));
    canvas->sortingOrder = kStartScreenSortingOrder;
    root.AddComponent<engine::CanvasGroup>();
    // Has to be on the root, an ancestor of the column, because the buttons below find it through
    // CallOn.
    auto* screen = root.AddComponent<StartScreen>();
    // The level waits behind the start screen; the backdrop, over the whole screen, also keeps taps off
    // the interface below. The screen's own parts stand in the column of the interface.
    AddImage(root, "", engine::Color(0.01f, 0.02f, 0.05f, 0.94f));
    GameObject& column = PortraitColumn(root, "Column")->gameObject();

    // High enough that the tallest of the popups below, centred on the screen, leaves its text clear.
    engine::RectTransform* title = MakeRect(column, "Title", {0, 0.66f}, {1, 0.82f}, {20, 0}, {-20, 0});
    AddText(title->gameObject(), "StartScreenTitle", 64, TextAnchor::MiddleCenter, kAccent)
        ->SetFontStyle(engine::FontStyle::Bold);
    // The two buttons share an anchor, and so a pivot, and both are 90 tall; the second stands 120
    // lower, which leaves a gap of 30.
    screen->NewGameButton =
        MakeButton(column, "New Game Button", {0.5f, 0.42f}, {420, 90}, {0, 0}, "StartNewGame",
                   [](GameObject& b) { CallOn(b, &StartScreen::StartNewGameButtonClicked); });
    screen->RetrieveProgressButton = MakeButton(
        column, "Retrieve Progress Button", {0.5f, 0.42f}, {420, 90}, {0, -120}, "StartRetrieveProgress",
        [](GameObject& b) { CallOn(b, &StartScreen::RetrieveProgressButtonClicked); });
    // Both choices start hidden, so neither can be tapped until other code activates it.
    screen->NewGameButton->SetActive(false);
    screen->RetrieveProgressButton->SetActive(false);

    // Unlike the two popups after it, this one gets no button, so the player can't dismiss it from
    // within; code has to hide it.
    screen->InternetRequiredPopup =
        Popup(column, "Internet Required Popup", {600, 360}, "InternetRequiredTitle", "InternetRequiredText");
    GameObject* noSavegame =
        Popup(column, "No Savegame Popup", {600, 380}, "NoSavegameTitle", "NoSavegameText");
    MakeButton(*noSavegame, "No Savegame OK Button", {0.5f, 0.0f}, {260, 76}, {0, 30}, "InfoPopupOK",
               [](GameObject& b) { CallOn(b, &StartScreen::ClickNoSavegameOkButton); });
    screen->NoSavegamePopup = noSavegame;
    // This popup's text starts unbound and empty, and the screen receives the text component along
    // with the popup so that the message can be set later.
    engine::Text* readFailedText = nullptr;
    GameObject* readFailed = Popup(column, "Savegame Read Failed Popup", {620, 460},
                                   "SavegameReadFailedTitle", "", &readFailedText);
    MakeButton(*readFailed, "Retry Load Button", {0.5f, 0.0f}, {260, 76}, {0, 30}, "SavegameReadFailedRetry",
               [](GameObject& b) { CallOn(b, &StartScreen::ClickRetryLoadButton); });
    screen->SavegameReadFailedPopup = readFailed;
    screen->SavegameReadFailedText = readFailedText;
    // Handed over last, when the screen's buttons, popups and text pointer are already filled in.
    firebase.StartScreen = screen;
}

void BuildOverwriteGooglePopup(GameObject& uiRoot, PopupManager& popups) {
    // A canvas of its own over the menu layers, so the question is never behind the menu that asked it.
    GameObject& layer = Stretch(uiRoot, "Sign-in Popups")->gameObject();
    auto* canvas = layer.AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->SetSortingLayerName(std::string(UILayerName(UILayers::UIMainSub6)));
    canvas->sortingOrder = kSignInPopupSortingOrder;
    engine::Text* text = nullptr;
    GameObject* popup = Popup(layer, "Overwrite Google Popup", {640, 520}, "GoogleOverwriteTitle", "", &text);
    // Confirm hangs from the bottom left corner and cancel from the bottom right, each 260 wide
    // and 40 in from its side. In the 640 wide popup that leaves 40 between them.
    MakeButton(*popup, "Overwrite Confirm Button", {0.0f, 0.0f}, {260, 76}, {40, 30},
               "GoogleOverwriteConfirm", [](GameObject&) {
                   // The popup hangs under uiRoot, not necessarily under the manager, so the click
                   // goes through Instance(); without a manager it does nothing.
                   if (PopupManager* p = PopupManager::Instance()) p->ClickOverwriteGooglePopup();
               });
    MakeButton(*popup, "Overwrite Cancel Button", {1.0f, 0.0f}, {260, 76}, {-40, 30}, "PopupClose",
               [](GameObject&) {
                   if (PopupManager* p = PopupManager::Instance()) p->ClickCancelGooglePopup();
               });
    popups.OverwriteGooglePopup = popup;
    popups.OverwriteGoogleText = text;
}

void BuildSettingsScreen(UIManager& ui) {
    // Both parents are checked before anything is created, so a failure leaves neither a screen
    // without its HUD button nor a button without its screen.
    if (!ui.MainMenus || !ui.HUDCanvas) {
        engine::Log::Error("UIManager has no main menus or HUD: no settings screen");
        return;
    }
    engine::RectTransform* rect = Stretch(*ui.MainMenus, "Settings Screen");
    GameObject& root = rect->gameObject();
    ui.SettingsCanvas = root.AddComponent<engine::Canvas>();
    // On the root so that CallOn finds it from the copy and sign-in buttons inside the panel.
    auto* menu = root.AddComponent<PauseMenu>();
    engine::RectTransform* panel = MakeBox(root, "Panel", {0.5f, 0.5f}, {620, 520});
    AddPanelFace(panel->gameObject());
    engine::RectTransform* title =
        MakeRect(panel->gameObject(), "Title", {0, 1}, {1, 1}, {28, -86}, {-28, -22});
    AddText(title->gameObject(), "SettingsTitle", 34, TextAnchor::MiddleCenter, engine::Color::white)
        ->SetFontStyle(engine::FontStyle::Bold);
    engine::RectTransform* id =
        MakeRect(panel->gameObject(), "User ID", {0, 1}, {1, 1}, {30, -170}, {-30, -110});
    menu->UserID = AddText(id->gameObject(), "", 20, TextAnchor::MiddleCenter);
    // Positions count down from the panel's top edge: the id ends at 170, this button covers 220
    // to 284 and the sign-in button 320 to 396. The close button, placed from the bottom of the
    // 520 tall panel, starts at 418, so a further row needs a taller panel.
    MakeButton(panel->gameObject(), "Copy ID Button", {0.5f, 1.0f}, {300, 64}, {0, -220}, "SettingsCopyID",
               [](GameObject& b) { CallOn(b, &PauseMenu::CopyIDToClipboard); });
    MakeButton(panel->gameObject(), "Google Sign-in Button", {0.5f, 1.0f}, {420, 76}, {0, -320},
               "SettingsGoogleSignIn", [](GameObject& b) { CallOn(b, &PauseMenu::ClickSignIn); });
    MakeButton(panel->gameObject(), "Settings Close Button", {0.5f, 0.0f}, {260, 72}, {0, 30}, "PopupClose",
               [](GameObject&) {
                   if (UIManager* u = UIManager::Instance()) u->ToggleSettingsScreen();
               });
    root.SetActive(false);

    // The button joins the HUD's button group if there is one, otherwise it goes straight onto the
    // HUD canvas.
    engine::Transform* buttons = ui.HUDCanvas->transform().Find("HUD Buttons");
    GameObject& parent = buttons ? buttons->gameObject() : ui.HUDCanvas->gameObject();
    GameObject* pause =
        MakeButton(parent, "Settings Button", {1, 1}, {64, 64}, {-20, -292}, "HudSettings", [](GameObject&) {
            if (UIManager* u = UIManager::Instance()) u->ToggleSettingsScreen();
        });
    // MakeButton returns the object, while UIManager keeps the Button component that was added to
    // it.
    ui.HUDPauseButton = pause->GetComponent<engine::Button>();
}

}  // namespace starwake
