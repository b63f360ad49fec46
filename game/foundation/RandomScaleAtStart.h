#pragma once

#include <engine/core/Component.h>

// Gives its object a random even size when it starts.
class RandomScaleAtStart : public engine::Component {
public:
    float minScale = 1.0f;
    float maxScale = 1.0f;

    void Start() override;
};
