/*
 * Moves a signed frame counter one step at a time and shows the matching sprite. Start takes the
 * renderer's sprite as the level one and checks the lists that the level view uses. Update then
 * waits out the interval, lets Step change bankFrame and has Apply turn it into a sprite.
 */
#include "corvane/sprites/DirectionSpriteSwapGradual.h"

#include <algorithm>

#include <engine/core/Time.h>

#include "corvane/helpers/LevelView.h"
#include "corvane/movement/LevelContext.h"

namespace Corvane {

namespace {
// False for an empty list: it has no missing sprite, and its side then simply allows no bank.
bool AnyEmpty(const DirectionSpriteSwapGradual::SpriteFrames& frames) {
    return std::any_of(frames.Frames.begin(), frames.Frames.end(), [](const auto& s) { return !s; });
}
int Count(const DirectionSpriteSwapGradual::SpriteFrames& frames) {
    return static_cast<int>(frames.Frames.size());
}
// One step towards 0.
int Settle(int frame) {
    return frame > 0 ? frame - 1 : (frame < 0 ? frame + 1 : 0);
}
}  // namespace

void DirectionSpriteSwapGradual::Start() {
    if (engine::SpriteRenderer* r = TargetRenderer.get()) idleSprite = r->sprite();
    leftFrameCount = Count(Left);
    rightFrameCount = Count(Right);
    const bool vertical = CurrentLevelView() == LevelView::Vertical;
    missingFrames = vertical ? AnyEmpty(Left) || AnyEmpty(Right) : AnyEmpty(Up) || AnyEmpty(Down);
}

void DirectionSpriteSwapGradual::Update() {
    if (!AgentMover || !TargetRenderer || missingFrames) return;
    if (engine::Time::time() < nextFrameTime) return;
    const bool vertical = CurrentLevelView() == LevelView::Vertical;
    Step(vertical);
    Apply(vertical);
    // Counted from now and not from the previous deadline, so a long frame isn't followed by a
    // burst of catch-up steps. With an interval of 0 the wait vanishes.
    nextFrameTime = engine::Time::time() + TimeBetweenFrames;
}

void DirectionSpriteSwapGradual::Step(bool vertical) {
    const Mover& m = *AgentMover;
    if (vertical) {
        switch (m.SideToSideDirection()) {
            case HorizontalDirection::Right:
                if (bankFrame < rightFrameCount) ++bankFrame;
                break;
            case HorizontalDirection::Left:
                // The opposite direction unwinds the bank first: from 2 the counter goes to 1, 0
                // and then -1, one interval apart.
                if (bankFrame > -leftFrameCount) --bankFrame;
                break;
            case HorizontalDirection::None:
                bankFrame = Settle(bankFrame);
                break;
        }
        return;
    }
    switch (m.UpAndDownDirection()) {
        case VerticalDirection::Up:
            if (bankFrame < Count(Up)) ++bankFrame;
            break;
        case VerticalDirection::Down:
            if (bankFrame > -Count(Down)) --bankFrame;
            break;
        case VerticalDirection::None:
            bankFrame = Settle(bankFrame);
            break;
    }
}

void DirectionSpriteSwapGradual::Apply(bool vertical) {
    engine::SpriteRenderer& r = *TargetRenderer;
    if (bankFrame == 0) {
        r.SetSprite(idleSprite);
        return;
    }
    const SpriteFrames& positive = vertical ? Right : Up;
    const SpriteFrames& negative = vertical ? Left : Down;
    // The counts may have changed since start; a frame beyond the list keeps the sprite.
    const SpriteFrames& side = bankFrame > 0 ? positive : negative;
    // Frame 0 is the idle sprite, so the lists start at 1: bankFrame -2 reads index 1 of the
    // negative side.
    const size_t index = static_cast<size_t>((bankFrame > 0 ? bankFrame : -bankFrame) - 1);
    if (index < side.Frames.size()) r.SetSprite(side.Frames[index]);
}

}  // namespace Corvane
