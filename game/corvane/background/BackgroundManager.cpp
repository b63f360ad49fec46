/*
 * Turns the ship's speed into the background's scroll speed and announces it, builds the layers at
 * level start-up and passes spawn and decoration requests on to the layer controllers. Speed
 * changes come in as PlayerSpeedChanged, are multiplied by the current factor and go out as
 * BackgroundSpeedChanged. Layer definitions and their indices are gathered separately and must
 * both be submitted before CreateLayers runs in stage 4. Requests for a controller that is not
 * registered are silently dropped.
 */
#include "corvane/background/BackgroundManager.h"

#include <algorithm>

#include "corvane/background/AdvanceObjectLayerController.h"
#include "corvane/background/LayerLists.h"
#include "corvane/background/RandomObjectLayerController.h"
#include "corvane/level/LevelInitializer.h"
#include "data/ShipManager.h"
#include "flow/LevelManager.h"
#include "ship/PlayerManager.h"

namespace Corvane {

void BackgroundManager::Awake() {
    Corvane::Singleton<BackgroundManager>::Awake();
    // A second manager has just removed itself.
    if (Instance() != this) return;
    scrollSpeedFactor_ = BaseBackgroundScrollSpeedFactor;
    if (EventManager* events = EventManager::Instance()) {
        events->PlayerSpeedChanged.Subscribe(this, &BackgroundManager::HandlePlayerSpeedChanged);
        events->SpawnGalaxyPlanet.Subscribe(this, &BackgroundManager::HandleSpawnGalaxyPlanet);
        events->SpawnGalaxyNebula.Subscribe(this, &BackgroundManager::HandleSpawnGalaxyNebula);
        events->SpawnGalaxyStation.Subscribe(this, &BackgroundManager::HandleSpawnGalaxyStation);
    }
    // The callbacks are held by the initializer, so they carry a reference that is tested when the
    // stage runs instead of a bare this.
    engine::Ref<BackgroundManager> self(this);
    LevelInitializer* initializer = LevelInitializer::Instance();
    initializer->SubscribeToStage(1, [self] {
        if (self) self->ComputeBackgroundRect();
    });
    initializer->SubscribeToStage(4, [self] {
        if (self) self->CreateLayers();
    });
}

// Must mirror the subscriptions in Awake: an event added there needs its counterpart here.
void BackgroundManager::OnDestroy() {
    if (!EventManager::IsInitialized()) return;
    EventManager* events = EventManager::Instance();
    events->PlayerSpeedChanged.Unsubscribe(this, &BackgroundManager::HandlePlayerSpeedChanged);
    events->SpawnGalaxyPlanet.Unsubscribe(this, &BackgroundManager::HandleSpawnGalaxyPlanet);
    events->SpawnGalaxyNebula.Unsubscribe(this, &BackgroundManager::HandleSpawnGalaxyNebula);
    events->SpawnGalaxyStation.Unsubscribe(this, &BackgroundManager::HandleSpawnGalaxyStation);
}

void BackgroundManager::OverrideBackgroundScrollSpeedFactor(float factor) {
    scrollSpeedFactor_ = factor;
    ShipManager* ships = ShipManager::Instance();
    const ShipIngameData* ship = ships ? ships->GetCurrenActiveShip() : nullptr;
    backgroundScrollSpeed_ = (ship ? ship->speed : 0.0f) * factor;
    if (EventManager* hub = EventManager::Instance()) hub->OnBackgroundSpeedChanged(backgroundScrollSpeed_);
}

void BackgroundManager::HandlePlayerSpeedChanged(engine::Object*, const EventManager::SpeedEventArgs& e) {
    // Uses the speed from the event, not the ship record. It is stored before the announcement, so
    // a listener that reads backgroundScrollSpeed() already gets the new value.
    backgroundScrollSpeed_ = e.Speed * ScrollSpeedFactor();
    if (EventManager* hub = EventManager::Instance()) hub->OnBackgroundSpeedChanged(backgroundScrollSpeed_);
}

void BackgroundManager::HandleSpawnGalaxyPlanet(engine::Object*, const EventArgs&) {
    // The reference is filled by the controller's StartStep; the controller itself then checks
    // whether the level wants a planet.
    if (advanceObjectLayerController) advanceObjectLayerController->SpawnPlanet();
}
void BackgroundManager::HandleSpawnGalaxyNebula(engine::Object*, const EventArgs&) {
    if (advanceObjectLayerController) advanceObjectLayerController->SpawnNebula();
}
void BackgroundManager::HandleSpawnGalaxyStation(engine::Object*, const EventArgs&) {
    if (advanceObjectLayerController) advanceObjectLayerController->SpawnStation();
}

// Quality 1 shows fields 0 and 1 and the haze, quality 0 only field 0, and a negative quality
// nothing. The index is cast to int because an unsigned comparison would turn a negative quality
// into a huge one and show every field.
void BackgroundManager::SetStarFieldQuality(int quality) {
    for (size_t i = 0; i < Starfield.Starfields.size(); ++i) {
        if (engine::GameObject* field = Starfield.Starfields[i].get())
            field->SetActive(quality >= static_cast<int>(i));
    }
    if (HazeGO) HazeGO->SetActive(quality > 0);
}

void BackgroundManager::StartRandomBackgroundLayerType(RandomObjectType type) {
    // Looked up with find, since operator[] would add an empty entry for a type that has no layer.
    auto it = activeRandomLayers.find(type);
    if (it != activeRandomLayers.end() && it->second) it->second->StartCreation();
}

void BackgroundManager::StopRandomBackgroundLayerType(RandomObjectType type) {
    auto it = activeRandomLayers.find(type);
    if (it != activeRandomLayers.end() && it->second) it->second->StopCreation();
}

void BackgroundManager::StartGalaxyBackgroundCreation() {
    const LevelManager* levels = LevelManager::Instance();
    if (!levels || !levels->CurrentLevelData || !levels->CurrentLevelData->levelStats) return;
    StartRandomBackgroundLayerType(levels->CurrentLevelData->levelStats->backgroundStats.randomObjectType);
}

// The endless level has its type in the RandomObjectLayers component on this object, whereas a
// galaxy level brings it in its own statistics.
void BackgroundManager::StartInfiniteBackgroundCreation() {
    if (const auto* lists = GetComponent<RandomObjectLayers>()) {
        StartRandomBackgroundLayerType(lists->infiniteLevelRandomObejctLayer);
    }
}

void BackgroundManager::StopCreationOfAllObjectLayers() {
    for (auto& [type, controller] : activeRandomLayers) {
        if (controller) controller->StopCreation();
    }
}

// Starts every registered layer, not just those that were running before the stop: which ones ran
// is not remembered.
void BackgroundManager::ContinueCreationOfAllObjectLayers() {
    for (auto& [type, controller] : activeRandomLayers) {
        if (controller) controller->StartCreation();
    }
}

// Goes past the level's unique type check that SpawnPlanet and its siblings make; a null object is
// ignored further down.
void BackgroundManager::SpawnObjectWithRef(const AdvanceObject* object) {
    if (advanceObjectLayerController) advanceObjectLayerController->SpawnObject(object);
}

engine::Ref<ILayerController> BackgroundManager::GetLayerController(int index) const {
    auto it = layerControllers.find(index);
    return it == layerControllers.end() ? engine::Ref<ILayerController>{} : it->second;
}

engine::Ref<RandomObjectLayerController> BackgroundManager::GetLayerControllerOfObjectType(
    RandomObjectType type) const {
    auto it = activeRandomLayers.find(type);
    return it == activeRandomLayers.end() ? engine::Ref<RandomObjectLayerController>{} : it->second;
}

void BackgroundManager::SubmitLayers(const std::vector<const ILayer*>& layers) {
    for (const ILayer* layer : layers) SubmitLayer(layer);
}

// Stores a clone, so the caller keeps its own definition. The index is not recorded here: without
// a matching SubmitLayerIndex call, NextLayerIndex does not count this layer.
void BackgroundManager::SubmitLayer(const ILayer* layer) {
    if (layer) submittedLayers.push_back(layer->Clone());
}

LevelView BackgroundManager::View() const {
    const PlayerManager* players = PlayerManager::Instance();
    return players ? players->View : LevelView::Vertical;
}

void BackgroundManager::ComputeBackgroundRect() {
    if (!MainBackground) return;
    // The dimension has to be computed first, because the check and the sizes below rely on it.
    MainBackground->ComputeDimension();
    // Without a usable tile the size is unknown: a zero rectangle would collapse the camera to nothing,
    // so the rectangle set so far stays.
    if (!MainBackground->IsInitialize()) return;
    const float w = MainBackground->Dimension.x;
    const float h = MainBackground->Dimension.y;
    // The rectangle is centred across the direction of travel and starts at 0 along it. A 10 by 20
    // tile gives x from -5 to 5 and y from 0 to 20 in the vertical view; a 20 by 10 tile gives x
    // from 0 to 20 and y from -5 to 5 in the horizontal one.
    switch (View()) {
        case LevelView::Vertical:
            backgroundRect_ = engine::Rect{-w / 2, 0, w, h};
            break;
        case LevelView::Horizontal:
            backgroundRect_ = engine::Rect{0, -h / 2, w, h};
            break;
        default:
            backgroundRect_ = engine::Rect{0, 0, w, h};
            break;
    }
}

// Indices 1, 4 and 2 give 5; with none submitted the main layer gets 1.
int BackgroundManager::NextLayerIndex() const {
    if (submittedLayerIndices.empty()) return 1;
    return *std::max_element(submittedLayerIndices.begin(), submittedLayerIndices.end()) + 1;
}

void BackgroundManager::CreateLayers() {
    layerControllers.clear();
    const int mainIndex = NextLayerIndex();
    const LevelView view = View();
    // The main layer is registered first, so a submitted layer that has the same index cannot take
    // its entry in the loop below.
    if (MainBackground)
        layerControllers[mainIndex] = MainBackground->CreateController(mainIndex, &transform(), view);
    // Emptied before the loop, so that entries made while the controllers are being created are
    // kept.
    activeRandomLayers.clear();
    // The definitions remain in the list afterwards, so another call creates controllers from all
    // of them again.
    for (const auto& layer : submittedLayers) {
        engine::Ref<ILayerController> controller = layer->CreateController(&transform(), view);
        // A duplicate index still gets its layer, only not registered.
        layerControllers.try_emplace(layer->LayerIndex(), controller);
    }
}

}  // namespace Corvane
