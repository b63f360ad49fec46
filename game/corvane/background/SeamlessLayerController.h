#pragma once

#include <vector>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "corvane/agents/AgentEvents.h"
#include "corvane/background/LayerData.h"

namespace Corvane {

class RepeaterMover;

// Keeps a window of tiles visible over a repeater mover, so that the scrolling layer never shows a gap.
// All tiles are built once; scrolling only toggles which are active.
class SeamlessLayerController : public engine::Component, public ILayerController {
public:
    MainLayerData Settings;
    engine::Ref<RepeaterMover> mover;

    int Index() const override { return index_; }
    void SetIndex(int value) { index_ = value; }
    float Speed() const override;
    int Type() const override { return 0; }
    void ChangeSpeed(float speed) override;
    void ChangeSettings(const ILayer& layer, Mover* mover, int index) override;

    // Tiles per cycle: every entry counts max(Repeat, 1).
    virtual int CountTiles() const;

    const std::vector<engine::Ref<engine::GameObject>>& Tiles() const { return tiles; }
    int FirstVisible() const { return firstVisible; }
    int LastVisible() const { return lastVisible; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    SeamlessLayerController() = default;
    SeamlessLayerController(const SeamlessLayerController&) = default;

    virtual void StartStep();
    virtual void BuildTiles(int n);
    // Creates the tile of `slot` from the template; the base kind creates nothing.
    virtual engine::GameObject* SpawnTile(const engine::GameObject& tileTemplate, int slot);
    // The tile size along the scroll axis.
    virtual float TileLength() const = 0;
    // Repeat distance and direction of the kind.
    virtual void SetUpMover(int count) = 0;

    engine::GameObject* CreateTileObject(const engine::GameObject& tileTemplate);
    void ResetTiles();

    float travelled = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> tiles;
    int firstVisible = 0;
    int lastVisible = 0;

private:
    void HandleRepeat(const GameEventArgs*) { ResetTiles(); }
    int index_ = 0;
    bool subscribed_ = false;
};

class SeamlessLayerControllerVertical : public SeamlessLayerController {
protected:
    engine::GameObject* SpawnTile(const engine::GameObject& tileTemplate, int slot) override;
    float TileLength() const override { return Settings.Dimension.y; }
    void SetUpMover(int count) override;
};

class SeamlessLayerControllerHorizontal : public SeamlessLayerController {
protected:
    engine::GameObject* SpawnTile(const engine::GameObject& tileTemplate, int slot) override;
    float TileLength() const override { return Settings.Dimension.x; }
    void SetUpMover(int count) override;
};

}  // namespace Corvane
