#pragma once

#include <functional>
#include <string>

namespace engine {

class Component;
class GameObject;
class Scene;

// Where an engine layer plugs into the frame. Phases run in this order each frame:
//   Input, (scene loads, Start), EarlyUpdate, fixed steps [FixedUpdate, PhysicsStep, PhysicsCallbacks],
//   Update, routines and invokes, Tweens, LateUpdate, Particles, end-of-frame routines,
//   deferred destruction, Render, AfterRender.
enum class FramePhase {
    Input,
    EarlyUpdate,
    PhysicsStep,
    PhysicsCallbacks,
    Tweens,
    Particles,
    Render,
    AfterRender,
    Count
};

struct RuntimeSettings {
    // Headless runs advance real time by the frame time they are given, never by the wall clock,
    // so a run repeats exactly.
    bool deterministicRealtime = true;
    // Never more than this many fixed steps in one frame: a slow frame drops the backlog
    // instead of spiralling.
    int maxFixedStepsPerFrame = 4;
};

// The engine instance: scenes, components, routines and the frame loop. All game logic runs on
// the thread that calls Frame.
class Runtime {
public:
    // Tears down every scene and resets time, systems and registries (between tests, at start).
    static void Reset(const RuntimeSettings& settings = {});
    static const RuntimeSettings& settings();

    // Runs one frame that took `deltaSeconds` of real time.
    static void Frame(double deltaSeconds);
    static void RunFrames(int frames, double deltaSeconds = 1.0 / 60.0);
    // Runs until `done` holds (checked after each frame) or `maxFrames` ran; true if `done` held.
    static bool RunUntil(const std::function<bool()>& done, int maxFrames, double deltaSeconds = 1.0 / 60.0);

    // Engine layers register their per-frame work here. Returns an id for RemoveSystem.
    static int AddSystem(FramePhase phase, std::function<void()> step, int order = 0);
    static void RemoveSystem(int id);
    // Called once by Reset before scenes are torn down; layers clear their own state here.
    static int AddResetHook(std::function<void()> hook);

    static void SendApplicationFocus(bool hasFocus);
    static void SendApplicationPause(bool paused);
    // Calls OnApplicationQuit everywhere and asks the loop to stop.
    static void Quit();
    static bool quitRequested();
    static bool isQuitting();

    // Runs `fn` and logs an exception it throws instead of passing it on: one failing callback
    // never stops the frame.
    static void Guard(const char* what, const Component* c, const std::function<void()>& fn);
};

}  // namespace engine
