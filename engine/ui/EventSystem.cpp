/*
 * Reads mouse and touches once a frame and turns them into calls on UI event handlers. Process
 * builds one sample per pointer and passes it to ProcessPointer, which hit-tests it with
 * RaycastAll and then runs press, drag, release and enter/exit handling in that order. `pointers_`
 * carries each pointer's press, drag and hover state from one frame to the next. Handlers can run
 * arbitrary code, including switching this system off, so state is changed before calls or checked
 * again after them. Enabling a system registers the frame steps that drive all this.
 */
#include <engine/ui/EventSystem.h>

#include <algorithm>

#include <engine/core/Runtime.h>
#include <engine/core/Time.h>
#include <engine/core/World.h>
#include <engine/input/Input.h>
#include <engine/render/Graphics.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/RectMask.h>
#include <engine/ui/UIDrawing.h>

namespace engine {

namespace {
// Enabled systems in the order they were enabled. One that is disabled and enabled again moves to
// the back, so it may no longer be the current one.
std::vector<Ref<EventSystem>>& Systems() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

bool g_installed = false;

// Leaf first, root last; a null leaf gives an empty chain. HandleEnterExit relies on this order.
std::vector<Ref<GameObject>> ChainUp(GameObject* leaf) {
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = leaf ? &leaf->transform() : nullptr; t; t = t->parent())
        chain.emplace_back(&t->gameObject());
    return chain;
}

bool Contains(const std::vector<Ref<GameObject>>& list, const GameObject* go) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<GameObject>& r) { return r.get() == go; });
}
}  // namespace

namespace detail {
void EnsureUIInstalled() {
    if (g_installed) return;
    // Set before registering, so repeated calls add the steps just once. The reset hook clears it,
    // and the next system to be enabled registers them again.
    g_installed = true;
    Input::EnsureInstalled();
    Runtime::AddSystem(FramePhase::EarlyUpdate, [] {
        // Canvases are updated first so that hit tests use this frame's layout.
        Canvas::ForceUpdateCanvases();
        if (EventSystem* es = EventSystem::current()) es->Process();
    });
    // Before the render walk (order 0), so the overlay camera exists when the cameras are gathered.
    Runtime::AddSystem(
        FramePhase::Render, [] { PrepareUIDrawing(); }, -1);
    Runtime::AddResetHook([] {
        g_installed = false;
        Systems().clear();
    });
}
}  // namespace detail

EventSystem* EventSystem::current() {
    auto& systems = Systems();
    // References to destroyed systems read as null and are dropped here, so the loop below can
    // dereference every entry.
    std::erase_if(systems, [](const Ref<EventSystem>& r) { return !r; });
    for (auto& r : systems) {
        if (r->isActiveAndEnabled()) return r.get();
    }
    return nullptr;
}

void EventSystem::OnEnable() {
    detail::EnsureUIInstalled();
    if (std::none_of(Systems().begin(), Systems().end(),
                     [&](const Ref<EventSystem>& r) { return r.get() == this; })) {
        Systems().emplace_back(this);
    }
}

void EventSystem::OnDisable() {
    std::erase_if(Systems(), [&](const Ref<EventSystem>& r) { return !r || r.get() == this; });
    // Pointers that were over or pressing something let go of it.
    std::vector<int> ids;
    // The ids are copied because ForgetPointer erases from the map that this loop walks.
    for (auto& [id, data] : pointers_) ids.push_back(id);
    for (int id : ids) ForgetPointer(id);
    pointers_.clear();
}

void EventSystem::SetSelectedGameObject(GameObject* selected, PointerEventData* eventData) {
    if (selected_.get() == selected) return;
    GameObject* old = selected_.get();
    // Stored before either handler runs, so code called from OnDeselect or OnSelect already sees
    // the new selection.
    selected_ = selected;
    ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(eventData); });
    ExecuteEvents::Execute<ISelectHandler>(selected, [&](ISelectHandler& h) { h.OnSelect(eventData); });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // While the mouse stands in for a finger, Process drops the synthetic touch and no entry 0
    // exists; the question is then answered from the mouse entry, -1.
    if (it == pointers_.end() && pointerId == 0 && Input::mouseActsAsTouch && !pointers_.contains(0)) {
        it = pointers_.find(-1);
    }
    return it != pointers_.end() && static_cast<bool>(it->second->pointerEnter);
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.get();
}

std::vector<const PointerEventData*> EventSystem::pointers() const {
    std::vector<const PointerEventData*> out;
    for (const auto& [id, data] : pointers_) out.push_back(data.get());
    return out;
}

