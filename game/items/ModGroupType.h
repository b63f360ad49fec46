/*
 * Defines the mod group numbers in one list and expands it into an enum. The same numbers stand as
 * plain literals in the effect table of ModEffects.h, so renumbering a group here without changing
 * that table would give its mods another effect. The list runs from 0 to 43 without gaps, which
 * the range check at the end relies on.
 */
#pragma once

// The mod groups; a mod's group decides its effect. Groups 14 and 15 have no effect.
#define MOD_GROUP_TYPES(X)                \
    X(None, 0)                            \
    X(IncreasedLocalDamageMod, 1)         \
    X(LocalDamageMod, 2)                  \
    X(ReactorMod, 3)                      \
    X(StructureMod, 4)                    \
    X(ComputationMod, 5)                  \
    X(AttributeRequirementMod, 6)         \
    X(ExplosiveResiMod, 7)                \
    X(PlasmaResiMod, 8)                   \
    X(LightningResiMod, 9)                \
    X(LocalFireRateMod, 10)               \
    X(LocalProjSpeedMod, 11)              \
    X(LocalHPOnHitMod, 12)                \
    X(LocalCritChanceMod, 13)             \
    X(UnboundGroup14, 14)                 \
    X(UnboundGroup15, 15)                 \
    X(LocalProjSpeedSecondMod, 16)        \
    X(LocalMissleTurnSpeedMod, 17)        \
    X(ItemRarityMod, 18)                  \
    X(GoldCollectionMod, 19)              \
    X(DroneSpeedMod, 20)                  \
    X(DroneUtilityRangeMod, 21)           \
    X(InertMod, 22)                       \
    X(LocalProjectileSpreadMod, 23)       \
    X(LocalProjectileSpreadSecondMod, 24) \
    X(CanHitMissilesMod, 25)              \
    X(LocalMissileHealthMod, 26)          \
    X(DroneLeadAimMod, 27)                \
    X(IncreasedLocalHitpointsMod, 28)     \
    X(AddedLocalHitpointsMod, 29)         \
    X(IncreasedLocalHPRegenMod, 30)       \
    X(AddedLocalHPRegenMod, 31)           \
    X(AddedShieldAngleSizeMod, 32)        \
    X(AddedPlasmaBlockChanceMod, 33)      \
    X(AddedLightningBlockChanceMod, 34)   \
    X(AddedExplosiveBlockChanceMod, 35)   \
    X(ReducedShieldRegenDelayMod, 36)     \
    X(IncreasedShieldRadiusMod, 37)       \
    X(AddedShipManouverabilityMod, 38)    \
    X(AddedShipSpeedMod, 39)              \
    X(ReducedShipSpeedMod, 40)            \
    X(ReactorRequirementMod, 41)          \
    X(StructureRequirementMod, 42)        \
    X(ComputationRequirementMod, 43)

// X(None, 0) becomes "None = 0,"; the comma after the last enumerator is allowed.
#define MOD_GROUP_ENUMERATOR(name, value) name = value,
// The scoped enum lets enumerators share names with the effect classes. The fixed int type lets it
// hold any number read from a file until that is checked.
enum class ModGroupType : int { MOD_GROUP_TYPES(MOD_GROUP_ENUMERATOR) };
#undef MOD_GROUP_ENUMERATOR

// Known doesn't mean effective: 0, 14 and 15 pass here although MakeModEffect returns null for
// them. A group 44 would need the upper bound raised too.
inline bool IsKnownModGroupType(ModGroupType group) {
    const int value = static_cast<int>(group);
    return value >= 0 && value <= 43;
}
