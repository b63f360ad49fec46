#pragma once

#include <vector>

#include "foundation/Singleton.h"
#include "items/ShipIngameData.h"

class WeaponIngameData;
class DroneIngameData;
class ShieldIngameData;

// The item accumulators: list and operation, fed by the item-stat mod effects.
#define ITEM_STAT_ACCUMULATORS(X)                                          \
    X(localDamageBonuses, AddLocalDamageBonus)                             \
    X(increasedLocalDamageBonuses, AddIncreasedLocalDamageBonus)           \
    X(localFireRateBonuses, AddLocalFireRateBonus)                         \
    X(localCritChanceBonuses, AddLocalCritChanceBonus)                     \
    X(localProjSpeedBonuses, AddLocalProjSpeedBonus)                       \
    X(localMissileSpeedBonuses, AddLocalMissileSpeedBonus)                 \
    X(localMissleTurnSpeedBonuses, AddLocalMissleTurnSpeedBonus)           \
    X(localProjectileSpreadBonuses, AddLocalProjectileSpreadBonus)         \
    X(attributeRequirementBonuses, AddAttributeRequirementBonus)           \
    X(localHPOnHitBonuses, AddLocalHPOnHitBonus)                           \
    X(droneSpeedBonuses, AddDroneSpeedBonus)                               \
    X(localMissileHealthBonuses, AddLocalMissileHealthBonus)               \
    X(droneUtilityRangeBonuses, AddDroneUtilityRangeBonus)                 \
    X(droneLeadAimBonuses, AddDroneLeadAim)                                \
    X(addedLocalHitpointsBonuses, AddAddedLocalHitpointsBonus)             \
    X(increasedLocalHitpointsBonuses, AddIncreasedLocalHitpointsBonus)     \
    X(addedLocalHPRegenBonuses, AddAddedLocalHPRegenBonus)                 \
    X(increasedLocalHPRegenBonuses, AddIncreasedLocalHPRegenBonus)         \
    X(reducedShieldRegenDelayBonuses, AddReducedShieldRegenDelayBonus)     \
    X(increasedShieldRadiusBonuses, AddIncreasedShieldRadiusBonus)         \
    X(addedShieldAngleSizeBonuses, AddAddedShieldAngleSizeBonus)           \
    X(addedPlasmaBlockChanceBonuses, AddAddedPlasmalBlockChanceBonus)      \
    X(addedLightningBlockChanceBonuses, AddAddedLightningBlockChanceBonus) \
    X(addedExplosiveBlockChanceBonuses, AddAddedExplosiveBlockChanceBonus) \
    X(reactorRequirementBonuses, AddReactorRequirementBonus)               \
    X(structureRequirementBonuses, AddStructureRequirementBonus)           \
    X(computationRequirementBonuses, AddComputationRequirementBonus)

// Computes the stats of weapons, drones and shields: the local stage from the item's stats asset and its
// own mods, the global stage from those and the bonuses of the ship that carries it. Single-precision
// arithmetic; "truncated" drops the fraction.
class ItemStatsCalculationManager : public Singleton<ItemStatsCalculationManager> {
public:
    // While set, the global stage reads the hired wingman's ship totals.
    bool UseWingamnShipData = false;
    float SpeedAbilityFireRateModifier = 1.0f;
    float SpeedAbilityProjectileSpeedModifier = 1.0f;
    float SpeedAbilityMissleTurnSpeedModifier = 1.0f;
    float baseLeadAim = 2.0f;

#define ITEM_STAT_DECLARE_ADD(list, Op) \
    void Op(int value) {                \
        list.push_back(value);          \
    }
    ITEM_STAT_ACCUMULATORS(ITEM_STAT_DECLARE_ADD)
#undef ITEM_STAT_DECLARE_ADD
    void AddCanHitMissilesBonus(int value) {
        if (value > 0) canHitMissilesBonus = true;
    }

    void RecalcLocalWeaponData(WeaponIngameData& weapon);
    void RecalcLocalDroneData(DroneIngameData& drone);
    void RecalcLocalShieldData(ShieldIngameData& shield);
    void CalcGlobalWeaponData(WeaponIngameData& weapon);
    void CalcGlobalDroneData(DroneIngameData& drone);
    void CalcGlobalShieldData(ShieldIngameData& shield);

    // The global stage of every inventory item on that ship type, in inventory order; for the active ship
    // type the scheduler is then asked to update the in-level weapons, drones or shields.
    void CalcGlobalWeaponDataofShipType(ShipType shipType);
    void CalcGlobalDroneDataofShipType(ShipType shipType);
    void CalcGlobalShieldDataofShipType(ShipType shipType);
    // The global stage of every inventory item, equipped or not.
    void CalcGlobalDataOfAllEquipedWeapons();
    void CalcGlobalDataOfAllEquipedDrones();
    void CalcGlobalDataOfAllEquipedShields();
    // The global stage of every drone on the active ship type.
    void CalcGlobalDataOfAllEquipedActiveDrones();

    static void CalcDamagePerSecond(WeaponIngameData& weapon);
    static void CalcGlobalDamagePerSecond(WeaponIngameData& weapon);
    static void CalcDamagePerSecond(DroneIngameData& drone);
    static void CalcGlobalDamagePerSecond(DroneIngameData& drone);

private:
    void ClearItemAccumulators();
    // The totals of the ship the item is on (the active ship when it is on none), or of the hired
    // wingman's ship; none without such a ship.
    const ShipIngameData::GlobalModTotals* GetTotalsForItem(ShipType playerShipType) const;
    template <class Record>
    void CalcRequirements(Record& item, int reactor, int structure, int computation) const;

#define ITEM_STAT_DECLARE_LIST(list, Op) std::vector<int> list;
    ITEM_STAT_ACCUMULATORS(ITEM_STAT_DECLARE_LIST)
#undef ITEM_STAT_DECLARE_LIST
    bool canHitMissilesBonus = false;
};
