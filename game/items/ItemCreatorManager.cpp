/*
 * Builds weapons, drones and shields of a given base type, rarity and level, and lets crafting
 * items rework finished ones. A typed record comes from its manager, is stamped with level and
 * rarity, and gets rolled mods written into its three prefix and three suffix slots. The slots are
 * the source: the effects hung under the composite are built from them, and the stats are
 * recalculated after that. Any change to a slot therefore has to be followed by clearing and
 * rebuilding the effects and a recalculation, which crafting does in one shared tail.
 */
#include "items/ItemCreatorManager.h"

#include <memory>
#include <optional>
#include <utility>

#include <engine/core/Log.h>
#include <engine/core/Random.h>

#include "data/CollectableManager.h"
#include "data/DroneIngameData.h"
#include "data/DroneStatsSO.h"
#include "data/ShieldIngameData.h"
#include "data/WeaponIngameData.h"
#include "data/WeaponManager.h"
#include "foundation/EventManager.h"
#include "foundation/RequiredManager.h"
#include "items/CalculationManager.h"
#include "items/ItemComposite.h"
#include "items/ItemNameManager.h"
#include "items/ItemStatsCalculationManager.h"
#include "items/ModEffects.h"
#include "items/ModpoolManager.h"
#include "ship/DroneManager.h"
#include "ship/ShieldManager.h"

namespace {

// The inventories hand out a new record by value; created items live on the heap until an inventory takes
// them.
template <class Record>
std::unique_ptr<Record> Boxed(std::optional<Record> record) {
    // An empty optional becomes a null pointer, so callers test one thing for a record that could
    // not be made.
    return record ? std::make_unique<Record>(std::move(*record)) : nullptr;
}

constexpr const char* kReader = "ItemCreatorManager";

const char* RarityName(ItemRarity rarity) {
    switch (rarity) {
        case ItemRarity::White:
            return "White";
        case ItemRarity::Green:
            return "Green";
        case ItemRarity::Blue:
            return "Blue";
        case ItemRarity::Purple:
            return "Purple";
        case ItemRarity::Yellow:
            return "Yellow";
        default:
            return "Unused5";
    }
}

// Strips blanks at both ends, so mod names can be joined with exactly one space.
std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // A text that is empty or all blanks has no first character to keep; going on with npos would
    // make substr throw.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    // Both ends are inclusive, hence the + 1: in "  Hot " first is 2 and last is 4, which gives 3
    // characters, "Hot".
    return std::string(text.substr(first, last - first + 1));
}

// One mod slot of a record: its mod type and its two rolled values.
struct SlotRef {
    // References into the record, so writing through a SlotRef, or through a copy of one, changes
    // the record itself. It must not outlive the record.
    ItemModType& type;
    int& value1;
    int& value2;
};

// Maps an index to the record's separate fields. An index other than 0 or 1 lands on the third
// slot, so callers keep to 0 to 2.
SlotRef Prefix(SharedCompositeData& d, int i) {
    if (i == 0) return {d.prefix1, d.prefix1Value1, d.prefix1Value2};
    if (i == 1) return {d.prefix2, d.prefix2Value1, d.prefix2Value2};
    return {d.prefix3, d.prefix3Value1, d.prefix3Value2};
}

SlotRef Suffix(SharedCompositeData& d, int i) {
    if (i == 0) return {d.suffix1, d.suffix1Value1, d.suffix1Value2};
    if (i == 1) return {d.suffix2, d.suffix2Value1, d.suffix2Value2};
    return {d.suffix3, d.suffix3Value1, d.suffix3Value2};
}

// The free slot among the first `limit` of the kind, or -1.
int FreeSlot(SharedCompositeData& d, bool prefix, int limit) {
    // Searches from the lowest slot up. With only prefix1 filled, a limit of 1 gives -1 and a
    // limit of 2 gives index 1.
    for (int i = 0; i < limit; ++i) {
        if ((prefix ? Prefix(d, i) : Suffix(d, i)).type == ItemModType::None) return i;
    }
    return -1;
}

