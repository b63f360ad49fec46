/*
 * Plays a level and experience count-up, for the player or a ship, from the values given to
 * SetupAnimation. The hub's start event for the matching kind sets running. From then on
 * UpdateAnimation collects frame time and hands single steps to Step, which either moves the count
 * through Advance or stops and raises the finish event. Advance takes the size of a level from the
 * ProgressionsManager, so experienceRequirement has no effect on the counting.
 */
#include "ui/LevelAnimator.h"

#include <algorithm>

#include "data/ProgressionsManager.h"
#include "foundation/EventManager.h"

namespace {
constexpr int kPlayerKind = 0;
constexpr int kShipKind = 1;
constexpr std::int64_t kStepsPerLevel = 200;
}  // namespace

LevelAnimator::LevelAnimator(const engine::Object* owner) {
    EventManager* hub = EventManager::Instance();
    if (!hub) return;
    // Both events are subscribed because kind can still change through SetupAnimation; each
    // handler checks it when the event fires.
    startXPToken_ = hub->StartAnimatingXP.AddListener(owner, [this](engine::Object*, const EventArgs&) {
        if (kind == kPlayerKind) running = true;
    });
    startShipXPToken_ =
        hub->StartAnimatingShipXP.AddListener(owner, [this](engine::Object*, const EventArgs&) {
            if (kind == kShipKind) running = true;
        });
}

// The handlers capture this, so they must be gone before the object is. A token of 0 means that no
// subscription was made.
LevelAnimator::~LevelAnimator() {
    if (!EventManager::IsInitialized()) return;
    EventManager* hub = EventManager::Instance();
    if (startXPToken_) hub->StartAnimatingXP.RemoveListener(startXPToken_);
    if (startShipXPToken_) hub->StartAnimatingShipXP.RemoveListener(startShipXPToken_);
}

// Leaves running and elapsed alone, so a call during an animation makes it carry on from the new
// values.
void LevelAnimator::SetupAnimation(int startLevel, int target, std::int64_t startExperience,
                                   std::int64_t targetXP, std::int64_t requirement, int animationKind) {
    shownLevel = startLevel;
    targetLevel = target;
    shownExperience = startExperience;
    targetExperience = targetXP;
    experienceRequirement = requirement;
    kind = animationKind;
}

void LevelAnimator::UpdateAnimation(float deltaTime) {
    if (!running) return;
    elapsed += deltaTime;
    if (elapsed > stepInterval) {
        // One interval is taken off, not the whole time: 0.040 leaves 0.024, which is enough for
        // another step on the next call.
        elapsed -= stepInterval;
        Step();
    }
}

void LevelAnimator::Step() {
    if (shownLevel < targetLevel || shownExperience < targetExperience) {
        Advance();
        return;
    }
    // Cleared before the finish event, so a listener that sets running again is not overruled.
    running = false;
    // A count that began above its target level stops without a finish event.
    if (shownLevel != targetLevel) return;
    if (EventManager* hub = EventManager::Instance()) {
        if (kind == kShipKind) hub->OnShipLevelAnimationFinished();
        if (kind == kPlayerKind) hub->OnPlayerLevelAnimationFinished();
    }
}

void LevelAnimator::Advance() {
    const ProgressionsManager* progressions = ProgressionsManager::Instance();
    const ExperienceKind xpKind = kind == kShipKind ? ExperienceKind::Ship : ExperienceKind::Player;
    const std::int64_t span = progressions ? progressions->GetNextLevelXP(shownLevel, xpKind) -
                                                 progressions->GetNextLevelXP(shownLevel - 1, xpKind)
                                           : 0;
    // A span of 1000 moves 5 a step. The minimum of 1 keeps spans under 200 moving, where the
    // integer division gives 0.
    shownExperience += std::max<std::int64_t>(span / kStepsPerLevel, 1);
    EventManager* hub = EventManager::Instance();
    if (hub && kind == kShipKind) hub->OnShipExperiecenChanged();
    if (hub && kind == kPlayerKind) hub->OnExperiecenChanged();
    if (shownExperience < span) return;
    // What a step overshoots is dropped: a span of 1199 in steps of 5 is passed at 1200, and the
    // next level still starts at 0.
    shownExperience = 0;
    shownLevel += 1;
    if (!hub) return;
    if (kind == kShipKind) {
        hub->OnShipLevelChanged();
        hub->OnShipExperiecenChanged();
    } else if (kind == kPlayerKind) {
        hub->OnLevelChanged();
        hub->OnExperiecenChanged();
    }
}

float LevelAnimator::GetLevelProgress() const {
    if (experienceRequirement <= 0) return 0.0f;
    return static_cast<float>(shownExperience) / static_cast<float>(experienceRequirement);
}

// Works the span out from shownLevel on each call, so it follows level-ups, while GetLevelProgress
// keeps dividing by the value from SetupAnimation.
float LevelAnimator::GetPlayerLevelProgress() const {
    const ProgressionsManager* progressions = ProgressionsManager::Instance();
    if (!progressions) return 0.0f;
    const std::int64_t span = progressions->GetPlayerXPRequiredForLevel(shownLevel + 1) -
                              progressions->GetPlayerXPRequiredForLevel(shownLevel);
    if (span <= 0) return 0.0f;
    return static_cast<float>(shownExperience) / static_cast<float>(span);
}
