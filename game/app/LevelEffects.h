#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Corvane {
class BackgroundManager;
}

class ObjectPoolerManager;

namespace starwake {

// The level's effects and scenery as authored data: explosion templates, the damage number, asteroid and
// debris models, planet and nebula variants.
void RegisterLevelEffectPrefabs();
// The managers that own them: asset loading, pools, enemy roster, damage colours, background objects.
void AddEffectManagers(engine::GameObject& managers, ObjectPoolerManager& pools);
// The star-field layers and the haze behind the play field.
void BuildSpaceBackdrop(engine::Scene& scene, Corvane::BackgroundManager& background);

}  // namespace starwake
