#include "screens/InfoPopupPrefab.h"

#include <engine/i18n/Localization.h>

void InfoPopupPrefab::Setup(const GenericPopup& entry, CloseCallback callback) {
    callback_ = std::move(callback);
    if (TitleText) TitleText->SetText(engine::Localization::Translate(entry.title));
    if (DescriptionText) DescriptionText->SetText(engine::Localization::Translate(entry.description));
    if (ConfirmText) ConfirmText->SetText(engine::Localization::Translate(entry.confirmationtext));
}

void InfoPopupPrefab::ClickOK() {
    // Taken first: the callback may open another popup, and this one closes either way.
    CloseCallback callback = std::move(callback_);
    callback_ = {};
    if (callback) callback(true);
    MenuBase::ClickOK();
}
