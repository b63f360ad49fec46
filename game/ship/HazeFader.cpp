#include "ship/HazeFader.h"

#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/core/Transform.h>
#include <engine/tween/Tweens.h>

void HazeFader::Start() {
    engine::Transform& t = transform();
    sprites_.clear();
    for (int i = 0; i < t.childCount(); ++i) {
        engine::GameObject& child = t.GetChild(i)->gameObject();
        child.SetActive(true);
        if (auto* sprite = child.GetComponent<engine::SpriteRenderer>()) {
            sprites_.emplace_back(sprite);
            baseColor_ = sprite->color;
        }
    }
    StartPhase();
}

void HazeFader::StartPhase() {
    const float duration = engine::Random::Range(2.0f, 4.0f);
    const float target = engine::Random::Range(theDepthMin, theDepthMax);
    const float delay = engine::Random::Range(1.0f, 2.0f);
    tween_ = engine::Tweens::Value(factor_, target, duration, [this](float v) { Fader(v); })
                 .SetDelay(delay)
                 .SetTarget(*this)
                 .OnComplete([this] { StartPhase(); });
}

void HazeFader::Fader(float v) {
    for (const auto& ref : sprites_) {
        if (engine::SpriteRenderer* sprite = ref.get())
            sprite->color = engine::Color(baseColor_.r, baseColor_.g, baseColor_.b,
                                          baseColor_.a * v + additionalSaturation);
    }
    factor_ = v;
}
