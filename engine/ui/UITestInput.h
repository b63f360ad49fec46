#pragma once

#include <optional>
#include <string_view>

#include <engine/core/Vector2.h>

namespace engine {

class RectTransform;

// Drives the UI the way a player would, for tests and scripted runs: finds a UI object by name, points at
// the middle of its rect on screen and clicks, taps, drags or scrolls there through the scripted input,
// running the frames this takes. Everything works without a window. Each call returns false (and logs)
// when no active object of that name with a rect under a canvas exists.
class UITestInput {
public:
    // Frame time of the frames these helpers run.
    static inline double frameTime = 1.0 / 60.0;

    // The screen point at the centre of the named object's rect.
    static std::optional<Vector2> ScreenCenterOf(std::string_view objectName);
    static Vector2 ScreenCenterOf(const RectTransform& rect);

    // Mouse click: move there, press (one frame), release (one frame).
    static bool Click(std::string_view objectName);
    // A finger tap (down one frame, up the next).
    static bool Tap(std::string_view objectName, int fingerId = 0);
    // Presses on the object, moves by `screenOffset` pixels in `steps` frames, releases.
    static bool Drag(std::string_view objectName, Vector2 screenOffset, int steps = 5);
    // The mouse wheel over the object, for one frame.
    static bool Scroll(std::string_view objectName, Vector2 delta);

    static void ClickAt(Vector2 screenPoint);
    static void DragAt(Vector2 from, Vector2 to, int steps = 5);
    static void ScrollAt(Vector2 screenPoint, Vector2 delta);
};

}  // namespace engine
