#pragma once

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Vector2.h>

// A marker that spawns one random explosion where it stands when it starts. Created under an object that
// is going (a destroyed enemy, say), it moves under the addressable manager's object at once so that it
// outlives its carrier, and it removes itself once the explosion is out.
class RandomExplosionCreator : public engine::Component {
public:
    bool isBigExplosion = false;
    bool isNoFireExplosion = false;
    float scale = 1.0f;
    // A no-fire burst on an asteroid drifts on at the asteroid's speed times this.
    float NoFireSpeedFactor = 1.0f;

    // Set only for a no-fire burst on an asteroid.
    engine::Vector2 driftDirection;
    float driftSpeed = 0.0f;

    // The template of the pool the marker came from (ObjectPoolerManager), which it goes back to; empty
    // for a marker made by Instantiate, which is destroyed.
    engine::Ref<engine::GameObject> PoolTemplate;

    void Awake() override;
    void Start() override;
};
