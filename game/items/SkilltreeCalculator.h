#pragma once

#include <engine/core/Component.h>

#include "items/SkillModType.h"

class ShipIngameData;
class ShipStatsCalculationManager;

// Feeds one ship type's skill tree bonuses into the ship stat accumulators during a recalculation.
class SkilltreeCalculator : public engine::Component {
public:
    // Every bonus of the ship type's skill dictionary, in dictionary order, unscaled.
    void SubscribeSkilltreeModsfromShipType(const ShipIngameData& ship);

private:
    // The unlock types ignore the value; none and unknown types do nothing.
    static void ApplySkillMod(ShipStatsCalculationManager& stats, SkillModType type, int value);
};
