/*
 * Implements one counted stack of a collectable type, which holds only its type and count and
 * looks up everything descriptive in the CollectableManager's stats table. Icon, preview and the
 * crafting rules all go through that lookup and fall back to an empty or negative answer when it
 * fails. A stack enters the player's collectables through AddToPlayerInventory, and ConsumeOne
 * takes crafting items off it one at a time.
 */
#include "data/CollectableIngameData.h"

#include <utility>

#include <engine/core/Log.h>

#include "data/CollectableManager.h"
#include "foundation/EventManager.h"
#include "foundation/RequiredManager.h"

namespace {
constexpr const char* kReader = "CollectableIngameData";
}

CollectableIngameData::CollectableIngameData(std::unique_ptr<ItemComposite> composite)
    : SharedCompositeData(std::move(composite)) {
    itemType = ItemType::Collectable;
    Bind();
}

const CollectableItemStatsSO* CollectableIngameData::GetCollectableStats() const {
    const CollectableManager* manager = RequireManager<CollectableManager>("CollectableManager", kReader);
    return manager ? manager->GetStats(collectableType) : nullptr;
}

std::string CollectableIngameData::GetIconSprite() const {
    const CollectableItemStatsSO* stats = GetCollectableStats();
    return stats ? stats->iconSprite : std::string();
}

engine::AssetReference CollectableIngameData::GetPreviewAddressable() const {
    const CollectableItemStatsSO* stats = GetCollectableStats();
    // Missing stats and stats without a preview both end at the placeholder, so the error below
    // can follow one already logged by the lookup.
    if (stats && !stats->previewAddressable.empty()) return stats->previewAddressable;
    engine::Log::Error("Addressable Asset Reference not set for item: " +
                       CollectableTypeName(collectableType));
    const CollectableManager* manager = CollectableManager::Instance();
    return manager ? manager->placeholderAddressable : engine::AssetReference();
}

void CollectableIngameData::EnsureComposite() {
    if (compositeRef) return;
    compositeRef = std::make_unique<ItemComposite>();
    // A composite made late needs the same Bind that the constructor does for one handed in.
    Bind();
}

void CollectableIngameData::AddToPlayerInventory() const {
    // Passes on type and count only; this record stays as it is, so calling it twice adds the
    // count twice.
    if (CollectableManager* manager = RequireManager<CollectableManager>("CollectableManager", kReader))
        manager->AddItemOfType(collectableType, itemCount);
}

bool CollectableIngameData::IsCraftingItem() const {
    const CollectableManager* manager = RequireManager<CollectableManager>("CollectableManager", kReader);
    return manager && manager->IsCraftingItem(collectableType);
}

bool CollectableIngameData::CanApplyToItem(const ItemComposite& item) const {
    const SharedCompositeData* target = item.sharedData();
    if (!target) return false;
    const int k = static_cast<int>(collectableType);
    const int m = item.GetModCount();
    // The three that add a mod need a free slot below their rarity's limit.
    if ((k == 1 && m > 1) || (k == 4 && m > 3) || (k == 7 && m > 5)) return false;
    // The rarity must match exactly, while requiredModCount is a minimum and 0 accepts any count.
    // With a value of 4, an item of the right rarity is refused at 3 mods and accepted at 4.
    const CollectableItemStatsSO* stats = GetCollectableStats();
    if (stats && stats->requiredRarity == target->rarity &&
        (stats->requiredModCount == 0 || m >= stats->requiredModCount))
        return true;
    // Scrub also works outside its own stats entry, on any rarity but White.
    return k == static_cast<int>(CollectableType::Scrub) && target->rarity != ItemRarity::White;
}

void CollectableIngameData::ConsumeOne() {
    const std::int64_t before = itemCount;
    itemCount -= 1;
    if (before <= 1) {
        // Only the player's own entry leaves the collectables (an offer that is not theirs must not take
        // their entry of the type along). Removing it destroys this record: nothing of it is read after.
        CollectableManager* manager = RequireManager<CollectableManager>("CollectableManager", kReader);
        // The local copy outlives the record, whose own field is gone once Remove has run.
        const CollectableType type = collectableType;
        if (manager && manager->collectableItemDict.TryGetValue(type) == this)
            manager->collectableItemDict.Remove(type);
    }
    // Raised whether or not the entry was removed, and it must not touch a member, since this
    // record may no longer exist.
    if (EventManager* hub = EventManager::Instance()) hub->OnUpdateCraftingInventory();
}

engine::JsonResult CollectableIngameData::OnAfterDeserialize() const {
    // The shared fields are checked first, so their error is the one reported when both parts are
    // bad.
    if (engine::JsonResult result = SharedCompositeData::OnAfterDeserialize(); !result) return result;
    if (!IsKnownCollectableType(collectableType)) {
        return std::move(engine::JsonResult::Failure("unknown collectable type " +
                                                     std::to_string(static_cast<int>(collectableType)))
                             .InField("collectableType"));
    }
    if (itemCount < 0)
        return std::move(engine::JsonResult::Failure("must not be negative").InField("itemCount"));
    return engine::JsonResult::Success();
}
