#pragma once

#include <engine/core/Component.h>

// Reports, as errors, when its object is created, disabled (then hides its mesh) and destroyed: for
// tracking down objects that appear or vanish unexpectedly.
class CreateDestroyLogger : public engine::Component {
public:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
};