// Fills the next empty slot of the kind by a weighted draw; the taken ids are the slots before it.
void AddMod(SharedCompositeData& d, bool prefix) {
    // Looks at all three slots whatever the rarity. Keeping to the number of mods a rarity may
    // have is the caller's job.
    const int slot = FreeSlot(d, prefix, 3);
    if (slot < 0) {
        engine::Log::Error(prefix ? "cannot add 4th prefix" : "cannot add 4th suffix");
        return;
    }
    const ModpoolManager* pools = RequireManager<ModpoolManager>("ModpoolManager", kReader);
    if (!pools) return;
    auto slotOf = [&](int i) { return prefix ? Prefix(d, i) : Suffix(d, i); };
    // The earlier mods go to the draw as taken: for slot 2 these are the types in slots 0 and 1,
    // for slot 1 only the one in slot 0, and for slot 0 both stay None.
    const ItemModType taken1 = slot > 0 ? slotOf(0).type : ItemModType::None;
    const ItemModType taken2 = slot > 1 ? slotOf(1).type : ItemModType::None;
    // The total and the draw below must use the same level and item type, as the roll is a
    // position within that total.
    const int total = prefix ? pools->GetTotalPrefixWeightForLevel(d.itemLevel, d.itemType)
                             : pools->GetTotalSuffixWeightForLevel(d.itemLevel, d.itemType);
    const int roll = engine::Random::Range(0, total);
    const ItemMod* mod = prefix ? pools->GetPrefixByWeight(roll, d.itemLevel, d.itemType, taken1, taken2)
                                : pools->GetSuffixByWeight(roll, d.itemLevel, d.itemType, taken1, taken2);
    // A draw without a result leaves the slot empty and the record unchanged.
    if (!mod) return;
    SlotRef target = slotOf(slot);
    // The record keeps only the type and the two rolled values. The rest of the definition is
    // looked up again by type when the effect is built.
    target.type = mod->modType;
    target.value1 = engine::Random::Range(mod->stat1Min, mod->stat1Max);
    target.value2 = engine::Random::Range(mod->stat2Min, mod->stat2Max);
}

std::string WeaponTypeName(int baseType) {
    const WeaponManager* weapons = RequireManager<WeaponManager>("WeaponManager", kReader);
    return weapons ? weapons->GetWeaponTypeString(baseType) : std::string();
}

std::string DroneTypeName(int baseType) {
    const DroneManager* drones = RequireManager<DroneManager>("DroneManager", kReader);
    return drones ? drones->GetDroneTypeString(baseType) : std::string();
}

std::string ShieldTypeName(int baseType) {
    const ShieldManager* shields = RequireManager<ShieldManager>("ShieldManager", kReader);
    return shields ? shields->GetShieldTypeString(baseType) : std::string();
}

const ItemNameManager* Names() {
    return RequireManager<ItemNameManager>("ItemNameManager", kReader);
}

}  // namespace

// Must run before any mods are rolled: AddMod picks its pool by the record's level, and the rarity
// decides which mods and name the item gets.
template <class Record>
void ItemCreatorManager::SetLevelRarityAndType(Record& record, ItemRarity rarity, int level) {
    record.itemLevel = level;
    record.rarity = rarity;
    // The record was made from the base type's asset, which gave it the asset's item type.
}

// The common start of the four weapon builders. It returns null without a manager or a record, and
// CreateWeapon then logs the failure once for all of them.
std::unique_ptr<WeaponIngameData> ItemCreatorManager::NewWeapon(int baseWeaponType, int level,
                                                                ItemRarity rarity) {
    WeaponManager* weapons = RequireManager<WeaponManager>("WeaponManager", kReader);
    if (!weapons) return nullptr;
    std::unique_ptr<WeaponIngameData> weapon =
        Boxed(weapons->CreateWeaponIngameDatafromPrefabIndex(baseWeaponType));
    if (weapon) SetLevelRarityAndType(*weapon, rarity, level);
    return weapon;
}

