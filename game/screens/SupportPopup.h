#pragma once

#include <string>

#include "ui/MenuBase.h"

// Asks the player for a rating, a visit to the community chat or a donation, then lets the game go on.
class SupportPopup : public MenuBase {
public:
    // Configured addresses of the outbound pages.
    std::string StorePageAddress;
    std::string CommunityChatAddress;
    std::string DonationAddress;

    void OnClickRate();
    void ClickCommunityChat();
    void ClickDonate();
    // Shows the in-level overlay layer again unless the settings are open, then closes.
    void ClickContinue();
};

// The end of what this version offers: a way to the community chat and to the feedback survey.
class EndOfVersion : public MenuBase {
public:
    std::string CommunityChatAddress;
    std::string FeedbackSurveyAddress;

    void ClickCommunityChat();
    void ClickOnFeedback();
};

// Clears the selected UI object, then opens the address in the browser or store.
void OpenOutboundPage(const std::string& address);
