#pragma once

// The kind of an item; saved as its number and copied from its base stats asset when it is created.
enum class ItemType : int {
    ProjectileGun = 0,
    MissileLauncher = 1,
    Unused2 = 2,
    AttackDrone = 3,
    FiringDrone4 = 4,  // a drone kind that fires; it has no mod pool
    UtilityDrone = 5,
    Unused6 = 6,
    Collectable = 7,
    Shield = 8,
};
