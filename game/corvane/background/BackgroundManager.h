#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Rect.h>

#include "corvane/background/AdvanceObjectLayerController.h"
#include "corvane/background/LayerData.h"
#include "corvane/background/RandomObjectLayerController.h"
#include "foundation/CorvaneSingleton.h"
#include "foundation/EventManager.h"

namespace Corvane {

// The star-field layers, from the lowest graphics quality up.
struct StarfieldController {
    std::vector<engine::Ref<engine::GameObject>> Starfields;
};

// Owns the background's scroll speed (a factor of the ship's speed), gathers the submitted layer
// definitions, creates one controller per layer at level start-up, and is the one entry point through
// which the level flow starts and stops decoration and spawns the unique objects.
class BackgroundManager : public Corvane::Singleton<BackgroundManager> {
public:
    BackgroundManager() = default;
    // The submitted definitions are the manager's own: a copy starts empty.
    BackgroundManager(const BackgroundManager&) = delete;

    StarfieldController Starfield;
    AdvanceObject defaultPlanet;
    AdvanceObject defaultNebula;
    AdvanceObject defaultStation;
    float BaseBackgroundScrollSpeedFactor = 0.5f;
    float nebulaScrollSpeed = 0.0f;
    float planetScrollSpeed = 0.0f;
    float nebulaSpawnOffset = 0.0f;
    float PlanetSpawnOffset = 0.0f;
    engine::Ref<engine::GameObject> planetLightSource;
    engine::Ref<engine::GameObject> HazeGO;
    std::optional<MainLayerData> MainBackground =
        MainLayerData({MainLayerData::BackgroundObject(1)}, 1.0f, engine::Vector3{1, 1, 1}, 1);

    std::vector<int> submittedLayerIndices;
    std::vector<std::unique_ptr<ILayer>> submittedLayers;
    std::map<int, engine::Ref<ILayerController>> layerControllers;
    std::map<RandomObjectType, engine::Ref<RandomObjectLayerController>> activeRandomLayers;
    engine::Ref<AdvanceObjectLayerController> advanceObjectLayerController;

    float backgroundScrollSpeed() const { return backgroundScrollSpeed_; }
    const engine::Rect& BackgroundRect() const { return backgroundRect_; }
    void SetBackgroundRect(const engine::Rect& rect) { backgroundRect_ = rect; }

    // The scroll speed becomes the active ship's speed times the factor; BackgroundSpeedChanged tells it.
    void OverrideBackgroundScrollSpeedFactor(float factor);
    void ResetBackgroundScrollSpeedFactor() {
        OverrideBackgroundScrollSpeedFactor(BaseBackgroundScrollSpeedFactor);
    }
    // Star-field i shows exactly when quality >= i; the haze from quality 1 up.
    void SetStarFieldQuality(int quality);

    void StartRandomBackgroundLayerType(RandomObjectType type);
    void StopRandomBackgroundLayerType(RandomObjectType type);
    void StartGalaxyBackgroundCreation();
    void StartInfiniteBackgroundCreation();
    void StopCreationOfAllObjectLayers();
    void ContinueCreationOfAllObjectLayers();
    void SpawnObjectWithRef(const AdvanceObject* object);

    engine::Ref<ILayerController> GetLayerController(int index) const;
    engine::Ref<RandomObjectLayerController> GetLayerControllerOfObjectType(RandomObjectType type) const;

    void SubmitLayerIndex(int index) { submittedLayerIndices.push_back(index); }
    void SubmitLayers(const std::vector<const ILayer*>& layers);
    void SubmitLayer(const ILayer* layer);

    // Level start-up stage 1: the background rectangle from the main layer's tile size.
    void ComputeBackgroundRect();
    // Level start-up stage 4: the main layer one step behind the deepest submitted layer, then the rest.
    void CreateLayers();

    void Awake() override;
    void OnDestroy() override;

private:
    float ScrollSpeedFactor() const { return scrollSpeedFactor_; }
    int NextLayerIndex() const;
    LevelView View() const;
    void HandlePlayerSpeedChanged(engine::Object*, const EventManager::SpeedEventArgs& e);
    void HandleSpawnGalaxyPlanet(engine::Object*, const EventArgs&);
    void HandleSpawnGalaxyNebula(engine::Object*, const EventArgs&);
    void HandleSpawnGalaxyStation(engine::Object*, const EventArgs&);

    float scrollSpeedFactor_ = 0.5f;
    float backgroundScrollSpeed_ = 0.0f;
    engine::Rect backgroundRect_;
};

}  // namespace Corvane
