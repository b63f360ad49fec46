/*
 * Keeps the in-level panel in step with the managers: hub events arrive in small handlers that
 * pass on to Refresh, ShowStage or ShowHealth. Refresh rebuilds the goal line, its toggle and the
 * stage number from the level manager's current counts, so no progress is stored here. Health runs
 * separately: Refresh switches the bar's foreground on or off but does not set its fill, which
 * follows the health event.
 */
#include "ui/DynamicPlayerInfo.h"

#include <fmt/format.h>

#include <engine/i18n/Localization.h>

#include "data/DataManager.h"
#include "data/ShipManager.h"
#include "flow/GameManager.h"
#include "flow/GameStates.h"
#include "flow/LevelManager.h"
#include "foundation/EventManager.h"

namespace {
// Wraps the text in rich text colour tags, green once the goal is reached and red before.
std::string Colored(bool reached, const std::string& inner) {
    return (reached ? "<color=green>" : "<color=red>") + inner + "</color>";
}

// The phrase is translated first and filled afterwards, so the lookup uses the bare phrase name
// and each language can place the value where it needs it.
std::string Fill(const std::string& phrase, const std::string& value) {
    return engine::Localization::ReplacePlaceholder(engine::Localization::Translate(phrase), "$d", value);
}
}  // namespace

void DynamicPlayerInfo::Awake() {
    EventManager* hub = EventManager::Instance();
    if (!hub) return;
    hub->UserDataLoaded.Subscribe(this, &DynamicPlayerInfo::OnRefresh);
    hub->UpdatePlayerInfo.Subscribe(this, &DynamicPlayerInfo::OnRefresh);
    hub->UpdateInfiniteLevel.Subscribe(this, &DynamicPlayerInfo::OnStage);
    hub->PlayerHealthChanged.Subscribe(this, &DynamicPlayerInfo::OnHealth);
}

void DynamicPlayerInfo::OnDestroy() {
    // Guards against a hub that was torn down before this panel.
    if (!EventManager::IsInitialized()) return;
    EventManager* hub = EventManager::Instance();
    hub->UserDataLoaded.Unsubscribe(this, &DynamicPlayerInfo::OnRefresh);
    hub->UpdatePlayerInfo.Unsubscribe(this, &DynamicPlayerInfo::OnRefresh);
    hub->UpdateInfiniteLevel.Unsubscribe(this, &DynamicPlayerInfo::OnStage);
    hub->PlayerHealthChanged.Unsubscribe(this, &DynamicPlayerInfo::OnHealth);
}

void DynamicPlayerInfo::OnRefresh(engine::Object*, const EventArgs&) {
    Refresh();
}

void DynamicPlayerInfo::OnStage(engine::Object*, const EventArgs&) {
    ShowStage();
}

void DynamicPlayerInfo::OnHealth(engine::Object*, const EventArgs&) {
    ShowHealth();
}

void DynamicPlayerInfo::Refresh() {
    const LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    // The foreground shows only while the game is in the galaxy level state.
    if (HealthBarForeground) HealthBarForeground->SetActive(GameManager::CurrentStateIs<GalaxyLevelState>());
    auto setToggle = [this](bool on) {
        // Set without notifying, so that showing progress does not set off the toggle's own
        // listeners as a click would.
        if (completeToggle) completeToggle->SetIsOnWithoutNotify(on);
    };
    auto setLine = [this](const std::string& line) {
        if (EnemyCount) EnemyCount->SetText(line);
    };
    auto showEndless = [this](bool shown) {
        if (EndlessInfo) EndlessInfo->SetActive(shown);
    };
    const bool reached = levels->LevelCompletionGoalReached;
    switch (levels->GetCurrentLevelCompletionGoal()) {
        case LevelCompletionGoal::None:
            setLine("");
            setToggle(false);
            showEndless(false);
            break;
        case LevelCompletionGoal::DestroyEnemies:
        case LevelCompletionGoal::DestroyBosses: {
            const bool bosses = levels->GetCurrentLevelCompletionGoal() == LevelCompletionGoal::DestroyBosses;
            const int destroyed =
                bosses ? levels->DestroyedBossEnemiesinStream : levels->DestroyedEnemiesinStream;
            const int total = bosses ? levels->TotalBossEnemiesInStream : levels->TotalEnemiesInStream;
            showEndless(true);
            setToggle(reached);
            // Only the destroyed count is coloured, the total stays plain: 3 of 10 before the goal
            // is reached puts "<color=red>3</color>/10" in place of "$d".
            setLine(Fill(bosses ? BossGoalPhrase : EnemiesGoalPhrase,
                         Colored(reached, std::to_string(destroyed)) + "/" + std::to_string(total)));
            break;
        }
        case LevelCompletionGoal::Survive:
            showEndless(true);
            setToggle(reached);
            // Once reached, the line shows a fixed green "0.0s" whatever the duration holds;
            // before that the duration appears in red with one decimal, so 12.34 reads "12.3s".
            setLine(Fill(SurviveGoalPhrase,
                         reached ? Colored(true, "0.0s")
                                 : Colored(false, fmt::format("{:.1f}s", levels->SurviveDefendDuration))));
            break;
        case LevelCompletionGoal::Defend:
            break;
    }
    // Runs after the switch for each goal, so the stage number is refreshed even when there is no
    // goal line.
    ShowStage();
}

void DynamicPlayerInfo::ShowStage() {
    const DataManager* data = DataManager::Instance();
    if (playerProgressionLevel && data && data->gameData)
        playerProgressionLevel->SetText(std::to_string(data->gameData->InfiniteLevelIndex()));
}

void DynamicPlayerInfo::ShowHealth() {
    ShipManager* ships = ShipManager::Instance();
    const ShipIngameData* ship = ships ? ships->GetCurrenActiveShip() : nullptr;
    if (!healthBarImage || !ship) return;
    // 30 of 120 health fills 0.25 of the bar. A maximum of 0 shows an empty bar instead of
    // dividing by zero.
    healthBarImage->SetFillAmount(ship->maxHP > 0 ? ship->currHP / ship->maxHP : 0.0f);
}
