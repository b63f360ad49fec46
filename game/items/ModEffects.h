/*
 * Turns one table of mod groups into a leaf class per line, each carrying a copy of its mod and
 * overriding one apply operation. The source file expands the same table again for the method
 * bodies and for the factory's switch, so the three can't drift apart. An effect is made from a
 * mod by MakeModEffect and does its work when the apply operation for its target is called; the
 * other one stays the empty version of ModLeaf. Different groups may feed the same accumulator, as
 * 11 and 16 do for projectile speed and 23 and 24 for spread.
 */
#pragma once

#include <memory>

#include "items/ItemMod.h"
#include "items/ModLeaf.h"

// The mod effects, one per mod group with an effect: group, effect class, what it applies to (Item: the
// item stat calculation, Ship: the ship stat calculation) and the accumulator operation that takes the
// mod's first rolled value. Adding an effect is one line here.
#define MOD_EFFECTS(X)                                                           \
    X(1, IncreasedLocalDamageMod, Item, AddIncreasedLocalDamageBonus)            \
    X(2, LocalDamageMod, Item, AddLocalDamageBonus)                              \
    X(3, ReactorMod, Ship, AddReactorBonus)                                      \
    X(4, StructureMod, Ship, AddStructureBonus)                                  \
    X(5, ComputationMod, Ship, AddComputationBonus)                              \
    X(6, AttributeRequirementMod, Item, AddAttributeRequirementBonus)            \
    X(7, ExplosiveResiMod, Ship, AddExplosiveResiBonus)                          \
    X(8, PlasmaResiMod, Ship, AddPlasmaResiBonus)                                \
    X(9, LightningResiMod, Ship, AddLightningResiBonus)                          \
    X(10, LocalFireRateMod, Item, AddLocalFireRateBonus)                         \
    X(11, LocalProjSpeedMod, Item, AddLocalProjSpeedBonus)                       \
    X(12, LocalHPOnHitMod, Item, AddLocalHPOnHitBonus)                           \
    X(13, LocalCritChanceMod, Item, AddLocalCritChanceBonus)                     \
    X(16, LocalProjSpeedSecondMod, Item, AddLocalProjSpeedBonus)                 \
    X(17, LocalMissleTurnSpeedMod, Item, AddLocalMissleTurnSpeedBonus)           \
    X(18, ItemRarityMod, Ship, AddItemRarityBonus)                               \
    X(19, GoldCollectionMod, Ship, AddGoldCollectionBonus)                       \
    X(20, DroneSpeedMod, Item, AddDroneSpeedBonus)                               \
    X(21, DroneUtilityRangeMod, Item, AddDroneUtilityRangeBonus)                 \
    X(23, LocalProjectileSpreadMod, Item, AddLocalProjectileSpreadBonus)         \
    X(24, LocalProjectileSpreadSecondMod, Item, AddLocalProjectileSpreadBonus)   \
    X(25, CanHitMissilesMod, Item, AddCanHitMissilesBonus)                       \
    X(26, LocalMissileHealthMod, Item, AddLocalMissileHealthBonus)               \
    X(27, DroneLeadAimMod, Item, AddDroneLeadAim)                                \
    X(28, IncreasedLocalHitpointsMod, Item, AddIncreasedLocalHitpointsBonus)     \
    X(29, AddedLocalHitpointsMod, Item, AddAddedLocalHitpointsBonus)             \
    X(30, IncreasedLocalHPRegenMod, Item, AddIncreasedLocalHPRegenBonus)         \
    X(31, AddedLocalHPRegenMod, Item, AddAddedLocalHPRegenBonus)                 \
    X(32, AddedShieldAngleSizeMod, Item, AddAddedShieldAngleSizeBonus)           \
    X(33, AddedPlasmaBlockChanceMod, Item, AddAddedPlasmalBlockChanceBonus)      \
    X(34, AddedLightningBlockChanceMod, Item, AddAddedLightningBlockChanceBonus) \
    X(35, AddedExplosiveBlockChanceMod, Item, AddAddedExplosiveBlockChanceBonus) \
    X(36, ReducedShieldRegenDelayMod, Item, AddReducedShieldRegenDelayBonus)     \
    X(37, IncreasedShieldRadiusMod, Item, AddIncreasedShieldRadiusBonus)         \
    X(38, AddedShipManouverabilityMod, Ship, AddAddedShipManouverabilityBonus)   \
    X(39, AddedShipSpeedMod, Ship, AddAddedShipSpeedBonus)                       \
    X(40, ReducedShipSpeedMod, Ship, AddReducedShipSpeedBonus)                   \
    X(41, ReactorRequirementMod, Item, AddReactorRequirementBonus)               \
    X(42, StructureRequirementMod, Item, AddStructureRequirementBonus)           \
    X(43, ComputationRequirementMod, Item, AddComputationRequirementBonus)

// These two map the target column to a method name. Pasting MOD_EFFECT_APPLY_ and Item gives a
// macro name that is expanded in turn to ApplyToItemStats. They stay defined after this header
// because the source file builds its method definitions with them, and a new kind of target needs
// a line here as well as an accessor function there.
#define MOD_EFFECT_APPLY_Item ApplyToItemStats
#define MOD_EFFECT_APPLY_Ship ApplyToShipStats
// For group 3 this declares class ReactorMod with an override of ApplyToShipStats only, so
// applying it to item stats does nothing. The override keyword makes a wrong mapping above a
// compile error. The mod is taken by value and moved into the base.
#define MOD_EFFECT_CLASS(group, Name, Target, Operation)        \
    class Name : public ModLeaf {                               \
    public:                                                     \
        explicit Name(ItemMod mod) : ModLeaf(std::move(mod)) {} \
        void MOD_EFFECT_APPLY_##Target() override;              \
    };
MOD_EFFECTS(MOD_EFFECT_CLASS)
#undef MOD_EFFECT_CLASS

// Group 22: listed on the item, changes nothing.
class InertMod : public ModLeaf {
public:
    // Has a class of its own because a table line needs an accumulator operation. The factory
    // returns a real node for group 22, unlike the null it gives for a group without an effect.
    explicit InertMod(ItemMod mod) : ModLeaf(std::move(mod)) {}
    void ApplyToItemStats() override {}
};

// The effect of the mod's group carrying that mod; none for a group without an effect (0, 14, 15 and
// any unknown value).
std::shared_ptr<ModLeaf> MakeModEffect(const ItemMod& mod);
