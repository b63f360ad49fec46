#pragma once

#include <string>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>

#include "data/CollectableType.h"
#include "items/ShipType.h"

// Interim: the component of a modular ship model as far as the ship piece manager asks it: the model's
// ship type, the piece types of each evolution stage and each piece's object (a child named
// "Piece_<type>"). The ship piece controller of the in-level ship systems replaces this class in place.
class ShipPieceController : public engine::Component {
public:
    ShipType shipType = ShipType::None;
    // Entry i lists the pieces of evolution stage i.
    std::vector<std::vector<CollectableType>> piecesPerStage;

    static std::string PieceObjectName(CollectableType piece) {
        return "Piece_" + std::to_string(static_cast<int>(piece));
    }
    // The piece's object in the model; none when the model has no such piece.
    engine::GameObject* GetShipPieceGO(CollectableType piece) const {
        engine::Transform* child = transform().Find(PieceObjectName(piece));
        return child ? &child->gameObject() : nullptr;
    }
    // The pieces of a stage; empty for a stage the model does not have.
    std::vector<CollectableType> GetShipPiecesList(int stage) const {
        if (stage < 0 || static_cast<std::size_t>(stage) >= piecesPerStage.size()) return {};
        return piecesPerStage[static_cast<std::size_t>(stage)];
    }
};
