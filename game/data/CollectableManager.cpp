/*
 * Keeps the player's collectable counts, loads the tables that describe the types, and makes the
 * random picks of crafting items, ship fragments and ship pieces. Loading places each description
 * at the index of its type, and lookups, group tests and rolls read from that array, so it has to
 * run before them. Adding and removing change the record first and then raise events on the
 * EventManager, so listeners find the new count. Ship rolls also depend on the ShipManager, for
 * the ships open at a level and the star rating reached.
 */
#include "data/CollectableManager.h"

#include <algorithm>
#include <utility>

#include <engine/assets/Resources.h>
#include <engine/assets/Schema.h>
#include <engine/core/Log.h>
#include <engine/core/Random.h>

#include "data/BalanceValueManager.h"
#include "data/ShipManager.h"
#include "foundation/EventManager.h"
#include "foundation/RequiredManager.h"

namespace {

constexpr const char* kReader = "CollectableManager";

// The file's outermost object, with the list as its one mandatory field. Errors are reported below
// this field's name.
struct StatsTable {
    std::vector<CollectableItemStatsSO> collectables;
};
ENGINE_SERIALIZE(StatsTable, collectables)
ENGINE_SCHEMA(StatsTable, .everyFieldMandatory = true)

struct CraftItems {
    std::vector<CraftingTypeAndWeight> craftItems;
};
ENGINE_SERIALIZE(CraftItems, craftItems)
ENGINE_SCHEMA(CraftItems, .everyFieldMandatory = true)

bool IsCraftingType(CollectableType type) {
    // Crafting items are the types before the first ship fragment, which is 13, so 0 to 12 pass.
    // Negative values are refused as well.
    const int value = static_cast<int>(type);
    return value >= 0 && value < static_cast<int>(CollectableType::ShipFragment0);
}

// Stops at the first bad entry and returns its error. Later code relies on what passes here: the
// type is used as an array index without another test, and fragment types are turned into ship
// indices by subtraction.
engine::JsonResult CheckStats(const StatsTable& table) {
    using engine::JsonResult;
    std::vector<bool> seen(CollectableTypeCount, false);
    for (size_t i = 0; i < table.collectables.size(); ++i) {
        const CollectableItemStatsSO& s = table.collectables[i];
        // The location is built from the inside out: field, then index, then list name, so a bad
        // title in the third entry is reported under collectables, index 2, itemTitle.
        auto fail = [i](const char* field, std::string message) {
            return std::move(
                JsonResult::Failure(std::move(message)).InField(field).AtIndex(i).InField("collectables"));
        };
        const int type = static_cast<int>(s.collectableType);
        if (type < 0 || type > MaxCollectableType) return fail("collectableType", "must be a type 0 to 476");
        // Entries may come in any order and leave gaps, but a repeated type would silently replace
        // the earlier description when the table is filled.
        if (seen[static_cast<size_t>(type)]) return fail("collectableType", "describes a type a second time");
        seen[static_cast<size_t>(type)] = true;
        if (!IsKnownCollectableGroup(s.collectableGroup)) return fail("collectableGroup", "unknown group");
        if (!IsKnownItemRarity(s.rarityForIconColor)) return fail("rarityForIconColor", "unknown rarity");
        if (!IsKnownItemRarity(s.requiredRarity)) return fail("requiredRarity", "unknown rarity");
        if (s.requiredModCount < 0 || s.requiredModCount > 6)
            return fail("requiredModCount", "must be 0 to 6");
        if (s.itemTitle.empty()) return fail("itemTitle", "must name a phrase");
        if (s.itemDesc.empty()) return fail("itemDesc", "must name a phrase");
        if (s.shopBaseCost < 0) return fail("shopBaseCost", "must not be negative");
        const int ship = static_cast<int>(s.shipType);
        // Ships are 0 to 9. ShipType::None passes the next test, because most groups have no ship,
        // and is refused further down for pieces and fragments.
        const bool hasShip = ship >= 0 && ship <= 9;
        if (!hasShip && s.shipType != ShipType::None) return fail("shipType", "unknown ship type");
        if (s.collectableGroup == CollectableGroup::ShipPieces) {
            if (!hasShip) return fail("shipType", "a ship piece belongs to a ship");
            if (s.StarRating < 1 || s.StarRating > ShipManager::MAX_STAR_RATING)
                return fail("StarRating", "a ship piece belongs to a stage 1 to 5");
        }
        // Fragments and ships run in parallel: type 15 has to name ship 2, because 15 - 13 = 2.
        // GetShipIndexOfShipFragment depends on this pairing.
        if (s.collectableGroup == CollectableGroup::ShipFragments &&
            (type < static_cast<int>(CollectableType::ShipFragment0) ||
             type > static_cast<int>(CollectableType::ShipFragment9) ||
             ship != type - static_cast<int>(CollectableType::ShipFragment0)))
            return fail("shipType", "a ship fragment is type 13 to 22 and belongs to ship type - 13");
    }
    return JsonResult::Success();
}

// Reads into a local value and moves it to the target only after both parsing and the check have
// passed, so a failure leaves the target untouched. The check covers rules between fields and
// entries that the schema does not express.
template <class T>
bool LoadChecked(std::string_view path, T& into, engine::JsonResult (*check)(const T&)) {
    T loaded;
    engine::JsonResult result = engine::Resources::TryLoad(path, loaded);
    if (!result) {
        engine::Log::Error(result.error);
        return false;
    }
    if (result = check(loaded); !result) {
        // The check knows only the position inside the data, so the file's name is put in front
        // here.
        engine::Log::Error(engine::Resources::DisplayName(path) + ": " + result.error);
        return false;
    }
    into = std::move(loaded);
    return true;
}

engine::JsonResult CheckCraftItems(const CraftItems& items) {
    for (size_t i = 0; i < items.craftItems.size(); ++i) {
        auto fail = [i](const char* field, const char* message) {
            return std::move(
                engine::JsonResult::Failure(message).InField(field).AtIndex(i).InField("craftItems"));
        };
        // Keeps fragments and pieces out of the crafting list, which would otherwise make
        // IsCraftingItem true for them and change the event their updates raise.
        if (!IsCraftingType(items.craftItems[i].type)) return fail("type", "must be a crafting item 0 to 12");
        if (items.craftItems[i].weight < 0) return fail("weight", "must not be negative");
    }
    return engine::JsonResult::Success();
}

// The weighted pick shared by every roll: the first eligible entry whose running sum reaches the draw.
template <class Entry, class Weight>
const Entry* PickByWeight(const std::vector<const Entry*>& eligible, Weight&& weightOf) {
    if (eligible.empty()) return nullptr;
    int total = 0;
    for (const Entry* e : eligible) total += weightOf(*e);
    // The upper bound is exclusive. With weights 2 and 3 the total is 5 and the draw is 0 to 4;
    // the running sums are 2 and 5, so a draw of 2 stops at the first entry and a draw of 3 goes
    // on to the second.
    const int r = engine::Random::Range(0, total);
    int sum = 0;
    for (const Entry* e : eligible) {
        sum += weightOf(*e);
        if (sum >= r) return e;
    }
    return nullptr;
}

}  // namespace

