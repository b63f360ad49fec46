/*
 * Sizes a trigger box around the level and clears away what leaves it. Awake only registers a
 * callback; the box is set up when the LevelInitializer runs stage 4, and OnTriggerExit2D then
 * decides whether a departing object is an enemy, the player or something to destroy outright.
 */
#include "corvane/level/DestroyByRegion.h"

#include <engine/core/GameObject.h>
#include <engine/core/Quaternion.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/physics/Collider2D.h>
#include <engine/physics/Rigidbody2D.h>

#include "corvane/agents/Enemy.h"
#include "corvane/level/LevelInitializer.h"
#include "ship/PlayerManager.h"

namespace Corvane {

void DestroyByRegion::Awake() {
    Corvane::Singleton<DestroyByRegion>::Awake();
    // A removed duplicate registers nothing.
    if (engineState().destroyPending) return;
    // The callback runs later than Awake, so it holds a Ref and tests it first in case this
    // component is gone by then.
    engine::Ref<DestroyByRegion> self = this;
    LevelInitializer::Instance()->SubscribeToStage(4, [self] {
        if (self) self->SetupRegion();
    });
}

void DestroyByRegion::SetupRegion() {
    engine::Transform& t = transform();
    t.SetPosition({0.0f, 0.0f, 0.0f});
    t.SetRotation(engine::Quaternion::identity);
    t.SetLocalScale({1.0f, 1.0f, 1.0f});

    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetUseFullKinematicContacts(true);
    }
    auto* box = GetComponent<engine::BoxCollider2D>();
    if (!box) return;
    box->SetIsTrigger(true);

    engine::Rect region = InputRegion;
    if (RegionToUse == RegionSource::GameField) {
        const PlayerManager* players = PlayerManager::Instance();
        region = players ? players->GameField : engine::Rect{};
    }
    // Offset counts on both sides: a 10 by 6 field with Offset 2 gives a 14 by 10 box. Without a
    // player manager the empty rectangle leaves a 4 by 4 box.
    box->SetSize({region.width + 2.0f * Offset, region.height + 2.0f * Offset});
    box->SetOffset(region.center());
}

void DestroyByRegion::OnTriggerExit2D(engine::Collider2D& other) {
    engine::GameObject& object = other.gameObject();
    // Signed, and only from 2 up: layer 0 (bit value 1) and layer 31 (the sign bit) never count.
    const auto bits = static_cast<std::int32_t>(TargetLayers.value & (1u << (object.layer() & 31)));
    if (bits < 2) return;
    // Enemies are handled before the plain Destroy below because they go through their own
    // removal, weapon first and without a reward.
    if (auto* enemy = object.GetComponent<Enemy>()) {
        enemy->DestroyWeapon();
        enemy->StartDestroyWithoutReward();
        return;
    }
    if (object.name() == PlayerObjectName) return;
    engine::Destroy(&object);
}

}  // namespace Corvane
