#pragma once

#include <string>

#include <engine/assets/Json.h>

#include "data/WeaponManager.h"
#include "items/ShipIngameData.h"
#include "ship/DroneManager.h"
#include "ship/ShieldManager.h"

// Another player's ship with the items equipped on it: a published wingman as hired, previewed or kept in
// the save game. Everything in it came from another player's device, so a copy read from a shared
// document is checked whole (CheckPublished) and its texts escaped before anything uses it.
class AnotherPlayerData {
public:
    // More items of one kind than any ship can carry marks a forged document.
    static constexpr int kMaxItemsPerKind = 16;
    // Summed bonus values beyond this (percent or flat) come from no real ship.
    static constexpr int kMaxModTotal = 10000;
    // The longest alias or item name taken from another player.
    static constexpr size_t kMaxTextLength = 64;

    AnotherPlayerData() = default;
    // The ship and, of the full inventories, only the items equipped on this ship's type.
    AnotherPlayerData(const ::ShipIngameData& ship, const WeaponDataDict& weapons,
                      const DroneDataDict& drones, const ShieldDataDict& shields);

    ::ShipIngameData ShipIngameData;
    WeaponDataDict EquipedWeaponDataDict;
    DroneDataDict EquipedDroneDataDict;
    ShieldDataDict EquipedShieldDataDict;

    // Whether a ship read from another player's document can be used: a known ship type with its stats
    // asset, level and star rating in range, bounded totals, and at most the ship's slots of items, each
    // equipped on this ship, keyed by its own UID, of a base type with an asset, with mods of its pool and
    // values in their ranges, on a slot the ship has, no slot twice. The failure names the field.
    engine::JsonResult CheckPublished() const;
    // Another player's text as plain text for a rich-text label, cut to kMaxTextLength bytes.
    static std::string PlainText(const std::string& text);
    // The alias and item names as plain text for rich-text labels, cut to kMaxTextLength.
    void EscapeTexts();
    // combinedDPS, defenseRating and power from the items' global stats and the ship's maximum health,
    // never the published numbers. The items and the ship's attributes must be computed first.
    void RecalcTotals();
};

ENGINE_SERIALIZE(AnotherPlayerData, ShipIngameData, EquipedWeaponDataDict, EquipedDroneDataDict,
                 EquipedShieldDataDict)
