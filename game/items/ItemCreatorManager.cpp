#include "items/ItemCreatorManager.h"

#include <engine/core/Log.h>

#include "data/DroneIngameData.h"
#include "data/ShieldIngameData.h"
#include "data/WeaponIngameData.h"
#include "foundation/RequiredManager.h"
#include "items/CalculationManager.h"
#include "items/ItemComposite.h"
#include "items/ItemStatsCalculationManager.h"
#include "items/ModEffects.h"
#include "items/ModpoolManager.h"

void ItemCreatorManager::AttatchDecoratorModsToItem(ItemComposite& item) {
    const SharedCompositeData* d = item.sharedData();
    const ModpoolManager* pools = RequireManager<ModpoolManager>("ModpoolManager", "ItemCreatorManager");
    if (!d || !pools) return;
    struct Slot {
        ItemModType type;
        int value1;
        int value2;
        bool prefix;
    };
    const Slot slots[] = {{d->prefix1, d->prefix1Value1, d->prefix1Value2, true},
                          {d->prefix2, d->prefix2Value1, d->prefix2Value2, true},
                          {d->prefix3, d->prefix3Value1, d->prefix3Value2, true},
                          {d->suffix1, d->suffix1Value1, d->suffix1Value2, false},
                          {d->suffix2, d->suffix2Value1, d->suffix2Value2, false},
                          {d->suffix3, d->suffix3Value1, d->suffix3Value2, false}};
    for (const Slot& slot : slots) {
        if (slot.type == ItemModType::None) continue;
        const ItemMod* definition =
            slot.prefix ? pools->GetPrefixMod(slot.type) : pools->GetSuffixMod(slot.type);
        if (!definition) {
            engine::Log::Errorf("item {}: mod type {} is not in the {} pool", d->itemUID,
                                static_cast<int>(slot.type), slot.prefix ? "prefix" : "suffix");
            continue;
        }
        ItemMod rolled = *definition;
        rolled.stat1 = slot.value1;
        rolled.stat2 = slot.value2;
        if (std::shared_ptr<ModLeaf> effect = MakeModEffect(rolled)) item.AddChild(std::move(effect));
    }
}

void ItemCreatorManager::RecalcDataOfItem(ItemComposite& item) {
    ItemStatsCalculationManager* stats =
        RequireManager<ItemStatsCalculationManager>("ItemStatsCalculationManager", "ItemCreatorManager");
    if (!stats) return;
    const CalculationManager* scheduler = CalculationManager::Instance();
    const bool global = scheduler && scheduler->AllItemsAreInit;
    if (WeaponIngameData* weapon = item.weaponData()) {
        stats->RecalcLocalWeaponData(*weapon);
        if (global) stats->CalcGlobalWeaponData(*weapon);
    } else if (DroneIngameData* drone = item.droneData()) {
        stats->RecalcLocalDroneData(*drone);
        if (global) stats->CalcGlobalDroneData(*drone);
    } else if (ShieldIngameData* shield = item.shieldData()) {
        stats->RecalcLocalShieldData(*shield);
        if (global) stats->CalcGlobalShieldData(*shield);
    }
}