std::unique_ptr<WeaponIngameData> ItemCreatorManager::CreateWeapon(ItemRarity rarity, int baseWeaponType,
                                                                   int level) {
    std::unique_ptr<WeaponIngameData> weapon;
    switch (rarity) {
        case ItemRarity::White:
            weapon = CreateWhiteWeapon(baseWeaponType, level);
            break;
        case ItemRarity::Green:
            weapon = CreateGreenWeapon(baseWeaponType, level);
            break;
        case ItemRarity::Blue:
            weapon = CreateBlueWeapon(baseWeaponType, level);
            break;
        case ItemRarity::Purple:
            weapon = CreatePurpleWeapon(baseWeaponType, level);
            break;
        // Any other rarity has no weapon builder; the pointer stays null and ends in the error
        // below.
        default:
            break;
    }
    if (!weapon) engine::Log::Error("failed to create Weapon");
    return weapon;
}

std::unique_ptr<WeaponIngameData> ItemCreatorManager::CreateWhiteWeapon(int baseWeaponType, int level) {
    std::unique_ptr<WeaponIngameData> weapon = NewWeapon(baseWeaponType, level, ItemRarity::White);
    if (!weapon) return nullptr;
    SetNameForItem(*weapon->compositeRef);
    AttatchDecoratorModsToItem(*weapon->compositeRef);
    RecalcDataOfItem(*weapon->compositeRef);
    return weapon;
}

std::unique_ptr<WeaponIngameData> ItemCreatorManager::CreateGreenWeapon(int baseWeaponType, int level) {
    std::unique_ptr<WeaponIngameData> weapon = NewWeapon(baseWeaponType, level, ItemRarity::Green);
    if (!weapon) return nullptr;
    // The mods have to be rolled before the name, since a green name is put together from prefix1
    // and suffix1.
    ApplyEnhancedModsToItem(*weapon->compositeRef);
    const ModpoolManager* pools = ModpoolManager::Instance();
    // Without the pools both definitions are null and the name is just the weapon type.
    weapon->itemName = CreatePrefixSuffixName(WeaponTypeName(baseWeaponType),
                                              pools ? pools->GetPrefixMod(weapon->prefix1) : nullptr,
                                              pools ? pools->GetSuffixMod(weapon->suffix1) : nullptr);
    AttatchDecoratorModsToItem(*weapon->compositeRef);
    RecalcDataOfItem(*weapon->compositeRef);
    return weapon;
}

std::unique_ptr<WeaponIngameData> ItemCreatorManager::CreateBlueWeapon(int baseWeaponType, int level) {
    std::unique_ptr<WeaponIngameData> weapon = NewWeapon(baseWeaponType, level, ItemRarity::Blue);
    if (!weapon) return nullptr;
    // The generated name does not depend on the mods, so it may be set before they are rolled.
    // Without a name manager the record keeps the name it came with.
    if (const ItemNameManager* names = Names()) weapon->itemName = names->GenerateRareItemName();
    ApplyRareModsToItem(*weapon->compositeRef);
    AttatchDecoratorModsToItem(*weapon->compositeRef);
    RecalcDataOfItem(*weapon->compositeRef);
    return weapon;
}

std::unique_ptr<WeaponIngameData> ItemCreatorManager::CreatePurpleWeapon(int baseWeaponType, int level) {
    std::unique_ptr<WeaponIngameData> weapon = NewWeapon(baseWeaponType, level, ItemRarity::Purple);
    if (!weapon) return nullptr;
    if (const ItemNameManager* names = Names()) weapon->itemName = names->GenerateEpicItemName();
    ApplyEpicModsToItem(*weapon->compositeRef);
    AttatchDecoratorModsToItem(*weapon->compositeRef);
    RecalcDataOfItem(*weapon->compositeRef);
    return weapon;
}

