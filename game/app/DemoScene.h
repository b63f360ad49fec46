#pragma once

namespace engine {
class Scene;
}

namespace starwake {

// The stand-in scene shown until the game's own scenes exist: a scrolling starfield with a planet, the
// player's ship weaving and banking, a few enemies on curved paths and streams of shots.
void BuildDemoScene(engine::Scene& scene);

}  // namespace starwake
