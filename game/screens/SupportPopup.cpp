/*
 * Sends the popups' link buttons through one shared helper and restores the in-level overlay when
 * the support popup closes.
 */
#include "screens/SupportPopup.h"

#include <engine/core/Log.h>
#include <engine/render/Application.h>

#include "corvane/input/InputManager.h"
#include "ui/UIManager.h"

void OpenOutboundPage(const std::string& address) {
    // Comes before the address check, so the selection is cleared even when no page opens.
    Corvane::InputManager::SetSelectedUI(nullptr);
    if (address.empty()) {
        engine::Log::Error("outbound page has no address configured");
        return;
    }
    engine::Application::OpenURL(address);
}

void SupportPopup::OnClickRate() {
    OpenOutboundPage(StorePageAddress);
}

void SupportPopup::ClickCommunityChat() {
    OpenOutboundPage(CommunityChatAddress);
}

void SupportPopup::ClickDonate() {
    OpenOutboundPage(DonationAddress);
}

void SupportPopup::ClickContinue() {
    if (UIManager* ui = UIManager::Instance()) {
        // A missing SettingsCanvas counts as closed, so the overlay is shown again. With the
        // settings open its alpha stays as it is, and the popup closes either way.
        const bool settingsOpen = ui->SettingsCanvas && ui->SettingsCanvas->gameObject().activeInHierarchy();
        if (!settingsOpen) {
            if (engine::CanvasGroup* infos = ui->LayerGroup(UILayers::BlendinInfos)) infos->alpha = 1.0f;
        }
    }
    CloseMenu();
}

void EndOfVersion::ClickCommunityChat() {
    OpenOutboundPage(CommunityChatAddress);
}

void EndOfVersion::ClickOnFeedback() {
    OpenOutboundPage(FeedbackSurveyAddress);
}
