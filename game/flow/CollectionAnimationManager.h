#pragma once

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Transform.h>
#include <engine/core/Vector3.h>
#include <engine/tween/Ease.h>

#include "foundation/Singleton.h"

// Interim: the collection animations as far as the pick-ups need them: where collected gold flies, the
// spawn animation's timing and eases, and the energy icons. The screen's counters and pooled icons
// replace this class in place.
class CollectionAnimationManager : public Singleton<CollectionAnimationManager> {
public:
    static constexpr int MaxEnergyIcons = 30;

    // The gold counter that collected gold pick-ups fly to.
    engine::Ref<engine::Transform> goldCollectionTarget;
    engine::Ref<engine::Transform> energyCollectionTarget;
    // The icon that flies to the energy counter.
    engine::Ref<engine::GameObject> energyIcon;
    float SpawnAnimationDuration = 0.5f;
    engine::Ease SpawnAnimationEase = engine::Ease::OutQuad;
    engine::Ease SpawnScaleEase = engine::Ease::OutQuad;

    // Up to 30 energy icons start at the position and fly to the energy counter; the number of icons
    // started is returned.
    int CreateEnergyCollectionAnimation(int amount, engine::Vector3 position);
};
