/*
 * Runs one floating number at a time off shownFor_: negative means idle, Setup sets it to zero,
 * and Update counts it up, moving and fading the label, until Lifetime is reached and the object
 * is switched off.
 */
#include "ship/DamagePopup.h"

#include <string>

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>

void DamagePopup::Setup(int value, Corvane::DamageType source, bool isCrit) {
    engine::Text* label = text.get();
    if (!label) return;
    if (value < 1) {
        label->SetText("");
        shownFor_ = -1.0f;
        return;
    }
    const int type = static_cast<int>(source);
    colour_ = isCrit ? CritColour
                     : (type >= 0 && type < static_cast<int>(DamageColours.size())
                            ? DamageColours[static_cast<size_t>(type)]
                            : engine::Color::white);
    label->color = colour_;
    label->SetFontSize(isCrit ? FontSize + CritSizeIncrease : FontSize);
    label->SetText(std::to_string(value));
    shownFor_ = 0.0f;
}

void DamagePopup::Update() {
    if (shownFor_ < 0.0f) return;
    const float dt = engine::Time::deltaTime();
    shownFor_ += dt;
    engine::Vector3 p = transform().position();
    p.y += RiseSpeed * dt;
    transform().SetPosition(p);
    if (engine::Text* label = text.get()) {
        // The fade is linear: with a Lifetime of 0.8, 0.2 seconds leave 0.75 of the alpha. The
        // last frame can overshoot Lifetime, so a negative rest counts as 0 below.
        const float left = Lifetime > 0.0f ? 1.0f - shownFor_ / Lifetime : 0.0f;
        engine::Color c = colour_;
        c.a = colour_.a * (left > 0.0f ? left : 0.0f);
        label->color = c;
    }
    if (shownFor_ >= Lifetime) {
        shownFor_ = -1.0f;
        gameObject().SetActive(false);
    }
}
