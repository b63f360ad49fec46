#pragma once

#include <map>
#include <memory>
#include <vector>

#include <engine/core/Component.h>
#include <engine/ui/PointerEvents.h>

namespace engine {

// Turns pointers into UI events. Every frame, after input, each pointer (the mouse as id -1, each finger
// by its id) is hit-tested against the canvases from the top of the draw order down, and the objects under
// it get enter/exit, down, up, click, begin drag, drag, end drag and scroll events. A press that moves
// further than `pixelDragThreshold` becomes a drag and no longer clicks. It also holds the selected object.
// The first enabled event system is the current one.
class EventSystem : public Component {
public:
    int pixelDragThreshold = 10;
    // Two presses closer together than this count as a double click.
    static constexpr float kDoubleClickTime = 0.3f;

    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // None clears the selection. The old object gets a deselect, the new one a select.
    void SetSelectedGameObject(GameObject* selected, PointerEventData* eventData = nullptr);

    // Whether the pointer (-1 the mouse, else a finger id) is over a UI object. While the mouse stands in
    // for the first finger, finger 0 answers for the mouse.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // What lies under a screen point, topmost first.
    void RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results) const;
    // The state of a pointer this frame (none when it is not known): how components read every finger.
    const PointerEventData* GetPointerData(int pointerId) const;
    std::vector<const PointerEventData*> pointers() const;

    void OnEnable() override;
    void OnDisable() override;

    // One pointer's reading for a frame.
    struct PointerSample {
        int id = -1;
        Vector2 position;
        bool down = false;  // went down this frame
        bool held = false;
        bool up = false;  // went up this frame
        Vector2 scroll;
    };
    // Engine: reads the input and delivers this frame's events (the UI layer's frame step calls it).
    void Process();
    // Delivers the events of one pointer reading; Process feeds it from the input layer.
    void ProcessPointer(const PointerSample& sample);

private:
    std::vector<PointerSample> sampleScratch_;
    void ProcessPress(PointerEventData& data, GameObject* over);
    void ProcessRelease(PointerEventData& data, GameObject* over);
    void ProcessDrag(PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
    void ForgetPointer(int id);

    // Shared so that a pointer's data outlives its entry when a handler turns the system off mid-event.
    std::map<int, std::shared_ptr<PointerEventData>> pointers_;
    Ref<GameObject> selected_;
    std::vector<RaycastResult> hits_;
};

namespace detail {
// Plugs the UI's frame steps into the runtime (idempotent; again after a reset): canvas layout and event
// processing after input, the overlay camera before drawing.
void EnsureUIInstalled();
}  // namespace detail

}  // namespace engine
