#include "items/ShipIngameData.h"

#include <string>

#include "corvane/agents/Player.h"
#include "corvane/movement/PlayerMover.h"
#include "data/ShipManager.h"
#include "foundation/EventManager.h"
#include "foundation/RequiredManager.h"
#include "ship/PlayerManager.h"

const ShipStatsSO* ShipIngameData::GetShipStats() const {
    const ShipManager* ships = RequireManager<ShipManager>("ShipManager", "ShipIngameData");
    return ships ? ships->GetShipStatsWithType(shipType) : nullptr;
}

void ShipIngameData::ApplyManeuverability(Corvane::Player& player) const {
    if (auto* mover = player.GetComponent<Corvane::PlayerMover>()) mover->Speed = maneuverability;
}

void ShipIngameData::ApplyToPlayer() const {
    PlayerManager* players = PlayerManager::Instance();
    if (players && players->PlayerObject) {
        if (Corvane::Player* player = players->PlayerObject->GetComponent<Corvane::Player>()) {
            ApplyManeuverability(*player);
        }
    }
    if (EventManager* hub = EventManager::Instance()) {
        hub->OnRecalcActiveShipstats();
        hub->OnPlayerShipSwitched();
    }
}

void ShipIngameData::RestoreFullHealth() {
    currHP = maxHP;
    if (EventManager* hub = EventManager::Instance()) hub->OnPlayerHealthChanged();
}

engine::JsonResult ShipIngameData::OnAfterDeserialize() const {
    const int type = static_cast<int>(shipType);
    if ((type >= 0 && type <= 9) || shipType == ShipType::None) return engine::JsonResult::Success();
    return engine::JsonResult::Failure("unknown ship type " + std::to_string(type)).InField("shipType");
}
