/*
 * Chooses a nebula's asset reference from the shared BackgroundObjectsManager and spins the whole
 * created instance; without that manager ChooseAsset reports false.
 */
#pragma once

#include <engine/core/Log.h>

#include "data/BackgroundObjectsManager.h"
#include "ship/AddressableBackgroundCreator.h"

// A nebula of the background; type 15 (none) shows a random nebula.
class AddressableNebulaCreator : public AddressableBackgroundCreator {
public:
    static constexpr int NoNebula = BackgroundObjectsManager::NebulaTypeCount - 1;
    int nebulaType = NoNebula;

protected:
    bool ChooseAsset() override {
        const BackgroundObjectsManager* objects = BackgroundObjectsManager::Instance();
        if (!objects) {
            engine::Log::Error("BackgroundObjectsManager missing: no nebula is shown");
            return false;
        }
        // The drawn type replaces the placeholder in nebulaType, so the member tells afterwards
        // which nebula was asked for.
        if (nebulaType == NoNebula) nebulaType = BackgroundObjectsManager::GetRandomNebulaType();
        assetRef = objects->GetAssetRefOfNebulaType(nebulaType);
        return true;
    }
    void AddSpin(engine::GameObject& instance) override { AddSpinTo(instance); }
};
