#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <engine/core/Vector2.h>
#include <engine/core/Vector3.h>
#include <engine/input/KeyCode.h>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in this frame. Positions are virtual-screen pixels from the bottom-left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;  // where the finger first touched
    Vector2 deltaPosition;
    float deltaTime = 0;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

// A change of input state, queued by the window layer (or a test) and applied at the start of the next
// frame, so that every read within one frame sees the same state.
struct InputEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        PointerMove,
        MouseDown,
        MouseUp,
        Wheel,
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        ReleaseAll,
        // Characters typed (after the keyboard layout and any composition), in `text` as UTF-8.
        Text
    };
    Kind kind = Kind::KeyDown;
    int code = 0;  // key scan code, mouse button or finger id
    // Virtual-screen pixels, bottom-left origin (a wheel event's scroll amount). Button events carry no
    // position: the pointer moves by its own events.
    Vector2 position;
    std::string text = {};
};

// The game's input, read anywhere on the main thread: keys by scan code, the mouse, touches and named
// axes. "Down" and "Up" hold for the one frame in which the key, button or finger changed. A pressed
// left mouse button stands in for the first touch while no finger is on the screen (mouseActsAsTouch).
// Axes: "Horizontal" (A/D, left/right), "Vertical" (S/W, down/up), "Submit" (Return, keypad Enter,
// Space), "Cancel" (Escape), "Fire1" (left Control, left mouse button), "Jump" (Space).
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // The characters typed this frame, UTF-8, in order (empty when none): what text fields insert.
    static const std::string& inputString();

    // Buttons 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels from the bottom-left of the virtual screen; z is 0.
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();

    static int touchCount();
    // The touch at `index` (0 .. touchCount - 1); an index out of range logs an error and gives a default
    // touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static inline bool multiTouchEnabled = true;
    static inline bool mouseActsAsTouch = true;

    // -1 .. 1; GetAxis eases towards the keys' value (3 units a second, snapping to 0 on reversal),
    // GetAxisRaw is -1, 0 or 1. An unknown axis logs an error and reads 0.
    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName);
    static bool GetButton(std::string_view buttonName);
    static bool GetButtonDown(std::string_view buttonName);
    static bool GetButtonUp(std::string_view buttonName);
    // Zeroes the eased axes (after a menu opens, say).
    static void ResetInputAxes();

    // Engine: queues an event for the next frame; the runtime's Input phase applies the queue.
    static void PushEvent(const InputEvent& event);
    static void BeginFrame(float deltaTime);
    // Clears all state and the queue (also done by Runtime::Reset).
    static void Reset();
    // Engine: plugs input into the runtime's Input phase (idempotent; done again after a reset).
    static void EnsureInstalled();
};

// Input for tests and tools: queues the same events the window would, applied at the start of the next
// frame. A test places fingers, presses keys and moves the pointer, then runs frames and checks.
class ScriptedInput {
public:
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    static void MovePointer(Vector2 screenPosition);
    static void PressMouseButton(int button = 0);
    static void ReleaseMouseButton(int button = 0);
    // Types characters, as the window's text input would (keys are not pressed).
    static void TypeText(const std::string& utf8);
    static void Scroll(Vector2 delta);
    static void PlaceFinger(int fingerId, Vector2 screenPosition);
    static void MoveFinger(int fingerId, Vector2 screenPosition);
    static void LiftFinger(int fingerId);
    static void CancelFinger(int fingerId);
    // Lets go of every key, button and finger (as when the window loses focus).
    static void ReleaseAll();
};

}  // namespace engine
