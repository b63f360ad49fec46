#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <engine/core/Transform.h>

#include "data/ShieldIngameData.h"
#include "data/ShieldStatsSO.h"
#include "foundation/Singleton.h"
#include "foundation/TypedDictionary.h"

class ShieldController;

// The player's shields by item UID, in the order they were added; the save game stores it as it is.
using ShieldDataDict = TypedDictionary<std::string, ShieldIngameData>;

// The player's shields: the stats asset of every shield type, the shield inventory, and the in-level
// shields of the active ship (children of the player object's "ShieldParent", each named after its item's
// UID).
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

    int CurrSelectedShieldIndex = 0;  // nothing reads it
    // The inventory; persisted. Every walk over it goes in insertion order.
    ShieldDataDict playerShieldDict;

    // A level-1 shield of type 0 on slot 0 of ship 0; a new game does not call it (it starts without one).
    void InitShieldStats();
    // A new, unowned record of the type; nullopt, after logging the type, for a type without an asset.
    std::optional<ShieldIngameData> CreateShieldIngameDatafromPrefabIndex(int shieldType);
    // Marks the record owned and adds it under its UID; a UID already present is logged and not added.
    void AddShieldToPlayerShieldList(ShieldIngameData shield);
    void RemoveShieldFromList(const std::string& uid);
    // None, with the information "shieldUID not found", for an unknown UID.
    ShieldIngameData* GetShieldByUID(const std::string& uid);
    const engine::AssetReference* GetShieldPreviewAddressableWithUID(const std::string& uid);
    std::string GetIconSpriteWithBaseShieldType(int shieldType) const;
    ItemType GetItemTypeOfBaseShield(int shieldType) const;
    std::string GetShieldTypeString(int shieldType) const;

    void AssignAllShieldsToActivePlayer();
    // Refused, logged, for a slot at or beyond the active ship type's shield slots. The shield starts
    // empty and switched off.
    void AssignShieldFromListToShieldSlot(const std::string& uid, int slot);
    void RemoveShieldFromSlot(ShieldIngameData& shield, int slot);
    void RemoveAllShieldsFromActivePlayer();
    ShieldIngameData* GetShieldofActiveShipSlot(int slot);
    // The in-level shield of the record: its type's shield template at `parent`'s place, named by the
    // item's UID. None, logged, without a template or shield.
    ShieldController* InstantiateShield(const ShieldIngameData& shield, engine::Transform& parent) const;
    // The player object's child "ShieldParent"; none, logged, without one.
    engine::Transform* GetShieldParentTransfromOfPlayer() const;
    // The controller of the player's shield named uid; none, logged, without one.
    ShieldController* GetShieldControllerWithUID(const std::string& uid) const;
    static void UpdateShieldDataOfController(const ShieldIngameData& shield, ShieldController& controller,
                                             int side);
    void UpdateAllActiveCorvaneShields();

    // DisableShield, or EnableShield(true), on the controller of every child of the player object's
    // "ShieldParent".
    void DisalbeAllPlayerShields();
    void EnableAllPlayerShields();

    void AttatchItemModsToShields();
    void RecalcDataOfAllShields();

private:
    std::vector<std::optional<ShieldStatsSO>> shieldStats_;
};
