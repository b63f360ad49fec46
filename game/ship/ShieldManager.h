#pragma once

#include "foundation/Singleton.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <string>

#include "data/ShieldIngameData.h"
#include "data/ShieldStatsSO.h"
#include "foundation/TypedDictionary.h"

// Item UID to an owned shield, in the order they were added.
using ShieldDataDict = TypedDictionary<std::string, ShieldIngameData>;

// Interim: the shield manager as far as hiding and showing the player's ship, the item stats and the save
// game need it. The manager with equipping replaces this class in place.
class ShieldManager : public Singleton<ShieldManager> {
public:
    // Entry i is the asset of shield type i; read when the manager is created.
    const std::vector<std::optional<ShieldStatsSO>>& ShieldStatsSOArray() const { return shieldStats_; }
    void LoadShieldStats(std::string_view folder = ShieldStatsSO::Folder);
    // None, after logging the type, for a type without an asset.
    const ShieldStatsSO* GetShieldStats(int shieldType) const;
    void Awake() override;
    // Sets the data manager's shield start-up flag.
    void Start() override;

    ShieldDataDict playerShieldDict;
    // A new, unowned record of the base type with a new UID, the creation time, the asset's item type,
    // block chances and requirements. None, after logging, without an asset.
    std::unique_ptr<ShieldIngameData> CreateShieldIngameDatafromPrefabIndex(int shieldType) const;
    // The translated shield name of the base type's asset; empty without an asset.
    std::string GetShieldTypeString(int shieldType) const;

    // DisableShield, or EnableShield(true), on the controller of every child of the player object's
    // "ShieldParent".
    void DisalbeAllPlayerShields();
    void EnableAllPlayerShields();

private:
    std::vector<std::optional<ShieldStatsSO>> shieldStats_;
};
