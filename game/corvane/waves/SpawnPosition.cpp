/*
 * Places its target once, at Start, by fractions of the game field, and activates it. Fractions
 * outside 0 to 1 are held at the field's edge.
 */
#include "corvane/waves/SpawnPosition.h"

#include <engine/core/GameObject.h>
#include <engine/core/Mathf.h>
#include <engine/core/Transform.h>

#include "corvane/movement/LevelContext.h"
#include "ship/PlayerManager.h"

namespace Corvane {

void SpawnPosition::Start() {
    if (!Target) Target = &transform();
    const engine::Rect field = CurrentGameField();
    const PlayerManager* players = PlayerManager::Instance();
    // A spacing of 5 and layer 2 give depth 10; without a player manager the depth is 0.
    const float depth = players ? players->SpaceBetween * static_cast<float>(LayerIndex) : 0.0f;
    Target->SetPosition({field.xMin() + field.width * engine::Mathf::Clamp01(PositionX),
                         field.yMin() + field.height * engine::Mathf::Clamp01(PositionY), depth});
    Target->gameObject().SetActive(true);
}

}  // namespace Corvane
