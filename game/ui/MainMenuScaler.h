#pragma once

#include <string>

#include <engine/core/Component.h>

// Fits the main menu to the screen when it starts: tall screens (width / height at or below 0.5) keep
// a band free at top and bottom.
class MainMenuScaler : public engine::Component {
public:
    void Start() override;
};

// Puts the canvas on its object (a drop-down's own list canvas) on a chosen sorting layer when created.
class DropdownWorkaround : public engine::Component {
public:
    std::string _SortingLayerName = "Default";

    void Awake() override;
};

// Kept for the objects that carry it; it does nothing.
class UIImageScaler : public engine::Component {};
