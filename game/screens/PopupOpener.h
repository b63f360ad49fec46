#pragma once

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "ui/UILayers.h"

// A button's way to open a popup template on a chosen layer.
class PopupOpener : public engine::Component {
public:
    engine::Ref<engine::GameObject> PopupPrefab;
    UILayers targetLayer = UILayers::None;

    void ClickOpenPopup();
};

// A button's way to close the popup it sits on: gives the menus their input back and destroys the object
// that carries it.
class PopupCloser : public engine::Component {
public:
    void ClickCloseButton();
};
