#pragma once

#include <string_view>

#include "corvane/agents/AgentRoles.h"

namespace Corvane {

// Marker roles of the two weapon sides.
class IEnemyWeapon {
public:
    virtual ~IEnemyWeapon() = default;
};
class IPlayerWeapon : public virtual IStageUpgradable {};

// The collision layer a side's bullets may hit.
class TargetTag {
public:
    static constexpr std::string_view Of(const IEnemyWeapon&) { return "Player"; }
    static constexpr std::string_view Of(const IPlayerWeapon&) { return "Enemy"; }
};

}  // namespace Corvane
