/*
 * Puts a ship record into effect on the player object and works out its combat ratings.
 * ApplyToPlayer moves the equipment over to the ship and then raises events for the listeners to
 * follow up. The ratings sum the equipped entries of the weapon, drone and shield inventories
 * through SumEquipped, with Truncate and Add holding the results within the int range. Managers
 * are looked up at each use, and an absent one skips only its own part.
 */
#include "items/ShipIngameData.h"

#include <cmath>
#include <limits>
#include <string>

#include "corvane/agents/Player.h"
#include "corvane/movement/PlayerMover.h"
#include "data/DataManager.h"
#include "data/ShipManager.h"
#include "data/WeaponManager.h"
#include "foundation/EventManager.h"
#include "foundation/RequiredManager.h"
#include "ship/DroneManager.h"
#include "ship/PlayerManager.h"
#include "ship/ShieldManager.h"

const ShipStatsSO* ShipIngameData::GetShipStats() const {
    const ShipManager* ships = RequireManager<ShipManager>("ShipManager", "ShipIngameData");
    return ships ? ships->GetShipStatsWithType(shipType) : nullptr;
}

void ShipIngameData::ApplyManeuverability(Corvane::Player& player) const {
    if (auto* mover = player.GetComponent<Corvane::PlayerMover>()) mover->Speed = maneuverability;
}

// In each inventory the removal comes before the assignment, so nothing assigned earlier is left
// beside this ship's equipment.
void ShipIngameData::ApplyToPlayer() const {
    PlayerManager* players = PlayerManager::Instance();
    if (players && players->PlayerObject) {
        if (Corvane::Player* player = players->PlayerObject->GetComponent<Corvane::Player>()) {
            ApplyManeuverability(*player);
        }
    }
    if (WeaponManager* weapons = RequireManager<WeaponManager>("WeaponManager", "ShipIngameData")) {
        weapons->RemoveAllWeaponsFromActivePlayer();
        weapons->AssignAllWeaponsToActivePlayer();
    }
    if (DroneManager* drones = RequireManager<DroneManager>("DroneManager", "ShipIngameData")) {
        drones->RemoveAllDronesFromActivePlayer();
        drones->AssignAllDronesToActivePlayer();
    }
    if (ShieldManager* shields = RequireManager<ShieldManager>("ShieldManager", "ShipIngameData")) {
        shields->RemoveAllShieldsFromActivePlayer();
        shields->AssignAllShieldsToActivePlayer();
    }
    if (DataManager* data = RequireManager<DataManager>("DataManager", "ShipIngameData");
        data && data->gameData) {
        // A slot picked on the former ship need not match this one's equipment, so the three
        // selections start again at 0.
        data->gameData->SetActiveTurretSlot(0);
        data->gameData->SetActiveDroneSlot(0);
        data->gameData->SetActiveShieldSlot(0);
    }
    if (EventManager* hub = EventManager::Instance()) {
        // Both events come after the equipment and slots are set, so neither is raised while the
        // former ship's equipment is still in place.
        hub->OnRecalcActiveShipstats();
        hub->OnPlayerShipSwitched();
    }
}

namespace {

// Toward zero; a value beyond the int range is held at the range's end, NaN counts as 0.
int Truncate(float v) {
    // Tested first because NaN fails both comparisons below and would reach the cast, which is
    // undefined for it.
    if (std::isnan(v)) return 0;
    // As a float this limit rounds up to 2147483648, so whatever stays below it fits an int and
    // the cast is defined. Within the range the fraction is dropped: 3.7 gives 3 and -3.7 gives
    // -3.
    if (v >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// The 64-bit sum of two ints cannot overflow, so it can be compared with the limits: 2000000000 +
// 2000000000 gives 2147483647.
int Add(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

// Truncates each value before adding, so 10.9 and 20.9 sum to 30, not 31. An entry equipped on
// another ship is left out.
template <class Dict>
int SumEquipped(const Dict& inventory, ShipType ship,
                float (*value)(const typename Dict::Entry::second_type&)) {
    int sum = 0;
    for (const auto& entry : inventory) {
        if (entry.second.isEquiped && entry.second.playerShipType == ship)
            sum = Add(sum, Truncate(value(entry.second)));
    }
    return sum;
}

}  // namespace

int ShipIngameData::CalcCombinedDPS() {
    // Cleared first, so an absent manager contributes 0 and no earlier total survives.
    combinedDPS = 0;
    if (const WeaponManager* weapons = RequireManager<WeaponManager>("WeaponManager", "ShipIngameData")) {
        combinedDPS =
            Add(combinedDPS, SumEquipped(
                                 weapons->playerWeaponDict, shipType,
                                 +[](const WeaponIngameData& w) { return w.globalDamagePerSecond; }));
    }
    if (const DroneManager* drones = RequireManager<DroneManager>("DroneManager", "ShipIngameData")) {
        combinedDPS = Add(combinedDPS, SumEquipped(
                                           drones->playerDroneDict, shipType, +[](const DroneIngameData& d) {
                                               return d.globalDamagePerSecond;
                                           }));
    }
    return combinedDPS;
}

// With maxHP 500, one equipped shield of 250.8 and resistances of 10, 15 and 0, the shield counts
// 250, the factor is 1.25, and 750 x 1.25 = 937.5 is stored as 937. Reads maxHP as it stands, so
// that must be up to date before the call.
int ShipIngameData::CalcDefenseRating() {
    defenseRating = 0;
    int shieldPoints = 0;
    if (const ShieldManager* shields = RequireManager<ShieldManager>("ShieldManager", "ShipIngameData")) {
        shieldPoints = SumEquipped(
            shields->playerShieldDict, shipType,
            +[](const ShieldIngameData& s) { return s.GlobalHitpoints; });
    }
    const int resistances = Add(Add(Add(plasmaResistance, lightningResistance), explosiveResistance), 100);
    const float factor = static_cast<float>(resistances) / 100.0f;
    defenseRating = Truncate((maxHP + static_cast<float>(shieldPoints)) * factor);
    return defenseRating;
}

// Refreshes combinedDPS and defenseRating on the way, so callers need not run those two
// calculations first.
int ShipIngameData::CalcPower() {
    const int dps = CalcCombinedDPS();
    const int defense = CalcDefenseRating();
    power = Add(dps, defense);
    return power;
}

void ShipIngameData::RestoreFullHealth() {
    currHP = maxHP;
    if (EventManager* hub = EventManager::Instance()) hub->OnPlayerHealthChanged();
}

// None is accepted beside the types 0 to 9.
engine::JsonResult ShipIngameData::OnAfterDeserialize() const {
    const int type = static_cast<int>(shipType);
    if ((type >= 0 && type <= 9) || shipType == ShipType::None) return engine::JsonResult::Success();
    return engine::JsonResult::Failure("unknown ship type " + std::to_string(type)).InField("shipType");
}