namespace {

// The shared end of drone and shield creation; it relies on level and rarity being set already.
// The order matters: mods fill the slots, effects are built from the slots, stats follow, and the
// name comes after the mods because a green one reads them.
template <class Record>
void FinishCreation(ItemCreatorManager& creator, Record& record) {
    ItemComposite& item = *record.compositeRef;
    switch (record.rarity) {
        case ItemRarity::Purple:
            creator.ApplyEpicModsToItem(item);
            break;
        case ItemRarity::Blue:
            creator.ApplyRareModsToItem(item);
            break;
        case ItemRarity::Green:
            creator.ApplyEnhancedModsToItem(item);
            break;
        // White and any rarity not listed get no mods, so the steps below work on the slots as the
        // record came.
        default:
            break;
    }
    ItemCreatorManager::AttatchDecoratorModsToItem(item);
    ItemCreatorManager::RecalcDataOfItem(item);
    creator.SetNameForItem(item);
}

}  // namespace

std::unique_ptr<DroneIngameData> ItemCreatorManager::CreateDrone(ItemRarity rarity, int baseDroneType,
                                                                 int level) {
    DroneManager* drones = RequireManager<DroneManager>("DroneManager", kReader);
    std::unique_ptr<DroneIngameData> drone =
        drones ? Boxed(drones->CreateDroneIngameDatafromPrefabIndex(baseDroneType)) : nullptr;
    // Covers both a missing manager and a base type that gave no record.
    if (!drone) {
        engine::Log::Error("failed to create Drone");
        return nullptr;
    }
    SetLevelRarityAndType(*drone, rarity, level);
    FinishCreation(*this, *drone);
    return drone;
}

std::unique_ptr<ShieldIngameData> ItemCreatorManager::CreateShield(ItemRarity rarity, int baseShieldType,
                                                                   int level) {
    ShieldManager* shields = RequireManager<ShieldManager>("ShieldManager", kReader);
    std::unique_ptr<ShieldIngameData> shield =
        shields ? Boxed(shields->CreateShieldIngameDatafromPrefabIndex(baseShieldType)) : nullptr;
    if (!shield) {
        engine::Log::Errorf("failed to create Shield of base type {}", baseShieldType);
        return nullptr;
    }
    SetLevelRarityAndType(*shield, rarity, level);
    FinishCreation(*this, *shield);
    return shield;
}

// A composite that no record has registered with is left alone, here and for suffixes.
void ItemCreatorManager::AddPrefixToItem(ItemComposite& item) {
    if (SharedCompositeData* d = item.sharedData()) AddMod(*d, true);
}

void ItemCreatorManager::AddSuffixToItem(ItemComposite& item) {
    if (SharedCompositeData* d = item.sharedData()) AddMod(*d, false);
}

// Gives one prefix, one suffix or one of each. There is never more than one of a kind, so a green
// name needs only the first slot of each.
void ItemCreatorManager::ApplyEnhancedModsToItem(ItemComposite& item) {
    const int r = engine::Random::Range(0, 4);
    if (r == 0) {
        AddPrefixToItem(item);
    } else if (r == 1) {
        AddSuffixToItem(item);
    } else {
        AddPrefixToItem(item);
        AddSuffixToItem(item);
    }
}

// One prefix and one suffix are certain to be tried, then one or two more: three or four mods when
// every draw succeeds, at most two of a kind.
void ItemCreatorManager::ApplyRareModsToItem(ItemComposite& item) {
    AddPrefixToItem(item);
    AddSuffixToItem(item);
    const int r = engine::Random::Range(0, 3);
    if (r == 0) {
        AddPrefixToItem(item);
    } else if (r == 1) {
        AddSuffixToItem(item);
    } else {
        AddPrefixToItem(item);
        AddSuffixToItem(item);
    }
}

