/*
 * Drives the speed of several particle-system star fields together. They run at the start speed
 * until the blend into the game begins; only then does the controller subscribe to background
 * speed changes and follow them. Each change is applied twice, to the particles already in flight
 * and to the settings for those still to be emitted.
 */
#include "ship/StarfieldController.h"

#include <algorithm>
#include <string>

#include <engine/core/Log.h>

#include "corvane/background/BackgroundManager.h"

void StarfieldController::Awake() {
    SetSpeeds(StartSpeed);
    if (EventManager* events = EventManager::Instance()) {
        events->BlendIntoGameStarted.Subscribe(this, &StarfieldController::HandleBlendIntoGameStarted);
    } else {
        engine::Log::Error(
            "StarfieldController: EventManager missing, the star fields keep their start speed");
    }
}

void StarfieldController::OnDestroy() {
    if (!EventManager::IsInitialized()) return;
    EventManager* events = EventManager::Instance();
    events->BlendIntoGameStarted.Unsubscribe(this, &StarfieldController::HandleBlendIntoGameStarted);
    events->BackgroundSpeedChanged.Unsubscribe(this, &StarfieldController::HandleBackgroundSpeedChanged);
}

// A field without a factor gets 0, so its particles stand still, and the error is logged on every
// call.
float StarfieldController::FactorOf(size_t index) const {
    if (index < StarfieldSpeedFactors.size()) return StarfieldSpeedFactors[index];
    engine::Log::Error("StarfieldController: no speed factor for star field " + std::to_string(index));
    return 0.0f;
}

void StarfieldController::SetSpeeds(float speed) {
    for (size_t i = 0; i < Starfields.size(); ++i) {
        engine::GameObject* field = Starfields[i].get();
        auto* system = field ? field->GetComponent<engine::ParticleSystem>() : nullptr;
        if (!system) continue;
        // At speed 4, a factor of 0.5 and a multiplicator of 2 give a start speed of 2 and a rate
        // of 8. Both grow with the speed, so the spacing of the stars stays the same.
        system->main.startSpeed = FactorOf(i) * speed;
        system->emission.rateOverTime = EmissionMultiplicator * speed;
    }
}

void StarfieldController::SetParticleVelocities(float speed) {
    for (size_t i = 0; i < Starfields.size(); ++i) {
        engine::GameObject* field = Starfields[i].get();
        auto* system = field ? field->GetComponent<engine::ParticleSystem>() : nullptr;
        if (!system) continue;
        // Room for the system's maximum; the buffer only ever grows, so a steady game allocates nothing.
        const auto room = static_cast<size_t>(std::max(1, system->main.maxParticles));
        if (live_.size() < room) live_.resize(room);
        // The buffer is shared by all fields, so entries past count may be left over from another
        // field and are not written back.
        const int count = system->GetParticles(live_);
        const float z = FactorOf(i) * speed;
        for (int p = 0; p < count; ++p) live_[static_cast<size_t>(p)].velocity = {0.0f, 0.0f, z};
        system->SetParticles(live_, count);
    }
}

void StarfieldController::HandleBlendIntoGameStarted(engine::Object*, const EventArgs&) {
    if (EventManager* events = EventManager::Instance()) {
        // The event reports only later changes, so the current speed is fetched separately below.
        events->BackgroundSpeedChanged.Subscribe(this, &StarfieldController::HandleBackgroundSpeedChanged);
    }
    const Corvane::BackgroundManager* background = Corvane::BackgroundManager::Instance();
    if (!background) {
        engine::Log::Error(
            "StarfieldController: BackgroundManager missing, the star fields keep their speed");
        return;
    }
    Follow(background->backgroundScrollSpeed());
}

void StarfieldController::HandleBackgroundSpeedChanged(engine::Object*,
                                                       const EventManager::SpeedEventArgs& e) {
    Follow(e.Speed);
}

// A new start speed affects only particles emitted afterwards, so the live ones need their
// velocities rewritten.
void StarfieldController::Follow(float speed) {
    SetParticleVelocities(speed);
    SetSpeeds(speed);
}
