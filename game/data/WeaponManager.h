#pragma once

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "foundation/Singleton.h"

#include <string>

#include "data/WeaponIngameData.h"
#include "data/WeaponStatsSO.h"
#include "foundation/TypedDictionary.h"

// Item UID to an owned weapon, in the order they were added.
using WeaponDataDict = TypedDictionary<std::string, WeaponIngameData>;

// Interim: the weapon manager as far as the missile weapons, the item stats and the save game need it: the
// weapon stats assets, the containers under which each side's live missiles are placed and the owned
// weapons. The manager with equipping replaces this class in place.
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

    WeaponDataDict playerWeaponDict;
    // The new-game weapons: none.
    void InitWeaponStats() { playerWeaponDict.Clear(); }
    // A new, unowned record of the base type with a new UID, the creation time and the asset's base
    // stats; rarity, level, name and mods stay at their defaults. None, after logging, without an asset.
    std::unique_ptr<WeaponIngameData> CreateWeaponIngameDatafromPrefabIndex(int weaponType) const;
    // The translated weapon name of the base type's asset; empty without an asset.
    std::string GetWeaponTypeString(int weaponType) const;

    // Authored.
    engine::Ref<engine::GameObject> PlayerMissileParent;
    engine::Ref<engine::GameObject> EnemyMissileParent;
    engine::Ref<engine::GameObject> WingmanMissileParent;

    // Destroys every player missile in flight (the children of the player's missile container).
    void DestroyAllMissiles() {
        if (!PlayerMissileParent) return;
        for (engine::Transform* missile : PlayerMissileParent->transform().children())
            engine::Destroy(&missile->gameObject());
    }

private:
    std::vector<std::optional<WeaponStatsSO>> weaponStats_;
};
