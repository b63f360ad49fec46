#include "items/ShipIngameData.h"

#include <string>

#include "foundation/EventManager.h"

void ShipIngameData::RestoreFullHealth() {
    currHP = maxHP;
    if (EventManager* hub = EventManager::Instance()) hub->OnPlayerHealthChanged();
}

engine::JsonResult ShipIngameData::OnAfterDeserialize() const {
    const int type = static_cast<int>(shipType);
    if ((type >= 0 && type <= 9) || shipType == ShipType::None) return engine::JsonResult::Success();
    return engine::JsonResult::Failure("unknown ship type " + std::to_string(type)).InField("shipType");
}
