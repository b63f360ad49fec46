#include <engine/core/Runtime.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Layers.h>
#include <engine/core/Log.h>
#include <engine/core/MainThreadQueue.h>
#include <engine/core/ScratchList.h>
#include <engine/core/Time.h>
#include <engine/core/World.h>
#include <engine/core/detail/EngineState.h>
#include <engine/core/detail/Routines.h>

namespace engine {
namespace detail {
void ProcessSceneLoads();

EngineState& State() {
    static EngineState state;
    return state;
}
}  // namespace detail

namespace {

double g_fixedAccumulator = 0;

std::string Describe(const char* what, const Component* c) {
    std::string text = what;
    if (c && Object::IsAlive(c->id())) text += " of '" + c->name() + "'";
    return text;
}

// The per-frame calls avoid std::function: they run for every component every frame.
template <class F>
void Call(const char* what, const Component* c, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(e, Describe(what, c));
    } catch (...) {
        Log::Error(Describe(what, c) + ": unknown exception");
    }
}

bool Updatable(const Component* c) {
    if (!c) return false;
    const auto& s = c->engineState();
    return s.started && !s.destroyed && c->enabled() && c->gameObject().activeInHierarchy();
}

void RunSystems(FramePhase phase) {
    auto& st = detail::State();
    // Walk the ids as they stood when the phase began: a system may add or remove systems, and
    // walking by index would then run one twice or skip its neighbour. Added ones start next frame.
    // The list is borrowed from a kept one (a system that runs a phase itself gets a fresh one), so a
    // frame allocates nothing here.
    static std::vector<int> kept;
    std::vector<int> ids;
    ids.swap(kept);
    ids.clear();
    for (const auto& e : st.systems) {
        if (e.phase == phase) ids.push_back(e.id);
    }
    for (int id : ids) {
        auto it = std::find_if(st.systems.begin(), st.systems.end(),
                               [id](const detail::SystemEntry& e) { return e.id == id; });
        if (it == st.systems.end()) continue;
        auto step = it->step;
        Call("engine system", nullptr, step);
    }
    if (ids.capacity() > kept.capacity()) ids.swap(kept);
}

void RunStarts() {
    auto& st = detail::State();
    // The list may grow while we walk it: objects created in Start start in this same phase.
    for (size_t i = 0; i < st.pendingStart.size(); ++i) {
        Component* c = st.pendingStart[i].get();
        if (!c) continue;
        auto& s = c->engineState();
        if (s.started || s.destroyPending || s.destroyed || c->gameObject().destroyPending()) continue;
        // Disabled or inactive: it is queued again by its next OnEnable.
        if (!c->enabled() || !c->gameObject().activeInHierarchy() || !s.awakened) continue;
        s.started = true;
        Call("Start", c, [c] { c->Start(); });
    }
    st.pendingStart.clear();
}

// Walks one step list. Components added meanwhile wait for the next frame (they have not started).
template <class F>
void RunStep(int step, const char* what, F&& callStep, bool (*lacksStep)(const Component::State&)) {
    auto& list = detail::State().stepLists[step];
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!Updatable(c)) continue;
        Call(what, c, [&] { callStep(c); });
        // Still listed means still registered, so still alive: only then read its flags.
        if (list[i] == c && lacksStep(c->engineState())) detail::LeaveStepList(c, step);
    }
}

void RunFixedUpdates() {
    RunStep(
        detail::kFixedStep, "FixedUpdate", [](Component* c) { c->FixedUpdate(); },
        [](const Component::State& s) { return s.noFixedUpdate; });
}

void RunUpdates() {
    RunStep(
        detail::kUpdateStep, "Update", [](Component* c) { c->Update(); },
        [](const Component::State& s) { return s.noUpdate; });
}

void RunLateUpdates() {
    RunStep(
        detail::kLateStep, "LateUpdate", [](Component* c) { c->LateUpdate(); },
        [](const Component::State& s) { return s.noLateUpdate; });
}

