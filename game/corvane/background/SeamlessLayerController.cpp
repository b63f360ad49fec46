/*
 * Builds a strip of tiles once and scrolls it under a repeater mover, switching on only a small
 * window of it. Start measures the tile if needed, builds the strip, subscribes to the mover's
 * repeat event and sets the repeat distance to one full cycle. Update moves the window on by one
 * tile for each tile length travelled. When the mover repeats, ResetTiles puts the window back at
 * the beginning, where the picture is the same.
 */
#include "corvane/background/SeamlessLayerController.h"

#include <algorithm>

#include <engine/core/Quaternion.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "corvane/movement/RepeaterMover.h"

namespace Corvane {

float SeamlessLayerController::Speed() const {
    return mover ? mover->speed() : 0.0f;
}

void SeamlessLayerController::ChangeSpeed(float speed) {
    if (mover) mover->SetSpeed(speed);
}

// Settings replaced after Start do not rebuild the strip; the tiles already made keep their
// templates and places.
void SeamlessLayerController::ChangeSettings(const ILayer& layer, Mover* newMover, int index) {
    SetIndex(index);
    engine::Vector3 p = transform().position();
    p.z = LayerCreator::SpaceBetween() * static_cast<float>(index);
    transform().SetPosition(p);
    if (const auto* main = dynamic_cast<const MainLayerData*>(&layer)) Settings = *main;
    if (auto* repeater = dynamic_cast<RepeaterMover*>(newMover)) mover = repeater;
}

int SeamlessLayerController::CountTiles() const {
    int count = 0;
    for (const auto& entry : Settings.Backgrounds) count += std::max(entry.Repeat, 1);
    return count;
}

void SeamlessLayerController::Start() {
    StartStep();
}

void SeamlessLayerController::StartStep() {
    if (!Settings.IsInitialize()) Settings.ComputeDimension();
    const int count = CountTiles();
    // BuildTiles reads the last and first entries, so an empty list must stop here.
    if (count == 0) return;
    // The slots past the cycle repeat its beginning and cover the window just before the jump
    // back. With 3 tiles and no repetition, 4 slots plus slot -1 make 5 entries: the window starts
    // at 0 to 1 and after 3 steps stands at 3 to 4, the last entry.
    BuildTiles(count + Settings.BackgroundRepetition + 1);
    // Without a mover the tiles exist but stay inactive, since ResetTiles is not reached.
    if (!mover) return;
    mover->SetSpeed(Settings.Speed);
    mover->SubscribeOnRepeat(AgentEventListener(this, &SeamlessLayerController::HandleRepeat));
    subscribed_ = true;
    ResetTiles();
    travelled = mover->DeltaDistance();
    SetUpMover(count);
}

void SeamlessLayerController::OnDestroy() {
    // The flag skips layers that never subscribed, such as one with no tiles.
    if (subscribed_ && mover) {
        mover->UnsubscribeOnRepeat(AgentEventListener(this, &SeamlessLayerController::HandleRepeat));
    }
}

void SeamlessLayerController::BuildTiles(int n) {
    tiles.clear();
    tiles.reserve(static_cast<size_t>(n) + 1);
    const auto& backgrounds = Settings.Backgrounds;
    auto spawn = [this](const MainLayerData::BackgroundObject& entry,
                        int slot) -> engine::Ref<engine::GameObject> {
        // An entry without a template keeps its slot, so the cycle's arithmetic stays whole.
        if (!entry.Background) return {};
        return SpawnTile(*entry.Background, slot);
    };
    // Slot -1 shows the last entry, as if a cycle had just ended, so the strip also continues
    // behind its start. Slot s is therefore found at index s + 1 of tiles.
    tiles.push_back(spawn(backgrounds.back(), -1));
    size_t entry = 0;
    int usedOfEntry = 0;
    for (int slot = 0; slot < n; ++slot) {
        tiles.push_back(spawn(backgrounds[entry], slot));
        // Moves to the next entry once its repeats are used up: repeats of 2 for A and 1 for B
        // give A A B A A B, with B in slot -1.
        if (++usedOfEntry >= std::max(backgrounds[entry].Repeat, 1)) {
            usedOfEntry = 0;
            entry = (entry + 1) % backgrounds.size();
        }
    }
}

engine::GameObject* SeamlessLayerController::SpawnTile(const engine::GameObject&, int) {
    return nullptr;
}

engine::GameObject* SeamlessLayerController::CreateTileObject(const engine::GameObject& tileTemplate) {
    // Tiles are children of the layer object, so they move along with it.
    engine::GameObject* tile = engine::Instantiate(tileTemplate, &transform());
    switch (Settings.OverrideRotation) {
        case LayerRotation::Rotate90:
            tile->transform().SetRotation(engine::Quaternion::Euler(0, 0, 90));
            break;
        case LayerRotation::Rotate270:
            tile->transform().SetRotation(engine::Quaternion::Euler(0, 0, 270));
            break;
        case LayerRotation::Rotate180:
            tile->transform().SetRotation(engine::Quaternion::Euler(0, 0, 180));
            break;
        case LayerRotation::None:
            break;
    }
    // This is the scale ComputeDimension measured with, so tile size and spacing agree.
    if (Settings.OverrideScale) tile->transform().SetLocalScale(Settings.Scale);
    return tile;
}

engine::GameObject* SeamlessLayerControllerVertical::SpawnTile(const engine::GameObject& tileTemplate,
                                                               int slot) {
    engine::GameObject* tile = CreateTileObject(tileTemplate);
    const float d = Settings.Dimension.y;
    // The half tile puts the lower edge of slot 0 at 0: with d = 10, slot 0 is centred at 5, slot
    // -1 at -5 and slot 1 at 15, edge to edge.
    tile->transform().SetPosition({0.0f, d * 0.5f + d * static_cast<float>(slot), transform().position().z});
    tile->SetActive(false);
    return tile;
}

engine::GameObject* SeamlessLayerControllerHorizontal::SpawnTile(const engine::GameObject& tileTemplate,
                                                                 int slot) {
    engine::GameObject* tile = CreateTileObject(tileTemplate);
    const float d = Settings.Dimension.x;
    tile->transform().SetPosition({d * 0.5f + d * static_cast<float>(slot), 0.0f, transform().position().z});
    tile->SetActive(false);
    return tile;
}

void SeamlessLayerController::ResetTiles() {
    firstVisible = 0;
    // Both ends are inclusive indices into tiles. With no repetition, entries 0 and 1 are shown,
    // which are slots -1 and 0.
    lastVisible = Settings.BackgroundRepetition + 1;
    for (int i = 0; i < static_cast<int>(tiles.size()); ++i) {
        if (engine::GameObject* tile = tiles[static_cast<size_t>(i)].get()) {
            tile->SetActive(firstVisible <= i && i <= lastVisible);
        }
    }
}

void SeamlessLayerController::Update() {
    if (tiles.empty() || !mover) return;
    travelled += mover->DeltaDistance();
    // At most one tile is passed per frame.
    if (travelled < TileLength()) return;
    if (firstVisible < static_cast<int>(tiles.size())) {
        if (engine::GameObject* tile = tiles[static_cast<size_t>(firstVisible)].get()) tile->SetActive(false);
    }
    ++firstVisible;
    ++lastVisible;
    // The window may run past the strip until the next repeat resets it, so both ends are checked
    // against the size.
    if (lastVisible < static_cast<int>(tiles.size())) {
        if (engine::GameObject* tile = tiles[static_cast<size_t>(lastVisible)].get()) tile->SetActive(true);
    }
    // This frame's distance, not the remainder: the repeater's jump back resets the window anyway.
    travelled = mover->DeltaDistance();
}

void SeamlessLayerControllerVertical::SetUpMover(int count) {
    // The distance must be a whole cycle, or the picture would jump at the repeat: 3 tiles of 10
    // repeat after 30.
    mover->RepeatDistance = Settings.Dimension.y * static_cast<float>(count);
    mover->ChangeDirection(engine::Vector3::down);
}

void SeamlessLayerControllerHorizontal::SetUpMover(int count) {
    mover->RepeatDistance = Settings.Dimension.x * static_cast<float>(count);
    mover->ChangeDirection(engine::Vector3::left);
}

}  // namespace Corvane
