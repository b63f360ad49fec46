#pragma once

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace starwake {

// The interface of the level scene: the canvas layers in front of the main camera, the heads-up display
// (level and experience, gold, energy, stage, goal and health) and the popup templates. Everything is
// anchored to the screen's edges and scales from the 720 x 1280 reference, so it fits any window.
void BuildMainSceneUI(engine::Scene& scene, engine::Camera& camera);

// The popup templates (info popup, help menu, support, end of version, advanced settings, tooltip),
// registered as prefabs under their class names.
void RegisterPopupTemplates();

}  // namespace starwake
