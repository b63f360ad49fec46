/*
 * Chooses the asset reference for a station, or for a random planet when no station is set, and
 * spins the whole instance either way.
 */
#pragma once

#include <engine/core/Log.h>

#include "data/BackgroundObjectsManager.h"
#include "ship/AddressableBackgroundCreator.h"

// A station of the background; type 1 (none) shows a random planet in the station's place.
class AddressableStationCreator : public AddressableBackgroundCreator {
public:
    static constexpr int NoStation = BackgroundObjectsManager::StationTypeCount - 1;
    int stationType = NoStation;

protected:
    bool ChooseAsset() override {
        const BackgroundObjectsManager* objects = BackgroundObjectsManager::Instance();
        if (!objects) {
            engine::Log::Error("BackgroundObjectsManager missing: no station is shown");
            return false;
        }
        // The planet drawn here is not stored: stationType stays NoStation, so a second call draws
        // again and may choose another planet.
        assetRef = stationType == NoStation
                       ? objects->GetAssetRefOfPlanetType(BackgroundObjectsManager::GetRandomPlanetType())
                       : objects->GetAssetRefOfStationType(stationType);
        return true;
    }
    void AddSpin(engine::GameObject& instance) override { AddSpinTo(instance); }
};
