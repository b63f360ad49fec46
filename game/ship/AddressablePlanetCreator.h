#pragma once

#include <engine/core/Log.h>
#include <engine/core/Transform.h>

#include "data/BackgroundObjectsManager.h"
#include "ship/AddressableBackgroundCreator.h"

// A planet of the background; type 21 (none) shows a random planet.
class AddressablePlanetCreator : public AddressableBackgroundCreator {
public:
    static constexpr int NoPlanet = BackgroundObjectsManager::PlanetTypeCount - 1;
    int planetType = NoPlanet;

protected:
    bool ChooseAsset() override {
        const BackgroundObjectsManager* objects = BackgroundObjectsManager::Instance();
        if (!objects) {
            engine::Log::Error("BackgroundObjectsManager missing: no planet is shown");
            return false;
        }
        if (planetType == NoPlanet) planetType = BackgroundObjectsManager::GetRandomPlanetType();
        assetRef = objects->GetAssetRefOfPlanetType(planetType);
        return true;
    }
    // A planet model turns its children 0 and 2 (the globe and its clouds); the ring stays.
    void AddSpin(engine::GameObject& instance) override {
        engine::Transform& t = instance.transform();
        for (int part : {0, 2}) {
            if (part < t.childCount()) AddSpinTo(t.GetChild(part)->gameObject());
        }
    }
};
