#include "data/ShieldIngameData.h"

#include <string>

#include <engine/core/Log.h>
#include <utility>

#include "foundation/RequiredManager.h"
#include "items/ShipStatsCalculationManager.h"
#include "ship/ShieldManager.h"

ShieldIngameData::ShieldIngameData(std::unique_ptr<ItemComposite> composite)
    : SharedCompositeData(std::move(composite)) {
    Bind();
}

const ShieldStatsSO* ShieldIngameData::GetShieldStats() const {
    const ShieldManager* manager = RequireManager<ShieldManager>("ShieldManager", "ShieldIngameData");
    return manager ? manager->GetShieldStats(baseShieldType) : nullptr;
}

void ShieldIngameData::EnsureComposite() {
    if (compositeRef) return;
    compositeRef = std::make_unique<ItemComposite>();
    Bind();
}

void ShieldIngameData::AddRequirementsToUsedCapacity() const {
    ShipStatsCalculationManager* stats =
        RequireManager<ShipStatsCalculationManager>("ShipStatsCalculationManager", "ShieldIngameData");
    if (!stats) return;
    stats->AddUsedReactor(ReactorReq);
    stats->AddUsedStructure(structureReq);
    stats->AddUsedComputation(ComputationReq);
}

engine::JsonResult ShieldIngameData::OnAfterDeserialize() const {
    if (engine::JsonResult result = SharedCompositeData::OnAfterDeserialize(); !result) return result;
    const int ship = static_cast<int>(playerShipType);
    if (!((ship >= 0 && ship <= 9) || playerShipType == ShipType::None)) {
        return std::move(engine::JsonResult::Failure("unknown ship type " + std::to_string(ship))
                             .InField("playerShipType"));
    }
    if (baseShieldType < 0) {
        return std::move(engine::JsonResult::Failure("unknown base type " + std::to_string(baseShieldType))
                             .InField("baseShieldType"));
    }
    return engine::JsonResult::Success();
}

int ShieldIngameData::GetGlobalBlockChanceOfDamageType(Corvane::DamageType type) const {
    switch (type) {
        case Corvane::DamageType::Plasma:
            return GlobalPlasmaBlockChance;
        case Corvane::DamageType::Lightning:
            return GlobalLightningBlockChance;
        case Corvane::DamageType::Explosive:
            return GlobalExplosiveBlockChance;
        default:
            engine::Log::Error("Damagetype not handled");
            return 0;
    }
}
