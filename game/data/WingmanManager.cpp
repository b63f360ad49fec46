/*
 * Runs the trade in wingmen: a player publishes a ship at a price, others list and hire it, and
 * the publisher collects the earnings. Two tables, offers and ratings, load separately and are
 * joined by publisher id into one combined dictionary, on which publishing and rewards wait frame
 * by frame. The hired ship lives in the game data, not here, and its items must be prepared before
 * its attributes are calculated. Money moves at the end of a sequence: a hirer is charged after
 * the ship passes its checks, a publisher is paid after the store confirms the mission reset.
 */
#include "data/WingmanManager.h"

#include <algorithm>
#include <utility>

#include <engine/core/Log.h>
#include <engine/services/TaskResult.h>

#include "data/CollectableManager.h"
#include "data/DataManager.h"
#include "data/FirebaseManager.h"
#include "data/FirestoreWingmanShipData.h"
#include "flow/GameManager.h"
#include "flow/InfinitePausedState.h"
#include "foundation/GlobalDebugManager.h"
#include "foundation/RequiredManager.h"
#include "items/ItemCreatorManager.h"
#include "items/ItemStatsCalculationManager.h"
#include "items/ShipStatsCalculationManager.h"
#include "screens/DamagePopup.h"
#include "ui/UIManager.h"

namespace {

// Looked up afresh on each call, so callbacks and coroutines that resume later do not keep a stale
// pointer. The caller does not own the result and must handle null.
GameData* Game() {
    DataManager* data = RequireManager<DataManager>("DataManager", "WingmanManager");
    return data && data->gameData ? data->gameData.get() : nullptr;
}

FirebaseManager* Firebase() {
    return RequireManager<FirebaseManager>("FirebaseManager", "WingmanManager");
}

// Tier1 is the strongest; a power above every tier counts stronger still.
int Strength(WingmanTier tier) {
    // Turns the numbering round so that a bigger result means a stronger ship: Tier5 gives 0 and
    // Tier1 the most among the tiers. Anything that is not a tier, such as None from
    // GetTierOfShip, gives 5.
    return IsWingmanTier(tier) ? static_cast<int>(WingmanTier::Tier5) - static_cast<int>(tier) : 5;
}

// Multiplies in 64 bits before capping, because a price of 100000 times 50000 missions is
// 5000000000, which a 32-bit int cannot hold. A negative price or count is taken as 0, so the
// result is never negative.
std::int64_t CappedProduct(int price, int count) {
    const std::int64_t product = static_cast<std::int64_t>(std::max(price, 0)) * std::max(count, 0);
    return std::min(product, WingmanManager::MaxPayout);
}

// Brings a restored weapon, drone or shield up to date. The last branch takes whatever is neither
// weapon nor drone, so another record type needs a branch of its own.
template <class Record>
void PrepareItem(Record& item, ItemStatsCalculationManager& stats) {
    // Mods are attached only together with a newly made composite; a second pass over the same
    // item therefore does not attach them again, and just recalculates the stats.
    if (!item.compositeRef) {
        item.EnsureComposite();
        ItemCreatorManager::AttatchDecoratorModsToItem(*item.compositeRef);
    }
    if constexpr (std::is_same_v<Record, WeaponIngameData>) {
        stats.RecalcLocalWeaponData(item);
        stats.CalcGlobalWeaponData(item);
    } else if constexpr (std::is_same_v<Record, DroneIngameData>) {
        stats.RecalcLocalDroneData(item);
        stats.CalcGlobalDroneData(item);
    } else {
        stats.RecalcLocalShieldData(item);
        stats.CalcGlobalShieldData(item);
    }
}

}  // namespace

// Each subscription here needs its counterpart in OnDestroy, or the hub would go on calling a
// destroyed manager.
void WingmanManager::Start() {
    if (EventManager* hub = EventManager::Instance()) {
        hub->WarpJumpFinished.Subscribe(this, &WingmanManager::HandleWarpJumpFinished);
        hub->UserDataLoaded.Subscribe(this, &WingmanManager::HandleUserDataLoaded);
        hub->WingmanTakesDamage.Subscribe(this, &WingmanManager::HandleWingmanTakesDamage);
    } else {
        engine::Log::Error("WingmanManager: EventManager missing");
    }
}