// Goes through the singleton because the entry itself stores only type and weight, so the answer
// follows whichever stats table is loaded.
CollectableGroup CraftingTypeAndWeight::GetGroup() const {
    const CollectableManager* manager =
        RequireManager<CollectableManager>("CollectableManager", "CraftingTypeAndWeight");
    const CollectableItemStatsSO* stats = manager ? manager->GetStats(type) : nullptr;
    return stats ? stats->collectableGroup : CollectableGroup::None;
}

// The two files are independent: if the stats are bad, good crafting items are still taken over,
// and the other way round. True means that both were read.
bool CollectableManager::LoadAuthoredValues(std::string_view statsPath, std::string_view craftPath) {
    StatsTable table;
    const bool statsRead = LoadChecked<StatsTable>(statsPath, table, &CheckStats);
    if (statsRead) {
        // Resetting the array first drops descriptions from an earlier load that the new table no
        // longer has. Pointers handed out by GetStats do not survive this.
        ItemStatsArray.assign(CollectableTypeCount, std::nullopt);
        // CheckStats has already proved each type to be in range and unique, so the index needs no
        // test here.
        for (CollectableItemStatsSO& s : table.collectables)
            ItemStatsArray[static_cast<size_t>(s.collectableType)] = std::move(s);
    }
    CraftItems craft;
    const bool craftRead = LoadChecked<CraftItems>(craftPath, craft, &CheckCraftItems);
    if (craftRead) CraftItemArray = std::move(craft.craftItems);
    return statsRead && craftRead;
}

