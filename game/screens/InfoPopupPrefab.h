#pragma once

#include <engine/core/Object.h>
#include <engine/ui/Text.h>

#include "screens/GenericPopup.h"
#include "ui/MenuBase.h"

// The info popup itself: a title, a text and one button.
class InfoPopupPrefab : public MenuBase {
public:
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> DescriptionText;
    engine::Ref<engine::Text> ConfirmText;

    // Shows the translations of the entry's phrases and remembers the callback.
    void Setup(const GenericPopup& entry, CloseCallback callback);
    // Calls the callback with true when there is one, then closes.
    void ClickOK() override;

private:
    CloseCallback callback_;
};
