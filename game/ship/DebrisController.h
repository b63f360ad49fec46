#pragma once

#include <vector>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

// A wreck piece: a random model placed and spun like an asteroid's, without splitting.
class DebrisController : public engine::Component {
public:
    float MaxZRotationSpeed = 30.0f;
    std::vector<engine::Ref<engine::GameObject>> DebrisArray;
    engine::Ref<engine::GameObject> RandomDebrisRef;

    void Start() override;
};
