/*
 * Drives the experience slider and the "PLAYERLVL" text token from two sources. While experience
 * is being animated, the change events copy the level animator's progress and level; when the data
 * loads or an animation ends, Refresh sets both from the saved values. The load event is
 * subscribed in Awake and the others in Start, so OnDestroy has to undo them separately.
 */
#include "ui/ExperienceBar.h"

#include <engine/i18n/Localization.h>

#include "data/DataManager.h"
#include "foundation/EventManager.h"
#include "ship/PlayerManager.h"

namespace {
const LevelAnimator* PlayerAnimator() {
    const PlayerManager* players = PlayerManager::Instance();
    return players ? players->levelAnimator.get() : nullptr;
}
}  // namespace

void ExperienceBar::Awake() {
    // A slider assigned beforehand is kept; the one on this object is only the fallback.
    if (!slider) slider = GetComponent<engine::Slider>();
    if (EventManager* hub = EventManager::Instance())
        hub->UserDataLoaded.Subscribe(this, &ExperienceBar::Refresh);
}

void ExperienceBar::Start() {
    EventManager* hub = EventManager::Instance();
    if (!hub) return;
    hub->ExperiecenChanged.Subscribe(this, &ExperienceBar::OnExperienceChanged);
    hub->LevelChanged.Subscribe(this, &ExperienceBar::OnLevelChanged);
    hub->PlayerLevelAnimationFinished.Subscribe(this, &ExperienceBar::Refresh);
    startedListening_ = true;
}

void ExperienceBar::OnDestroy() {
    if (!EventManager::IsInitialized()) return;
    EventManager* hub = EventManager::Instance();
    hub->UserDataLoaded.Unsubscribe(this, &ExperienceBar::Refresh);
    // An object destroyed before its Start has made only the Awake subscription.
    if (!startedListening_) return;
    hub->ExperiecenChanged.Unsubscribe(this, &ExperienceBar::OnExperienceChanged);
    hub->LevelChanged.Unsubscribe(this, &ExperienceBar::OnLevelChanged);
    hub->PlayerLevelAnimationFinished.Unsubscribe(this, &ExperienceBar::Refresh);
}

void ExperienceBar::SetEXPBarSize() {
    const LevelAnimator* animator = PlayerAnimator();
    if (slider && animator) slider->SetValueWithoutNotify(animator->GetPlayerLevelProgress());
}

void ExperienceBar::Refresh(engine::Object*, const EventArgs&) {
    const DataManager* data = DataManager::Instance();
    if (!data || !data->gameData) return;
    // Saved levels count from zero, so level 0 is shown as 1. The token is set even when there is
    // no slider.
    engine::Localization::SetToken("PLAYERLVL",
                                   static_cast<long long>(data->gameData->CurrentPlayerLevel()) + 1);
    const PlayerManager* players = PlayerManager::Instance();
    if (slider && players) slider->SetValueWithoutNotify(players->GetExperienceProgressNormalized());
}

void ExperienceBar::OnExperienceChanged(engine::Object*, const EventArgs&) {
    SetEXPBarSize();
}

void ExperienceBar::OnLevelChanged(engine::Object*, const EventArgs&) {
    // Takes the level the animation has got to, not the saved one, so the number climbs along with
    // the bar.
    if (const LevelAnimator* animator = PlayerAnimator())
        engine::Localization::SetToken("PLAYERLVL", static_cast<long long>(animator->shownLevel) + 1);
}
