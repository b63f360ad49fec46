#include "data/DroneIngameData.h"

#include <string>
#include <utility>

#include "foundation/RequiredManager.h"
#include "items/ShipStatsCalculationManager.h"
#include "ship/DroneManager.h"

DroneIngameData::DroneIngameData(std::unique_ptr<ItemComposite> composite)
    : SharedCompositeData(std::move(composite)) {
    Bind();
}

const DroneStatsSO* DroneIngameData::GetDroneStats() const {
    const DroneManager* manager = RequireManager<DroneManager>("DroneManager", "DroneIngameData");
    return manager ? manager->GetDroneStats(baseDroneType) : nullptr;
}

void DroneIngameData::EnsureComposite() {
    if (compositeRef) return;
    compositeRef = std::make_unique<ItemComposite>();
    Bind();
}

void DroneIngameData::AddRequirementsToUsedCapacity() const {
    ShipStatsCalculationManager* stats =
        RequireManager<ShipStatsCalculationManager>("ShipStatsCalculationManager", "DroneIngameData");
    if (!stats) return;
    stats->AddUsedReactor(ReactorReq);
    stats->AddUsedStructure(structureReq);
    stats->AddUsedComputation(ComputationReq);
}

engine::JsonResult DroneIngameData::OnAfterDeserialize() const {
    if (engine::JsonResult result = SharedCompositeData::OnAfterDeserialize(); !result) return result;
    const int ship = static_cast<int>(playerShipType);
    if (!((ship >= 0 && ship <= 9) || playerShipType == ShipType::None)) {
        return std::move(engine::JsonResult::Failure("unknown ship type " + std::to_string(ship))
                             .InField("playerShipType"));
    }
    if (baseDroneType < 0) {
        return std::move(engine::JsonResult::Failure("unknown base type " + std::to_string(baseDroneType))
                             .InField("baseDroneType"));
    }
    if (!Corvane::IsKnownDamageType(damageType)) {
        return std::move(
            engine::JsonResult::Failure("unknown damage type " + std::to_string(static_cast<int>(damageType)))
                .InField("damageType"));
    }
    return engine::JsonResult::Success();
}