void WingmanManager::OnDestroy() {
    // The hub may already be gone at shutdown, in which case there is nothing to unsubscribe from.
    if (EventManager::IsInitialized()) {
        EventManager* hub = EventManager::Instance();
        hub->WarpJumpFinished.Unsubscribe(this, &WingmanManager::HandleWarpJumpFinished);
        hub->UserDataLoaded.Unsubscribe(this, &WingmanManager::HandleUserDataLoaded);
        hub->WingmanTakesDamage.Unsubscribe(this, &WingmanManager::HandleWingmanTakesDamage);
    }
    Singleton<WingmanManager>::OnDestroy();
}

// Tests the limits from the weakest tier upward and takes the first one the power lies below, so
// the limits must rise from Tier5 to Tier1. Each limit is exclusive: a power equal to
// MaxPowerTier5 is no longer Tier5. From MaxPowerTier1 on the answer is None, which Strength ranks
// above Tier1.
WingmanTier WingmanManager::GetTierOfShip(const ShipIngameData& ship) const {
    const int p = ship.power;
    if (p < MaxPowerTier5) return WingmanTier::Tier5;
    if (p < MaxPowerTier4) return WingmanTier::Tier4;
    if (p < MaxPowerTier3) return WingmanTier::Tier3;
    if (p < MaxPowerTier2) return WingmanTier::Tier2;
    if (p < MaxPowerTier1) return WingmanTier::Tier1;
    return WingmanTier::None;
}

// Nullopt marks a value that is not a tier; IsOfferedPrice then refuses whatever price comes with
// it.
std::optional<std::vector<int>> WingmanManager::GetEnergyCostArrayWithTier(WingmanTier tier) const {
    switch (tier) {
        case WingmanTier::Tier1:
            return Tier1EnergyCost;
        case WingmanTier::Tier2:
            return Tier2EnergyCost;
        case WingmanTier::Tier3:
            return Tier3EnergyCost;
        case WingmanTier::Tier4:
            return Tier4EnergyCost;
        case WingmanTier::Tier5:
            return Tier5EnergyCost;
        default:
            return std::nullopt;
    }
}

int WingmanManager::GetUnlockLevelWithTier(WingmanTier tier) const {
    switch (tier) {
        case WingmanTier::Tier1:
            return UnlockLevelTier1;
        case WingmanTier::Tier2:
            return UnlockLevelTier2;
        case WingmanTier::Tier3:
            return UnlockLevelTier3;
        case WingmanTier::Tier4:
            return UnlockLevelTier4;
        case WingmanTier::Tier5:
            return UnlockLevelTier5;
        default:
            return 99;
    }
}

// Checks energy and gold separately against the same list, so they need not come from the same
// position. With a list of 10 and 20 and a factor of 100, 10 energy with 2000 gold passes, while
// 1500 gold fails because no listed energy gives it. Used both before publishing and on rows that
// arrive from the store.
bool WingmanManager::IsOfferedPrice(WingmanTier tier, int energyCost, int goldCost) const {
    const auto prices = GetEnergyCostArrayWithTier(tier);
    if (!prices || energyCost < 0 || goldCost < 0) return false;
    const bool energyOffered = std::find(prices->begin(), prices->end(), energyCost) != prices->end();
    const bool goldOffered = std::any_of(prices->begin(), prices->end(), [&](int energy) {
        // Widened to 64 bits so that a large list value times the factor cannot wrap round to a
        // matching gold price.
        return static_cast<std::int64_t>(energy) * GoldCostFactor == goldCost;
    });
    return energyOffered && goldOffered;
}

// Empty when there is no Firebase manager. Publishing, OwnCombinedEntry and ResetMissions all stop
// on an empty id instead of using it as a key.
std::string WingmanManager::OwnUserId() const {
    FirebaseManager* firebase = FirebaseManager::Instance();
    return firebase ? firebase->GetUserID() : std::string();
}

bool WingmanManager::MayHireOwnWingman() {
#ifdef NDEBUG
    // A player's own hires would pay themselves: never in a build that players get.
    return false;
#else
    // Outside NDEBUG builds, hiring oneself still needs the debug manager present with its
    // globalDebug switch on.
    const GlobalDebugManager* debug = GlobalDebugManager::Instance();
    return debug && debug->globalDebug;
#endif
}

// Publishing.

