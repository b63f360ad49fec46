#include "corvane/background/BackgroundManager.h"

#include "data/ShipManager.h"
#include "foundation/EventManager.h"

namespace Corvane {

void BackgroundManager::OverrideBackgroundScrollSpeedFactor(float factor) {
    scrollSpeedFactor_ = factor;
    const ShipManager* ships = ShipManager::Instance();
    const ShipIngameData* ship = ships ? const_cast<ShipManager*>(ships)->GetCurrenActiveShip() : nullptr;
    backgroundScrollSpeed_ = (ship ? ship->speed : 0.0f) * factor;
    if (EventManager* hub = EventManager::Instance()) hub->OnBackgroundSpeedChanged(backgroundScrollSpeed_);
}

}  // namespace Corvane
