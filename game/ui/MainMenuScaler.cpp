/*
 * Sets a menu's anchors once from the screen's shape, and a canvas's sorting layer on creation.
 */
#include "ui/MainMenuScaler.h"

#include <algorithm>

#include <engine/core/GameObject.h>
#include <engine/render/Camera.h>
#include <engine/render/Screen.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>

void MainMenuScaler::Start() {
    auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
    if (!rect) return;
    const engine::Camera* camera = engine::Camera::main();
    // Without a main camera the screen size decides; the height is held to at least 1 to avoid a
    // division by zero.
    const float aspect = camera ? camera->aspect()
                                : static_cast<float>(engine::Screen::width()) /
                                      static_cast<float>(std::max(engine::Screen::height(), 1));
    // 1080 x 2400 gives 0.45 and takes this branch; 1080 x 1920 gives 0.5625 and reaches the top
    // edge.
    if (aspect <= 0.5f) {
        rect->SetAnchorMin({0.0f, 0.08f});
        rect->SetAnchorMax({1.0f, 0.9f});
    } else {
        rect->SetAnchorMin({0.0f, 0.095f});
        rect->SetAnchorMax({1.0f, 1.0f});
    }
}

void DropdownWorkaround::Awake() {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetSortingLayerName(_SortingLayerName);
}
