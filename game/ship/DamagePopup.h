#pragma once

#include <array>

#include <engine/core/Color.h>
#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/ui/Text.h>

#include "corvane/weapons/DamageType.h"

// Interim: the floating damage number as far as the shot effects need it: Setup shows the number in
// the damage type's colour (a critical hit in red, two points larger), and the number rises and fades
// before its object goes back to sleep in its pool. The pooled world-space popup of the in-level
// systems replaces this class in place.
class DamagePopup : public engine::Component {
public:
    static constexpr int CritSizeIncrease = 2;

    engine::Ref<engine::Text> text;  // on a world canvas of this object
    std::array<engine::Color, 8> DamageColours{
        engine::Color::white, engine::Color::white, engine::Color::white, engine::Color::white,
        engine::Color::white, engine::Color::white, engine::Color::white, engine::Color::white};
    engine::Color CritColour = engine::Color(1.0f, 0.15f, 0.1f, 1.0f);
    int FontSize = 40;
    float Lifetime = 0.8f;   // seconds the number is shown
    float RiseSpeed = 1.2f;  // world units per second

    // Values below 1 show nothing.
    void Setup(int value, Corvane::DamageType source, bool isCrit);
    bool IsShowing() const { return shownFor_ >= 0.0f; }

    void Update() override;

private:
    float shownFor_ = -1.0f;
    engine::Color colour_ = engine::Color::white;
};
