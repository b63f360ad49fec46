/*
 * Simulates a star field by hand and uses the particle system only to show it. Awake scatters the
 * stars and hands them over; after that each frame moves the whole buffer and submits it again.
 * The speed comes from the background manager once and from then on through the speed event,
 * scaled by the parallax factor.
 */
#include "ship/Starfield.h"

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Random.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>

#include "corvane/background/BackgroundManager.h"

namespace {
// Stars never die on their own: the field keeps them for the scene's life.
constexpr float kStarLifetime = 1.0e9f;
}  // namespace

void Starfield::Awake() {
    // Half extents: a field of 20 by 25 reaches from -10 to 10 and from -12.5 to 12.5.
    xOffset_ = FieldWidth * 0.5f;
    yOffset_ = FieldHeight * 0.5f;
    if (EventManager* events = EventManager::Instance()) {
        events->BackgroundSpeedChanged.Subscribe(this, &Starfield::HandleBackgroundSpeedChanged);
    } else {
        engine::Log::Error("Starfield: EventManager missing, the stars do not follow the background speed");
    }
    const Corvane::BackgroundManager* background = Corvane::BackgroundManager::Instance();
    speed_ = (background ? background->backgroundScrollSpeed() : 0.0f) * parallaxFactor;

    system_ = GetComponent<engine::ParticleSystem>();
    stars_.assign(static_cast<size_t>(std::max(0, MaxStars)), engine::Particle{});
    const engine::Vector3 origin = transform().position();
    for (engine::Particle& star : stars_) {
        // With a StarSizeRange of 0.5, s runs from 0.5 to 1.5, so a StarSize of 0.1 gives sizes
        // from 0.05 to 0.15, and c below runs from 0 to 1.
        const float s = engine::Random::Range(StarSizeRange, StarSizeRange + 1.0f);
        star.position = {engine::Random::Range(0.0f, FieldWidth) - xOffset_ + origin.x,
                         engine::Random::Range(0.0f, FieldHeight) - yOffset_ + origin.y, origin.z};
        star.velocity = engine::Vector3::zero;
        star.startSize = s * StarSize;
        const float c = Colorize ? s - StarSizeRange : 1.0f;
        star.startColor = engine::Color(1.0f, c, c, 1.0f);
        star.startLifetime = kStarLifetime;
        star.remainingLifetime = kStarLifetime;
    }
    if (engine::ParticleSystem* system = system_.get()) {
        system->SetParticles(stars_);
    } else {
        engine::Log::Error("Starfield on " + gameObject().name() + " has no ParticleSystem");
    }
}

void Starfield::OnDestroy() {
    if (EventManager::IsInitialized()) {
        EventManager::Instance()->BackgroundSpeedChanged.Unsubscribe(
            this, &Starfield::HandleBackgroundSpeedChanged);
    }
}

void Starfield::HandleBackgroundSpeedChanged(engine::Object*, const EventManager::SpeedEventArgs& e) {
    speed_ = e.Speed * parallaxFactor;
}

void Starfield::Update() {
    const float step = speed_ * engine::Time::deltaTime();
    for (engine::Particle& star : stars_) {
        star.position.y -= step;
        if (star.position.y < -yOffset_) {
            // Adding the height instead of setting the top edge keeps the overshoot: -12.7 becomes
            // 12.3, so rows do not bunch up.
            star.position.y += FieldHeight;
            star.position.x = engine::Random::Range(-xOffset_, xOffset_);
        }
    }
    if (engine::ParticleSystem* system = system_.get()) system->SetParticles(stars_);
}