bool WingmanManager::SaveWingmanData(AnotherPlayerData ship, int energyCost, int goldCost, WingmanTier tier) {
    if (!IsOfferedPrice(tier, energyCost, goldCost)) {
        engine::Log::Error("wingman prices " + std::to_string(energyCost) + " energy and " +
                           std::to_string(goldCost) + " gold are not offered for tier " +
                           std::to_string(static_cast<int>(tier)) + "; not published");
        return false;
    }
    if (!Firebase() || OwnUserId().empty()) return false;
    StartCoroutine(PublishWhenPaid(std::move(ship), energyCost, goldCost, tier));
    return true;
}

// The ship is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the first wait.
engine::Routine WingmanManager::PublishWhenPaid(AnotherPlayerData ship, int energyCost, int goldCost,
                                                WingmanTier tier) {
    // Publishing sets the missions back to 0, so what the earlier offer earned is read first and paid once
    // the store has taken the reset (a failed reset pays nothing and leaves the missions to collect).
    GetCombinedWingmanDict(true);
    // The reload has just emptied the dictionary, so leaving this loop means that fresh rows were
    // combined, or empty ones if Firebase is missing.
    while (!combinedWingmanDict_) {
        if (UIManager* ui = UIManager::Instance()) ui->ShowProgressIndicator();
        co_await engine::NextFrame{};
    }
    // Fetched only after the wait, since frames have passed and either manager may have gone in
    // the meantime.
    FirebaseManager* firebase = Firebase();
    const DataManager* data = DataManager::Instance();
    if (!firebase || !data) co_return;
    const std::string uid = firebase->GetUserID();
    if (uid.empty()) co_return;
    // Kept as plain amounts, because the entry it is calculated from lives inside the combined
    // dictionary and is lost when that is rebuilt. Without an earlier offer both amounts are 0.
    WingmanPayout owed;
    if (const CombinedWingmanListEntry* earlier = OwnCombinedEntry()) owed = CalcWingmanPayout(*earlier);

    // The full ship goes into a document of its own, each part as JSON text; the list row below
    // carries only what is needed to show and price the offer. HireWingman later loads the ship by
    // the user id.
    FirestoreWingmanShipData document;
    document.userID = uid;
    document.ShipIngameData = engine::Json::ToJson(ship.ShipIngameData);
    document.EquipedWeaponDataDict = engine::Json::ToJson(ship.EquipedWeaponDataDict);
    document.EquipedDroneDataDict = engine::Json::ToJson(ship.EquipedDroneDataDict);
    document.EquipedShieldDataDict = engine::Json::ToJson(ship.EquipedShieldDataDict);
    firebase->SaveWingmanData(document);

    WingmanDictEntry row;
    row.SetUserID(uid);
    row.SetWingmanAlias(ship.ShipIngameData.shipAlias);
    row.SetShipPower(ship.ShipIngameData.power);
    row.SetShipType(ship.ShipIngameData.shipType);
    row.SetGoldCost(goldCost);
    row.SetEnergyCost(energyCost);
    row.SetWingmanTier(tier);
    row.SetGameVersionCode(data->VersionCode);
    firebase->SaveWingmanListEntry(engine::Json::ToJson(row));

    // The store answers later, so the callback holds a Ref that it can test, instead of a bare
    // this that may have been destroyed by then.
    engine::Ref<WingmanManager> self(this);
    firebase->PublishWingmanRating([self, owed](const engine::services::TaskResult& result) {
        // Without a completed task nothing is paid; the missions of the earlier offer stay in the
        // store.
        if (!self || !result.IsCompleted()) return;
        if (owed.gold > 0 || owed.energy > 0) {
            engine::Log::Info(
                "paid the earlier wingman offer before publishing: " + std::to_string(owed.gold) + " gold, " +
                std::to_string(owed.energy) + " energy");
            self->PayOut(owed);
        }
    });
}

// Listing.

