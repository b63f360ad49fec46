#pragma once

#include <engine/core/Component.h>
#include <engine/core/Object.h>

namespace engine {
class Transform;
}

namespace Corvane {

// Puts one object at a relative point of the game field on a background depth layer and shows it (the
// wingman's start position uses one).
class SpawnPosition : public engine::Component {
public:
    engine::Ref<engine::Transform> Target;  // the own transform when empty
    float PositionX = 0.0f;                 // 0 to 1 across the field
    float PositionY = 0.0f;
    int LayerIndex = 0;

    void Start() override;
};

}  // namespace Corvane
