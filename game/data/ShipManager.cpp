/*
 * Runs the player's fleet on two structures: PlayerShipStats, a table indexed by ship type, and
 * playerShipDict, the changing record of each ship. The stats must be loaded before InitShipStats
 * builds the records from them. Experience goes to the active ship and stops at the level
 * threshold, with the surplus stored until LevelUpSelectedShip spends it on the selected ship.
 * Changes are announced through the event manager, and a finished stats calculation comes back as
 * an event that updates the flying player.
 */
#include "data/ShipManager.h"

#include <algorithm>
#include <array>
#include <utility>

#include <engine/assets/DefinitionRegistry.h>
#include <engine/core/Log.h>
#include <engine/i18n/Localization.h>

#include "corvane/agents/Player.h"
#include "data/DataManager.h"
#include "data/ProgressionsManager.h"
#include "foundation/RequiredManager.h"
#include "ship/PlayerManager.h"
#include "ship/ShipSwitchController.h"

namespace {

// Valid types run from 0 to 9. The value also serves as the shared index for anything else, which
// is why reportedMissing_ has 11 bits, one more than this.
constexpr int kShipTypeCount = 10;

// Maps a type to its bit in reportedMissing_: type 3 gives 3, while a value outside 0 to 9 gives
// 10.
int TypeIndex(ShipType type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < kShipTypeCount ? index : kShipTypeCount;
}

// The result can be null, so callers test it or, as OnDestroy does, ask IsInitialized() first.
EventManager* Hub() {
    return EventManager::Instance();
}

const ProgressionsManager* Progressions() {
    return RequireManager<ProgressionsManager>("ProgressionsManager", "ShipManager");
}

std::int64_t XPRequiredForLevel(int level) {
    const ProgressionsManager* progressions = Progressions();
    return progressions ? progressions->GetShipXPRequiredForLevel(level) : 0;
}

}  // namespace

bool ShipManager::LoadAuthoredValues(std::string_view folder) {
    engine::DefinitionRegistry<ShipStatsSO> registry{std::string(folder), ShipStatsSO::Rules()};
    const bool clean = registry.Load();
    // These pointers refer to values held by the registry, so the registry has to stay alive until
    // the assets are copied at the end.
    std::array<const ShipStatsSO*, kShipTypeCount> byType{};
    bool complete = true;
    for (const auto& definition : registry.definitions()) {
        const int type = static_cast<int>(definition.value.shipType);
        if (byType[static_cast<size_t>(type)]) {
            engine::Log::Errorf("ship stats in '{}': ship type {} has a second asset, '{}'", folder, type,
                                definition.id);
            complete = false;
        }
        // A second asset replaces the first here, but complete is already false by then, so
        // neither reaches PlayerShipStats.
        byType[static_cast<size_t>(type)] = &definition.value;
    }
    for (int type = 0; type < kShipTypeCount; ++type) {
        if (!byType[static_cast<size_t>(type)]) {
            engine::Log::Errorf("ship stats in '{}': no asset for ship type {}", folder, type);
            complete = false;
        }
    }
    // Up to this point PlayerShipStats is untouched, so a failed load keeps the earlier table.
    // Past it all ten pointers are set and can be dereferenced.
    if (!complete) return false;
    PlayerShipStats.clear();
    for (const ShipStatsSO* stats : byType) PlayerShipStats.push_back(*stats);
    // Can be false even though the table was replaced: all ten types were found, but the
    // registry's load reported a problem.
    return clean;
}

void ShipManager::Awake() {
    Singleton<ShipManager>::Awake();
    if (EventManager* hub = Hub()) {
        hub->ShipStatsOfTypeCalculated.Subscribe(this, &ShipManager::HandleShipStatsOfTypeCalculated);
        hub->SwitchBackToInfiniteLevel.Subscribe(this, &ShipManager::HandleSwitchBackToInfiniteLevel);
        hub->UserDataLoaded.Subscribe(this, &ShipManager::HandleUserDataLoaded);
    } else {
        ReportMissingManager("EventManager", "ShipManager");
    }
}

void ShipManager::Start() {
    shipLevelAnimator.emplace(this);
    if (DataManager* data = RequireManager<DataManager>("DataManager", "ShipManager"))
        data->ShipDataIsInit = true;
}

