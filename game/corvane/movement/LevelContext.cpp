/*
 * Answers questions about the current level by looking up the PlayerManager on each call and
 * caching nothing, so a changed view, field or player shows at the next call.
 */
#include "corvane/movement/LevelContext.h"

#include "corvane/agents/Player.h"
#include "corvane/movement/PlayerMover.h"
#include "ship/PlayerManager.h"

namespace Corvane {

LevelView CurrentLevelView() {
    const PlayerManager* manager = PlayerManager::Instance();
    return manager ? manager->View : LevelView::Vertical;
}

engine::Rect CurrentGameField() {
    const PlayerManager* manager = PlayerManager::Instance();
    return manager ? manager->GameField : engine::Rect::zero;
}

PlayerMover* CurrentPlayerMover() {
    const PlayerManager* manager = PlayerManager::Instance();
    if (!manager) return nullptr;
    // The manager can exist while it has no player, so both are tested.
    const Player* player = manager->PlayerAgent();
    return player ? player->playerMover() : nullptr;
}

}  // namespace Corvane
