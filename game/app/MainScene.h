#pragma once

namespace engine {
class Scene;
}

namespace starwake {

// The level scene: the managers, the camera fitted to the background, the scrolling starfield with planets
// and nebulae passing, and endless stages whose waves fly down the field one after another. The player's
// ship follows the pointer and fires its base gun; killed enemies drop gold that the ship collects.
void BuildMainScene(engine::Scene& scene);

}  // namespace starwake
