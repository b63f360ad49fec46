#pragma once

// The galaxies of the map. The tutorial's levels travel in the save game; each of the three cloud
// galaxies has a document of its own.
enum class GalaxyType { Tutorial = 0, FirstGalaxy = 1, SmallMagellanicCloud = 2, M106 = 3, None = 4 };

// True for the values above; a saved number outside them is not a galaxy.
constexpr bool IsKnownGalaxyType(GalaxyType type) {
    const int value = static_cast<int>(type);
    return value >= 0 && value <= 4;
}
