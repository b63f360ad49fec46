#pragma once

namespace engine {
class Scene;
}

namespace starwake {

// The level scene as far as it stands: the managers, the camera fitted to the background, the scrolling
// starfield with planets and nebulae passing, and endless stages whose waves fly down the field one after
// another. The player's ship and its weapons, kills, drops and gold are not in it yet.
void BuildMainScene(engine::Scene& scene);

}  // namespace starwake
