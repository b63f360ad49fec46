/*
 * Checks another player's published ship, escapes its texts and recomputes its totals.
 * CheckPublished stops at the first problem and leans on file-local helpers: CheckDict walks one
 * kind's items, CheckItem applies the shared rules and CheckMods the rolled mods, while the
 * failure picks up keys and field names on its way out. CheckPublished changes nothing;
 * EscapeTexts and RecalcTotals rewrite the object in place. The constructor instead builds such a
 * record from a ship and full inventories.
 */
#include "data/AnotherPlayerData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include <engine/ui/RichText.h>

#include "data/AuthoredNumbers.h"
#include "data/ProgressionsManager.h"
#include "data/ShipManager.h"
#include "data/ShipStatsSO.h"
#include "foundation/RequiredManager.h"
#include "items/ItemMod.h"
#include "items/ModpoolManager.h"

namespace {

using engine::JsonResult;

// A ship starts at no stars (locked) and gains one per evolution stage.
constexpr int kMaxStarRating = 1 + ShipStatsSO::StarBonusEntries;

// Copies entries that are both equipped and assigned to this ship type, since an inventory can
// also hold items equipped on another ship.
template <class Dict>
void CopyEquipped(const Dict& from, ShipType ship, Dict& to) {
    for (const auto& entry : from) {
        if (entry.second.isEquiped && entry.second.playerShipType == ship) to.Add(entry.first, entry.second);
    }
}

JsonResult Refuse(const std::string& field, const std::string& why) {
    return std::move(JsonResult::Failure(why).InField(field));
}

// Converts toward zero, with NaN as 0 and out-of-range values clamped, because casting such floats
// to int is undefined in C++.
int Truncate(float v) {
    if (std::isnan(v)) return 0;
    // The literal 2147483647 rounds to 2147483648 as a float, so the comparison must include
    // equality to keep that value from the cast.
    if (v >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Saturating sum: the addition is done in long long, so 2147483647 + 1 comes out as 2147483647
// instead of overflowing.
int Add(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

// Every rolled mod of the item is one of its pool, with values inside that mod's ranges.
JsonResult CheckMods(const SharedCompositeData& item, const ModpoolManager& pools) {
    struct Slot {
        const char* name;
        ItemModType type;
        int value1;
        int value2;
        bool prefix;
    };
    // The names double as the field names in a failure, and the flag picks the pool, as prefixes
    // and suffixes are looked up separately.
    const Slot slots[] = {
        {"prefix1", item.prefix1, item.prefix1Value1, item.prefix1Value2, true},
        {"prefix2", item.prefix2, item.prefix2Value1, item.prefix2Value2, true},
        {"prefix3", item.prefix3, item.prefix3Value1, item.prefix3Value2, true},
        {"suffix1", item.suffix1, item.suffix1Value1, item.suffix1Value2, false},
        {"suffix2", item.suffix2, item.suffix2Value1, item.suffix2Value2, false},
        {"suffix3", item.suffix3, item.suffix3Value1, item.suffix3Value2, false},
    };
    for (const Slot& slot : slots) {
        if (slot.type == ItemModType::None) continue;
        const ItemMod* mod = slot.prefix ? pools.GetPrefixMod(slot.type) : pools.GetSuffixMod(slot.type);
        if (!mod)
            return Refuse(slot.name,
                          "mod type " + std::to_string(static_cast<int>(slot.type)) + " is not in its pool");
        if (slot.value1 < mod->stat1Min || slot.value1 > mod->stat1Max || slot.value2 < mod->stat2Min ||
            slot.value2 > mod->stat2Max) {
            return Refuse(slot.name, "mod values outside the mod's ranges");
        }
    }
    return JsonResult::Success();
}

// The checks every item kind shares: keyed by its own UID, equipped on the ship, a level in range, mods of
// its pool, a slot the ship has and that no other item of the kind takes.
template <class Record>
JsonResult CheckItem(const std::string& key, const Record& item, ShipType ship, int slot, int slotCount,
                     std::set<int>& takenSlots, const ModpoolManager& pools) {
    // With the key equal to the UID, two entries with different keys cannot claim the same UID.
    if (key.empty() || key.size() > AnotherPlayerData::kMaxTextLength || key != item.itemUID)
        return Refuse("itemUID", "the key is not the item's own UID");
    if (!item.isEquiped || item.playerShipType != ship)
        return Refuse("isEquiped", "not equipped on this ship");
    if (item.itemLevel < 0 || item.itemLevel > AuthoredNumbers::kMaxLevels)
        return Refuse("itemLevel", "level " + std::to_string(item.itemLevel) + " out of range");
    if (slot < 0 || slot >= slotCount)
        return Refuse("slot", "slot " + std::to_string(slot) + " does not exist");
    // insert reports false when the slot is already in the set, which the caller shares across the
    // items of one kind.
    if (!takenSlots.insert(slot).second)
        return Refuse("slot", "slot " + std::to_string(slot) + " taken twice");
    return CheckMods(item, pools);
}

template <class Dict, class Check>
JsonResult CheckDict(const char* name, const Dict& dict, int maxCount, Check check) {
    // The count is tested before any item, against both the ship's own limit and the fixed cap, so
    // an oversized document is refused without walking its entries.
    if (static_cast<int>(dict.Count()) > maxCount ||
        static_cast<int>(dict.Count()) > AnotherPlayerData::kMaxItemsPerKind)
        return Refuse(name, std::to_string(dict.Count()) + " items, more than the ship carries");
    for (const auto& entry : dict) {
        JsonResult result = check(entry.first, entry.second);
        // The inner failure gains the item's key, then the dictionary's name, so the message leads
        // to the exact entry.
        if (!result) return std::move(result.AtKey(entry.first).InField(name));
    }
    return JsonResult::Success();
}

}  // namespace

// Cuts first and escapes second, so the cut cannot fall inside an escape; the result may therefore
// be longer than kMaxTextLength.
std::string AnotherPlayerData::PlainText(const std::string& text) {
    size_t length = std::min(text.size(), kMaxTextLength);
    // Never cut inside a UTF-8 sequence.
    while (length < text.size() && length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    // A three-byte character at bytes 63 to 65 would be split at 64: text[64] is a continuation
    // byte, so length drops to 63 and the whole character goes.
    const std::string cut = text.substr(0, length);
    return engine::RichText::Escape(cut);
}

AnotherPlayerData::AnotherPlayerData(const ::ShipIngameData& ship, const WeaponDataDict& weapons,
                                     const DroneDataDict& drones, const ShieldDataDict& shields)
    : ShipIngameData(ship) {
    CopyEquipped(weapons, ship.shipType, EquipedWeaponDataDict);
    CopyEquipped(drones, ship.shipType, EquipedDroneDataDict);
    CopyEquipped(shields, ship.shipType, EquipedShieldDataDict);
}

JsonResult AnotherPlayerData::CheckPublished() const {
    const ::ShipIngameData& ship = ShipIngameData;
    const int type = static_cast<int>(ship.shipType);
    if (type < 0 || type > 9)
        return Refuse("ShipIngameData.shipType", "ship type " + std::to_string(type) + " is not 0-9");
    // The checks read their tables from these managers; unless all five are there, the ship is
    // refused rather than let through half checked.
    const ShipManager* ships = RequireManager<ShipManager>("ShipManager", "AnotherPlayerData");
    const WeaponManager* weapons = RequireManager<WeaponManager>("WeaponManager", "AnotherPlayerData");
    const DroneManager* drones = RequireManager<DroneManager>("DroneManager", "AnotherPlayerData");
    const ShieldManager* shields = RequireManager<ShieldManager>("ShieldManager", "AnotherPlayerData");
    const ModpoolManager* pools = RequireManager<ModpoolManager>("ModpoolManager", "AnotherPlayerData");
    if (!ships || !weapons || !drones || !shields || !pools)
        return JsonResult::Failure("cannot be checked: a manager with the tables is missing");
    const ShipStatsSO* asset = ships->GetShipStatsWithType(ship.shipType);
    if (!asset)
        return Refuse("ShipIngameData.shipType", "no stats asset for ship type " + std::to_string(type));

    // kMaxLevels is only the fallback; a progressions manager with a positive MaxShipLevel sets
    // the limit instead.
    int maxLevel = AuthoredNumbers::kMaxLevels;
    if (const ProgressionsManager* progress = ProgressionsManager::Instance();
        progress && progress->MaxShipLevel > 0)
        maxLevel = progress->MaxShipLevel;
    if (ship.level < 0 || ship.level > maxLevel)
        return Refuse("ShipIngameData.level", "level " + std::to_string(ship.level) + " out of range");
    if (ship.starRating < 0 || ship.starRating > kMaxStarRating)
        return Refuse("ShipIngameData.starRating",
                      "star rating " + std::to_string(ship.starRating) + " out of range");
    // Finiteness is tested separately because NaN < 0 is false and would pass the range test.
    if (!std::isfinite(ship.currHP) || ship.currHP < 0.0f)
        return Refuse("ShipIngameData.currHP", "not a health value");
    // Refused only past 4 * 64 = 256 bytes; an alias of 65 to 256 bytes passes and EscapeTexts
    // shortens it.
    if (ship.shipAlias.size() > 4 * kMaxTextLength) return Refuse("ShipIngameData.shipAlias", "too long");

    // The totals feed every item's global stats: an absurd one is a forged ship.
    const nlohmann::ordered_json totals = engine::Json::ToValue(ship.globalModTotals);
    // Walking the JSON form covers the top-level numbers without listing them, and the sign is
    // dropped so large negative totals are refused too.
    for (const auto& item : totals.items()) {
        if (item.value().is_number() && std::fabs(item.value().get<double>()) > kMaxModTotal)
            return Refuse("ShipIngameData.globalModTotals." + item.key(), "out of range");
    }

    const int weaponSlots = static_cast<int>(asset->shipModelData.weaponPos.size());
    // Captured by reference in the checks below and cleared between kinds: a weapon and a drone
    // may both use slot 0, two weapons may not.
    std::set<int> taken;
    JsonResult result =
        CheckDict("EquipedWeaponDataDict", EquipedWeaponDataDict, weaponSlots,
                  [&](const std::string& key, const WeaponIngameData& w) {
                      if (!weapons->GetWeaponStats(w.baseWeaponType))
                          return Refuse("baseWeaponType", "no such weapon type");
                      return CheckItem(key, w, ship.shipType, w.TurretSlotID, weaponSlots, taken, *pools);
                  });
    if (!result) return result;
    const int droneSlots = static_cast<int>(drones->DronePositions.size());
    taken.clear();
    // Count and slot have separate limits here: the ship's stats bound how many drones it carries,
    // while the manager's positions bound the slot number. With 2 allowed and 4 positions, one
    // drone on slot 3 passes.
    result = CheckDict("EquipedDroneDataDict", EquipedDroneDataDict, asset->GetMaxDroneSlots(),
                       [&](const std::string& key, const DroneIngameData& d) {
                           if (!drones->GetDroneStats(d.baseDroneType))
                               return Refuse("baseDroneType", "no such drone type");
                           return CheckItem(key, d, ship.shipType, d.droneSlotID, droneSlots, taken, *pools);
                       });
    if (!result) return result;
    const int shieldSlots = asset->GetMaxShieldSlots();
    taken.clear();
    return CheckDict("EquipedShieldDataDict", EquipedShieldDataDict, shieldSlots,
                     [&](const std::string& key, const ShieldIngameData& s) {
                         if (!shields->GetShieldStats(s.baseShieldType))
                             return Refuse("baseShieldType", "no such shield type");
                         if (!std::isfinite(s.currentHP) || s.currentHP < 0.0f)
                             return Refuse("currentHP", "not a health value");
                         return CheckItem(key, s, ship.shipType, s.ShieldSlotID, shieldSlots, taken, *pools);
                     });
}

void AnotherPlayerData::EscapeTexts() {
    ShipIngameData.shipAlias = PlainText(ShipIngameData.shipAlias);
    for (auto& entry : EquipedWeaponDataDict) entry.second.itemName = PlainText(entry.second.itemName);
    for (auto& entry : EquipedDroneDataDict) entry.second.itemName = PlainText(entry.second.itemName);
    for (auto& entry : EquipedShieldDataDict) entry.second.itemName = PlainText(entry.second.itemName);
}

void AnotherPlayerData::RecalcTotals() {
    ::ShipIngameData& ship = ShipIngameData;
    // Each item's value is truncated before it is added, so 10.9 and 5.9 sum to 15, not 16, and
    // Add holds extreme totals at the int limits.
    int dps = 0;
    for (const auto& entry : EquipedWeaponDataDict)
        dps = Add(dps, Truncate(entry.second.globalDamagePerSecond));
    for (const auto& entry : EquipedDroneDataDict)
        dps = Add(dps, Truncate(entry.second.globalDamagePerSecond));
    ship.combinedDPS = dps;
    int shieldPoints = 0;
    for (const auto& entry : EquipedShieldDataDict)
        shieldPoints = Add(shieldPoints, Truncate(entry.second.GlobalHitpoints));
    // Resistances act as a percentage on top of 100: with maxHP 1000, 500 shield points and
    // resistances of 10, 20 and 20, the rating is 1500 * 150 / 100 = 2250.
    const int resistances =
        Add(Add(Add(ship.plasmaResistance, ship.lightningResistance), ship.explosiveResistance), 100);
    ship.defenseRating =
        Truncate((ship.maxHP + static_cast<float>(shieldPoints)) * static_cast<float>(resistances) / 100.0f);
    ship.power = Add(ship.combinedDPS, ship.defenseRating);
}
