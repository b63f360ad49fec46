#pragma once

#include <engine/core/Component.h>

namespace engine {

class GameObject;

// Fades and locks a whole subtree of UI: its alpha multiplies into every graphic below it (and into the
// groups below it), a group that is not interactable disables every selectable below it, and one that does
// not block raycasts lets pointers through everything below it. The menu layers dim and lock themselves
// through these. A group with ignoreParentGroups stops the groups above it from reaching down.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the enabled groups on `object` and above it add up to.
    static float EffectiveAlpha(const GameObject& object);
    static bool IsInteractable(const GameObject& object);
    static bool BlocksRaycasts(const GameObject& object);
};

}  // namespace engine
