#pragma once

namespace engine {
class GameObject;
}  // namespace engine

class FirebaseManager;
class PopupManager;
class UIManager;

namespace starwake {

// The start screen's choice and popups on a canvas of their own above every layer, handed to
// FirebaseManager.
void BuildStartScreen(engine::GameObject& uiRoot, FirebaseManager& firebase);
// The question whether the account's save may replace the game on this device, switched on by PopupManager,
// on a canvas of its own above the menu layers.
void BuildOverwriteGooglePopup(engine::GameObject& uiRoot, PopupManager& popups);

// The settings screen as far as it stands (the user id and the Google account button) among the main menus,
// and the HUD button that opens it.
void BuildSettingsScreen(UIManager& ui);

}  // namespace starwake
