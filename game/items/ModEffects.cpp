/*
 * Generates the apply method of each table effect, which hands the mod's stat1 to the item or ship
 * calculation, and the factory that picks an effect class by mod group.
 */
#include "items/ModEffects.h"

#include "foundation/RequiredManager.h"
#include "items/ItemStatsCalculationManager.h"
#include "items/ShipStatsCalculationManager.h"

namespace {

// Item and Ship must keep the names of the table's target column, because the macro below calls
// them by it.
ItemStatsCalculationManager* Item() {
    return RequireManager<ItemStatsCalculationManager>("ItemStatsCalculationManager", "a mod effect");
}
ShipStatsCalculationManager* Ship() {
    return RequireManager<ShipStatsCalculationManager>("ShipStatsCalculationManager", "a mod effect");
}

}  // namespace

// A null manager skips the mod.
#define MOD_EFFECT_DEFINE(group, Name, Target, Operation)      \
    void Name::MOD_EFFECT_APPLY_##Target() {                   \
        if (auto* calc = Target()) calc->Operation(mod.stat1); \
    }
MOD_EFFECTS(MOD_EFFECT_DEFINE)
#undef MOD_EFFECT_DEFINE

std::shared_ptr<ModLeaf> MakeModEffect(const ItemMod& mod) {
    // Two table lines with the same group would be duplicate case labels and fail to compile.
    switch (static_cast<int>(mod.modGroup)) {
#define MOD_EFFECT_CASE(group, Name, Target, Operation) \
    case group:                                         \
        return std::make_shared<Name>(mod);
        MOD_EFFECTS(MOD_EFFECT_CASE)
#undef MOD_EFFECT_CASE
        case static_cast<int>(ModGroupType::InertMod):
            // Handled apart, as group 22 has no table line.
            return std::make_shared<InertMod>(mod);
        default:
            return nullptr;
    }
}
