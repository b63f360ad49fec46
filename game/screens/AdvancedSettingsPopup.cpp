#include "screens/AdvancedSettingsPopup.h"

#include <engine/core/Log.h>

#include "corvane/input/InputManager.h"
#include "data/DataManager.h"

namespace {
GameData* Data() {
    DataManager* data = DataManager::Instance();
    if (!data || !data->gameData) {
        engine::Log::Error("advanced settings need the game data");
        return nullptr;
    }
    return data->gameData.get();
}

void ApplyTouchOffset(float offset) {
    Corvane::InputManager::Instance()->TouchOffset = {0.0f, offset};
}
}  // namespace

void AdvancedSettingsPopup::Start() {
    GameData* data = Data();
    if (!data) return;
    // Shown without notifying, so showing the saved values writes nothing back.
    if (batterysavingToggle) batterysavingToggle->SetIsOnWithoutNotify(data->PowersaveIsOn());
    if (DamagePopupToggle) DamagePopupToggle->SetIsOnWithoutNotify(data->DamagePopupsIsOn());
    if (InputOffset) InputOffset->SetValueWithoutNotify(data->PlayerInputOffset());
    ApplyTouchOffset(data->PlayerInputOffset());
    // The controls report to this popup from now on (a copied template carries no subscriptions).
    if (batterysavingToggle)
        batterysavingToggle->onValueChanged.AddListener(this, [this](bool) { ClickBatterySavingToggle(); });
    if (DamagePopupToggle)
        DamagePopupToggle->onValueChanged.AddListener(this, [this](bool) { ClickDamagePopupsToggle(); });
    if (InputOffset) InputOffset->onValueChanged.AddListener(this, [this](float) { OnInputOffsetChanged(); });
}

void AdvancedSettingsPopup::ClickBatterySavingToggle() {
    GameData* data = Data();
    if (!data || !batterysavingToggle) return;
    data->SetPowersaveIsOn(batterysavingToggle->isOn());
    // The frame rate follows once the settings screen that applies it exists.
}

void AdvancedSettingsPopup::OnInputOffsetChanged() {
    GameData* data = Data();
    if (!data || !InputOffset) return;
    data->SetPlayerInputOffset(InputOffset->value());
    ApplyTouchOffset(InputOffset->value());
}

void AdvancedSettingsPopup::ClickDamagePopupsToggle() {
    GameData* data = Data();
    if (!data || !DamagePopupToggle) return;
    data->SetDamagePopupsIsOn(DamagePopupToggle->isOn());
}
