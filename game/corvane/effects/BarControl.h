#pragma once

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>

#include "corvane/agents/Agent.h"

namespace Corvane {

// 0 follows the target's health; 1 is a bar that is not bound to the target.
enum class BarType { Health = 0, Unbound = 1 };

// Drives a health bar: either a rectangle whose right edge moves in as health goes, or an image's fill.
class BarControl : public engine::Component {
public:
    engine::Ref<Agent> Target;
    BarType Type = BarType::Health;
    engine::Ref<engine::RectTransform> Bar;
    engine::Ref<engine::Image> BarImage;

    void CacheBarWidth();
    void Initialize();
    void SetBarToInitialValue();
    // Shows current of max; a maximum of 0 or less shows nothing new.
    void UpdateBar(float current, float max);

    void Start() override;
    void OnDestroy() override;

private:
    void HandleHealthDamage(const GameEventArgs* args);

    float barWidth_ = 0.0f;
    float rightOffset_ = 0.0f;
    bool subscribed_ = false;
};

}  // namespace Corvane
