#pragma once

#include <engine/core/Transform.h>
#include <engine/ui/RectMask.h>

namespace Plugins::UI {

// A rectangular mask for long scroll lists whose culling of wholly hidden children can be switched off,
// and which culls on every pass rather than only after a child moved.
class RectMask2DCulling : public engine::RectMask {
public:
    bool m_useCulling = false;
    // Re-apply the clip rectangle every pass even when it did not change.
    bool m_ForceClip = true;
    bool m_UseSoftness = false;

    void PerformClipping() override;
    void UpdateClipSoftness() override;

    // False when either is missing; true when they are the same or `parent` is above `child`.
    static bool IsDescendantOrSelf(const engine::Transform* parent, const engine::Transform* child);
};

}  // namespace Plugins::UI
