/*
 * Turns a collectable number into a ship type, loads that ship's modular model through one asset
 * handle and answers questions about the pieces on it. PreloadShipPieceGO, PreloadModularPieces
 * and DebugPreloadActiveShip pick the type in different ways and meet in PreloadModularShip. The
 * load is asynchronous, so GetPreloadedShipePiece and GetRandomPieceOfPreloadedShip find nothing
 * until it has completed. The list of placed models is separate state that a preload leaves
 * untouched.
 */
#include "data/ShipPieceManager.h"

#include <engine/core/Log.h>
#include <engine/core/Random.h>

#include "data/DataManager.h"
#include "data/ShipManager.h"
#include "flow/GalaxyLevelStats.h"
#include "ship/ShipPieceController.h"

namespace {

constexpr int kShipPieceReward = 5;

struct PieceRange {
    int first;
    int last;
    int ship;
};

// Collectable types 13 to 22 are the fragments of ships 0 to 9; the ship pieces follow from 26 on.
constexpr PieceRange kPieceRanges[] = {{26, 31, 0}, {32, 38, 1},  {39, 46, 2},  {47, 55, 3},
                                       {56, 65, 4}, {66, 74, 5},  {75, 78, 6},  {80, 89, 6},
                                       {90, 97, 7}, {98, 105, 8}, {106, 115, 9}};

}  // namespace

std::string ShipPieceManager::ShipTypeName(ShipType type) {
    if (type == ShipType::None) return "None";
    return "Ship" + std::to_string(static_cast<int>(type));
}

void ShipPieceManager::Start() {
    instantiatedModularShips_.clear();
    PieceForRewardDisplay1 = kNoPiece;
    PieceForRewardDisplay2 = kNoPiece;
    PieceForRewardDisplay3 = kNoPiece;
}

void ShipPieceManager::OnDestroy() {
    loadHandle_.Release();
    Singleton<ShipPieceManager>::OnDestroy();
}

// Fragments map by subtraction, so 16 gives ship 3, and pieces by the range that holds them, so 47
// gives ship 3 as well. Ship 6 has two ranges, and the gap between them, 79, gives None just as 23
// to 25 do.
ShipType ShipPieceManager::GetPlayerShipType(CollectableType type) {
    const int value = static_cast<int>(type);
    if (value >= 13 && value <= 22) return static_cast<ShipType>(value - 13);
    for (const PieceRange& range : kPieceRanges) {
        if (value >= range.first && value <= range.last) return static_cast<ShipType>(range.ship);
    }
    return ShipType::None;
}

// A None type returns before anything is released, so the model loaded so far stays. For another
// ship the old model is given up first, even if the new one then turns out to have no stats.
void ShipPieceManager::PreloadModularShip(ShipType type) {
    if (type == ShipType::None) return;
    if (PreloadedModularShip() && type == currentLoadedShipType_) {
        engine::Log::Info("ShipType " + ShipTypeName(type) + " alaeady loaded");
        return;
    }
    // Releasing also drops a load still under way: an older request can never land after a newer one.
    loadHandle_.Release();
    loadHandle_ = {};
    currentLoadedShipType_ = type;
    const ShipManager* ships = ShipManager::Instance();
    const ShipStatsSO* stats = ships ? ships->GetShipStatsWithType(type) : nullptr;
    if (!stats) {
        engine::Log::Error("PreloadModularShip: no stats of ship " + ShipTypeName(type) +
                           (ships ? "" : " (ShipManager missing)") + ", no model is loaded");
        return;
    }
    loadHandle_ =
        engine::Addressables::LoadAssetAsync<engine::GameObject>(stats->shipModelData.ModularShipPrefab);
    // The handle is stored before the callback is attached, because OnModelLoaded compares the
    // reported handle with loadHandle_ and lets go of one that differs.
    loadHandle_.Completed(
        *this, [this](const engine::AsyncOperationHandle<engine::GameObject>& done) { OnModelLoaded(done); });
}

void ShipPieceManager::OnModelLoaded(const engine::AsyncOperationHandle<engine::GameObject>& handle) {
    // Only the newest request counts; an older one that still reports is let go.
    if (!(handle == loadHandle_)) {
        handle.Release();
        return;
    }
    if (!handle.Result())
        engine::Log::Error("modular model of ship " + ShipTypeName(currentLoadedShipType_) +
                           " failed to load: " + handle.Error());
}

void ShipPieceManager::PreloadShipPieceGO(CollectableType type) {
    PreloadModularShip(GetPlayerShipType(type));
}

// Only the first ship-piece reward counts. If its collectable belongs to no ship,
// GetPlayerShipType gives None and the current model stays, as it does for a level without such a
// reward.
void ShipPieceManager::PreloadModularPieces(const GalaxyLevelStats& stats) {
    ShipType type = ShipType::None;
    for (const LevelRewardStats& reward : stats.rewardTypes) {
        if (reward.rewardType == kShipPieceReward) {
            type = GetPlayerShipType(static_cast<CollectableType>(reward.collectableType));
            break;
        }
    }
    PreloadModularShip(type);
}

// The object belongs to the loaded template, whose handle is released when PreloadModularShip
// turns to another ship, so it is not to be kept across preloads.
engine::GameObject* ShipPieceManager::GetPreloadedShipePiece(CollectableType piece) const {
    const engine::GameObject* model = PreloadedModularShip();
    const ShipPieceController* pieces = model ? model->GetComponent<ShipPieceController>() : nullptr;
    if (!pieces) {
        engine::Log::Error("GetPreloadedShipePiece: no modular model is loaded");
        return nullptr;
    }
    return pieces->GetShipPieceGO(piece);
}

std::optional<CollectableType> ShipPieceManager::GetRandomPieceOfPreloadedShip(int stage) const {
    const engine::GameObject* model = PreloadedModularShip();
    const ShipPieceController* pieces = model ? model->GetComponent<ShipPieceController>() : nullptr;
    if (!pieces) {
        engine::Log::Error("GetRandomPieceOfPreloadedShip: no modular model is loaded, preload one first");
        return std::nullopt;
    }
    // An empty list has to end here, since the draw below needs at least one index. With three
    // pieces it asks for Range(0, 3) and relies on the upper bound being left out, giving 0, 1 or
    // 2.
    const std::vector<CollectableType> list = pieces->GetShipPiecesList(stage);
    if (list.empty()) {
        engine::Log::Error("GetRandomPieceOfPreloadedShip: ship " + ShipTypeName(pieces->shipType) +
                           " has no pieces of stage " + std::to_string(stage));
        return std::nullopt;
    }
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// Empty references and objects without a ShipPieceController are passed over, so one such entry
// does not end the search.
engine::GameObject* ShipPieceManager::GetInstantiatedModularShip(ShipType type) const {
    for (const engine::Ref<engine::GameObject>& ship : instantiatedModularShips_) {
        if (!ship) continue;
        const ShipPieceController* pieces = ship->GetComponent<ShipPieceController>();
        if (pieces && pieces->shipType == type) return ship.get();
    }
    engine::Log::Error("no ship of type: " + ShipTypeName(type) + " instantiated");
    return nullptr;
}

void ShipPieceManager::DebugPreloadActiveShip() {
    const DataManager* data = DataManager::Instance();
    if (!data || !data->gameData) {
        engine::Log::Error("DebugPreloadActiveShip: no game data");
        return;
    }
    PreloadModularShip(data->gameData->ActiveShipType());
}