void ShipManager::OnDestroy() {
    // The event manager may be gone before this component at shutdown, and then there is nothing
    // left to unsubscribe from.
    if (!EventManager::IsInitialized()) return;
    EventManager* hub = Hub();
    hub->ShipStatsOfTypeCalculated.Unsubscribe(this, &ShipManager::HandleShipStatsOfTypeCalculated);
    hub->SwitchBackToInfiniteLevel.Unsubscribe(this, &ShipManager::HandleSwitchBackToInfiniteLevel);
    hub->UserDataLoaded.Unsubscribe(this, &ShipManager::HandleUserDataLoaded);
}

// Finds a record without creating one. The getters may be called again and again, so a missing
// type is logged once; InitShipStats clears the marks for the new fleet. Values outside 0 to 9
// share one mark, so only the first of them is logged.
ShipIngameData* ShipManager::RecordOf(ShipType type) {
    if (ShipIngameData* ship = playerShipDict.TryGetValue(type)) return ship;
    const size_t bit = static_cast<size_t>(TypeIndex(type));
    if (!reportedMissing_.test(bit)) {
        reportedMissing_.set(bit);
        engine::Log::Errorf("the fleet has no record of ship type {}", static_cast<int>(type));
    }
    return nullptr;
}

ShipIngameData* ShipManager::GetCurrenActiveShip() {
    DataManager* data = DataManager::Instance();
    // No game data gives null without a log entry, unlike a missing record, which RecordOf
    // reports.
    if (!data || !data->gameData) return nullptr;
    return RecordOf(data->gameData->ActiveShipType());
}

ShipIngameData* ShipManager::GetCurrentSelectedShip() {
    DataManager* data = DataManager::Instance();
    if (!data || !data->gameData) return nullptr;
    return RecordOf(data->gameData->SelectedShipType());
}

const ShipStatsSO* ShipManager::GetBaseStatsOfActiveShip() {
    const ShipIngameData* ship = GetCurrenActiveShip();
    return ship ? GetShipStatsWithType(ship->shipType) : nullptr;
}

const ShipStatsSO* ShipManager::GetBaseStatsOfSelectedShip() {
    const ShipIngameData* ship = GetCurrentSelectedShip();
    return ship ? GetShipStatsWithType(ship->shipType) : nullptr;
}

const ShipStatsSO* ShipManager::GetShipStatsWithType(ShipType type) const {
    const int index = static_cast<int>(type);
    // The type is used directly as the index, which relies on the order set by LoadAuthoredValues.
    // An empty table fails for every type.
    if (index < 0 || index >= static_cast<int>(PlayerShipStats.size())) {
        engine::Log::Errorf("no ship stats asset for ship type {}", index);
        return nullptr;
    }
    return &PlayerShipStats[static_cast<size_t>(index)];
}

int ShipManager::GetStarRatingForActiveShip() {
    const ShipIngameData* ship = GetCurrenActiveShip();
    return ship ? ship->starRating : 0;
}

int ShipManager::GetMaxStageForShipTypeAtLevel(ShipType type, int level) const {
    const ShipStatsSO* stats = GetShipStatsWithType(type);
    if (!stats) return 0;
    // Integer division truncates toward zero: levels just below the requirement still give stage 1.
    return std::min((level - stats->levelRequirement) / 5 + 1, MAX_STAR_RATING);
}

void ShipManager::AddExperience(std::int64_t xp) {
    ShipIngameData* ship = GetCurrenActiveShip();
    if (!ship) return;
    // A stored surplus means the ship already stands at its threshold, so new experience joins the
    // surplus and neither the total nor the bar moves.
    if (ship->storedExperience >= 1) {
        ship->storedExperience += xp;
        return;
    }
    // Thresholds are totals over all levels, so the ship's own total is subtracted. With a
    // threshold of 100 and a total of 80, need is 20: a credit of 50 grants 20 and stores 30. A
    // credit of exactly 20 stores nothing; the next call then finds need at 0 and stores its whole
    // amount.
    const std::int64_t need = XPRequiredForLevel(ship->level + 1) - ship->totalExperience;
    if (xp >= need) {
        ship->storedExperience += xp - need;
        ship->readyForLevelUp = true;
        GrantShipExperience(*ship, need);
        if (EventManager* hub = Hub()) hub->OnReadyForShipLevelUp();
    } else {
        GrantShipExperience(*ship, xp);
        ship->readyForLevelUp = false;
    }
}

