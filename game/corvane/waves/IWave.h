/*
 * Lets the level flow listen to a wave and read or set its enemy count without knowing the
 * concrete kind.
 */
#pragma once

#include "corvane/agents/AgentEvents.h"

namespace Corvane {

// What the level flow sees of a wave.
class IWave {
public:
    // Virtual so that deleting a wave through this interface runs the derived destructor.
    virtual ~IWave() = default;
    virtual void SubscribeWaveCreationStart(const AgentEventListener& l) = 0;
    virtual void UnsubscribeWaveCreationStart(const AgentEventListener& l) = 0;
    virtual void SubscribeWaveSpawn(const AgentEventListener& l) = 0;
    virtual void UnsubscribeWaveSpawn(const AgentEventListener& l) = 0;
    virtual int EnemyNumber() const = 0;
    virtual void SetEnemyNumber(int number) = 0;
};

}  // namespace Corvane
