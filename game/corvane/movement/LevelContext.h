#pragma once

#include <engine/core/Rect.h>

#include "corvane/helpers/LevelView.h"

namespace Corvane {

class PlayerMover;

// What movers, rotators and waves read of the level around them: its orientation, the field the camera
// shows and the player's mover. Without a player manager (a bare test scene, the menus) the level
// counts as vertical with an empty field and no player.
LevelView CurrentLevelView();
engine::Rect CurrentGameField();
// None without a player.
PlayerMover* CurrentPlayerMover();

}  // namespace Corvane
