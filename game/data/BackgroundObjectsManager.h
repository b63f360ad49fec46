#pragma once

#include <vector>

#include <engine/assets/AssetReference.h>
#include <engine/core/Random.h>

#include "foundation/Singleton.h"

// Interim: the background objects as far as the planet, nebula and station holders need them: the asset
// of each type and a random type. The manager with the authored background tables replaces this class in
// place.
class BackgroundObjectsManager : public Singleton<BackgroundObjectsManager> {
public:
    // The number of values of each enumeration; the last value of each means none.
    static constexpr int PlanetTypeCount = 22;
    static constexpr int NebulaTypeCount = 16;
    static constexpr int StationTypeCount = 2;

    // Indexed by type; a type beyond the authored list has the empty reference.
    std::vector<engine::AssetReference> planetAssets;
    std::vector<engine::AssetReference> nebulaAssets;
    std::vector<engine::AssetReference> stationAssets;

    // A random type that is never the "none" value.
    static int GetRandomPlanetType() { return engine::Random::Range(0, PlanetTypeCount - 1); }
    static int GetRandomNebulaType() { return engine::Random::Range(0, NebulaTypeCount - 1); }
    static int GetRandomStationType() { return engine::Random::Range(0, StationTypeCount - 1); }

    engine::AssetReference GetAssetRefOfPlanetType(int type) const { return At(planetAssets, type); }
    engine::AssetReference GetAssetRefOfNebulaType(int type) const { return At(nebulaAssets, type); }
    engine::AssetReference GetAssetRefOfStationType(int type) const { return At(stationAssets, type); }

private:
    static engine::AssetReference At(const std::vector<engine::AssetReference>& list, int type) {
        if (type < 0 || static_cast<size_t>(type) >= list.size()) return {};
        return list[static_cast<size_t>(type)];
    }
};
