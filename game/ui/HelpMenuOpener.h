#pragma once

#include <engine/core/Component.h>

// A button that opens the help menu on its page.
class HelpMenuOpener : public engine::Component {
public:
    // The help page to show.
    int MenuType = 0;

    // Adds the opening to the button on the same object.
    void Start() override;
    void OpenHelpMenu();
};
