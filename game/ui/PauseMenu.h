#pragma once

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/ui/Text.h>

// Interim: the settings screen as far as the sign-in uses it: the player's user id (with a copy button)
// and the Google account button. The settings screen with its volumes, quality, language, credits and links
// replaces this class in place.
class PauseMenu : public engine::Component {
public:
    engine::Ref<engine::Text> UserID;

    // Shows "UserID: " and the signed-in user's id.
    void OnEnable() override;
    void CopyIDToClipboard();
    // The Google account button.
    void ClickSignIn();
};
