/*
 * Checks the authored list of modular ships and turns each entry into a prefab that builds the
 * ship's model. The header names CheckModularShips as the schema check of the data, and
 * RegisterModularShipModels loads that data and registers one builder per ship. A builder fills a
 * ShipPieceController with the pieces of each stage and creates one child object per piece.
 */
#include "app/ModularShipModels.h"

#include <cmath>
#include <optional>
#include <set>
#include <string>

#include <engine/assets/Resources.h>
#include <engine/core/GameObject.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Transform.h>
#include <engine/render/Sprite.h>
#include <engine/render/SpriteRenderer.h>

#include "data/ShipPieceManager.h"
#include "ship/ShipPieceController.h"

namespace starwake {

// Stops at the first fault. The path to it is built from the inside out: a repeated type in the
// third entry is reported at shipType, then index 2, then ships.
engine::JsonResult CheckModularShips(const ModularShipsData& data) {
    std::set<int> seen;
    for (std::size_t i = 0; i < data.ships.size(); ++i) {
        const ModularShipData& ship = data.ships[i];
        if (!seen.insert(ship.shipType).second)
            return std::move(
                engine::JsonResult::Failure("ship type " + std::to_string(ship.shipType) + " twice")
                    .InField("shipType")
                    .AtIndex(i)
                    .InField("ships"));
        for (std::size_t stage = 0; stage < ship.stages.size(); ++stage) {
            for (std::size_t p = 0; p < ship.stages[stage].size(); ++p) {
                // Two tests apply to a piece: its number must be at least 26, and its owner must
                // be this ship. Piece 15 fails the first even when its owner matches.
                const int piece = ship.stages[stage][p];
                const ShipType owner =
                    ShipPieceManager::GetPlayerShipType(static_cast<CollectableType>(piece));
                // Fragments (13 to 22) belong to a ship but are not pieces of its model.
                if (piece < 26 || static_cast<int>(owner) != ship.shipType)
                    return std::move(engine::JsonResult::Failure("piece " + std::to_string(piece) +
                                                                 " is not a piece of ship " +
                                                                 std::to_string(ship.shipType))
                                         .AtIndex(p)
                                         .AtIndex(stage)
                                         .InField("stages")
                                         .AtIndex(i)
                                         .InField("ships"));
            }
        }
    }
    return engine::JsonResult::Success();
}

bool RegisterModularShipModels() {
    const std::optional<ModularShipsData> data = engine::Resources::Load<ModularShipsData>(kModularShipsPath);
    if (!data) return false;
    for (const ModularShipData& ship : data->ships) {
        // The ship is captured by value, because the loaded data is gone when this function
        // returns, while the builder may run much later.
        engine::Prefabs::Register("ModularShip_" + std::to_string(ship.shipType), [ship](engine::GameObject&
                                                                                             root) {
            auto* controller = root.AddComponent<ShipPieceController>();
            controller->shipType = static_cast<ShipType>(ship.shipType);
            // The total is needed before the first piece is placed, as it sets the spacing. A ship
            // without pieces never reaches the division by it.
            std::size_t count = 0;
            for (const std::vector<int>& stage : ship.stages) count += stage.size();
            std::size_t index = 0;
            for (std::size_t s = 0; s < ship.stages.size(); ++s) {
                // A stage without pieces still gets its empty list, so the position in
                // piecesPerStage stays the stage number.
                std::vector<CollectableType>& pieces = controller->piecesPerStage.emplace_back();
                for (int piece : ship.stages[s]) {
                    pieces.push_back(static_cast<CollectableType>(piece));
                    // The pieces sit on a ring around the hull, in stage order.
                    engine::GameObject* go = engine::GameObject::Create(
                        ShipPieceController::PieceObjectName(static_cast<CollectableType>(piece)),
                        &root.transform());
                    // The index runs on across stages. With 12 pieces, piece 0 sits at the top and
                    // piece 3 gets a quarter turn, which puts it at x 1.2, y 0: the ring runs
                    // clockwise.
                    const float angle = 6.2831853f * static_cast<float>(index++) / static_cast<float>(count);
                    go->transform().SetLocalPosition({1.2f * std::sin(angle), 1.2f * std::cos(angle), 0.0f});
                    auto* r = go->AddComponent<engine::SpriteRenderer>();
                    r->SetSprite(engine::Sprites::Get("hull_plate", 0.6f));
                    r->SetSortingLayerName("Ships");
                    r->SetSortingOrder(6);
                    // Later stages are lighter: red and green go from 0.6 at stage 0 to 1.0 at
                    // stage 5, while blue stays full.
                    const float shade = 0.6f + 0.08f * static_cast<float>(s);
                    r->color = engine::Color(shade, shade, 1.0f, 1.0f);
                }
            }
        });
    }
    return true;
}

}  // namespace starwake