// Two of each kind first, then one or two more: five or six mods when every draw succeeds. Three
// of a kind is the most that can come up, which just fits the slots.
void ItemCreatorManager::ApplyEpicModsToItem(ItemComposite& item) {
    AddPrefixToItem(item);
    AddPrefixToItem(item);
    AddSuffixToItem(item);
    AddSuffixToItem(item);
    const int r = engine::Random::Range(0, 3);
    if (r == 0) {
        AddPrefixToItem(item);
    } else if (r == 1) {
        AddSuffixToItem(item);
    } else {
        AddPrefixToItem(item);
        AddSuffixToItem(item);
    }
}

void ItemCreatorManager::SetNameForItem(ItemComposite& item) {
    SharedCompositeData* d = item.sharedData();
    if (!d) return;
    const ItemRarity rarity = d->rarity;
    // Other rarities keep the name they have.
    if (rarity != ItemRarity::White && rarity != ItemRarity::Green && rarity != ItemRarity::Blue &&
        rarity != ItemRarity::Purple)
        return;
    std::string typeName;
    // Pointers to the name generators for the item's kind. Blue uses the first and purple the
    // second; white and green need only the type name.
    std::string (ItemNameManager::*rare)() const = nullptr;
    std::string (ItemNameManager::*epic)() const = nullptr;
    if (const WeaponIngameData* weapon = item.weaponData()) {
        typeName = WeaponTypeName(weapon->baseWeaponType);
        rare = &ItemNameManager::GenerateRareItemName;
        epic = &ItemNameManager::GenerateEpicItemName;
    } else if (const DroneIngameData* drone = item.droneData()) {
        typeName = DroneTypeName(drone->baseDroneType);
        // The two utility drone types draw their blue and purple names from generators of their
        // own.
        const bool utility = drone->baseDroneType == DroneStatsSO::FirstUtilityDroneType ||
                             drone->baseDroneType == DroneStatsSO::SecondUtilityDroneType;
        rare =
            utility ? &ItemNameManager::GenerateRareUtilityDroneName : &ItemNameManager::GenerateRareItemName;
        epic =
            utility ? &ItemNameManager::GenerateEpicUtilityDroneName : &ItemNameManager::GenerateEpicItemName;
    } else if (const ShieldIngameData* shield = item.shieldData()) {
        typeName = ShieldTypeName(shield->baseShieldType);
        rare = &ItemNameManager::GenerateRareShieldName;
        epic = &ItemNameManager::GenerateEpicShieldName;
    } else {
        return;  // collectables keep their name
    }
    if (rarity == ItemRarity::White) {
        d->itemName = typeName;
    } else if (rarity == ItemRarity::Green) {
        const ModpoolManager* pools = RequireManager<ModpoolManager>("ModpoolManager", kReader);
        d->itemName = CreatePrefixSuffixName(typeName, pools ? pools->GetPrefixMod(d->prefix1) : nullptr,
                                             pools ? pools->GetSuffixMod(d->suffix1) : nullptr);
    } else if (const ItemNameManager* names = Names()) {
        // Picks the generator by rarity, then calls it on the name manager. Each call generates a
        // new name, so a blue or purple item is renamed whenever this runs.
        d->itemName = (names->*(rarity == ItemRarity::Blue ? rare : epic))();
    }
}

// Null definitions add nothing. With "Hot " as prefix, "Laser" as base and no suffix the result is
// "Hot Laser".
std::string ItemCreatorManager::CreatePrefixSuffixName(std::string baseName, const ItemMod* prefixMod,
                                                       const ItemMod* suffixMod) {
    if (prefixMod) baseName = Trim(prefixMod->modName) + " " + baseName;
    if (suffixMod) baseName += " " + Trim(suffixMod->modName);
    return baseName;
}

