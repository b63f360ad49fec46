#pragma once

#include <vector>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Transform.h>
#include <engine/core/Vector2.h>
#include <engine/render/Camera.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Graphic.h>

namespace engine {

// What a pointer hit: the topmost graphic under it and where.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    Vector2 screenPosition;
    // Place in the hit list, 0 being the topmost.
    int index = 0;
    bool isValid() const { return static_cast<bool>(gameObject); }
};

// The state of one pointer (the mouse, id -1, or a finger by its id), handed to every handler.
class PointerEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = -1;
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    float clickTime = 0.0f;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    bool pressed = false;  // the button or finger is down

    Ref<GameObject> pointerEnter;     // the object the pointer is over
    Ref<GameObject> pointerPress;     // the object that took the press
    Ref<GameObject> rawPointerPress;  // the object under the pointer at the press
    Ref<GameObject> pointerDrag;      // the object being dragged
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;  // pointerEnter and every object above it that got an enter
    Ref<Camera> enterEventCamera;
    Ref<Camera> pressEventCamera;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

// Handler roles. A component takes part in pointer events by implementing any of these; events go to the
// object under the pointer or, when it has no handler of that kind, the nearest object above it that has.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(PointerEventData* eventData) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(PointerEventData* eventData) = 0;
};

// Delivery of one kind of event to the handlers on an object.
namespace ExecuteEvents {

// Whether an enabled handler of this kind is on the object.
template <class Handler>
bool CanHandle(const GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    for (const auto& c : object.components()) {
        if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return true;
    }
    return false;
}

// Calls every enabled handler of this kind on the object; true when there was one.
template <class Handler, class Fn>
bool Execute(GameObject* object, Fn&& call) {
    if (!object || !object->activeInHierarchy()) return false;
    // Handlers may add components; take the list as it stands.
    std::vector<Ref<Component>> targets;
    for (const auto& c : object->components()) {
        if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) targets.emplace_back(c.get());
    }
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (c && c->isActiveAndEnabled()) call(*dynamic_cast<Handler*>(c));
    }
    return !targets.empty();
}

// The object itself or the nearest one above it that handles this kind; none when nothing does.
template <class Handler>
GameObject* GetEventHandler(GameObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        if (CanHandle<Handler>(t->gameObject())) return &t->gameObject();
    }
    return nullptr;
}

// Delivers to GetEventHandler(object) and returns it (none when nothing handled the event).
template <class Handler, class Fn>
GameObject* ExecuteHierarchy(GameObject* object, Fn&& call) {
    GameObject* target = GetEventHandler<Handler>(object);
    if (target) Execute<Handler>(target, call);
    return target;
}

}  // namespace ExecuteEvents

}  // namespace engine
