/*
 * Logs the object's name at each of the three events. OnDisable also switches the mesh renderer
 * off, and nothing in this class switches it on again.
 */
#include "foundation/CreateDestroyLogger.h"

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/render/SpriteRenderer.h>

void CreateDestroyLogger::Awake() {
    engine::Log::Error(gameObject().name() + " created");
}

void CreateDestroyLogger::OnDisable() {
    engine::Log::Error(gameObject().name() + " on disable, disable mesh renderer");
    if (auto* mesh = gameObject().GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(false);
}

void CreateDestroyLogger::OnDestroy() {
    engine::Log::Error(gameObject().name() + " destoryed");
}
