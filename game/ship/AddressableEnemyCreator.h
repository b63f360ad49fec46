#pragma once

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

// Gives an enemy its body: a copy of the template preloaded for the parent enemy's type, or of the
// replacement when asked to or when that type was not preloaded.
class AddressableEnemyCreator : public engine::Component {
public:
    bool UseReplacement = false;
    engine::Ref<engine::GameObject> replacement;
    engine::Ref<engine::GameObject> foundTemplate;

    void Start() override;
};