void EventSystem::RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results) const {
    results.clear();
    const std::vector<Canvas*> units = Canvas::DrawOrder();
    // Both loops run backwards because what is drawn last lies on top, which puts the topmost hit
    // first in the results.
    for (auto unit = units.rbegin(); unit != units.rend(); ++unit) {
        Canvas* canvas = *unit;
        const Camera* cam = canvas->eventCamera();
        if (!cam && !canvas->drawsAsOverlay()) continue;  // a world canvas with no camera to see it
        const std::vector<Graphic*> graphics = canvas->GetComponentsInChildren<Graphic>();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic* graphic = *g;
            if (!graphic->isActiveAndEnabled() || !graphic->raycastTarget) continue;
            const Canvas* own = graphic->canvas();
            // A canvas's children can include graphics that sort with another canvas. Those are
            // skipped here and reported when their own sorting canvas has its turn, which keeps
            // the order right and avoids duplicates.
            if (!own || own->sortingCanvas() != canvas) continue;
            if (!CanvasGroup::BlocksRaycasts(graphic->gameObject())) continue;
            if (!graphic->Raycast(screenPosition, cam)) continue;
            if (!detail::UIRaycastPassesMasks(*graphic, screenPosition, cam)) continue;
            RaycastResult r;
            r.gameObject = &graphic->gameObject();
            r.graphic = graphic;
            r.canvas = canvas;
            r.screenPosition = screenPosition;
            // The rank within the results, with 0 for the topmost hit.
            r.index = static_cast<int>(results.size());
            results.push_back(r);
        }
    }
}

void EventSystem::Process() {
    // Borrowed from the kept list, so a frame allocates nothing for it.
    std::vector<PointerSample> samples;
    // Taking the buffer out of the member also means that a nested call to Process from a handler
    // works on its own list and does not overwrite the one being walked.
    samples.swap(sampleScratch_);
    samples.clear();
    // The mouse, unless the only touch is the mouse standing in for a finger (it is the same pointer).
    PointerSample mouse;
    mouse.id = -1;
    const Vector3 mp = Input::mousePosition();
    mouse.position = {mp.x, mp.y};
    mouse.down = Input::GetMouseButtonDown(0);
    mouse.held = Input::GetMouseButton(0);
    mouse.up = Input::GetMouseButtonUp(0);
    mouse.scroll = Input::mouseScrollDelta();
    // The mouse is sampled each frame, pressed or not, which is what gives it hover and scroll
    // events.
    samples.push_back(mouse);
    const bool mouseActive = mouse.down || mouse.held || mouse.up;
    for (const Touch& t : Input::touches()) {
        // Matched on finger 0 being the only touch, at exactly the mouse position, with a button
        // active. Without this, one mouse click would arrive twice, as pointer -1 and as pointer
        // 0.
        const bool synthetic = Input::mouseActsAsTouch && mouseActive && t.fingerId == 0 &&
                               Input::touchCount() == 1 && t.position == mouse.position;
        if (synthetic) continue;
        PointerSample s;
        s.id = t.fingerId;
        s.position = t.position;
        s.down = t.phase == TouchPhase::Began;
        s.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        s.held = !s.up;
        samples.push_back(s);
    }
    // Fingers that vanished without an end (a reset of the input) let go as well.
    std::vector<int> gone;
    for (const auto& entry : pointers_) {
        const int id = entry.first;
        // The mouse has a sample in every frame and so never counts as vanished.
        if (id < 0) continue;
        if (std::none_of(samples.begin(), samples.end(),
                         [id](const PointerSample& s) { return s.id == id; })) {
            gone.push_back(id);
        }
    }
    // Done after the walk, since forgetting a pointer erases it from `pointers_` and runs
    // handlers.
    for (int id : gone) ForgetPointer(id);
    for (const PointerSample& s : samples) ProcessPointer(s);
    if (samples.capacity() > sampleScratch_.capacity()) samples.swap(sampleScratch_);
}

void EventSystem::ProcessPointer(const PointerSample& sample) {
    std::shared_ptr<PointerEventData>& slot = pointers_[sample.id];
    const bool fresh = !slot;
    if (fresh) slot = std::make_shared<PointerEventData>();
    // Held here: a handler may turn the system off, which forgets every pointer.
    const std::shared_ptr<PointerEventData> keep = slot;
    PointerEventData& data = *keep;
    // True when the entry is missing and also when a new one has taken over the same id; in both
    // cases the rest of this sample no longer applies to `data`.
    const auto forgotten = [&] {
        auto found = pointers_.find(sample.id);
        return found == pointers_.end() || found->second != keep;
    };
    data.pointerId = sample.id;
    // A pointer seen for the first time has no earlier position, so its first delta is zero and
    // not a jump from the origin.
    data.delta = fresh ? Vector2{0.0f, 0.0f} : sample.position - data.position;
    data.position = sample.position;
    data.scrollDelta = sample.scroll;

    RaycastAll(sample.position, hits_);
    data.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
    GameObject* over = data.pointerCurrentRaycast.gameObject.get();
    const Canvas* overCanvas = data.pointerCurrentRaycast.canvas.get();
    data.enterEventCamera = overCanvas ? overCanvas->eventCamera() : nullptr;

    if (sample.down) {
        // Enter comes before down, so a finger that has just appeared has entered an object by the
        // time it presses it.
        HandleEnterExit(data, over);
        ProcessPress(data, over);
        if (forgotten()) return;
    }
    // A drag does not advance in the frame of the release. Down and up in the same frame therefore
    // run press and release directly and can still click.
    if (data.pressed && !sample.up) {
        ProcessDrag(data);
        if (forgotten()) return;
    }
    if (sample.up) {
        if (data.pressed) ProcessRelease(data, over);
        if (forgotten()) return;
        // A lifted finger is gone, so its entry is removed and it leaves what it was over. The
        // mouse stays and goes on hovering below.
        if (sample.id >= 0) {
            ForgetPointer(sample.id);
            return;
        }
    }
    HandleEnterExit(data, over);
    if (data.scrollDelta.sqrMagnitude() > 0.0f) {
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(data); });
    }
}

