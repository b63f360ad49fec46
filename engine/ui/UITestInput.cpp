/*
 * Plays pointer, finger and wheel input at screen points and runs whole frames so the UI reacts to
 * it. The calls that take a name first resolve it to the centre of the object's rect, then pass
 * that point on. Frames run inside the call, so its effects on the game have happened by the time
 * it returns.
 */
#include <engine/ui/UITestInput.h>

#include <algorithm>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/World.h>
#include <engine/input/Input.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>

namespace engine {

namespace {
void Step() {
    Runtime::Frame(UITestInput::frameTime);
}
}  // namespace

Vector2 UITestInput::ScreenCenterOf(const RectTransform& rect) {
    // Layout changes made since the last frame must be applied first, or the corners would be out
    // of date.
    Canvas::ForceUpdateCanvases();
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre even when the rect
    // is rotated.
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    const Canvas* canvas = rect.gameObject().GetComponentInParent<Canvas>(true);
    return RectTransformUtility::WorldToScreenPoint(canvas ? canvas->eventCamera() : nullptr, centre);
}

std::optional<Vector2> UITestInput::ScreenCenterOf(std::string_view objectName) {
    GameObject* go = FindGameObject(objectName);
    // The cast gives null for an object with a plain Transform, which has no rect to point at.
    auto* rect = go ? dynamic_cast<RectTransform*>(&go->transform()) : nullptr;
    if (!rect || !go->GetComponentInParent<Canvas>(true)) {
        Log::Errorf("UI input: no active UI object named '{}'", objectName);
        return std::nullopt;
    }
    return ScreenCenterOf(*rect);
}

void UITestInput::ClickAt(Vector2 p) {
    ScriptedInput::MovePointer(p);
    ScriptedInput::PressMouseButton(0);
    // The press gets a frame of its own, so the UI sees the button down before it sees it
    // released.
    Step();
    ScriptedInput::ReleaseMouseButton(0);
    Step();
}

void UITestInput::DragAt(Vector2 from, Vector2 to, int steps) {
    // Zero or negative steps become one, which also keeps the division below valid.
    steps = std::max(1, steps);
    ScriptedInput::MovePointer(from);
    ScriptedInput::PressMouseButton(0);
    Step();
    for (int i = 1; i <= steps; ++i) {
        // Counting from 1 to steps ends exactly on the target: 0 to 100 in 5 steps visits 20, 40,
        // 60, 80 and 100.
        ScriptedInput::MovePointer(
            Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        Step();
    }
    ScriptedInput::ReleaseMouseButton(0);
    Step();
}

void UITestInput::ScrollAt(Vector2 p, Vector2 delta) {
    ScriptedInput::MovePointer(p);
    ScriptedInput::Scroll(delta);
    Step();
}

bool UITestInput::Click(std::string_view objectName) {
    const auto p = ScreenCenterOf(objectName);
    if (!p) return false;
    ClickAt(*p);
    return true;
}

bool UITestInput::Tap(std::string_view objectName, int fingerId) {
    const auto p = ScreenCenterOf(objectName);
    if (!p) return false;
    ScriptedInput::PlaceFinger(fingerId, *p);
    Step();
    ScriptedInput::LiftFinger(fingerId);
    Step();
    return true;
}

bool UITestInput::Drag(std::string_view objectName, Vector2 screenOffset, int steps) {
    const auto p = ScreenCenterOf(objectName);
    // The start point is found once, so an object that follows the drag does not shift the path.
    if (!p) return false;
    DragAt(*p, *p + screenOffset, steps);
    return true;
}

bool UITestInput::Scroll(std::string_view objectName, Vector2 delta) {
    const auto p = ScreenCenterOf(objectName);
    if (!p) return false;
    ScrollAt(*p, delta);
    return true;
}

}  // namespace engine
