/*
 * Keeps scenes as owners of their objects and carries out loading, unloading, merging and lookup.
 * The load calls of SceneManager only queue a request in the shared detail::State();
 * ProcessSceneLoads later empties that queue, unloads old scenes for a Single load, runs the
 * registered builder and raises the events. Unloading and merging act at once and free the scene.
 * A scene must be registered before its queued load is processed.
 */
#include <engine/core/Scene.h>

#include <algorithm>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/detail/EngineState.h>

namespace engine {

Scene::~Scene() {
    // Children before parents is not needed: objects free only their own components.
    objects_.clear();
}

// Scans every object on each call and returns a new list, so callers may destroy or move roots
// while walking it. The order is that of adoption into this scene.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& go : objects_) {
        if (!go->transform().parent()) roots.push_back(go.get());
    }
    return roots;
}

void Scene::Adopt(std::unique_ptr<GameObject> go) {
    go->SetSceneInternal(this);
    // The counter is shared by all scenes and only grows here, so slots rise from front to back in
    // objects_, and an object that changes scene gets a new, higher one.
    go->sceneSlot = ++detail::State().sceneAdoptions;
    objects_.push_back(std::move(go));
}

std::unique_ptr<GameObject> Scene::Release(GameObject& go) {
    // From the back: what dies is mostly what was made last, and unloading frees from the back, so
    // both the search and the erase stay short.
    auto rit =
        std::find_if(objects_.rbegin(), objects_.rend(), [&](const auto& p) { return p.get() == &go; });
    if (rit == objects_.rend()) return nullptr;
    // base() of a reverse iterator points one past its element, hence the step first: if the last
    // of three objects matches, next(rit).base() is index 2.
    auto it = std::next(rit).base();
    // Ownership is moved out before the erase, which would otherwise destroy the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

namespace detail {

// Moves the parent before its children, so the new scene holds them in that order. Only ownership
// changes: object addresses and parent links stay as they are. A root already in the target scene
// ends the walk without a look at its children.
void MoveSubtreeToScene(GameObject& root, Scene& scene) {
    Scene& from = root.scene();
    if (&from == &scene) return;
    if (auto owned = from.Release(root)) scene.Adopt(std::move(owned));
    std::vector<Transform*> kids = root.transform().children();
    for (Transform* k : kids) MoveSubtreeToScene(k->gameObject(), scene);
}

// Made on first use and kept outside st.scenes, so scene counts, lookups and Single loads pass it
// by.
Scene& TemplateScene() {
    auto& st = State();
    if (!st.templateScene) {
        st.templateScene = std::make_unique<Scene>("Templates", -2);
        st.templateScene->SetTemplateStore(true);
        st.templateScene->SetLoaded(true);
    }
    return *st.templateScene;
}

// Also held outside st.scenes: a Single load unloads only the scenes in that list, so objects here
// outlive it.
Scene& DontDestroyScene() {
    auto& st = State();
    if (!st.dontDestroyScene) {
        st.dontDestroyScene = std::make_unique<Scene>("DontDestroyOnLoad", -1);
        st.dontDestroyScene->SetLoaded(true);
    }
    return *st.dontDestroyScene;
}

void UnloadSceneNow(Scene& scene) {
    // Destroy roots from the last to the first; each takes its subtree with it.
    std::vector<GameObject*> roots = scene.GetRootGameObjects();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyObjectNow(**it);
    scene.SetLoaded(false);
    auto& st = State();
    // Cleared before the erase below frees the scene, or the pointer would dangle. After that
    // erase the caller's reference is dead too.
    if (st.activeScene == &scene) st.activeScene = nullptr;
    std::erase_if(st.scenes, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
    // The oldest remaining scene takes over. With none left the pointer stays null until
    // GetActiveScene makes an untitled scene.
    if (!st.activeScene && !st.scenes.empty()) st.activeScene = st.scenes.front().get();
}

namespace {
const SceneEntry* FindEntry(int buildIndex) {
    for (const auto& e : State().sceneRegistry) {
        if (e.buildIndex == buildIndex) return &e;
    }
    return nullptr;
}
}  // namespace

void ProcessSceneLoads() {
    auto& st = State();
    std::vector<PendingSceneOp> ops;
    // Swapping empties the shared queue first, so a load requested by a builder or an event
    // handler waits for the next call and cannot disturb this loop.
    ops.swap(st.pendingSceneOps);
    for (auto& op : ops) {
        const SceneEntry* entry = FindEntry(op.buildIndex);
        if (!entry) {
            Log::Error("Scene with build index " + std::to_string(op.buildIndex) +
                       " couldn't be loaded because it has not been added to the build settings");
            continue;
        }
        if (op.mode == LoadSceneMode::Single) {
            // A separate list is needed because each UnloadSceneNow erases from st.scenes.
            std::vector<Scene*> old;
            for (auto& s : st.scenes) old.push_back(s.get());
            for (Scene* s : old) UnloadSceneNow(*s);
        }
        auto scene = std::make_unique<Scene>(entry->name, entry->buildIndex);
        Scene* raw = scene.get();
        // Listed and marked loaded before the builder runs, so lookups made by the builder already
        // find it.
        st.scenes.push_back(std::move(scene));
        raw->SetLoaded(true);
        Scene* previousActive = st.activeScene;
        // Objects the builder creates go into the new scene.
        st.activeScene = raw;
        // A copy, because the builder may register scenes itself, which can move or erase the
        // entry it was started from.
        SceneManager::Builder builder = entry->builder;
        Runtime::Guard("scene builder", nullptr, [&] { builder(*raw); });
        // With A active, adding B makes B active during its builder and A again afterwards. After
        // a Single load, or with no earlier active scene, the new one stays active.
        if (op.mode == LoadSceneMode::Additive && previousActive) st.activeScene = previousActive;
        if (op.operation) {
            // Set before the event, so a handler of completed already reads isDone() as true.
            op.operation->state_->done = true;
            op.operation->completed.Raise();
        }
        st.sceneLoaded.Raise(*raw, op.mode);
    }
}

}  // namespace detail

void SceneManager::RegisterScene(int buildIndex, std::string name, Builder builder) {
    auto& reg = detail::State().sceneRegistry;
    // Registering an index again replaces its earlier entry, so FindEntry has at most one match.
    std::erase_if(reg, [&](const detail::SceneEntry& e) { return e.buildIndex == buildIndex; });
    reg.push_back({buildIndex, std::move(name), std::move(builder)});
}

void SceneManager::ClearRegistry() {
    detail::State().sceneRegistry.clear();
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    detail::State().pendingSceneOps.push_back({buildIndex, mode, nullptr});
}

// The name is resolved now, while an index is checked only when the queue is processed. If names
// repeat, the earliest registration left in the list wins.
void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    for (const auto& e : detail::State().sceneRegistry) {
        if (e.name == name) return LoadScene(e.buildIndex, mode);
    }
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    detail::State().pendingSceneOps.push_back({buildIndex, mode, op});
    return op;
}

void SceneManager::UnloadScene(Scene& scene) {
    detail::UnloadSceneNow(scene);
}

// Unlike UnloadScene this destroys no object: the roots take their subtrees along before the
// emptied source is dropped.
void SceneManager::MergeScenes(Scene& source, Scene& destination) {
    if (&source == &destination) return;
    std::vector<GameObject*> roots = source.GetRootGameObjects();
    for (GameObject* root : roots) detail::MoveSubtreeToScene(*root, destination);
    auto& st = detail::State();
    if (st.activeScene == &source) st.activeScene = &destination;
    source.SetLoaded(false);
    std::erase_if(st.scenes, [&](const std::unique_ptr<Scene>& s) { return s.get() == &source; });
}

Scene& SceneManager::GetActiveScene() {
    auto& st = detail::State();
    if (!st.activeScene) {
        // Code that runs before any scene load gets an untitled scene, as an empty project would.
        st.scenes.push_back(std::make_unique<Scene>("Untitled", -1));
        st.activeScene = st.scenes.back().get();
        st.activeScene->SetLoaded(true);
    }
    return *st.activeScene;
}

void SceneManager::SetActiveScene(Scene& scene) {
    detail::State().activeScene = &scene;
}

int SceneManager::sceneCount() {
    return static_cast<int>(detail::State().scenes.size());
}

Scene& SceneManager::GetSceneAt(int index) {
    // A bad index throws std::out_of_range; -1 does too, since the cast turns it into a huge
    // value.
    return *detail::State().scenes.at(static_cast<size_t>(index));
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (auto& s : detail::State().scenes) {
        if (s->buildIndex() == buildIndex) return s.get();
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : detail::State().scenes) {
        if (s->name() == name) return s.get();
    }
    return nullptr;
}

Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() {
    return detail::State().sceneLoaded;
}

}  // namespace engine
