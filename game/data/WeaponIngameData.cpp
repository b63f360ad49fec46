#include "data/WeaponIngameData.h"

#include <string>
#include <utility>

#include "data/WeaponManager.h"
#include "foundation/RequiredManager.h"
#include "items/ShipStatsCalculationManager.h"

WeaponIngameData::WeaponIngameData(std::unique_ptr<ItemComposite> composite)
    : SharedCompositeData(std::move(composite)) {
    Bind();
}

const WeaponStatsSO* WeaponIngameData::GetWeaponStats() const {
    const WeaponManager* manager = RequireManager<WeaponManager>("WeaponManager", "WeaponIngameData");
    return manager ? manager->GetWeaponStats(baseWeaponType) : nullptr;
}

void WeaponIngameData::EnsureComposite() {
    if (compositeRef) return;
    compositeRef = std::make_unique<ItemComposite>();
    Bind();
}

void WeaponIngameData::AddRequirementsToUsedCapacity() const {
    ShipStatsCalculationManager* stats =
        RequireManager<ShipStatsCalculationManager>("ShipStatsCalculationManager", "WeaponIngameData");
    if (!stats) return;
    stats->AddUsedReactor(ReactorReq);
    stats->AddUsedStructure(structureReq);
    stats->AddUsedComputation(ComputationReq);
}

engine::JsonResult WeaponIngameData::OnAfterDeserialize() const {
    if (engine::JsonResult result = SharedCompositeData::OnAfterDeserialize(); !result) return result;
    const int ship = static_cast<int>(playerShipType);
    if (!((ship >= 0 && ship <= 9) || playerShipType == ShipType::None)) {
        return std::move(engine::JsonResult::Failure("unknown ship type " + std::to_string(ship))
                             .InField("playerShipType"));
    }
    if (baseWeaponType < 0) {
        return std::move(engine::JsonResult::Failure("unknown base type " + std::to_string(baseWeaponType))
                             .InField("baseWeaponType"));
    }
    if (!Corvane::IsKnownDamageType(damageType)) {
        return std::move(
            engine::JsonResult::Failure("unknown damage type " + std::to_string(static_cast<int>(damageType)))
                .InField("damageType"));
    }
    return engine::JsonResult::Success();
}