void ItemCreatorManager::RecalcDataOfItem(ItemComposite& item) {
    WeaponIngameData* weapon = item.weaponData();
    // At most one of the three pointers is set, with weapon before drone before shield, so the
    // branches below handle exactly one kind.
    DroneIngameData* drone = weapon ? nullptr : item.droneData();
    ShieldIngameData* shield = weapon || drone ? nullptr : item.shieldData();
    if (!weapon && !drone && !shield) return;  // collectables have no stats to compute
    ItemStatsCalculationManager* stats =
        RequireManager<ItemStatsCalculationManager>("ItemStatsCalculationManager", kReader);
    if (!stats) return;
    const CalculationManager* scheduler = CalculationManager::Instance();
    // The global step waits until the scheduler reports all items initialised. Before that, or
    // without a scheduler, only the local values are computed.
    const bool global = scheduler && scheduler->AllItemsAreInit;
    if (weapon) {
        stats->RecalcLocalWeaponData(*weapon);
        if (global) stats->CalcGlobalWeaponData(*weapon);
    } else if (drone) {
        stats->RecalcLocalDroneData(*drone);
        if (global) stats->CalcGlobalDroneData(*drone);
    } else {
        stats->RecalcLocalShieldData(*shield);
        if (global) stats->CalcGlobalShieldData(*shield);
    }
}

// Appends one effect per filled slot, prefixes first. It does not remove effects already there, so
// calling it again without ClearChildren would attach them twice.
void ItemCreatorManager::AttatchDecoratorModsToItem(ItemComposite& item) {
    const SharedCompositeData* d = item.sharedData();
    const ModpoolManager* pools = RequireManager<ModpoolManager>("ModpoolManager", kReader);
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
        // Skips rather than stops, because a gap is normal: a green item may have an empty prefix1
        // and a filled suffix1.
        if (slot.type == ItemModType::None) continue;
        const ItemMod* definition =
            slot.prefix ? pools->GetPrefixMod(slot.type) : pools->GetSuffixMod(slot.type);
        // A type its pool does not know is logged and passed over; the remaining slots still get
        // their effects.
        if (!definition) {
            engine::Log::Errorf("item {}: mod type {} is not in the {} pool", d->itemUID,
                                static_cast<int>(slot.type), slot.prefix ? "prefix" : "suffix");
            continue;
        }
        // Works on a copy, as the definition belongs to the pool and serves other items too. With
        // slot values 7 and 3 the copy carries stat1 = 7 and stat2 = 3.
        ItemMod rolled = *definition;
        rolled.stat1 = slot.value1;
        rolled.stat2 = slot.value2;
        if (std::shared_ptr<ModLeaf> effect = MakeModEffect(rolled)) item.AddChild(std::move(effect));
    }
}

// Returns true only when the craft was applied and one crafting item used up. The switch changes
// rarity and slots; the steps after it bring name, effects and stats back in line with them.
bool ItemCreatorManager::ApplyCraftToItem(CollectableIngameData& craftingItem, ItemComposite& item) {
    SharedCompositeData* d = item.sharedData();
    if (!d || d->kind() == SharedCompositeData::Kind::Collectable ||
        d->kind() == SharedCompositeData::Kind::None) {
        engine::Log::Error("crafting needs a weapon, drone or shield");
        return false;
    }
    const int type = static_cast<int>(craftingItem.collectableType);
    // Refusals come first and leave everything as it was: the crafting item is kept and nothing is raised.
    switch (type) {
        case 0:
        case 10:
        case 3:
        case 11:
        case 6:
        case 12: {
            // Types 0 and 10 reroll to green, 3 and 11 to blue, and the two left over, 6 and 12,
            // to purple.
            const ItemRarity target = type == 0 || type == 10   ? ItemRarity::Green
                                      : type == 3 || type == 11 ? ItemRarity::Blue
                                                                : ItemRarity::Purple;
            // Scrubbing must come before the new rarity is set, because it resets the rarity to
            // white. It also empties the slots, without which the new mods would pile onto the old
            // ones or find no room.
            ScrubItem(item);
            d->rarity = target;
            if (target == ItemRarity::Green) ApplyEnhancedModsToItem(item);
            if (target == ItemRarity::Blue) ApplyRareModsToItem(item);
            if (target == ItemRarity::Purple) ApplyEpicModsToItem(item);
            break;
        }
        // These three act alike: the rarity of the item, not the crafting type, sets how many mods
        // it may hold.
        case 1:
        case 4:
        case 7:
            if (!AddModToItem(item)) return false;
            break;
        case 2:
        case 5:
            if (!UpgradeItem(item)) return false;
            break;
        case 9:
            ScrubItem(item);
            break;
        default:
            engine::Log::Errorf("crafting type {} has no effect on items", type);
            return false;
    }
    SetNameForItem(item);
    // After an added mod or an upgrade the old effects are still attached. Without clearing them,
    // an item going from one mod to two would end up with three effects.
    item.ClearChildren();
    AttatchDecoratorModsToItem(item);
    RecalcDataOfItem(item);
    // Spent only here, past every refusal, and before the events, so that listeners find the
    // finished item and the reduced stack.
    craftingItem.ConsumeOne();
    if (EventManager* hub = EventManager::Instance()) {
        hub->OnItemCrafted();
        hub->OnUpdateCraftingMenu();
    }
    return true;
}