void EventSystem::ProcessPress(PointerEventData& data, GameObject* over) {
    data.pressed = true;
    data.eligibleForClick = true;
    data.delta = {0.0f, 0.0f};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.pressEventCamera = data.enterEventCamera;

    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    // Pressing where no select handler is found passes null and so clears the selection.
    if (selectHandler != selected_.get()) SetSelectedGameObject(selectHandler, &data);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Nothing handles the press itself: the click handler takes it, so a click still lands.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

    const float now = Time::unscaledTime();
    if (pressed && pressed == data.pointerPress.get() && now - data.clickTime < kDoubleClickTime) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = over;

    // Looked up once at the press, so the drag stays with this object even when the pointer leaves
    // it.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (data.pointerDrag) {
        // Sent after `useDragThreshold` was set to true, so a handler that clears it here is
        // respected by ProcessDrag and the drag starts without any distance.
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            data.pointerDrag.get(),
            [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.get();
    if (!drag) return;
    if (!data.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Squares are compared to avoid a root. With a threshold of 10, a move of (6, 8) gives 36
        // + 64 = 100 and starts the drag; (5, 8) gives 89 and does not.
        const bool far = (data.position - data.pressPosition).sqrMagnitude() >= threshold * threshold;
        if (data.useDragThreshold && !far) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    // Once dragging, the press no longer turns into a click.
    if (data.pointerPress && data.pointerPress.get() != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    data.eligibleForClick = false;
    if (data.IsPointerMoving()) {
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::ProcessRelease(PointerEventData& data, GameObject* over) {
    // No longer pressed from here on: a handler that forgets the pointer must not send its up again.
    data.pressed = false;
    GameObject* press = data.pointerPress.get();
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // A click needs press and release to lead to the same handler. Sliding off a button before
    // letting go gives it an up but no click.
    if (press && press == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(
            press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // Runs after up and click. The reference is read again because a handler may have destroyed
    // the dragged object.
    if (data.pointerDrag && data.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.get(),
                                                [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    data.pressed = false;
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
}

void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    // A null target with a non-empty `hovered` is not skipped: the object under the pointer may
    // have been destroyed, and those of its ancestors that remain still need their exit.
    if (data.pointerEnter.get() == newEnter && (newEnter || data.hovered.empty())) return;
    std::vector<Ref<GameObject>> chain = ChainUp(newEnter);
    // A copy, because an exit or enter handler can lead back here and change `data.hovered` during
    // the loops.
    const std::vector<Ref<GameObject>> old = data.hovered;
    for (const Ref<GameObject>& h : old) {
        // Only the difference is reported. Moving from button A to button B in the same panel
        // sends exit to A and enter to B, while the panel hears nothing.
        if (h && !Contains(chain, h.get())) {
            ExecuteEvents::Execute<IPointerExitHandler>(
                h.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
        }
    }
    data.pointerEnter = newEnter;
    // Enters go from the root down, the reverse of the exits above, which go from the leaf up.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (*it && !Contains(old, it->get())) {
            ExecuteEvents::Execute<IPointerEnterHandler>(
                it->get(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
        }
    }
    data.hovered = std::move(chain);
}

void EventSystem::ForgetPointer(int id) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // Out of the map before any handler runs: one that disables the system finds nothing left to forget.
    const std::shared_ptr<PointerEventData> keep = it->second;
    pointers_.erase(it);
    PointerEventData& data = *keep;
    if (data.pressed) {
        // Cleared first so that the up below is sent once. A forgotten pointer gets up, end drag
        // and exit, but never a click.
        data.pressed = false;
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        if (data.pointerDrag && data.dragging) {
            ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.get(),
                                                    [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        }
    }
    // A null target sends exit to everything still hovered.
    HandleEnterExit(data, nullptr);
}

}  // namespace engine
