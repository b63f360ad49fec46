/*
 * Runs a clipping pass over a mask's children: it works out the visible rectangle, hands it to the
 * targets and culls graphics where m_useCulling asks for it. The last rectangle is remembered, so
 * a pass with nothing changed can do less work.
 */
#include "ui/RectMask2DCulling.h"

#include <algorithm>

#include <engine/ui/Canvas.h>
#include <engine/ui/Graphic.h>

namespace Plugins::UI {

void RectMask2DCulling::PerformClipping() {
    const engine::Canvas* canvas = rootCanvas();
    if (!canvas) return;
    // The mask has to be among its own clippers, or its own rectangle would not limit the result.
    if (std::find(clippers_.begin(), clippers_.end(), this) == clippers_.end()) clippers_.push_back(this);
    bool valid = true;
    engine::Rect clipRect = FindCullAndClipWorldRect(clippers_, valid);
    const bool screenSpace = canvas->renderMode != engine::RenderMode::WorldSpace;
    // A mask wholly off the canvas gets an empty, invalid rectangle. World-space canvases skip
    // this test.
    if (screenSpace && !canvasRect().Overlaps(clipRect, true)) {
        clipRect = {};
        valid = false;
    }
    // The first pass has nothing to compare with and counts as changed.
    const bool changed = !hasLastClipRect_ || !(clipRect == lastClipRect_);
    if (changed || m_ForceClip) {
        for (engine::IClippable* target : clipTargets_) target->SetClipRect(clipRect, valid);
    }
    for (engine::Graphic* g : maskableTargets_) {
        if (changed) {
            SetClipRect(*g, clipRect, valid);
            if (m_useCulling) Cull(*g, clipRect, valid);
        } else if (m_ForceClip) {
            SetClipRect(*g, clipRect, valid);
            // With the rectangle unchanged, a forced pass culls just the graphics that moved; the
            // branch below, without m_ForceClip, culls each one again.
            if (m_useCulling && HasMoved(*g)) Cull(*g, clipRect, valid);
        } else if (m_useCulling) {
            Cull(*g, clipRect, valid);
        }
        // Culling switched off: nothing stays culled from an earlier pass.
        if (!m_useCulling) Uncull(*g);
    }
    lastClipRect_ = clipRect;
    hasLastClipRect_ = true;
    UpdateClipSoftness();
}

void RectMask2DCulling::UpdateClipSoftness() {
    if (!m_UseSoftness || !rootCanvas()) return;
    for (engine::IClippable* target : clipTargets_) target->SetClipSoftness(softness);
    for (engine::Graphic* g : maskableTargets_) SetClipSoftness(*g, softness);
}

// Climbs from child through its parents, so the cost grows with the depth of the hierarchy.
bool RectMask2DCulling::IsDescendantOrSelf(const engine::Transform* parent, const engine::Transform* child) {
    if (!parent || !child) return false;
    if (parent == child) return true;
    for (const engine::Transform* up = child->parent(); up; up = up->parent()) {
        if (up == parent) return true;
    }
    return false;
}

}  // namespace Plugins::UI
