#pragma once

namespace Corvane {

// The side of an agent, of a weapon's or missile's firer and of a shield's owner. The player and the
// wingman agents both answer Player; Wingman, PlayerDrone and WingmanDrone occur only as firing sides
// (and Wingman as a shield's owner). The sixth value is not used.
enum class ShieldOwnerType {
    Wingman = 0,
    Player = 1,
    Enemy = 2,
    PlayerDrone = 3,
    WingmanDrone = 4,
    Unused = 5
};

}  // namespace Corvane
