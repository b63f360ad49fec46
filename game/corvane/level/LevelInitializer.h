#pragma once

#include <functional>
#include <vector>

#include "foundation/CorvaneSingleton.h"

namespace Corvane {

// Runs the level scene's set-up steps in numbered stages, once, before the first frame's updates:
// 1 the background rectangle, 2 the camera, 3 the layer lists, 4 the layers, the zoom and the destroy
// region. Components register while they are being created; on its first frame the initializer runs
// every stage in ascending order and removes itself.
class LevelInitializer : public Corvane::Singleton<LevelInitializer> {
public:
    struct StageEntry {
        int Stage = 0;
        // In subscription order.
        std::vector<std::function<void()>> Callbacks;
    };

    std::vector<StageEntry> entries;

    // Adds the callback (when given) to the stage's entry and answers false; a stage seen for the first
    // time gets a new entry and the answer true.
    bool SubscribeToStage(int stage, std::function<void()> callback);

    void Start() override;

private:
    bool ran_ = false;
};

}  // namespace Corvane
