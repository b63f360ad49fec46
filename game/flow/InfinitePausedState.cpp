/*
 * Holds the break between two endless stages. Enter drops the level goal and removes the missiles,
 * then either shows the paused overlay and stops there, or starts a waiting routine on the game
 * manager. That routine outlasts the delay and the idle income popup, and changes to
 * InfiniteLevelState only if nothing else has taken over meanwhile.
 */
#include "flow/InfinitePausedState.h"

#include <memory>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Transform.h>

#include "data/DataManager.h"
#include "data/WeaponManager.h"
#include "flow/GameManager.h"
#include "flow/InfiniteLevelState.h"
#include "flow/LevelManager.h"
#include "flow/OfflineProgressManager.h"
#include "foundation/EventManager.h"
#include "screens/BlendInfoManager.h"

void InfinitePausedState::Enter() {
    engine::Log::Info("entering InfinitePausedState");
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->SetLevelCompletionGoal(LevelCompletionGoal::None);
    } else {
        engine::Log::Error("InfinitePausedState: LevelManager missing");
    }
    if (WeaponManager* weapons = WeaponManager::Instance()) weapons->DestroyAllMissiles();
    // Sent after the goal is cleared, so a listener that reads the goal finds None.
    if (EventManager* events = EventManager::Instance()) events->OnUpdatePlayerInfo();
    const DataManager* data = DataManager::Instance();
    if (data && data->gameData && data->gameData->InfinitePaused()) {
        if (BlendInfoManager* overlays = BlendInfoManager::Instance()) {
            overlays->ShowStagePausedInfo(Delay);
        } else {
            engine::Log::Error("InfinitePausedState: BlendInfoManager missing, no paused overlay shown");
        }
        // No delay routine is started on this path, so nothing here ends the pause by itself.
        return;
    }
    GameManager* game = GameManager::Instance();
    if (!game) {
        engine::Log::Error("InfinitePausedState: GameManager missing, the pause never ends");
        return;
    }
    const float delay = Delay;
    // The lambda captures a copy of the delay instead of this, and the routine is static: a state
    // change may destroy this state object while the routine still waits.
    game->StartCoroutineWithDelegate([delay] { return PauseDelayRoutine(delay); });
}

void InfinitePausedState::Exit() {
    engine::Log::Info("exiting InfinitePausedState");
}

engine::Routine InfinitePausedState::PauseDelayRoutine(float delay) {
    co_await engine::WaitForSeconds{delay};
    for (;;) {
        const OfflineProgressManager* idle = OfflineProgressManager::Instance();
        // A missing manager or popup counts as closed, and the loop then ends without waiting
        // another frame.
        if (!idle || !idle->IdleIncomePopup || !idle->IdleIncomePopup->activeInHierarchy()) break;
        co_await engine::NextFrame{};
    }
    // A shown completion, restart or paused overlay decides what follows through its own buttons.
    if (const BlendInfoManager* overlays = BlendInfoManager::Instance()) {
        if (overlays->ContinueCanvas && overlays->ContinueCanvas->transform().childCount() > 0) co_return;
    }
    // Tested after all waits, because the state can change during any of them; a routine left over
    // from an earlier pause must not start a stage in another state.
    if (!GameManager::CurrentStateIs<InfinitePausedState>()) co_return;
    GameManager::Instance()->Gamestate().ChangeState(std::make_unique<InfiniteLevelState>());
}