void ProcessDestroys() {
    auto& st = detail::State();
    const double now = Time::timeAsDouble();
    if (!st.delayedDestroys.empty()) {
        ScratchList<detail::DelayedDestroy> due;
        std::erase_if(st.delayedDestroys, [&](const detail::DelayedDestroy& d) {
            if (!Object::IsAlive(d.id)) return true;
            if (d.dueTime > now) return false;
            due->push_back(d);
            return true;
        });
        for (const auto& d : *due) {
            if (!Object::IsAlive(d.id)) continue;
            if (auto* go = dynamic_cast<GameObject*>(d.target)) {
                if (d.holder && d.original) {
                    DestroyIntoPool(*go, *d.original, *d.holder);
                } else {
                    Destroy(go);
                }
            } else if (auto* c = dynamic_cast<Component*>(d.target)) {
                Destroy(c);
            }
        }
    }
    // OnDestroy may destroy more; those go in this same pass. The bound only guards against a
    // callback that destroys and creates forever. The lists are swapped with kept ones, so that a
    // frame's destruction allocates nothing once they have grown.
    for (int pass = 0; pass < 64 && (!st.destroyObjects.empty() || !st.destroyComponents.empty() ||
                                     !st.poolReturns.empty());
         ++pass) {
        ScratchList<Ref<Component>> comps;
        comps->swap(st.destroyComponents);
        for (auto& c : *comps) {
            if (c) detail::DestroyComponentNow(*c);
        }
        ScratchList<detail::PoolReturn> returns;
        returns->swap(st.poolReturns);
        for (const auto& entry : *returns) detail::ReturnToPoolNow(entry);
        ScratchList<Ref<GameObject>> objects;
        objects->swap(st.destroyObjects);
        for (auto& go : *objects) {
            if (go) detail::DestroyObjectNow(*go);
        }
    }
}

void CompactComponents() {
    auto& st = detail::State();
    if (st.componentsNeedCompaction) {
        std::erase(st.components, nullptr);
        for (size_t i = 0; i < st.components.size(); ++i) st.components[i]->engineState().registryIndex = i;
        st.componentsNeedCompaction = false;
    }
    for (int k = 0; k < detail::kStepCount; ++k) {
        if (!st.stepListNeedsCompaction[k]) continue;
        auto& list = st.stepLists[k];
        std::erase(list, nullptr);
        for (size_t i = 0; i < list.size(); ++i) list[i]->engineState().stepIndex[k] = i;
        st.stepListNeedsCompaction[k] = false;
    }
}

template <class F>
void ForEachAwakeComponent(const char* what, F&& fn) {
    auto& st = detail::State();
    std::vector<Ref<Component>> list;
    list.reserve(st.components.size());
    for (Component* c : st.components) {
        if (c && c->engineState().awakened && !c->engineState().destroyed) list.emplace_back(c);
    }
    for (auto& r : list) {
        if (Component* c = r.get()) Call(what, c, [&] { fn(*c); });
    }
}

void DestroyEverything() {
    auto& st = detail::State();
    std::vector<Scene*> scenes;
    for (auto& s : st.scenes) scenes.push_back(s.get());
    for (Scene* s : scenes) detail::UnloadSceneNow(*s);
    if (st.dontDestroyScene) {
        for (GameObject* root : st.dontDestroyScene->GetRootGameObjects()) detail::DestroyObjectNow(*root);
        st.dontDestroyScene.reset();
    }
    if (st.templateScene) {
        for (GameObject* root : st.templateScene->GetRootGameObjects()) detail::DestroyObjectNow(*root);
        st.templateScene.reset();
    }
    st.scenes.clear();
    st.activeScene = nullptr;
}

}  // namespace

void Runtime::Reset(const RuntimeSettings& settings) {
    auto& st = detail::State();
    st.tearingDown = true;
    std::vector<std::function<void()>> hooks;
    hooks.swap(st.resetHooks);
    for (auto& hook : hooks) Call("reset hook", nullptr, hook);
    DestroyEverything();
    st.routines.clear();
    st.invokes.clear();
    st.pendingStart.clear();
    st.destroyObjects.clear();
    st.destroyComponents.clear();
    st.delayedDestroys.clear();
    st.poolReturns.clear();
    st.pendingSceneOps.clear();
    st.sceneAdoptions = 0;
    st.sceneRegistry.clear();
    st.sceneLoaded.Clear();
    st.systems.clear();
    CompactComponents();
    MainThreadQueue::Clear();
    LayerMask::ResetNames();
    st.settings = settings;
    st.quitRequested = false;
    st.quitting = false;
    st.tearingDown = false;
    g_fixedAccumulator = 0;

    Time::time_ = 0;
    Time::unscaledTime_ = 0;
    Time::realtime_ = 0;
    Time::fixedTime_ = 0;
    Time::deltaTime_ = 0;
    Time::unscaledDeltaTime_ = 0;
    Time::timeScale_ = 1;
    Time::fixedDeltaTime_ = 0.02f;
    Time::maximumDeltaTime_ = 1.0f / 3.0f;
    Time::frameCount_ = 0;
    Time::inFixedStep_ = false;
}

const RuntimeSettings& Runtime::settings() {
    return detail::State().settings;
}

