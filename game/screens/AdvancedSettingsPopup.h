#pragma once

#include <engine/core/Object.h>
#include <engine/ui/Slider.h>
#include <engine/ui/Toggle.h>

#include "ui/MenuBase.h"

// Battery saving, damage numbers and the vertical offset between finger and ship.
class AdvancedSettingsPopup : public MenuBase {
public:
    engine::Ref<engine::Toggle> batterysavingToggle;
    engine::Ref<engine::Toggle> DamagePopupToggle;
    engine::Ref<engine::Slider> InputOffset;

    // Shows the saved values and applies the saved touch offset.
    void Start() override;
    void ClickBatterySavingToggle();
    // Applies at once, before the popup closes.
    void OnInputOffsetChanged();
    void ClickDamagePopupsToggle();
};