// Adds to the total and to the current level's share together, then starts the bar animation. The
// level never changes here, so the animator receives the same level twice; LevelUpSelectedShip
// raises it beforehand.
void ShipManager::GrantShipExperience(ShipIngameData& ship, std::int64_t amount) {
    const int oldLevel = ship.level;
    const std::int64_t oldExperience = ship.currentLevelExperience;
    ship.totalExperience += amount;
    ship.currentLevelExperience += amount;
    // Experience can arrive before Start has created the animator.
    if (!shipLevelAnimator) shipLevelAnimator.emplace(this);
    shipLevelAnimator->SetupAnimation(oldLevel, ship.level, oldExperience, ship.currentLevelExperience,
                                      ship.currentLevelExperienceRequirement,
                                      static_cast<int>(ExperienceKind::Ship));
    if (EventManager* hub = Hub()) hub->OnStartAnimatingShipXP();
}

// Expects the ship's total to have reached the new level's threshold, which is where AddExperience
// stops it. With thresholds of 100 for level 2 and 250 for level 3, a ship at level 1 with total
// 100 and 30 stored becomes level 2 with 30 of 150 and nothing stored. With 200 stored it takes
// 150, keeps 50 and is ready again at once.
void ShipManager::LevelUpSelectedShip() {
    ShipIngameData* ship = GetCurrentSelectedShip();
    if (!ship) return;
    ship->level += 1;
    ship->currentLevelExperience = 0;
    const std::int64_t nextTotal = XPRequiredForLevel(ship->level + 1);
    ship->currentLevelExperienceRequirement = nextTotal - XPRequiredForLevel(ship->level);
    const std::int64_t remaining = nextTotal - ship->totalExperience;
    if (ship->storedExperience < remaining) {
        GrantShipExperience(*ship, ship->storedExperience);
        ship->storedExperience = 0;
        ship->readyForLevelUp = false;
    } else {
        GrantShipExperience(*ship, remaining);
        ship->storedExperience -= remaining;
        ship->readyForLevelUp = true;
        if (EventManager* hub = Hub()) hub->OnReadyForShipLevelUp();
    }
    const ShipType type = ship->shipType;
    // The recalculation is requested before the player is updated, so that the flying ship can
    // take values for the new level.
    if (EventManager* hub = Hub()) hub->OnRecalcSelectedShipstats();
    const ShipIngameData* active = GetCurrenActiveShip();
    if (active && active->shipType == type) UpdateCorvanePlayerWithShipTypeData(type);
}

// Raises the level for a moment, has the stats recalculated, reads maxHP and then undoes both. It
// depends on the event's handlers finishing before the call returns. The second recalculation is
// needed because the first one left the stats of the higher level in the record. Without an event
// manager the result is the present maxHP.
std::optional<float> ShipManager::GetNextLevelStatsOfSelectedShip() {
    ShipIngameData* ship = GetCurrentSelectedShip();
    if (!ship) return std::nullopt;
    EventManager* hub = Hub();
    ship->level += 1;
    if (hub) hub->OnRecalcSelectedShipstats();
    const float maxHP = ship->maxHP;
    ship->level -= 1;
    if (hub) hub->OnRecalcSelectedShipstats();
    return maxHP;
}

void ShipManager::EvolveSelectedShip() {
    ShipIngameData* ship = GetCurrentSelectedShip();
    if (!ship) return;
    ship->starRating += 1;
    UpdateCorvanePlayerWithShipTypeData(ship->shipType);
    if (EventManager* hub = Hub()) {
        hub->OnRecalcSelectedShipstats();
        hub->OnUpdateShipMenu();
    }
}

void ShipManager::UnlockSelectedShip(int starRating) {
    ShipIngameData* ship = GetCurrentSelectedShip();
    if (!ship) return;
    ship->starRating = starRating;
    if (EventManager* hub = Hub()) {
        hub->OnShipUnlocked();
        hub->OnUpdateShipMenu();
    }
}

bool ShipManager::IsAnyShipUnlockReady() const {
    return std::any_of(playerShipDict.begin(), playerShipDict.end(),
                       [](const auto& entry) { return entry.second.IsUnlockReady(); });
}

bool ShipManager::IsAnyShipEvolveReady() const {
    return std::any_of(playerShipDict.begin(), playerShipDict.end(),
                       [](const auto& entry) { return entry.second.IsEvolveReady(); });
}

