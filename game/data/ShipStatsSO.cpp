/*
 * Checks one ship's authored stats before they are accepted and adds up the slots of its highest
 * stage. Rules hands the registry the keys a file must contain and Check, which goes through the
 * values in order and returns the first failure with the field it concerns. Later checks build on
 * earlier ones: the weapon position count uses GetMaxWeaponSlots, which makes sense only once the
 * slot counts and star bonuses have passed.
 */
#include "data/ShipStatsSO.h"

#include <cmath>
#include <numeric>
#include <string>
#include <utility>

namespace {

using engine::JsonResult;

int Sum(const std::vector<int>& values) {
    return std::accumulate(values.begin(), values.end(), 0);
}

JsonResult Fail(const char* field, std::string message) {
    return std::move(JsonResult::Failure(std::move(message)).InField(field));
}

// The exact size matters because the entries are told apart by position: index 0 is star rating 2
// and index 3 is rating 5. Negative entries are refused because Sum adds them all, and one would
// lower the maximum below an earlier stage.
JsonResult CheckStarBonus(const char* field, const std::vector<int>& bonus) {
    if (bonus.size() != static_cast<size_t>(ShipStatsSO::StarBonusEntries)) {
        return Fail(field, "needs " + std::to_string(ShipStatsSO::StarBonusEntries) +
                               " entries (star ratings 2 to 5), has " + std::to_string(bonus.size()));
    }
    for (size_t i = 0; i < bonus.size(); ++i) {
        if (bonus[i] < 0)
            return std::move(JsonResult::Failure("must not be negative").AtIndex(i).InField(field));
    }
    return JsonResult::Success();
}

// Infinity is greater than zero and would pass the second test alone; NaN fails both.
bool PositiveFinite(float value) {
    return std::isfinite(value) && value > 0.0f;
}

JsonResult Check(const ShipStatsSO& s) {
    const int type = static_cast<int>(s.shipType);
    if (type < 0 || type > 9)
        return Fail("shipType", "must be a ship type 0 to 9, is " + std::to_string(type));
    if (s.shipName.empty()) return Fail("shipName", "must name a phrase");
    if (s.levelRequirement < 0) return Fail("levelRequirement", "must not be negative");
    if (s.startHP <= 0) return Fail("startHP", "must be positive");
    if (s.baseReactor < 0) return Fail("baseReactor", "must not be negative");
    if (s.baseStructure < 0) return Fail("baseStructure", "must not be negative");
    if (s.baseComputation < 0) return Fail("baseComputation", "must not be negative");
    if (!PositiveFinite(s.speed)) return Fail("speed", "must be a positive number");
    if (!PositiveFinite(s.agility)) return Fail("agility", "must be a positive number");
    if (s.weaponSlots < 1) return Fail("weaponSlots", "a ship needs at least one weapon slot");
    if (s.droneSlots < 0) return Fail("droneSlots", "must not be negative");
    if (s.shieldSlots < 0) return Fail("shieldSlots", "must not be negative");
    if (s.upgradeSlots < 0) return Fail("upgradeSlots", "must not be negative");
    for (const auto& [field, bonus] : {std::pair{"upgradeStarWeaponBonus", &s.upgradeStarWeaponBonus},
                                       std::pair{"upgradeStarDroneBonus", &s.upgradeStarDroneBonus},
                                       std::pair{"upgradeStarShieldBonus", &s.upgradeStarShieldBonus},
                                       std::pair{"upgradeStarUpgradeBonus", &s.upgradeStarUpgradeBonus}}) {
        if (JsonResult result = CheckStarBonus(field, *bonus); !result) return result;
    }
    // Fragments follow the ship types one to one, so ship type 3 must name collectable 13 + 3 =
    // 16. GetPlayerShipType in ShipPieceManager relies on the same order when it goes the other
    // way.
    if (static_cast<int>(s.shipFragmentType) != ShipStatsSO::FirstFragmentType + type) {
        return Fail("shipFragmentType", "the fragment of ship type " + std::to_string(type) +
                                            " is collectable " +
                                            std::to_string(ShipStatsSO::FirstFragmentType + type));
    }
    if (s.ShipPieceTypes.empty()) return Fail("ShipPieceTypes", "a ship needs its pieces");
    for (size_t i = 0; i < s.ShipPieceTypes.size(); ++i) {
        if (static_cast<int>(s.ShipPieceTypes[i]) < ShipStatsSO::FirstPieceType) {
            return std::move(JsonResult::Failure("ship pieces are collectables from " +
                                                 std::to_string(ShipStatsSO::FirstPieceType) + " on")
                                 .AtIndex(i)
                                 .InField("ShipPieceTypes"));
        }
    }
    if (s.fragmentWeight < 0) return Fail("fragmentWeight", "must not be negative");
    const ShipStatsSO::ShipModelData& model = s.shipModelData;
    // Adds the outer key around a failure that already names the inner one, so that both levels
    // are reported.
    const auto inModel = [](JsonResult result) { return std::move(result.InField("shipModelData")); };
    if (!PositiveFinite(model.collderSizeX))
        return inModel(Fail("collderSizeX", "must be a positive number"));
    if (!PositiveFinite(model.colliderSizeY))
        return inModel(Fail("colliderSizeY", "must be a positive number"));
    if (!PositiveFinite(model.ingameScale)) return inModel(Fail("ingameScale", "must be a positive number"));
    // Positions are needed for the fully evolved ship, not just for its first stage. With
    // weaponSlots 2 and bonuses 1, 0, 1, 0 the maximum is 4, so three positions fail; extra
    // positions are allowed. AssignWeaponFromListToWeaponSlot indexes this list by slot.
    if (static_cast<int>(model.weaponPos.size()) < s.GetMaxWeaponSlots()) {
        return inModel(Fail("weaponPos", "needs a position for each of the " +
                                             std::to_string(s.GetMaxWeaponSlots()) +
                                             " weapon slots of the highest stage"));
    }
    return JsonResult::Success();
}

}  // namespace

// Bonuses are increments, not totals: each stage adds its entry to what came before, so 1 slot
// with bonuses 0, 1, 0, 1 ends at 3.
int ShipStatsSO::GetMaxWeaponSlots() const {
    return weaponSlots + Sum(upgradeStarWeaponBonus);
}

int ShipStatsSO::GetMaxDroneSlots() const {
    return droneSlots + Sum(upgradeStarDroneBonus);
}

int ShipStatsSO::GetMaxShieldSlots() const {
    return shieldSlots + Sum(upgradeStarShieldBonus);
}

// The names must match the serialized members. Listing a key keeps its absence from passing as the
// member's default, such as 0 for droneSlots, which Check would accept.
engine::DefinitionRegistry<ShipStatsSO>::Rules ShipStatsSO::Rules() {
    return {.mandatory = {"shipType",
                          "shipModelData",
                          "shipName",
                          "levelRequirement",
                          "startHP",
                          "baseReactor",
                          "baseStructure",
                          "baseComputation",
                          "speed",
                          "agility",
                          "weaponSlots",
                          "droneSlots",
                          "shieldSlots",
                          "upgradeSlots",
                          "upgradeStarWeaponBonus",
                          "upgradeStarDroneBonus",
                          "upgradeStarShieldBonus",
                          "upgradeStarUpgradeBonus",
                          "shipFragmentType",
                          "ShipPieceTypes",
                          "fragmentWeight"},
            .check = Check};
}
