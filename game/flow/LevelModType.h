#pragma once

// The kind of a galaxy level modifier; its sum lands in the field of CombinedLevelMods of the same name.
enum class LevelModType {
    EnemyDamage = 0,
    EnemyHealth = 1,
    EnemyShield = 2,
    EnemySpeed = 3,
    PlayerBuff = 4,
    EnemyExplosiveResistance = 5,
    EnemyPlasmaResistance = 6,
    EnemyLightningResistance = 7,
    EnemyExplosiveDamage = 8,
    EnemyPlasmaDamage = 9,
    EnemyLightningDamage = 10,
    EnemyFireRate = 11,
    None = 9999,
};