void ShipManager::SetShipAlias(std::string alias, ShipType type) {
    ShipIngameData* ship = RecordOf(type);
    if (!ship) return;
    ship->shipAlias = std::move(alias);
    if (EventManager* hub = Hub()) hub->OnUpdateShipMenu();
}

void ShipManager::SetShipTypeToPlayerShip(ShipType type) {
    DataManager* data = RequireManager<DataManager>("DataManager", "ShipManager");
    if (!data || !data->gameData) return;
    // The active type is stored first and stays stored even when the fleet has no record of it; in
    // that case nothing is applied to the player.
    data->gameData->SetActiveShipType(type);
    if (ShipIngameData* ship = RecordOf(type)) ship->ApplyToPlayer();
}

void ShipManager::StartShipSwitching(ShipType type) {
    ShipSwitchController* switcher = ShipSwitcher.get();
    if (!switcher) {
        engine::Log::Error("ShipManager: the ship switch controller (ShipSwitcher) is missing");
        return;
    }
    StartCoroutine(switcher->SwitchSequence(type));
}

void ShipManager::UpdateCorvanePlayerWithShipTypeData(ShipType type) {
    PlayerManager* players = PlayerManager::Instance();
    if (!players || !players->PlayerObject) return;
    const ShipIngameData* active = GetCurrenActiveShip();
    // Stats can be calculated for ships that are not being flown, and those must not alter the
    // player's handling.
    if (!active || active->shipType != type) return;
    if (Corvane::Player* player = players->PlayerObject->GetComponent<Corvane::Player>()) {
        active->ApplyManeuverability(*player);
    }
}

void ShipManager::CheckShipRespawn() {
    PlayerManager* players = PlayerManager::Instance();
    Corvane::Player* player = players ? players->PlayerAgent() : nullptr;
    if (player && player->IsPlayerHidden()) player->UnHidePlayer();
}

// Discards all existing records and their progress, so it belongs to a new game, not to a loaded
// one. It reads PlayerShipStats, and an empty table leaves an empty fleet.
void ShipManager::InitShipStats() {
    playerShipDict.Clear();
    reportedMissing_.reset();
    const ProgressionsManager* progressions = Progressions();
    for (size_t a = 0; a < PlayerShipStats.size(); ++a) {
        const ShipStatsSO& b = PlayerShipStats[a];
        ShipIngameData ship;
        ship.shipAlias = engine::Localization::Translate(b.shipName);
        ship.currentlyActive = false;
        // The type comes from the position in the table, not from the asset's own shipType, so the
        // table must be ordered by type.
        ship.shipType = static_cast<ShipType>(a);
        ship.currHP = static_cast<float>(b.startHP);
        ship.speed = b.speed;
        ship.maneuverability = b.agility;
        ship.weaponSlots = b.weaponSlots;
        ship.droneSlots = b.droneSlots;
        ship.shieldSlots = b.shieldSlots;
        ship.upgradeSlots = b.upgradeSlots;
        ship.currentLevelExperience = 0;
        ship.currentLevelExperienceRequirement = progressions ? progressions->lvl1ShipRequirement : 0;
        ship.totalExperience = 0;
        ship.storedExperience = 0;
        ship.readyForLevelUp = false;
        ship.hasSkillpointAvailable = false;
        ship.level = 0;
        ship.starRating = 0;
        ship.piecesRequired = 99;
        ship.piecesOwned = 0;
        playerShipDict.Add(ship.shipType, std::move(ship));
    }
    // Every record was created with star rating 0; ship 0 alone is raised to 1 and marked active.
    // The lookup finds nothing when the table was empty.
    if (ShipIngameData* first = playerShipDict.TryGetValue(ShipType::Ship0)) {
        first->currentlyActive = true;
        first->starRating = 1;
    }
}

void ShipManager::HandleShipStatsOfTypeCalculated(engine::Object*, const EventManager::ShipTypeEventArgs& e) {
    UpdateCorvanePlayerWithShipTypeData(static_cast<ShipType>(e.ShipType));
}

void ShipManager::HandleSwitchBackToInfiniteLevel(engine::Object*, const EventArgs&) {
    // A hidden player is shown again before the active ship's health is restored.
    CheckShipRespawn();
    if (ShipIngameData* ship = GetCurrenActiveShip()) ship->RestoreFullHealth();
}

void ShipManager::HandleUserDataLoaded(engine::Object*, const EventArgs&) {
    if (ShipIngameData* ship = GetCurrenActiveShip()) ship->RestoreFullHealth();
}
