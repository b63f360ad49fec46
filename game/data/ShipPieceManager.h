#pragma once

#include <optional>
#include <string>
#include <vector>

#include <engine/assets/Addressables.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "data/CollectableType.h"
#include "foundation/Singleton.h"
#include "items/ShipType.h"

class GalaxyLevelStats;

// Loads one ship's modular model at a time, so that rewards can pick a random piece of that ship and the
// reward and piece popups can show it, and keeps the modular models the ship menus have placed.
class ShipPieceManager : public Singleton<ShipPieceManager> {
public:
    static constexpr CollectableType kNoPiece = CollectableType::None;

    // Read and written by the reward display.
    CollectableType PieceForRewardDisplay1 = kNoPiece;
    CollectableType PieceForRewardDisplay2 = kNoPiece;
    CollectableType PieceForRewardDisplay3 = kNoPiece;

    // The loaded modular model (a template, not placed in the scene); none until a load completes.
    engine::GameObject* PreloadedModularShip() const { return loadHandle_.Result(); }
    // The type whose model was last asked for.
    ShipType CurrentLoadedShipType() const { return currentLoadedShipType_; }
    std::vector<engine::Ref<engine::GameObject>>& InstantiatedModularShips() {
        return instantiatedModularShips_;
    }
    void SetInstantiatedModularShips(std::vector<engine::Ref<engine::GameObject>> ships) {
        instantiatedModularShips_ = std::move(ships);
    }

    void Start() override;
    void OnDestroy() override;

    // The ship type a fragment or piece belongs to; None for any other collectable.
    static ShipType GetPlayerShipType(CollectableType type);

    // Loads the modular model of the type unless it is loaded already.
    void PreloadModularShip(ShipType type);
    void PreloadShipPieceGO(CollectableType type);
    // Loads the ship of the level's first ship-piece reward; nothing without one.
    void PreloadModularPieces(const GalaxyLevelStats& stats);
    // The piece's object in the loaded model; none (logged) without a loaded model.
    engine::GameObject* GetPreloadedShipePiece(CollectableType piece) const;
    // A random piece of the stage of the loaded model; none (logged) before a load has completed or for a
    // stage without pieces.
    std::optional<CollectableType> GetRandomPieceOfPreloadedShip(int stage) const;
    // The first placed model of the type; none (logged) when no such model is placed.
    engine::GameObject* GetInstantiatedModularShip(ShipType type) const;
    // Forgets the placed models without destroying them.
    void ClearInstantiatedModularShipsList() { instantiatedModularShips_.clear(); }
    void DebugPreloadActiveShip();

    static std::string ShipTypeName(ShipType type);

private:
    void OnModelLoaded(const engine::AsyncOperationHandle<engine::GameObject>& handle);

    // The load through which the current model came (or is coming); released before the next load.
    engine::AsyncOperationHandle<engine::GameObject> loadHandle_;
    ShipType currentLoadedShipType_ = ShipType::None;
    std::vector<engine::Ref<engine::GameObject>> instantiatedModularShips_;
};