// Returns a pointer into ItemStatsArray, or null for a type out of range, a gap in the table, or
// an array not loaded yet. It is silent, for callers to whom a missing description is an ordinary
// case.
const CollectableItemStatsSO* CollectableManager::FindStats(CollectableType type) const {
    const int index = static_cast<int>(type);
    if (index >= 0 && index < static_cast<int>(ItemStatsArray.size()) &&
        ItemStatsArray[static_cast<size_t>(index)])
        return &*ItemStatsArray[static_cast<size_t>(index)];
    return nullptr;
}

const CollectableItemStatsSO* CollectableManager::GetStats(CollectableType type) const {
    if (const CollectableItemStatsSO* stats = FindStats(type)) return stats;
    engine::Log::Errorf("no collectable stats for type {}", CollectableTypeName(type));
    return nullptr;
}

void CollectableManager::AddItemOfType(CollectableType type, std::int64_t amount) {
    if (CollectableIngameData* record = collectableItemDict.TryGetValue(type)) {
        record->itemCount += amount;
    } else {
        // A new record gets its composite at once, so it needs no later pass of
        // InitCompositeItems.
        CollectableIngameData added(std::make_unique<ItemComposite>());
        added.collectableType = type;
        added.itemCount = amount;
        collectableItemDict.Add(type, std::move(added));
    }
    // Reports the amount added, not the new total, and comes before the inventory event.
    if (EventManager* hub = EventManager::Instance())
        hub->OnCollectableCollected(static_cast<int>(type), amount);
    UpdateInventoryOfCollectableType(type);
}

void CollectableManager::RemoveItemCountOfType(CollectableType type, std::int64_t amount) {
    CollectableIngameData* record = collectableItemDict.TryGetValue(type);
    if (!record) {
        engine::Log::Info("item type: " + CollectableTypeName(type) + "not in collectable Dict");
        return;
    }
    // Taking 3 from 5 leaves 2, taking 5 removes the record so that no empty one stays behind, and
    // taking 6 changes nothing and raises no event.
    if (amount < record->itemCount) {
        record->itemCount -= amount;
    } else if (amount == record->itemCount) {
        collectableItemDict.Remove(type);
    } else {
        engine::Log::Error("not enough items to remove from type: " + CollectableTypeName(type));
        return;
    }
    UpdateInventoryOfCollectableType(type);
}

std::int64_t CollectableManager::GetItemCountofType(CollectableType type) const {
    const CollectableIngameData* record = collectableItemDict.TryGetValue(type);
    return record ? record->itemCount : 0;
}

void CollectableManager::SetItemCountOfType(CollectableType type, std::int64_t count) {
    CollectableIngameData* record = collectableItemDict.TryGetValue(type);
    if (!record) {
        CollectableIngameData added(std::make_unique<ItemComposite>());
        added.collectableType = type;
        added.itemCount = count;
        collectableItemDict.Add(type, std::move(added));
        return;
    }
    record->itemCount = count;
    UpdateInventoryOfCollectableType(type);
    if (count == 0) {
        // The record pointer is dead after this line, so the update that follows works from the
        // type alone.
        collectableItemDict.Remove(type);
        UpdateInventoryOfCollectableType(type);
    }
}

std::unique_ptr<CollectableIngameData> CollectableManager::CreateCollectableItemOfType(CollectableType type,
                                                                                       int count) const {
    auto record = std::make_unique<CollectableIngameData>(std::make_unique<ItemComposite>());
    record->collectableType = type;
    record->itemCount = count;
    return record;
}

