#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <engine/core/Event.h>

namespace engine {

class GameObject;

// A loaded scene: a list of objects, the roots among them in creation order.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // A template store holds prefab templates: its objects never run a lifecycle callback.
    bool isTemplateStore() const { return templateStore_; }

    // Engine bookkeeping.
    void Adopt(std::unique_ptr<GameObject> go);
    std::unique_ptr<GameObject> Release(GameObject& go);
    void SetLoaded(bool v) { loaded_ = v; }
    void SetTemplateStore(bool v) { templateStore_ = v; }

private:
    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    bool templateStore_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

enum class LoadSceneMode { Single, Additive };

// The progress of an asynchronous scene load.
class AsyncOperation {
public:
    bool isDone() const { return state_->done; }
    float progress() const { return state_->done ? 1.0f : 0.0f; }
    Event<> completed;

    struct State {
        bool done = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Scenes are registered by build index with a builder function and loaded by index or name.
// Loads take effect at the start of the next frame, so a load never tears objects down while
// the current frame is still calling them.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static void RegisterScene(int buildIndex, std::string name, Builder builder);
    static void ClearRegistry();

    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static void UnloadScene(Scene& scene);
    // Moves every object of `source` into `destination` and unloads `source`.
    static void MergeScenes(Scene& source, Scene& destination);

    static Scene& GetActiveScene();
    static void SetActiveScene(Scene& scene);
    static int sceneCount();
    static Scene& GetSceneAt(int index);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    static Scene* GetSceneByName(const std::string& name);

    // Raised after a scene was built and its objects awoke.
    static Event<Scene&, LoadSceneMode>& sceneLoaded();
};

}  // namespace engine
