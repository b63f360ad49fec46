#pragma once

#include <array>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/ui/Button.h>
#include <engine/ui/Text.h>

// The development menu: shows the log window, clears the log, switches a few scene objects and the
// sign-in test panel. It exists only where DebugMode allows it; the UI manager holds it as DebugMenu.
class DebugMenu : public engine::Component {
public:
    engine::Ref<engine::Button> toggleDebugMenuBtn;
    engine::Ref<engine::GameObject> thing1;
    engine::Ref<engine::GameObject> thing2;
    engine::Ref<engine::GameObject> thing3;
    engine::Ref<engine::GameObject> thing4;
    engine::Ref<engine::GameObject> thing5;
    engine::Ref<engine::GameObject> thing6;
    bool toggleIsOn = true;
    engine::Ref<engine::GameObject> LogOutput;
    // Shows the log text.
    engine::Ref<engine::Text> LogText;
    engine::Ref<engine::GameObject> FireStoreMenu;

    void ToggleDebugMenu();
    void ToggleLogOutput();
    void ClearLogButton();
    void ToggleStuff();
    void ToggleFirestoreMenu();

    // Switches an object to the opposite of its activity in the hierarchy; nothing for none.
    static void ToggleActive(const engine::Ref<engine::GameObject>& object);
};
