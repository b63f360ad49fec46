#include "corvane/level/LevelInitializer.h"

#include <algorithm>

#include <engine/core/World.h>

namespace Corvane {

bool LevelInitializer::SubscribeToStage(int stage, std::function<void()> callback) {
    for (StageEntry& entry : entries) {
        if (entry.Stage != stage) continue;
        if (callback) entry.Callbacks.push_back(std::move(callback));
        return false;
    }
    StageEntry entry;
    entry.Stage = stage;
    if (callback) entry.Callbacks.push_back(std::move(callback));
    entries.push_back(std::move(entry));
    return true;
}

// Start runs before any Update of the frame, so every stage is done before the first frame's updates.
void LevelInitializer::Start() {
    if (ran_) return;
    ran_ = true;
    std::stable_sort(entries.begin(), entries.end(),
                     [](const StageEntry& a, const StageEntry& b) { return a.Stage < b.Stage; });
    // Index loops: a callback may register further stages, which land in a new initializer once this
    // one is gone, or at the end of this list now.
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::vector<std::function<void()>> callbacks = entries[i].Callbacks;
        for (const auto& callback : callbacks) callback();
    }
    engine::Destroy(&gameObject());
}

}  // namespace Corvane
