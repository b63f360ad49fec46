/*
 * Flips a control's on/off state, shows it through the graphic's alpha and keeps grouped toggles
 * exclusive. A click or setter goes through Set, which checks the group's rule, stores the value,
 * lets the group turn the others off, then updates the graphic and raises the event. The group
 * writes the other toggles' state directly rather than through Set, so its rule against switching
 * the last one off cannot refuse them. A toggle joins its group's list when enabled and leaves it
 * when disabled.
 */
#include <engine/ui/Toggle.h>

#include <algorithm>

#include <engine/ui/Graphic.h>

namespace engine {

ToggleGroup* Toggle::group() const {
    return group_.get();
}

// A disabled toggle only remembers the group here; OnEnable registers it later. An active one that
// is already on turns the group's others off, and their listeners hear of it.
void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (group_) group_->UnregisterToggle(*this);
    group_ = newGroup;
    if (newGroup && isActiveAndEnabled()) newGroup->RegisterToggle(*this);
    if (newGroup && isOn_ && isActiveAndEnabled()) newGroup->NotifyToggleOn(*this);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (group_) group_->RegisterToggle(*this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (group_) group_->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::Set(bool value, bool notify) {
    // Setting the current value again raises no event, which also stops a listener that writes the
    // same value back from recursing.
    if (isOn_ == value) return;
    // In a group that must keep one on, the last toggle that is on stays on.
    if (!value && group_ && isActiveAndEnabled() && !group_->allowSwitchOff) {
        const auto on = group_->ActiveToggles();
        if (on.size() == 1 && on.front() == this) return;
    }
    // Stored before the group and the listeners run, so their callbacks already see the new value.
    isOn_ = value;
    if (value && group_ && isActiveAndEnabled()) group_->NotifyToggleOn(*this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Raise(isOn_);
}

void Toggle::ShowGraphic() {
    if (!graphic) return;
    Color t = graphic->tint();
    t.a = isOn_ ? 1.0f : 0.0f;
    graphic->SetTint(t);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // SetGroup and OnEnable can both register the same toggle, so the list is searched before
    // adding and holds it once.
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (std::none_of(toggles_.begin(), toggles_.end(),
                     [&](const Ref<Toggle>& t) { return t.get() == &toggle; })) {
        toggles_.emplace_back(&toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // Walks a copy, because a listener may enable, disable or regroup toggles and so change
    // toggles_ during the loop.
    for (const Ref<Toggle>& ref : std::vector<Ref<Toggle>>(toggles_)) {
        Toggle* t = ref.get();
        if (!t || t == &toggle || !t->isOn_) continue;
        t->isOn_ = false;
        t->ShowGraphic();
        if (sendCallback) t->onValueChanged.Raise(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : toggles_) {
        if (t && t->isOn()) on.push_back(t.get());
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff;
    // Lifted for the loop, since Set would otherwise refuse to turn off the last toggle that is
    // on.
    allowSwitchOff = true;
    for (const Ref<Toggle>& ref : std::vector<Ref<Toggle>>(toggles_)) {
        if (ref) ref->Set(false, sendCallback);
    }
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->SetIsOn(true);
    const auto on = ActiveToggles();
    // Of several that are on, the earliest in the list stays on and the rest go off with
    // callbacks.
    if (on.size() > 1) NotifyToggleOn(*on.front());
}

void ToggleGroup::Start() {
    EnsureValidState();
}

}  // namespace engine
