#pragma once

#include <vector>

#include <engine/core/Event.h>
#include <engine/ui/Selectable.h>

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off control. A click flips it; `graphic` (the check mark) shows while it is on. In a group, turning
// one toggle on turns the others off, and unless the group allows it the last one on cannot be clicked off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Tells the listeners when the value changes.
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const;
    // Leaves the old group and joins the new one (none: no group).
    void SetGroup(ToggleGroup* group);

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

// Keeps at most one of its toggles on (exactly one unless `allowSwitchOff`).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Without switch-off, one toggle must be on: the first one is turned on when none is.
    void EnsureValidState();

    void Start() override;

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
