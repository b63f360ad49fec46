#pragma once

#include <functional>

#include <engine/core/Component.h>

// Base of every popup and sub-menu that UIManager::OpenMenu opens: the per-menu settings (close on a tap
// outside, block the other menus, how far the layer below dims) and the one-shot close callback.
class MenuBase : public engine::Component {
public:
    using CloseCallback = std::function<void(bool confirmed)>;

    bool CloseOnClickOutside = false;
    bool OtherMenusDisabled = false;
    // The alpha the layer directly below this menu is dimmed to.
    float ParentAlpha = 0.15f;
    // True = confirmed, false = cancelled; may be empty.
    CloseCallback closeCallback;

    void Setup(CloseCallback callback) { closeCallback = std::move(callback); }
    // Calls the callback with true (when there is one), then closes.
    virtual void ClickOK();
    // Calls the callback with false (when there is one), then closes.
    void ClickCancel();
    // Nothing while the start screen is up; otherwise unblocks the menus first when this menu blocked them,
    // then has the UI manager close it.
    virtual void CloseMenu();

    // The creation step: blocks the other menus when asked to and hides the in-level overlays. A menu
    // with creation work of its own calls this first.
    void Awake() override;
    // Closes on a tap outside the menu's rect while its layer is the top one.
    void Update() override;
};