// Membership follows the loaded crafting list, not the type's number or group: a type from 0 to 12
// that is not listed answers false.
bool CollectableManager::IsCraftingItem(CollectableType type) const {
    return std::any_of(CraftItemArray.begin(), CraftItemArray.end(),
                       [type](const CraftingTypeAndWeight& e) { return e.type == type; });
}

bool CollectableManager::IsRessourceItem(CollectableType type) const {
    return std::find(RessourceItemArray.begin(), RessourceItemArray.end(), type) != RessourceItemArray.end();
}

bool CollectableManager::IsCollectableTypeOfGroupType(CollectableType type, CollectableGroup group) const {
    const CollectableItemStatsSO* stats = GetStats(type);
    return stats && stats->collectableGroup == group;
}

std::string CollectableManager::GetItemSpriteofType(CollectableType type) const {
    const CollectableItemStatsSO* stats = GetStats(type);
    return stats ? stats->iconSprite : std::string();
}

// Tests the group from the stats before subtracting, so fragment 13 gives 0 and 22 gives 9. A type
// without stats is logged twice, once by the lookup and once here.
int CollectableManager::GetShipIndexOfShipFragment(CollectableType type) const {
    if (IsCollectableTypeOfGroupType(type, CollectableGroup::ShipFragments))
        return static_cast<int>(type) - static_cast<int>(CollectableType::ShipFragment0);
    engine::Log::Error("not a ShipFragment");
    return -1;
}

CollectableType CollectableManager::RollCraftItemType() const {
    std::vector<const CraftingTypeAndWeight*> eligible;
    // The pointers refer to elements of CraftItemArray, so the array must not change until the
    // pick has been read.
    for (const CraftingTypeAndWeight& e : CraftItemArray) eligible.push_back(&e);
    const CraftingTypeAndWeight* pick =
        PickByWeight(eligible, [](const CraftingTypeAndWeight& e) { return e.weight; });
    return pick ? pick->type : CollectableType::None;
}

// Draws among the crafting items that share the given type's group, using their usual weights. The
// given type is not excluded, so the roll can return it again.
CollectableType CollectableManager::RollNewItemTypeBasedOnGroup(CollectableType type) const {
    const CollectableItemStatsSO* stats = GetStats(type);
    if (!stats) return CollectableType::None;
    std::vector<const CraftingTypeAndWeight*> eligible;
    for (const CraftingTypeAndWeight& e : CraftItemArray) {
        const CollectableItemStatsSO* other = GetStats(e.type);
        if (other && other->collectableGroup == stats->collectableGroup) eligible.push_back(&e);
    }
    const CraftingTypeAndWeight* pick =
        PickByWeight(eligible, [](const CraftingTypeAndWeight& e) { return e.weight; });
    return pick ? pick->type : CollectableType::None;
}

// Picks a ship by its fragmentWeight and returns that ship's fragment type, not a piece. A ship
// whose levelRequirement equals the level is already eligible.
CollectableType CollectableManager::RollShipPieceType(int level) const {
    const ShipManager* ships = RequireManager<ShipManager>("ShipManager", kReader);
    if (!ships) return CollectableType::None;
    std::vector<const ShipStatsSO*> eligible;
    for (const ShipStatsSO& s : ships->PlayerShipStats) {
        if (s.levelRequirement <= level) eligible.push_back(&s);
    }
    const ShipStatsSO* pick = PickByWeight(eligible, [](const ShipStatsSO& s) { return s.fragmentWeight; });
    return pick ? pick->shipFragmentType : CollectableType::None;
}

// Matches ship and stage exactly. The array is ordered by type, so the result is too, whatever
// order the file had.
std::vector<CollectableType> CollectableManager::PiecesOf(ShipType ship, int stage) const {
    std::vector<CollectableType> pieces;
    for (const std::optional<CollectableItemStatsSO>& s : ItemStatsArray) {
        if (s && s->collectableGroup == CollectableGroup::ShipPieces && s->shipType == ship &&
            s->StarRating == stage)
            pieces.push_back(s->collectableType);
    }
    return pieces;
}

