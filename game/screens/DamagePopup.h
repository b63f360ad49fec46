#pragma once

#include <string_view>

#include <engine/core/Color.h>
#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/core/Vector3.h>
#include <engine/ui/WorldTextRenderer.h>

// A floating number at a hit: taken from the "DamagePopUp" pool, placed and set up by the caller, it drifts
// up and to the right, swells and shrinks for a second, fades, and deactivates itself (back to the ring)
// two seconds after its set-up.
class DamagePopup : public engine::Component {
public:
    static constexpr const char* PoolTag = "DamagePopUp";

    float lifetime = 1.0f;
    float timer = 0.0f;
    engine::Vector3 velocity;
    engine::Color color = engine::Color::white;

    void Awake() override;
    void Update() override;

    // A hit of `damage` in the damage type's colour; a crit is opaque red and two points larger. Nothing
    // happens for a damage below 1.
    void Setup(int damage, int damageType, bool isCrit);
    // A word ("Blocked") in the given colour.
    void Setup(std::string_view text, engine::Color textColor);

    // Takes a popup from the "DamagePopUp" pool at the place; none (logged by the pool) without one. The
    // caller then calls one of the set-ups.
    static DamagePopup* Spawn(engine::Vector3 position);

    engine::WorldTextRenderer* text() const { return text_.get(); }
    float baseFontSize() const { return baseFontSize_; }
    // The sort counter shared by all popups: each set-up draws over the ones before.
    static int sortingOrderCounter;

    static constexpr float StartVelocityX = 3.5f;
    static constexpr float StartVelocityY = 5.0f;
    static constexpr float CritSizeIncrease = 2.0f;

private:
    void Begin(std::string_view shown, engine::Color textColor, float fontSize);

    engine::Ref<engine::WorldTextRenderer> text_;
    float baseFontSize_ = 0.0f;
};
