#pragma once

#include <engine/core/GameObject.h>

class ObjectPoolerManager;

namespace starwake {

// The effect templates of the level scene: muzzle flash, impact, explosion, the damage number, and the
// mines. Registered once before the scene is built.
void RegisterEffectPrefabs();
// A muzzle flash on each shot of the gun and an impact where its shots land.
void AddShotEffects(engine::GameObject& gun);
// The rings the shot effects come from; turns pooling on.
void AddShotEffectPools(ObjectPoolerManager& pools);
// The ship's artwork banks into its turns, frame by frame.
void AddShipBanking(engine::GameObject& ship, float drawScale);

}  // namespace starwake
