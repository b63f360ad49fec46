/*
 * Collects input events in a queue and turns them once per frame into the state that the getters
 * read. PushEvent queues an event and hooks BeginFrame into the runtime's Input phase on first
 * use. BeginFrame clears last frame's edges, applies the queue in order, rebuilds the touch list
 * and then moves the eased axes, so a getter's answer comes from the last BeginFrame, not from
 * events still waiting. The functions share the one InputState that St() returns, without a lock.
 * ScriptedInput feeds the same queue, so scripted input takes the same path as other pushed
 * events.
 */
#include <engine/input/Input.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <string>

#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/Time.h>

namespace engine {

namespace {

constexpr int kMouseButtons = 3;

// Unused key slots hold None, which RawAxis and AxisEdge skip. An entry's index in kAxes is also
// its index in InputState::axisValue.
struct AxisDef {
    const char* name;
    std::array<KeyCode, 3> negative;
    std::array<KeyCode, 3> positive;
    int mouseButton;  // -1 for none
    // When true, GetAxis answers the value that BeginFrame eases; when false it reads the held
    // keys directly, like GetAxisRaw.
    bool eased;
};

// The named axes and buttons the game reads.
const AxisDef kAxes[] = {
    {"Horizontal",
     {KeyCode::A, KeyCode::LeftArrow, KeyCode::None},
     {KeyCode::D, KeyCode::RightArrow, KeyCode::None},
     -1,
     true},
    {"Vertical",
     {KeyCode::S, KeyCode::DownArrow, KeyCode::None},
     {KeyCode::W, KeyCode::UpArrow, KeyCode::None},
     -1,
     true},
    {"Submit", {}, {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Space}, -1, false},
    {"Cancel", {}, {KeyCode::Escape, KeyCode::None, KeyCode::None}, -1, false},
    {"Fire1", {}, {KeyCode::LeftControl, KeyCode::None, KeyCode::None}, 0, false},
    {"Jump", {}, {KeyCode::Space, KeyCode::None, KeyCode::None}, -1, false},
};
constexpr size_t kAxisCount = sizeof(kAxes) / sizeof(kAxes[0]);
// Eased axes move this far per second towards their keys' value.
constexpr float kAxisSensitivity = 3.0f;

struct FingerState {
    Touch touch;
    // Set when the finger lifts while its phase is still Began; the next BeginFrame turns it into
    // Ended. cancelNextFrame does the same for Canceled.
    bool endNextFrame = false;
    bool cancelNextFrame = false;
};

struct InputState {
    // held lasts from press to release, while down and up are edges that BeginFrame clears before
    // it applies new events.
    std::bitset<kKeyCodeCount> held, down, up;
    std::array<bool, kMouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};
    Vector2 mouse{0, 0};
    Vector2 mouseAtFrameStart{0, 0};
    Vector2 scroll{0, 0};
    std::vector<FingerState> fingers;
    std::vector<Touch> visible;  // what touches() answers this frame
    std::vector<InputEvent> queue;
    std::string typed;  // inputString() of this frame
    std::array<float, kAxisCount> axisValue{};
    Vector2 mouseTouchStart{0, 0};
    bool installed = false;
};

// The single instance is built on the first call, so it is ready whichever function comes first.
InputState& St() {
    static InputState state;
    return state;
}

// Guards the bitset lookups in the key getters, since operator[] does no bounds check. Code 0 is
// refused too.
bool ValidKey(KeyCode key) {
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeyCodeCount;
}

int AxisIndex(std::string_view name) {
    for (size_t i = 0; i < kAxisCount; ++i) {
        if (name == kAxes[i].name) return static_cast<int>(i);
    }
    return -1;
}

// Each side counts once however many of its keys are held, because the loops break at the first
// hit. With D and RightArrow held the result is 1; holding A as well gives 1 - 1 = 0.
float RawAxis(const AxisDef& a, const InputState& s) {
    float v = 0;
    for (KeyCode k : a.positive) {
        if (k != KeyCode::None && s.held[static_cast<int>(k)]) {
            v += 1;
            break;
        }
    }
    for (KeyCode k : a.negative) {
        if (k != KeyCode::None && s.held[static_cast<int>(k)]) {
            v -= 1;
            break;
        }
    }
    // max instead of a sum keeps the value at 1 when both the key and the mouse button of an axis
    // are held.
    if (a.mouseButton >= 0 && s.mouseHeld[a.mouseButton]) v = std::max(v, 1.0f);
    return v;
}

// An edge of a key on either side counts, so a two-sided axis such as "Horizontal" also works as a
// button. The mouse button is looked at only when no key has the edge.
bool AxisEdge(const AxisDef& a, const InputState& s, bool wantDown) {
    auto& edge = wantDown ? s.down : s.up;
    for (KeyCode k : a.positive) {
        if (k != KeyCode::None && edge[static_cast<int>(k)]) return true;
    }
    for (KeyCode k : a.negative) {
        if (k != KeyCode::None && edge[static_cast<int>(k)]) return true;
    }
    if (a.mouseButton >= 0) return wantDown ? s.mouseDown[a.mouseButton] : s.mouseUp[a.mouseButton];
    return false;
}

// The pointer goes into the fingers vector and is good only until an element is added or removed,
// so callers use it at once.
FingerState* FindFinger(InputState& s, int id) {
    for (auto& f : s.fingers) {
        if (f.touch.fingerId == id) return &f;
    }
    return nullptr;
}

// Edges are set only when the held state really changes: a repeated KeyDown for a held key raises
// no second down, and a KeyUp for a key that is not held raises no up. A press and release queued
// for the same frame leave held false but both edges true.
void Apply(InputState& s, const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::KeyDown:
            if (e.code > 0 && e.code < kKeyCodeCount && !s.held[e.code]) {
                s.held[e.code] = true;
                s.down[e.code] = true;
            }
            break;
        case K::KeyUp:
            if (e.code > 0 && e.code < kKeyCodeCount && s.held[e.code]) {
                s.held[e.code] = false;
                s.up[e.code] = true;
            }
            break;
        case K::PointerMove:
            s.mouse = e.position;
            break;
        case K::MouseDown:
            if (e.code >= 0 && e.code < kMouseButtons && !s.mouseHeld[e.code]) {
                s.mouseHeld[e.code] = true;
                s.mouseDown[e.code] = true;
            }
            break;
        case K::MouseUp:
            if (e.code >= 0 && e.code < kMouseButtons && s.mouseHeld[e.code]) {
                s.mouseHeld[e.code] = false;
                s.mouseUp[e.code] = true;
            }
            break;
        case K::Wheel:
            // Adds up, so several wheel events within one frame count together.
            s.scroll += e.position;
            break;
        case K::FingerDown: {
            FingerState* f = FindFinger(s, e.code);
            // An id has at most one entry: a second down for a known id starts its entry afresh
            // instead of adding a duplicate.
            if (!f) {
                s.fingers.push_back({});
                f = &s.fingers.back();
            }
            *f = FingerState{};
            f->touch.fingerId = e.code;
            f->touch.position = e.position;
            f->touch.rawPosition = e.position;
            f->touch.phase = TouchPhase::Began;
            break;
        }
        case K::FingerMove:
            if (FingerState* f = FindFinger(s, e.code)) {
                // Must run before position is overwritten. Moves within a frame add up: from x 10
                // to 14 to 20 gives 4 + 6 = 10.
                f->touch.deltaPosition += e.position - f->touch.position;
                f->touch.position = e.position;
                // Began stays Began even if the finger moves in its first frame, so readers do not
                // miss the start of the touch.
                if (f->touch.phase == TouchPhase::Stationary) f->touch.phase = TouchPhase::Moved;
            }
            break;
        case K::FingerUp:
        case K::FingerCancel:
            if (FingerState* f = FindFinger(s, e.code)) {
                const TouchPhase end = e.kind == K::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
                // A finger that touched and left within one frame still shows its Began first.
                if (f->touch.phase == TouchPhase::Began) {
                    (e.kind == K::FingerUp ? f->endNextFrame : f->cancelNextFrame) = true;
                } else {
                    f->touch.phase = end;
                }
            }
            break;
        case K::Text:
            s.typed += e.text;
            break;
        case K::ReleaseAll:
            // The up edges are taken from held, so this loop must come before held is reset.
            for (int k = 1; k < kKeyCodeCount; ++k) {
                if (s.held[k]) s.up[k] = true;
            }
            s.held.reset();
            for (int b = 0; b < kMouseButtons; ++b) {
                if (s.mouseHeld[b]) s.mouseUp[b] = true;
                s.mouseHeld[b] = false;
            }
            for (auto& f : s.fingers) {
                // As with a lift, a finger that landed this frame shows Began now and Canceled in
                // the next frame.
                if (f.touch.phase == TouchPhase::Began) {
                    f.cancelNextFrame = true;
                } else {
                    f.touch.phase = TouchPhase::Canceled;
                }
            }
            break;
    }
}