void Runtime::Frame(double deltaSeconds) {
    auto& st = detail::State();
    static const auto wallStart = std::chrono::steady_clock::now();

    const float unscaled = static_cast<float>(std::clamp(deltaSeconds, 0.0, double(Time::maximumDeltaTime_)));
    ++Time::frameCount_;
    Time::unscaledDeltaTime_ = unscaled;
    Time::deltaTime_ = unscaled * Time::timeScale_;
    Time::unscaledTime_ += unscaled;
    Time::time_ += Time::deltaTime_;
    if (st.settings.deterministicRealtime) {
        Time::realtime_ += std::max(0.0, deltaSeconds);
    } else {
        Time::realtime_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    }

    MainThreadQueue::Drain();
    RunSystems(FramePhase::Input);
    detail::ProcessSceneLoads();
    RunStarts();
    RunSystems(FramePhase::EarlyUpdate);

    // Fixed steps: the logic rate never depends on the frame rate; a long frame drops its backlog
    // beyond the cap instead of running ever more steps.
    g_fixedAccumulator += Time::deltaTime_;
    if (!std::isfinite(g_fixedAccumulator)) g_fixedAccumulator = 0;
    const double step = Time::fixedDeltaTime_;
    const int cap = std::max(0, st.settings.maxFixedStepsPerFrame);
    // Counted and capped as a double: the count of a huge backlog does not fit an int.
    const double due = std::floor(g_fixedAccumulator / step + 1e-9);
    int steps = due < cap ? static_cast<int>(due) : cap;
    if (due > cap) {
        // Fixed time skips the dropped backlog as frame time did, so the two never drift apart and a time
        // taken in Update means the same in a fixed step.
        Time::fixedTime_ += g_fixedAccumulator - steps * step;
        g_fixedAccumulator = steps * step;
    }
    for (int i = 0; i < steps; ++i) {
        g_fixedAccumulator -= step;
        Time::fixedTime_ += step;
        Time::inFixedStep_ = true;
        RunFixedUpdates();
        RunSystems(FramePhase::PhysicsStep);
        RunSystems(FramePhase::PhysicsCallbacks);
        Time::inFixedStep_ = false;
    }
    if (g_fixedAccumulator < 0) g_fixedAccumulator = 0;

    RunUpdates();
    detail::RunInvokes();
    detail::RunRoutines(detail::RoutinePhase::Update);
    RunSystems(FramePhase::Tweens);
    RunLateUpdates();
    RunSystems(FramePhase::Particles);
    detail::RunRoutines(detail::RoutinePhase::EndOfFrame);
    ProcessDestroys();
    CompactComponents();
    RunSystems(FramePhase::Render);
    RunSystems(FramePhase::AfterRender);
}

void Runtime::RunFrames(int frames, double deltaSeconds) {
    for (int i = 0; i < frames && !quitRequested(); ++i) Frame(deltaSeconds);
}

bool Runtime::RunUntil(const std::function<bool()>& done, int maxFrames, double deltaSeconds) {
    for (int i = 0; i < maxFrames; ++i) {
        Frame(deltaSeconds);
        if (done()) return true;
    }
    return false;
}

int Runtime::AddSystem(FramePhase phase, std::function<void()> step, int order) {
    auto& st = detail::State();
    int id = ++st.nextSystemId;
    detail::SystemEntry entry{id, phase, order, std::move(step)};
    auto pos = std::upper_bound(st.systems.begin(), st.systems.end(), entry,
                                [](const auto& a, const auto& b) { return a.order < b.order; });
    st.systems.insert(pos, std::move(entry));
    return id;
}

void Runtime::RemoveSystem(int id) {
    std::erase_if(detail::State().systems, [id](const detail::SystemEntry& e) { return e.id == id; });
}

int Runtime::AddResetHook(std::function<void()> hook) {
    auto& hooks = detail::State().resetHooks;
    hooks.push_back(std::move(hook));
    return static_cast<int>(hooks.size());
}

void Runtime::SendApplicationFocus(bool hasFocus) {
    ForEachAwakeComponent("OnApplicationFocus", [hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Runtime::SendApplicationPause(bool paused) {
    ForEachAwakeComponent("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Runtime::Quit() {
    auto& st = detail::State();
    if (st.quitting) return;
    st.quitting = true;
    ForEachAwakeComponent("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
    st.quitRequested = true;
}

bool Runtime::quitRequested() {
    return detail::State().quitRequested;
}
bool Runtime::isQuitting() {
    return detail::State().quitting;
}

void Runtime::Guard(const char* what, const Component* c, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(e, Describe(what, c));
    } catch (...) {
        Log::Error(Describe(what, c) + ": unknown exception");
    }
}

}  // namespace engine
