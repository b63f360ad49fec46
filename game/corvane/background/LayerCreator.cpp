/*
 * Gives a new layer object its depth: z is the layer index times a step read from the player
 * manager.
 */
#include "corvane/background/LayerCreator.h"

#include <engine/core/Transform.h>

#include "ship/PlayerManager.h"

namespace Corvane {

float LayerCreator::SpaceBetween() {
    const PlayerManager* players = PlayerManager::Instance();
    // Without a player manager the step is 1, so layer 3 lands at z = 3.
    return players ? players->SpaceBetween : 1.0f;
}

engine::GameObject* LayerCreator::CreateLayerObject(const std::string& name, engine::Transform* parent,
                                                    int index) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->transform().SetPosition({0.0f, 0.0f, SpaceBetween() * static_cast<float>(index)});
    return o;
}

}  // namespace Corvane
