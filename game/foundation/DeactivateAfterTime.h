#pragma once

#include <engine/core/Component.h>

// Hides its object a set time after the object is shown: pooled effects are never handed back, so each
// copy goes dark by itself and waits, inactive, until its ring hands it out again. A copy that is handed
// out again while it still shows keeps its first deadline.
class DeactivateAfterTime : public engine::Component {
public:
    float lifetime = 0.0f;  // seconds shown; 0 or less keeps the object shown

    void OnEnable() override;
    void Update() override;

private:
    float remaining_ = 0.0f;
};
