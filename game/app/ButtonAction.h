#pragma once

#include <functional>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/ui/Button.h>

namespace starwake {

// Binds a button of a template to what it does. Copies of a template carry no subscriptions, so the
// binding is made when the copy starts; the action finds its target from the button's own object (the
// menu above it, say) and so works in every copy.
class ButtonAction : public engine::Component {
public:
    std::function<void(engine::GameObject& button)> action;

    void Start() override {
        auto* button = GetComponent<engine::Button>();
        if (!button || !action) return;
        button->onClick.AddListener(this, [this] { action(gameObject()); });
    }
};

}  // namespace starwake
