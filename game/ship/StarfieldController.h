#pragma once

#include <vector>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include <engine/particles/ParticleSystem.h>

#include "foundation/EventArgs.h"
#include "foundation/EventManager.h"

// The speeds of the particle-system star fields: StartSpeed on the title screen, and from the start of the
// game on the background's speed, each field by its own factor. The fields' local z points down the
// screen, so a particle's speed along z is its speed downwards.
class StarfieldController : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Starfields;
    std::vector<float> StarfieldSpeedFactors;
    float StartSpeed = 1.0f;
    float EmissionMultiplicator = 1.0f;

    void Awake() override;
    void OnDestroy() override;

    void SetSpeeds(float speed);
    void SetParticleVelocities(float speed);

private:
    void HandleBlendIntoGameStarted(engine::Object*, const EventArgs&);
    void HandleBackgroundSpeedChanged(engine::Object*, const EventManager::SpeedEventArgs& e);
    void Follow(float speed);
    float FactorOf(size_t index) const;

    std::vector<engine::Particle> live_;
};
