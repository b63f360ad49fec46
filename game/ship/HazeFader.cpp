/*
 * Makes the child sprites shimmer without end: each phase waits, then eases a shared alpha factor
 * to a new random target, and Update starts the next phase when it arrives.
 */
#include "ship/HazeFader.h"

#include <algorithm>

#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/tween/Ease.h>

void HazeFader::Start() {
    engine::Transform& t = transform();
    sprites_.clear();
    for (int i = 0; i < t.childCount(); ++i) {
        engine::GameObject& child = t.GetChild(i)->gameObject();
        child.SetActive(true);
        if (auto* sprite = child.GetComponent<engine::SpriteRenderer>()) {
            sprites_.emplace_back(sprite);
            // One base colour serves the whole group, and the last sprite found sets it.
            baseColor_ = sprite->color;
        }
    }
    StartPhase();
}

void HazeFader::StartPhase() {
    duration_ = engine::Random::Range(2.0f, 4.0f);
    to_ = engine::Random::Range(theDepthMin, theDepthMax);
    // The negative start is the pause: from -1.5, Update lets 1.5 seconds pass before the fade
    // moves.
    elapsed_ = -engine::Random::Range(1.0f, 2.0f);
    // Starts from the factor last applied, so the alpha does not jump between phases.
    from_ = factor_;
    running_ = true;
}

void HazeFader::Update() {
    if (!running_) return;
    elapsed_ += engine::Time::deltaTime();
    if (elapsed_ < 0.0f) return;
    const float t = duration_ > 0.0f ? std::min(elapsed_ / duration_, 1.0f) : 1.0f;
    Fader(from_ + (to_ - from_) * engine::EaseValue(engine::Ease::OutQuad, t));
    if (t >= 1.0f) StartPhase();
}

void HazeFader::Fader(float v) {
    for (const auto& ref : sprites_) {
        if (engine::SpriteRenderer* sprite = ref.get())
            sprite->color = engine::Color(baseColor_.r, baseColor_.g, baseColor_.b,
                                          baseColor_.a * v + additionalSaturation);
    }
    factor_ = v;
}