void WingmanManager::GetCombinedWingmanDict(bool reload) {
    if (reload) {
        wingmanDict_.reset();
        wingmanRatingDict_.reset();
        combinedWingmanDict_.reset();
        // Answers to requests from before this reload carry the old number and are dropped when
        // they arrive. For example, a load started in generation 3 cannot fill a table once the
        // count is 4.
        ++loadGeneration_;
    }
    FirebaseManager* firebase = Firebase();
    // Without Firebase no answer would ever come, so empty tables stand in and the waiting
    // coroutines can finish with an empty list.
    if (!firebase) {
        if (!wingmanDict_) wingmanDict_.emplace();
        if (!wingmanRatingDict_) wingmanRatingDict_.emplace();
    }
    engine::Ref<WingmanManager> self(this);
    const int generation = loadGeneration_;
    if (!wingmanDict_ && firebase) {
        firebase->GetAndSetWingmanDict([self, generation](WingmanEntryDict rows) {
            if (self && self->loadGeneration_ == generation) self->OnWingmanDictLoaded(std::move(rows));
        });
    }
    if (!wingmanRatingDict_ && firebase) {
        firebase->GetAndSetWingmanRatingDict([self, generation](WingmanRatingEntryDict rows) {
            if (self && self->loadGeneration_ == generation) self->wingmanRatingDict_ = std::move(rows);
        });
    }
    // One waiting coroutine is enough, even across reloads: it watches the member tables
    // themselves and so picks up whichever load fills them.
    if (!combining_) {
        // Set before the start, because the coroutine itself clears the flag when its wait ends.
        combining_ = true;
        StartCoroutine(WaitAndCombine());
    }
}

// Keeps the order of the rows that pass. The table is set even when every row is refused, as an
// unset table would keep WaitAndCombine waiting.
void WingmanManager::OnWingmanDictLoaded(WingmanEntryDict rows) {
    WingmanEntryDict kept;
    for (auto& entry : rows) {
        // A price outside the tier's list was never offered by a publish menu.
        if (!IsOfferedPrice(entry.second.WingmanTier(), entry.second.EnergyCost(), entry.second.GoldCost())) {
            engine::Log::Warning("wingman list row '" + entry.first + "' refused: prices " +
                                 std::to_string(entry.second.EnergyCost()) + " energy and " +
                                 std::to_string(entry.second.GoldCost()) + " gold are not its tier's");
            continue;
        }
        kept.Add(entry.first, std::move(entry.second));
    }
    wingmanDict_ = std::move(kept);
}

engine::Routine WingmanManager::WaitAndCombine() {
    while (!wingmanDict_ || !wingmanRatingDict_) {
        if (UIManager* ui = UIManager::Instance()) ui->ShowProgressIndicator();
        co_await engine::NextFrame{};
    }
    // Cleared so that the next GetCombinedWingmanDict call can start a new wait.
    combining_ = false;
    CreateCombinedDict();
}

// Rebuilds the whole dictionary instead of patching it, so it must be called after each change to
// either table. Offers decide what appears: a rating without an offer is left out. Pointers
// previously taken from the combined dictionary are invalid afterwards.
void WingmanManager::CreateCombinedDict() {
    CombinedWingmanEntryDict combined;
    if (!wingmanRatingDict_ || !wingmanDict_) {
        engine::Log::Error("WIngman rating dict not ready");
        // An empty dictionary still counts as loaded, which ends the loops that wait for it.
        combinedWingmanDict_ = std::move(combined);
        return;
    }
    for (const auto& entry : *wingmanDict_) {
        const WingmanRatingDictEntry* rating = wingmanRatingDict_->TryGetValue(entry.first);
        WingmanRatingDictEntry fresh;
        if (!rating) {
            // A publisher whose rating row is missing or was refused still appears, unrated.
            fresh.SetUserID(entry.first);
            rating = &fresh;
        }
        combined.Add(entry.first, CombinedWingmanListEntry(entry.second, *rating));
    }
    combinedWingmanDict_ = std::move(combined);
}

// The pointer leads into the combined dictionary, so use or copy it before the next reload or
// rebuild. None if the list is not loaded, the user id is empty or the player has no offer.
const CombinedWingmanListEntry* WingmanManager::OwnCombinedEntry() const {
    if (!combinedWingmanDict_) return nullptr;
    const std::string uid = OwnUserId();
    return uid.empty() ? nullptr : combinedWingmanDict_->TryGetValue(uid);
}

// Hiring.

