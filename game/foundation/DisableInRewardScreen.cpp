/*
 * Tests the game state once, in Start, so a later state change does not affect the mesh.
 */
#include "foundation/DisableInRewardScreen.h"

#include <engine/render/SpriteRenderer.h>

#include "flow/GameManager.h"
#include "flow/GameStates.h"

void DisableInRewardScreen::Start() {
    if (!GameManager::CurrentStateIs<ShowRewardState>()) return;
    if (auto* mesh = GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(false);
}
