#pragma once

#include <engine/assets/AssetReference.h>

// Interim: a ship type's stats asset, as far as the framework needs it, the model's collider size. The
// authored asset with the base stats, slots and model references replaces this class in place.
class ShipStatsSO {
public:
    struct ShipModelData {
        float collderSizeX = 0.0f;
        float colliderSizeY = 0.0f;
        // The ship's model, loaded before a ship switch.
        engine::AssetReference model;
    };
    ShipModelData modelData;
};
