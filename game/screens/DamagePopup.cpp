/*
 * Runs pooled floating numbers. Spawn fetches a popup, one of the Setup overloads picks text,
 * colour and size, and Begin resets the animation state that Update then advances each frame until
 * the object deactivates itself.
 */
#include "screens/DamagePopup.h"

#include <charconv>
#include <string>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>

#include "items/ItemDataManager.h"
#include "ship/ObjectPoolerManager.h"

int DamagePopup::sortingOrderCounter = 0;

// Remembers the authored font size, because Begin overwrites the renderer's; without it, each crit
// on a reused popup would grow from the last size.
void DamagePopup::Awake() {
    text_ = GetComponent<engine::WorldTextRenderer>();
    if (engine::WorldTextRenderer* t = text_.get()) {
        baseFontSize_ = t->fontSize;
    } else {
        engine::Log::Error("DamagePopup on " + gameObject().name() + " has no WorldTextRenderer");
    }
}

// The popup may still carry the state of its previous use until a Setup call resets it. Callers
// must handle null.
DamagePopup* DamagePopup::Spawn(engine::Vector3 position) {
    ObjectPoolerManager* pools = ObjectPoolerManager::Instance();
    if (!pools) {
        engine::Log::Error("ObjectPoolerManager missing: no damage number is shown");
        return nullptr;
    }
    engine::GameObject* spawned = pools->SpawnFromPool(PoolTag, position, engine::Quaternion::identity);
    if (!spawned) return nullptr;
    auto* popup = spawned->GetComponent<DamagePopup>();
    if (!popup) engine::Log::Error(std::string("the ") + PoolTag + " pool's copies have no DamagePopup");
    return popup;
}

void DamagePopup::Setup(int damage, int damageType, bool isCrit) {
    if (damage < 1) return;
    const ItemDataManager* items = ItemDataManager::Instance();
    engine::Color c = items ? items->GetDamageTypeColor(static_cast<Corvane::DamageType>(damageType))
                            : engine::Color::white;
    float size = baseFontSize_;
    if (isCrit) {
        c = engine::Color(1, 0, 0, 1);
        size = baseFontSize_ + CritSizeIncrease;
    }
    // Digits without a heap string: a pooled number is set up many times a second.
    char digits[16];
    // The largest int has 10 digits, so 16 characters suffice. to_chars writes no terminator,
    // hence the length taken from its end pointer.
    const auto end = std::to_chars(digits, digits + sizeof digits, damage).ptr;
    Begin(std::string_view(digits, static_cast<size_t>(end - digits)), c, size);
}

void DamagePopup::Setup(std::string_view shown, engine::Color textColor) {
    Begin(shown, textColor, baseFontSize_);
}

// Restores what Update changed during an earlier use: timer, alpha, scale and velocity.
void DamagePopup::Begin(std::string_view shown, engine::Color textColor, float fontSize) {
    timer = lifetime;
    color = textColor;
    color.a = 1.0f;
    transform().SetLocalScale({1, 1, 1});
    velocity = {StartVelocityX, StartVelocityY, 0.0f};
    ++sortingOrderCounter;
    if (engine::WorldTextRenderer* t = text_.get()) {
        t->fontSize = fontSize;
        t->color = color;
        t->SetText(shown);
        t->SetSortingOrder(sortingOrderCounter);
    }
}

void DamagePopup::Update() {
    const float dt = engine::Time::deltaTime();
    engine::Transform& t = transform();
    t.SetPosition(t.position() + velocity * dt);
    // Damps the drift: with a dt of 0.02 the factor is 0.84, so a speed of 5 drops to 4.2.
    velocity += velocity * (-8.0f) * dt;
    timer -= dt;
    if (timer < 0.0f) {
        // Fading starts once the lifetime has run out and takes about a third of a second from
        // full alpha.
        color.a -= 3.0f * dt;
        if (engine::WorldTextRenderer* text = text_.get()) text->color = color;
    }
    // With a lifetime of 1, the scale climbs from 1 to about 2.5 in the first half second and is
    // back near 1 when fading starts.
    const float grow = timer > lifetime * 0.5f ? 3.0f * dt : -3.0f * dt;
    const engine::Vector3 s = t.localScale();
    t.SetLocalScale({s.x + grow, s.y + grow, s.z + grow});
    if (timer < -1.0f) gameObject().SetActive(false);
}
