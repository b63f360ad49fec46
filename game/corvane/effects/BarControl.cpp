/*
 * Shows an agent's health as a bar. The bar's full width and right edge are measured once at
 * start, and each later damage event is turned into a share of the maximum. Every path ends in
 * UpdateBar, where the rectangle wins if an image is set as well.
 */
#include "corvane/effects/BarControl.h"

#include <engine/core/Log.h>

namespace Corvane {

void BarControl::Start() {
    // Must come before Initialize, which already moves the edge relative to these measurements.
    CacheBarWidth();
    Initialize();
}

void BarControl::OnDestroy() {
    if (subscribed_ && Target) {
        Target->UnsubscribeOnTakeHealthDamage(AgentEventListener(this, &BarControl::HandleHealthDamage));
    }
}

void BarControl::CacheBarWidth() {
    engine::RectTransform* bar = Bar.get();
    if (!bar) return;
    barWidth_ = bar->rect().width;
    rightOffset_ = bar->offsetMax().x;
}

void BarControl::Initialize() {
    Agent* target = Target.get();
    if (!target) return;
    if (Type == BarType::Health) {
        target->SubscribeOnTakeHealthDamage(AgentEventListener(this, &BarControl::HandleHealthDamage));
        subscribed_ = true;
    }
    SetBarToInitialValue();
}

void BarControl::SetBarToInitialValue() {
    const Agent* target = Target.get();
    if (Type == BarType::Health && target && target->MaxHealth() > 0.0f)
        UpdateBar(target->CurrentHealth(), target->MaxHealth());
}

void BarControl::HandleHealthDamage(const GameEventArgs* args) {
    if (const auto* hit = dynamic_cast<const HealthDamageArgs*>(args))
        UpdateBar(hit->CurrentHealth, hit->MaxHealth);
}

void BarControl::UpdateBar(float current, float max) {
    // A maximum of 0 has no share to show; the bar keeps what it shows.
    if (max <= 0.0f) return;
    const float share = current / max;
    if (engine::RectTransform* bar = Bar.get()) {
        const engine::Vector2 offset = bar->offsetMax();
        // Works from the cached edge, so repeated updates do not add up: width 200, right offset
        // -10 and share 0.25 give -10 - 0.75 * 200 = -160.
        bar->SetOffsetMax({rightOffset_ - (1.0f - share) * barWidth_, offset.y});
    } else if (engine::Image* image = BarImage.get()) {
        image->SetFillAmount(share);
    } else {
        engine::Log::Error("no bar set");
    }
}

}  // namespace Corvane