// The mouse stands in for the first finger while no real finger touches.
void SynthesiseMouseTouch(InputState& s, float dt) {
    // A real finger in its Ended or Canceled frame is still in the list, so the mouse takes over
    // only after that frame.
    if (!Input::mouseActsAsTouch || !s.fingers.empty()) return;
    const bool down = s.mouseDown[0];
    const bool up = s.mouseUp[0];
    if (!s.mouseHeld[0] && !down && !up) return;
    if (down) s.mouseTouchStart = s.mouse;
    Touch t;
    t.fingerId = 0;
    t.position = s.mouse;
    t.rawPosition = s.mouseTouchStart;
    // The pointer may have jumped to the place of the press, so that travel is not counted as a
    // drag in the first frame.
    t.deltaPosition = down ? Vector2{0, 0} : s.mouse - s.mouseAtFrameStart;
    t.deltaTime = dt;
    if (down) {
        t.phase = TouchPhase::Began;
    } else if (up) {
        t.phase = TouchPhase::Ended;
    } else {
        t.phase = t.deltaPosition.sqrMagnitude() > 0 ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    s.visible.push_back(t);
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    return ValidKey(key) && St().held[static_cast<int>(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return ValidKey(key) && St().down[static_cast<int>(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return ValidKey(key) && St().up[static_cast<int>(key)];
}
bool Input::anyKey() {
    const auto& s = St();
    return s.held.any() || std::any_of(s.mouseHeld.begin(), s.mouseHeld.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown() {
    const auto& s = St();
    return s.down.any() || std::any_of(s.mouseDown.begin(), s.mouseDown.end(), [](bool b) { return b; });
}

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < kMouseButtons && St().mouseHeld[button];
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kMouseButtons && St().mouseDown[button];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kMouseButtons && St().mouseUp[button];
}
Vector3 Input::mousePosition() {
    return {St().mouse.x, St().mouse.y, 0};
}
Vector2 Input::mouseScrollDelta() {
    return St().scroll;
}

int Input::touchCount() {
    return static_cast<int>(St().visible.size());
}

Touch Input::GetTouch(int index) {
    const auto& v = St().visible;
    if (index < 0 || index >= static_cast<int>(v.size())) {
        Log::Errorf("GetTouch({}): index out of range ({} touches)", index, v.size());
        return Touch{};
    }
    return v[index];
}

// The reference stays usable, but the next BeginFrame rewrites the contents; copy them to keep
// them longer.
const std::vector<Touch>& Input::touches() {
    return St().visible;
}

float Input::GetAxisRaw(std::string_view axisName) {
    const int i = AxisIndex(axisName);
    if (i < 0) {
        Log::Errorf("input axis '{}' is not set up", axisName);
        return 0;
    }
    return RawAxis(kAxes[i], St());
}

float Input::GetAxis(std::string_view axisName) {
    const int i = AxisIndex(axisName);
    if (i < 0) {
        Log::Errorf("input axis '{}' is not set up", axisName);
        return 0;
    }
    return kAxes[i].eased ? St().axisValue[i] : RawAxis(kAxes[i], St());
}

// For an unknown name GetAxisRaw logs the error and returns 0, which reads here as not pressed.
bool Input::GetButton(std::string_view buttonName) {
    return GetAxisRaw(buttonName) != 0;
}

bool Input::GetButtonDown(std::string_view buttonName) {
    const int i = AxisIndex(buttonName);
    if (i < 0) {
        Log::Errorf("input button '{}' is not set up", buttonName);
        return false;
    }
    return AxisEdge(kAxes[i], St(), true);
}

bool Input::GetButtonUp(std::string_view buttonName) {
    const int i = AxisIndex(buttonName);
    if (i < 0) {
        Log::Errorf("input button '{}' is not set up", buttonName);
        return false;
    }
    return AxisEdge(kAxes[i], St(), false);
}

// Only the eased values are cleared. Keys still held stay held, so the next BeginFrame starts
// easing towards them again from 0.
void Input::ResetInputAxes() {
    St().axisValue.fill(0);
}

void Input::PushEvent(const InputEvent& event) {
    EnsureInstalled();
    St().queue.push_back(event);
}

// The order matters: clear the edges, age the fingers, apply events, build the visible touches,
// then ease the axes from the new held state.
void Input::BeginFrame(float deltaTime) {
    auto& s = St();
    s.down.reset();
    s.up.reset();
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.scroll = {0, 0};
    s.typed.clear();
    // Taken before the events move the pointer, so the mouse touch can work out this frame's
    // delta.
    s.mouseAtFrameStart = s.mouse;

    // Fingers that ended last frame are gone; the rest stand still until an event moves them.
    std::erase_if(s.fingers, [](const FingerState& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (auto& f : s.fingers) {
        f.touch.deltaPosition = {0, 0};
        f.touch.deltaTime = deltaTime;
        // A lift held back last frame shows up here, one frame after Began. The flags are cleared
        // below so that it happens once.
        if (f.endNextFrame) {
            f.touch.phase = TouchPhase::Ended;
        } else if (f.cancelNextFrame) {
            f.touch.phase = TouchPhase::Canceled;
        } else {
            f.touch.phase = TouchPhase::Stationary;
        }
        f.endNextFrame = f.cancelNextFrame = false;
    }

    std::vector<InputEvent> events;
    // Swapping empties the queue and lets the loop run over its own vector, which a push to the
    // queue cannot disturb.
    events.swap(s.queue);
    for (const InputEvent& e : events) Apply(s, e);

    s.visible.clear();
    for (const auto& f : s.fingers) {
        // With multi-touch off only the first finger in the list is shown; the others are still
        // tracked, so their state is right if it is switched on again.
        if (!multiTouchEnabled && !s.visible.empty()) break;
        s.visible.push_back(f.touch);
    }
    // Comes after the events, as it needs this frame's mouse edges and must know whether a real
    // finger is down.
    SynthesiseMouseTouch(s, deltaTime);

    for (size_t i = 0; i < kAxisCount; ++i) {
        if (!kAxes[i].eased) continue;
        const float target = RawAxis(kAxes[i], s);
        float& v = s.axisValue[i];
        // Reversing snaps through zero, so a change of direction answers at once.
        if (target != 0 && v != 0 && (target > 0) != (v > 0)) v = 0;
        // At 0.1 s per frame the step is 0.3, so a held key gives 0.3, 0.6, 0.9 and then 1, where
        // min stops the overshoot. Reversing at 0.6 first drops to 0 and then reaches -0.3 in the
        // same frame.
        const float step = kAxisSensitivity * deltaTime;
        v = v < target ? std::min(target, v + step) : std::max(target, v - step);
    }
}

// The installed flag survives because the system stays registered with the runtime; losing it
// would make the next PushEvent register BeginFrame a second time.
void Input::Reset() {
    const bool installed = St().installed;
    St() = InputState{};
    St().installed = installed;
}

void Input::EnsureInstalled() {
    auto& s = St();
    if (s.installed) return;
    s.installed = true;
    Runtime::AddSystem(FramePhase::Input, [] { BeginFrame(Time::unscaledDeltaTime()); });
    // Reset drops every system: forget the state and plug in again on next use.
    Runtime::AddResetHook([] {
        Input::Reset();
        // Input::Reset keeps the flag, so it has to be cleared separately here.
        St().installed = false;
    });
}

void ScriptedInput::PressKey(KeyCode key) {
    Input::PushEvent({InputEvent::Kind::KeyDown, static_cast<int>(key), {}});
}
void ScriptedInput::ReleaseKey(KeyCode key) {
    Input::PushEvent({InputEvent::Kind::KeyUp, static_cast<int>(key), {}});
}
void ScriptedInput::MovePointer(Vector2 p) {
    // Button events carry no position, so to click at a point queue the move before the press.
    Input::PushEvent({InputEvent::Kind::PointerMove, 0, p});
}
void ScriptedInput::PressMouseButton(int button) {
    Input::PushEvent({InputEvent::Kind::MouseDown, button, {}});
}
void ScriptedInput::ReleaseMouseButton(int button) {
    Input::PushEvent({InputEvent::Kind::MouseUp, button, {}});
}
void ScriptedInput::Scroll(Vector2 delta) {
    Input::PushEvent({InputEvent::Kind::Wheel, 0, delta});
}
void ScriptedInput::PlaceFinger(int id, Vector2 p) {
    Input::PushEvent({InputEvent::Kind::FingerDown, id, p});
}
void ScriptedInput::MoveFinger(int id, Vector2 p) {
    Input::PushEvent({InputEvent::Kind::FingerMove, id, p});
}
void ScriptedInput::LiftFinger(int id) {
    // The event has no position; the finger ends where it was last placed or moved.
    Input::PushEvent({InputEvent::Kind::FingerUp, id, {}});
}
void ScriptedInput::CancelFinger(int id) {
    Input::PushEvent({InputEvent::Kind::FingerCancel, id, {}});
}
const std::string& Input::inputString() {
    return St().typed;
}

void ScriptedInput::TypeText(const std::string& utf8) {
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    e.text = utf8;
    Input::PushEvent(e);
}

void ScriptedInput::ReleaseAll() {
    Input::PushEvent({InputEvent::Kind::ReleaseAll, 0, {}});
}

}  // namespace engine
