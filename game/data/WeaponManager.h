#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Transform.h>
#include <engine/core/Vector3.h>

#include "data/WeaponIngameData.h"
#include "data/WeaponStatsSO.h"
#include "foundation/Singleton.h"
#include "foundation/TypedDictionary.h"

namespace Corvane {
class NormalWeapon;
class Player;
}  // namespace Corvane

// The player's weapons by item UID, in the order they were added; the save game stores it as it is.
using WeaponDataDict = TypedDictionary<std::string, WeaponIngameData>;

// The player's weapons: the stats asset of every weapon type, the weapon inventory, and the in-level guns
// of the active ship (children of the player object's "Weapons", each named after its item's UID). It also
// holds the containers under which each side's live missiles are placed.
class WeaponManager : public Singleton<WeaponManager> {
public:
    // Entry i is the asset of weapon type i; read when the manager is created.
    const std::vector<std::optional<WeaponStatsSO>>& WeaponStatsSOArray() const { return weaponStats_; }
    void LoadWeaponStats(std::string_view folder = WeaponStatsSO::Folder);
    // None, after logging the type, for a type without an asset.
    const WeaponStatsSO* GetWeaponStats(int weaponType) const;
    void Awake() override;
    // Sets the data manager's weapon start-up flag.
    void Start() override;

    int CurrSelectedWeaponIndex = 0;  // nothing reads it
    // The inventory; persisted. Every walk over it goes in insertion order.
    WeaponDataDict playerWeaponDict;

    // Authored.
    engine::Ref<engine::GameObject> PlayerMissileParent;
    engine::Ref<engine::GameObject> EnemyMissileParent;
    engine::Ref<engine::GameObject> WingmanMissileParent;

    // New game: one equipped level-1 weapon of type 0 on slot 0 of ship 0.
    void InitWeaponStats();
    // A new, unowned record of the type with a fresh UID; the caller sets rarity, level, name and mods.
    // Nullopt, after logging the type, for a type without an asset.
    std::optional<WeaponIngameData> CreateWeaponIngameDatafromPrefabIndex(int weaponType);
    // Marks the record owned and adds it under its UID; a UID already present is logged and not added.
    void AddWeaponToPlayerWeaponList(WeaponIngameData weapon);
    void RemoveWeaponFromList(const std::string& uid);
    // None, with the information "weaponUID not found", for an unknown UID.
    WeaponIngameData* GetWeaponByUID(const std::string& uid);
    const engine::AssetReference* GetWeaponPreviewAddressableWithUID(const std::string& uid);
    std::string GetIconSpriteWithBaseWeaponType(int weaponType) const;
    ItemType GetItemTypeOfBaseWeapon(int weaponType) const;
    std::string GetWeaponTypeString(int weaponType) const;

    // Equipping the active ship.
    void AssignAllWeaponsToActivePlayer();
    void AssignWeaponFromListToWeaponSlot(const std::string& uid, int slot);
    void RemoveWeaponFromSlot(WeaponIngameData& weapon, int slot);
    void RemoveAllWeaponsFromActivePlayer();
    WeaponIngameData* GetWeaponofActiveShipSlot(int slot);
    // The in-level gun of the record: its type's weapon template under `parent` at `localPosition`, named
    // by the item's UID and given its item type. None, logged, without a template or gun.
    Corvane::NormalWeapon* InstantiateWeapon(const WeaponIngameData& weapon, engine::Transform& parent,
                                             const engine::Vector3& localPosition) const;
    // The player object's child "Weapons"; none, logged, without one.
    engine::Transform* GetWeaponParentTransfromOfPlayer() const;

    // The record's global stats into the in-level gun's stage.
    static void TransferWeaponDataToCorvaneWeapon(const WeaponIngameData& weapon, Corvane::NormalWeapon& gun,
                                                  int side);
    void UpdateCorvaneWeaponOfUID(const std::string& uid);
    void UpdateAllActiveCorvaneWeapons();
    Corvane::NormalWeapon* GetActiveShumpWeaponWithUID(const std::string& uid) const;

    // Restored records get their composite and mod effects; then every record's stats are recomputed.
    void AttatchItemModsToWeapons();
    void RecalcStatsOfAllWeapons();

    // Destroys every live missile: the player's, the wingman's, then the enemies'.
    void DestroyAllMissiles();

    // Linear remap of x from [a, b] to [c, d].
    static float scaledSpreadAngle(float a, float b, float c, float d, float x) {
        return (d - c) * (x - a) / (b - a) + c;
    }

private:
    std::vector<std::optional<WeaponStatsSO>> weaponStats_;
};

// The player's agent in the level (the data manager's), or none.
Corvane::Player* PlayerAgentOfLevel();
// The first child of the player object with that name, or none.
engine::Transform* PlayerObjectChild(std::string_view name);
