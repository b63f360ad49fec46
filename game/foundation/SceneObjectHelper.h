#pragma once

#include <engine/core/GameObject.h>

class SceneObjectHelper {
public:
    // The object's component of class T, added when it has none.
    template <class T>
    static T* GetOrAddComponent(engine::GameObject& object) {
        if (T* existing = object.GetComponent<T>()) return existing;
        return object.AddComponent<T>();
    }
};
