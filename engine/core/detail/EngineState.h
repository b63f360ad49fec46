#pragma once

// The runtime's shared state, private to engine/core.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Routine.h>
#include <engine/core/Runtime.h>
#include <engine/core/Scene.h>

namespace engine::detail {

enum StepList { kFixedStep = 0, kUpdateStep = 1, kLateStep = 2, kStepCount = 3 };

struct RoutineTask {
    uint64_t id = 0;
    Component* owner = nullptr;
    ObjectId ownerId;
    std::vector<Routine::Handle> stack;  // innermost nested routine last
    bool stopped = false;
    bool running = false;
};

struct InvokeEntry {
    Component* owner = nullptr;
    ObjectId ownerId;
    std::array<unsigned char, 2 * sizeof(void*)> key{};
    std::function<void()> fn;
    double dueTime = 0;
    float repeatRate = -1;
    bool cancelled = false;
};

struct PendingSceneOp {
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<AsyncOperation> operation;
};

struct SceneEntry {
    int buildIndex;
    std::string name;
    SceneManager::Builder builder;
};

struct SystemEntry {
    int id;
    FramePhase phase;
    int order;
    std::function<void()> step;
};

struct DelayedDestroy {
    Object* target;
    ObjectId id;
    double dueTime;
    // Set for a copy destroyed into its pool.
    Ref<GameObject> original;
    Ref<Transform> holder;
};

// A copy destroyed into its pool: at the end of the frame it is parked under the holder as a fresh copy
// of the original.
struct PoolReturn {
    Ref<GameObject> copy;
    Ref<GameObject> original;
    Ref<Transform> holder;
};

struct EngineState {
    RuntimeSettings settings;

    // Every component in creation order; destroyed entries become null and are compacted at the
    // end of the frame.
    std::vector<Component*> components;
    bool componentsNeedCompaction = false;
    // The components that still take part in each per-frame step, in creation order. A component
    // leaves a list for good the first time the base class's empty step runs (it has no such step),
    // so frames walk only components that do work there.
    std::vector<Component*> stepLists[kStepCount];
    bool stepListNeedsCompaction[kStepCount] = {};
    std::vector<Ref<Component>> pendingStart;

    std::vector<Ref<GameObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<PoolReturn> poolReturns;

    std::vector<std::unique_ptr<RoutineTask>> routines;
    uint64_t nextRoutineId = 0;
    std::vector<std::unique_ptr<InvokeEntry>> invokes;

    std::vector<std::unique_ptr<Scene>> scenes;  // loaded scenes, in load order
    std::unique_ptr<Scene> dontDestroyScene;
    std::unique_ptr<Scene> templateScene;
    Scene* activeScene = nullptr;
    // Objects are numbered as scenes take them in, so searches can tell which came first.
    size_t sceneAdoptions = 0;
    std::vector<SceneEntry> sceneRegistry;
    std::vector<PendingSceneOp> pendingSceneOps;
    Event<Scene&, LoadSceneMode> sceneLoaded;

    std::vector<SystemEntry> systems;
    int nextSystemId = 0;
    std::vector<std::function<void()>> resetHooks;

    bool quitRequested = false;
    bool quitting = false;
    bool tearingDown = false;
};

EngineState& State();

// Lifecycle helpers shared by the core files.
void RegisterComponent(Component* c);
void UnregisterComponent(Component* c);
void LeaveStepList(Component* c, int step);
void CallAwake(Component* c);
void CallOnEnable(Component* c);
void CallOnDisable(Component* c);
void QueueStart(Component* c);
void StopRoutinesOf(const Component* c);
void CancelInvokesOf(const Component* c);
// Destroys an object and its subtree now: OnDisable, OnDestroy, then frees it.
void DestroyObjectNow(GameObject& go);
void DestroyComponentNow(Component& c);
void ReturnToPoolNow(const PoolReturn& entry);
Scene& TemplateScene();
Scene& DontDestroyScene();
void UnloadSceneNow(Scene& scene);

}  // namespace engine::detail
