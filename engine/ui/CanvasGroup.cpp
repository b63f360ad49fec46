#include <engine/ui/CanvasGroup.h>

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>

namespace engine {

namespace {
// Walks the groups from `object` up, calling visit(group) for each enabled one until a group ignores
// its parents or visit returns false.
template <class Visit>
void ForEachGroupUp(const GameObject& object, Visit visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->enabled()) continue;
            if (!visit(*g) || g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1.0f;
    ForEachGroupUp(object, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::IsInteractable(const GameObject& object) {
    bool result = true;
    ForEachGroupUp(object, [&](const CanvasGroup& g) {
        if (!g.interactable) result = false;
        return result;
    });
    return result;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool result = true;
    ForEachGroupUp(object, [&](const CanvasGroup& g) {
        if (!g.blocksRaycasts) result = false;
        return result;
    });
    return result;
}

}  // namespace engine