void WingmanManager::HireWingman(const CombinedWingmanListEntry& entry, std::function<void(bool)> done) {
    // Lets callers pass an empty function; calling an empty std::function would throw.
    auto finish = [done](bool hired) {
        if (done) done(hired);
    };
    GameData* game = Game();
    FirebaseManager* firebase = Firebase();
    CollectableManager* collectables =
        RequireManager<CollectableManager>("CollectableManager", "WingmanManager");
    if (!game || !firebase || !collectables) return finish(false);
    if (entry.UserID() == OwnUserId() && !MayHireOwnWingman()) {
        engine::Log::Info("the own wingman cannot be hired");
        return finish(false);
    }
    if (game->WingmanIsActive()) {
        engine::Log::Info("a wingman is already hired");
        return finish(false);
    }
    if (collectables->GetItemCountofType(CollectableType::Gold) < entry.GoldCost() ||
        collectables->GetItemCountofType(CollectableType::Energy) < entry.EnergyCost()) {
        engine::Log::Info("not enough gold or energy to hire wingman " + entry.UserID());
        return finish(false);
    }
    engine::Ref<WingmanManager> self(this);
    // The entry is captured by value, since the list it came from may be reloaded before the ship
    // arrives.
    firebase->GetAndSetWingmanShipData(
        entry.UserID(), [self, entry, finish](std::optional<AnotherPlayerData> ship) {
            if (!self || !ship) return finish(false);
            GameData* game = Game();
            CollectableManager* collectables = CollectableManager::Instance();
            // Checked again because another hire may have finished while this ship was loading; it
            // must not be overwritten.
            if (!game || !collectables || game->WingmanIsActive()) return finish(false);
            if (ship->ShipIngameData.shipType != entry.ShipType()) {
                engine::Log::Error("wingman ship of user: " + entry.UserID() +
                                   " refused: not the listed ship type");
                return finish(false);
            }
            // Must come before the tier check: the check reads the power of the hired copy after
            // its items and attributes have been recalculated, not the ship as it was loaded.
            self->SetWingmanActive(std::move(*ship), entry);
            // The list row's tier sets the price and the level it unlocks at; a ship stronger than its tier
            // would be a cheap way to a strong wingman.
            const WingmanTier actual = self->GetTierOfShip(game->HiredWingman()->ShipIngameData);
            // A weaker ship than listed is accepted, a stronger one is not. A ship listed as Tier5
            // has strength 0, so any higher actual tier is refused, as is a power beyond all
            // tiers.
            if (Strength(actual) > Strength(entry.WingmanTier())) {
                engine::Log::Error("wingman ship of user: " + entry.UserID() + " refused: its power " +
                                   std::to_string(game->HiredWingman()->ShipIngameData.power) +
                                   " is above its tier");
                // Undoes all that SetWingmanActive stored: ship, entry and flag. Nothing has been
                // charged yet, so there is nothing to refund.
                game->HiredWingman().reset();
                game->HiredWingmanEntry().reset();
                game->SetWingmanIsActive(false);
                return finish(false);
            }
            if (entry.GoldCost() > 0)
                collectables->RemoveItemCountOfType(CollectableType::Gold, entry.GoldCost());
            if (entry.EnergyCost() > 0)
                collectables->RemoveItemCountOfType(CollectableType::Energy, entry.EnergyCost());
            finish(true);
        });
}

// The slot is filled first because both calculations work on the hired ship in the game data; the
// active flag goes up last, once the ship is ready.
void WingmanManager::SetWingmanActive(AnotherPlayerData ship, CombinedWingmanListEntry entry) {
    GameData* game = Game();
    if (!game) return;
    game->HiredWingmanEntry() = std::move(entry);
    game->HiredWingman() = std::move(ship);
    PrepareWingmanItems();
    CalcHiredWingmanAttributes();
    game->SetWingmanIsActive(true);
}

void WingmanManager::PrepareWingmanItems() {
    GameData* game = Game();
    ItemStatsCalculationManager* stats =
        RequireManager<ItemStatsCalculationManager>("ItemStatsCalculationManager", "WingmanManager");
    if (!game || !game->HiredWingman() || !stats) return;
    AnotherPlayerData& ship = *game->HiredWingman();
    // The flag must be on only for these three loops. An early return added between here and the
    // line that clears it would leave it on for later item calculations.
    stats->UseWingamnShipData = true;
    for (auto& entry : ship.EquipedWeaponDataDict) PrepareItem(entry.second, *stats);
    for (auto& entry : ship.EquipedDroneDataDict) PrepareItem(entry.second, *stats);
    for (auto& entry : ship.EquipedShieldDataDict) PrepareItem(entry.second, *stats);
    stats->UseWingamnShipData = false;
}

