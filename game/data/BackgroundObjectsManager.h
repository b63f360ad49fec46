#pragma once

#include <string_view>
#include <vector>

#include <engine/assets/AssetReference.h>
#include <engine/assets/Json.h>
#include <engine/assets/Schema.h>
#include <engine/core/Random.h>

#include "foundation/Singleton.h"

// The model of one planet (or station) type.
class PlanetData {
public:
    engine::AssetReference assetRef;
};

ENGINE_SERIALIZE(PlanetData, assetRef)

// The model of one nebula type.
class NebulaData {
public:
    engine::AssetReference assetRef;
};

ENGINE_SERIALIZE(NebulaData, assetRef)

// The authored registry: entry i of a list is the model of type i.
class BackgroundObjectsManagerData {
public:
    std::vector<PlanetData> planetAssetReferences;
    std::vector<NebulaData> nebulaAssetReferences;
    std::vector<PlanetData> stationAssetReferences;
};

ENGINE_SERIALIZE(BackgroundObjectsManagerData, planetAssetReferences, nebulaAssetReferences,
                 stationAssetReferences)
// One model per type but the last (none) of each enumeration, none of them empty.
engine::JsonResult CheckBackgroundRegistry(const BackgroundObjectsManagerData& data);
ENGINE_SCHEMA(BackgroundObjectsManagerData, .everyFieldMandatory = true, .checks = {CheckBackgroundRegistry})

// The planet, nebula and station models of the background by type, and the random type of a new level.
class BackgroundObjectsManager : public Singleton<BackgroundObjectsManager> {
public:
    static constexpr const char* kDataPath = "Registries/BackgroundObjectsManager";
    // The number of values of each enumeration; the last value of each means none.
    static constexpr int PlanetTypeCount = 22;
    static constexpr int NebulaTypeCount = 16;
    static constexpr int StationTypeCount = 2;

    std::vector<PlanetData> planetAssetReferences = std::vector<PlanetData>(PlanetTypeCount);
    std::vector<NebulaData> nebulaAssetReferences = std::vector<NebulaData>(NebulaTypeCount);
    std::vector<PlanetData> stationAssetReferences = std::vector<PlanetData>(StationTypeCount);

    // Reads the registry; false (logged) when the file is bad.
    bool LoadAuthoredValues(std::string_view path = kDataPath);

    // A random type that is never the "none" value; the station roll always answers 0.
    static int GetRandomPlanetType() { return engine::Random::Range(0, PlanetTypeCount - 1); }
    static int GetRandomNebulaType() { return engine::Random::Range(0, NebulaTypeCount - 1); }
    static int GetRandomStationType() { return engine::Random::Range(0, StationTypeCount - 1); }

    // The empty reference for a type outside the list.
    engine::AssetReference GetAssetRefOfPlanetType(int type) const { return At(planetAssetReferences, type); }
    engine::AssetReference GetAssetRefOfNebulaType(int type) const { return At(nebulaAssetReferences, type); }
    engine::AssetReference GetAssetRefOfStationType(int type) const {
        return At(stationAssetReferences, type);
    }

private:
    template <typename Data>
    static engine::AssetReference At(const std::vector<Data>& list, int type) {
        if (type < 0 || static_cast<size_t>(type) >= list.size()) return {};
        return list[static_cast<size_t>(type)].assetRef;
    }
};
