#pragma once

#include <engine/assets/Json.h>

#include "corvane/weapons/DamageType.h"

namespace Corvane {

// The defender record of one hit, and an enemy's authored resistances. An enemy's own record is shared
// by all hits on it, so it always shows the last hit; the player, the wingman and collision hits get a
// fresh one per hit.
struct EnemyDamageData {
    int explosiveResistance = 0;       // percent, against explosive hits
    int plasmaResistance = 0;          // percent, against plasma hits
    int lightningResistance = 0;       // percent, against lightning hits
    float damageValueforPopup = 0.0f;  // health lost by the last hit; the damage popup reads and clears it
    DamageType source = DamageType::Plain;
    bool isCritForPopup = false;
    // The enemy's own weapons' crit values, copied into their stages by the level scaling; they play no
    // part in defending.
    float critChance = 0.0f;
    float critMulti = 0.0f;

    // Authored records name one of the eight damage types.
    engine::JsonResult OnAfterDeserialize() const {
        if (IsKnownDamageType(source)) return engine::JsonResult::Success();
        return engine::JsonResult::Failure("unknown damage type").InField("source");
    }
};

// The popup values are run-time state and stay out of the authored form.
ENGINE_SERIALIZE(EnemyDamageData, explosiveResistance, plasmaResistance, lightningResistance, source,
                 critChance, critMulti)

}  // namespace Corvane
