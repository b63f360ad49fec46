/*
 * Subscribes one listener per flash entry at waking; when the entry's event comes, a coroutine
 * blends the renderer's colour a step each frame and finally sets it to white. Without an agent or
 * a renderer nothing is subscribed.
 */
#include "corvane/effects/FlashFX.h"

#include <algorithm>

#include <engine/core/Log.h>
#include <engine/core/Time.h>
#include <engine/render/Material.h>
#include <engine/render/SpriteRenderer.h>

namespace Corvane {

void FlashFX::ApplyColor(engine::Renderer& renderer, engine::Color color) {
    if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(&renderer)) {
        sprite->color = color;
    } else {
        renderer.material().SetColor("_Color", color);
    }
}

void FlashFX::Awake() {
    Agent* agent = TargetAgent.get();
    if (!agent || !TargetRenderer) return;
    for (size_t i = 0; i < FlashsFX.size(); ++i) {
        FlashObject& flash = FlashsFX[i];
        flash.TargetRender = TargetRenderer;
        flash.FlashFXInstance = this;
        // Captures the index and not a reference, because a change to the list could move its
        // entries.
        const AgentEventListener listener = AgentEventListener::Owned(this, [this, i](const GameEventArgs*) {
            if (i >= FlashsFX.size()) return;
            if (FlashFX* instance = FlashsFX[i].FlashFXInstance.get())
                instance->StartCoroutine(Flash(FlashsFX[i]));
        });
        if (!agent->Subscribe(listener, flash.Event)) engine::Log::Warning("Subscribe failed");
    }
}

// Takes the entry by value, so the routine keeps its own copy while it is suspended; a reference
// into the list could dangle between frames.
engine::Routine FlashFX::Flash(FlashObject flash) {
    if (!flash.TargetRender) {
        co_await engine::NextFrame{};
        co_return;
    }
    const float start = engine::Time::time();
    const float end = start + flash.FlashTime;
    const engine::Color white = engine::Color::white;
    while (engine::Time::time() <= end) {
        // A flash time of 0 shows the flash colour for its one frame.
        const float t = flash.FlashTime > 0.0f
                            ? std::clamp((engine::Time::time() - start) / flash.FlashTime, 0.0f, 1.0f)
                            : 1.0f;
        // Blends each channel on its own: with a flash time of 0.2 and 0.05 seconds gone, t is
        // 0.25, and a flash colour with green 0 gives green 1 - 0.25 = 0.75.
        const engine::Color c(
            white.r + (flash.color.r - white.r) * t, white.g + (flash.color.g - white.g) * t,
            white.b + (flash.color.b - white.b) * t, white.a + (flash.color.a - white.a) * t);
        // Asks the reference again each frame, since the renderer may go away while the routine
        // waits.
        if (engine::Renderer* r = flash.TargetRender.get()) ApplyColor(*r, c);
        co_await engine::NextFrame{};
    }
    if (engine::Renderer* r = flash.TargetRender.get()) ApplyColor(*r, white);
}

}  // namespace Corvane