// Turns the item back to white with empty slots and no effects. It leaves the stats as they were;
// the caller has to recalculate them.
void ItemCreatorManager::ScrubItem(ItemComposite& item) {
    SharedCompositeData* d = item.sharedData();
    if (!d) return;
    d->rarity = ItemRarity::White;
    for (int i = 0; i < 3; ++i) {
        // The loop variable is a copy, but its members are references, so these writes reach the
        // record.
        for (SlotRef slot : {Prefix(*d, i), Suffix(*d, i)}) {
            slot.type = ItemModType::None;
            slot.value1 = 0;
            slot.value2 = 0;
        }
    }
    item.ClearChildren();
    if (WeaponIngameData* weapon = item.weaponData())
        weapon->itemName = WeaponTypeName(weapon->baseWeaponType);
}

// Raises green to blue or blue to purple and adds one mod of a random kind. Green items made here
// hold at most one of a kind and blue ones two, so the third slot at the latest is free. Effects,
// name and stats are left to the caller.
bool ItemCreatorManager::UpgradeItem(ItemComposite& item) {
    SharedCompositeData* d = item.sharedData();
    if (!d) return false;
    if (d->rarity == ItemRarity::Green) {
        d->rarity = ItemRarity::Blue;
    } else if (d->rarity == ItemRarity::Blue) {
        d->rarity = ItemRarity::Purple;
    } else {
        engine::Log::Errorf("no upgrades for: {}", RarityName(d->rarity));
        return false;
    }
    if (engine::Random::Range(0, 2) == 0) {
        AddPrefixToItem(item);
    } else {
        AddSuffixToItem(item);
    }
    return true;
}

bool ItemCreatorManager::AddModToItem(ItemComposite& item) {
    SharedCompositeData* d = item.sharedData();
    if (!d) return false;
    // The limit counts for each kind separately: a green item may hold one prefix and one suffix.
    // It stays 0 for other rarities, which are refused.
    int limit = 0;
    if (d->rarity == ItemRarity::Green) limit = 1;
    if (d->rarity == ItemRarity::Blue) limit = 2;
    if (d->rarity == ItemRarity::Purple) limit = 3;
    if (limit == 0) {
        engine::Log::Errorf("cannot add mod to: {}", RarityName(d->rarity));
        return false;
    }
    // Prefixes are filled first. A blue item with two prefixes and one suffix has no prefix slot
    // within its limit of 2, so the new mod goes to suffix2. AddMod searches again and finds the
    // same slot, as both take the lowest free one.
    if (FreeSlot(*d, true, limit) >= 0) {
        AddPrefixToItem(item);
    } else if (FreeSlot(*d, false, limit) >= 0) {
        AddSuffixToItem(item);
    } else {
        engine::Log::Errorf("no free spot for adding mod to: {}", RarityName(d->rarity));
        return false;
    }
    return true;
}
