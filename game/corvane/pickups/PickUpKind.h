#pragma once

namespace Corvane {

// The kind of a pick-up and of the player's OnPick payload (0 to 10). The code gives meaning to Heal,
// HealthUpgrade, Point, WeaponUpgrade, AddLife and Gold; the other values are authored labels that are
// carried along.
enum class PickUpKind : int {
    Heal = 0,
    Kind1 = 1,
    HealthUpgrade = 2,
    Kind3 = 3,
    Kind4 = 4,
    Kind5 = 5,
    Point = 6,
    WeaponUpgrade = 7,
    AddLife = 8,
    Gold = 9,
    Kind10 = 10
};

}  // namespace Corvane