// Call it after PrepareWingmanItems, as the callers here do, so that it works with current item
// stats. Totals come last because they follow from the ship's attributes.
void WingmanManager::CalcHiredWingmanAttributes() {
    GameData* game = Game();
    ShipStatsCalculationManager* stats =
        RequireManager<ShipStatsCalculationManager>("ShipStatsCalculationManager", "WingmanManager");
    if (!game || !game->HiredWingman() || !stats) return;
    stats->CalcAttributesForShip(game->HiredWingman()->ShipIngameData);
    game->HiredWingman()->RecalcTotals();
}

// Calculates in place: the ship is moved into the hired slot, worked on and moved back to the
// caller. The hired entry and the active flag are not touched, so a preview does not count as a
// hire.
void WingmanManager::CalcWingmanPreviewData(AnotherPlayerData& ship) {
    GameData* game = Game();
    if (!game) return;
    // The preview borrows the hired slot, which the item and ship calculations read; a wingman hired
    // and paid for must be there again afterwards.
    std::optional<AnotherPlayerData> hired = std::move(game->HiredWingman());
    game->HiredWingman() = std::move(ship);
    PrepareWingmanItems();
    CalcHiredWingmanAttributes();
    ship = std::move(*game->HiredWingman());
    // Also right when nobody was hired: the saved optional is then empty, and assigning it empties
    // the slot again.
    game->HiredWingman() = std::move(hired);
}

// Flag, ship and entry are only valid together. If one is missing from the loaded data, all three
// are cleared, so no half-hired wingman remains.
void WingmanManager::HandleUserDataLoaded(engine::Object*, const EventArgs&) {
    GameData* game = Game();
    if (!game) return;
    if (game->WingmanIsActive() && game->HiredWingman() && game->HiredWingmanEntry()) {
        PrepareWingmanItems();
        CalcHiredWingmanAttributes();
        // Comes after the calculation, which has to settle maxHP first; a loaded wingman starts
        // with full health.
        game->HiredWingman()->ShipIngameData.currHP = game->HiredWingman()->ShipIngameData.maxHP;
        return;
    }
    game->HiredWingman().reset();
    game->HiredWingmanEntry().reset();
    game->SetWingmanIsActive(false);
}

// Rating and rewards.

void WingmanManager::RateActiveWingman(int rating, bool completed) {
    GameData* game = Game();
    if (!game || !game->HiredWingmanEntry()) {
        engine::Log::Error("no hired wingman to rate");
        return;
    }
    if (rating < 0 || rating > 5) {
        engine::Log::Warning("wingman rating " + std::to_string(rating) + " is not 0-5; counted as none");
        // The mission is still recorded; only the rating is dropped, so a value of 7 is handled
        // like 0.
        rating = 0;
    }
    const CombinedWingmanListEntry& hired = *game->HiredWingmanEntry();
    const WingmanRatingDictEntry row = hired.RatingRow().WithMission(completed, rating);
    // Skipped when no list is loaded; a later load brings its rows from the store anyway.
    if (combinedWingmanDict_ && wingmanRatingDict_) {
        (*wingmanRatingDict_)[row.UserID()] = row;
        CreateCombinedDict();
    }
    // The store is sent the outcome and the rating, not the totals worked out above.
    if (FirebaseManager* firebase = Firebase())
        firebase->RecordWingmanMission(row.UserID(), completed, rating);
}

// Pays per mission started, whether or not it was completed. An offer of 500 gold and 20 energy
// with 3 missions started earns 1500 gold and 60 energy, each capped separately at MaxPayout.
WingmanManager::WingmanPayout WingmanManager::CalcWingmanPayout(const CombinedWingmanListEntry& row) const {
    WingmanPayout payout;
    payout.gold = static_cast<int>(CappedProduct(row.GoldCost(), row.MissionsStarted()));
    payout.energy = static_cast<int>(CappedProduct(row.EnergyCost(), row.MissionsStarted()));
    return payout;
}

void WingmanManager::PayOut(const WingmanPayout& payout) {
    CollectableManager* collectables =
        RequireManager<CollectableManager>("CollectableManager", "WingmanManager");
    if (!collectables) return;
    if (payout.gold > 0) collectables->AddItemOfType(CollectableType::Gold, payout.gold);
    if (payout.energy > 0) collectables->AddItemOfType(CollectableType::Energy, payout.energy);
}