CollectableType CollectableManager::RollSpecificShipPieceType(int level) const {
    const CollectableType fragment = RollShipPieceType(level);
    if (fragment == CollectableType::None) {
        engine::Log::Errorf("no ship's pieces drop at level {}", level);
        return CollectableType::None;
    }
    // The fragment is only a way to name the ship: fragment 15 leads to index 2, and the piece is
    // then drawn from that ship's pieces with equal chances.
    const int index = GetShipIndexOfShipFragment(fragment);
    // Instance is enough here, as RollShipPieceType has already required the same manager and
    // would have returned None without it.
    const ShipManager* ships = ShipManager::Instance();
    if (index < 0 || !ships) return CollectableType::None;
    const ShipType ship = static_cast<ShipType>(index);
    const int stage = ships->GetMaxStageForShipTypeAtLevel(ship, level);
    const std::vector<CollectableType> candidates = PiecesOf(ship, stage);
    if (candidates.empty()) {
        engine::Log::Errorf("ship type {} has no pieces of stage {}", index, stage);
        return CollectableType::None;
    }
    return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

std::vector<CollectableType> CollectableManager::RollPiecesOfNextStage(CollectableType fragment,
                                                                       int /*count*/) const {
    const CollectableItemStatsSO* stats = GetStats(fragment);
    ShipManager* ships = RequireManager<ShipManager>("ShipManager", kReader);
    if (!stats || !ships) return {};
    const ShipType ship = stats->shipType;
    const ShipIngameData* record = ships->playerShipDict.TryGetValue(ship);
    // A ship the player has no record of counts as 0 stars, so its next stage is 1. At 2 stars the
    // pieces are those of stage 3, and at 5 the cap keeps them at stage 5.
    const int starRating = record ? record->starRating : 0;
    const int stage = std::min(starRating + 1, ShipManager::MAX_STAR_RATING);
    const std::vector<CollectableType> candidates = PiecesOf(ship, stage);
    if (candidates.empty()) {
        engine::Log::Errorf("ship type {} has no pieces of stage {}", static_cast<int>(ship), stage);
        return {};
    }
    std::vector<CollectableType> pieces;
    // Each draw is independent and uses the full candidate list, so a stage with a single piece
    // yields that piece five times.
    for (int i = 0; i < 5; ++i)
        pieces.push_back(
            candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))]);
    return pieces;
}

// Discards every record the player has, so it is meant for a fresh start only. The balance values
// must be loaded beforehand, because they are read once here; without a balance manager both
// records are still created, with a count of 0.
void CollectableManager::InitItemStats() {
    collectableItemDict = CollectableDict();
    const BalanceValueManager* balance = RequireManager<BalanceValueManager>("BalanceValueManager", kReader);
    AddItemOfType(CollectableType::Gold, balance ? balance->startGoldAmount : 0);
    AddItemOfType(CollectableType::Energy, balance ? balance->startEnergyAmount : 0);
}

void CollectableManager::InitCompositeItems() {
    // Records that already have a composite are left alone, so running this again does no harm.
    for (auto& entry : collectableItemDict) entry.second.EnsureComposite();
}

// Raises at most one event, and the first match decides: crafting item, then ship piece, then
// resource. Types that match none, such as ship fragments with the default resource list, raise
// nothing here.
void CollectableManager::UpdateInventoryOfCollectableType(CollectableType type) const {
    EventManager* hub = EventManager::Instance();
    if (!hub) return;
    if (IsCraftingItem(type)) {
        hub->OnUpdateCraftingInventory();
    } else if (const CollectableItemStatsSO* stats = FindStats(type);
               stats && stats->collectableGroup == CollectableGroup::ShipPieces) {
        hub->OnShipPiecesChanged();
    } else if (IsRessourceItem(type)) {
        hub->OnRessourcesChanged();
    }
}

void CollectableManager::DebugPrintAllPieces() const {
    for (const auto& entry : collectableItemDict)
        engine::Log::Info(CollectableTypeName(entry.first) + " " + std::to_string(entry.second.itemCount));
}
