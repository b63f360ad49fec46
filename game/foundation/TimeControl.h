#pragma once

#include <engine/core/Component.h>

// Frame stepping for development: P pauses the game, O lets it run for `timeStep` frames and pauses it
// again. The keys work only where DebugMode allows the tools.
class TimeControl : public engine::Component {
public:
    // Frames per step.
    int timeStep = 1;

    void PauseTime();
    void ForwardTime();
    void Update() override;

    bool stepping() const { return stepping_; }

private:
    int counter_ = 0;
    bool stepping_ = false;
};