void WingmanManager::OpenWingmanRewardPopup() {
    StartCoroutine(RewardRoutine());
}

// Reloads first, so that the popup shows what has been earned up to now. If there is nothing to
// collect or the popup cannot open, it goes on to the paused state itself.
engine::Routine WingmanManager::RewardRoutine() {
    GetCombinedWingmanDict(true);
    while (!combinedWingmanDict_) {
        if (UIManager* ui = UIManager::Instance()) ui->ShowProgressIndicator();
        co_await engine::NextFrame{};
    }
    bool opened = false;
    if (const CombinedWingmanListEntry* own = OwnCombinedEntry()) {
        engine::Log::Info("completed missions for contract: " + std::to_string(own->MissionsCompleted()));
        if (own->MissionsCompleted() > 0) {
            // A copy, because the popup stays open while the combined dictionary may be rebuilt.
            RewardEntry = *own;
            UIManager* ui = RequireManager<UIManager>("UIManager", "WingmanManager");
            if (ui && WingmanRewardPopup) {
                ui->OpenMenu(WingmanRewardPopup.get(), UILayers::None);
                opened = true;
            } else if (!WingmanRewardPopup) {
                engine::Log::Error("WingmanManager: WingmanRewardPopup missing");
            }
        }
    } else {
        engine::Log::Info("no wingmanlistentry for currentuser found: " + OwnUserId());
    }
    // With the popup open, the game state, the menu input and the pending reward check are left as
    // they are.
    if (opened) co_return;
    if (GameManager* games = GameManager::Instance())
        games->Gamestate().ChangeState(std::make_unique<InfinitePausedState>(0.0f));
    if (UIManager* ui = UIManager::Instance()) ui->EnableMenuInput(false);
    if (GameData* game = Game()) game->SetShouldCheckWingmanRewards(false);
}

void WingmanManager::ResetMissionProgress() {
    ResetMissions({});
}

// Sets the player's own counts to 0 in the loaded table and asks the store to do the same. The
// rating table must be loaded and hold the player's row; otherwise done gets false at once. After
// that, done reports the store's result, not the local change.
void WingmanManager::ResetMissions(std::function<void(bool)> done) {
    const std::string uid = OwnUserId();
    WingmanRatingDictEntry* row =
        wingmanRatingDict_ && !uid.empty() ? wingmanRatingDict_->TryGetValue(uid) : nullptr;
    FirebaseManager* firebase = Firebase();
    if (!row || !firebase) {
        engine::Log::Error("rating entry not found");
        if (done) done(false);
        return;
    }
    row->SetMissionsStarted(0);
    row->SetMissionsCompleted(0);
    // The combined entries were built from the old counts and would go on showing them.
    if (combinedWingmanDict_) CreateCombinedDict();
    firebase->ResetWingmanMissions([done](const engine::services::TaskResult& result) {
        if (done) done(result.IsCompleted());
    });
}

void WingmanManager::CollectWingmanRewards(const CombinedWingmanListEntry& row) {
    // Worked out before the reset, which sets the counts to 0 and may rebuild the dictionary that
    // the row belongs to. The callback needs only these amounts.
    const WingmanPayout payout = CalcWingmanPayout(row);
    engine::Ref<WingmanManager> self(this);
    // Paid once the store has set the missions back to 0, so a failed reset cannot pay the same hires twice.
    ResetMissions([self, payout](bool reset) {
        if (!self || !reset) return;
        self->PayOut(payout);
        if (GameData* game = Game()) {
            game->SetWingmanOfferIsLive(false);
            game->SetShouldCheckWingmanRewards(false);
        }
        self->RewardEntry.reset();
    });
}

// In the level.

void WingmanManager::HandleWingmanTakesDamage(engine::Object*,
                                              const EventManager::TakeDamageEventArgs& args) {
    // The number is shown at the agent's position, so without an agent in the level there is
    // nowhere to put it.
    if (!ActiveAgent) return;
    if (DamagePopup* popup = DamagePopup::Spawn(ActiveAgent->transform().position()))
        popup->Setup(args.Damage, args.DamageType, args.IsCrit);
}
