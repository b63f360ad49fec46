#pragma once

#include <engine/core/Component.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/core/Vector3.h>

// Turns its object every frame by the given degrees per second about the object's own axes: the turning
// parts of planets, nebulae and stations.
class BackgroundObjectSpin : public engine::Component {
public:
    engine::Vector3 rotatingValues;

    void Update() override {
        const float dt = engine::Time::deltaTime();
        transform().Rotate(rotatingValues * dt, engine::Space::Self);
    }
};
