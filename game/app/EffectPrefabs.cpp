#include "app/EffectPrefabs.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <engine/animation/Animator.h>
#include <engine/core/Log.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Transform.h>
#include <engine/physics/Collider2D.h>
#include <engine/physics/Rigidbody2D.h>
#include <engine/render/Camera.h>
#include <engine/render/Sprite.h>
#include <engine/render/SpriteRenderer.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include "corvane/agents/EnemyChainMine.h"
#include "corvane/agents/EnemyMine.h"
#include "corvane/camera/PointConstrain.h"
#include "corvane/effects/AnimatedSpriteFX.h"
#include "corvane/movement/Mover.h"
#include "corvane/sprites/DirectionSpriteSwapGradual.h"
#include "corvane/weapons/ShotFX.h"
#include "foundation/DeactivateAfterTime.h"
#include "ship/ObjectPoolerManager.h"

namespace starwake {

namespace {

using engine::GameObject;

constexpr int kExplosionFrames = 4;

// How long a muzzle flash and an impact show.
constexpr float kFlashLifetime = 0.06f;
constexpr float kImpactLifetime = 0.12f;
// Copies in the rings: enough for a dense stage (some 17 hits a frame, each impact showing 7 frames)
// before a copy that still shows is moved to a new hit.
constexpr int kFlashPoolSize = 16;
constexpr int kImpactPoolSize = 128;

// A pooled copy hides itself when its time is up.
void HideAfter(GameObject& root, float lifetime) {
    root.AddComponent<DeactivateAfterTime>()->lifetime = lifetime;
}
constexpr float kExplosionFrameTime = 0.08f;

engine::SpriteRenderer* AddEffectSprite(GameObject& go, const std::string& sprite, float drawScale,
                                        int order) {
    auto* r = go.AddComponent<engine::SpriteRenderer>();
    r->SetSprite(engine::Sprites::Get(sprite, drawScale));
    r->SetSortingLayerName("Shots");
    r->SetSortingOrder(order);
    return r;
}

// The explosion steps through its frames by an animation whose one curve is the frame index.
void BuildExplosion(GameObject& root) {
    std::vector<std::shared_ptr<engine::Sprite>> frames;
    for (int i = 1; i <= kExplosionFrames; ++i)
        frames.push_back(engine::Sprites::Get("explosion_" + std::to_string(i), 1.6f));
    AddEffectSprite(root, "explosion_1", 1.6f, 5);
    engine::AnimatorStateDefinition state;
    state.name = "Explode";
    state.clip.name = "Explode";
    state.clip.length = kExplosionFrameTime * kExplosionFrames;
    engine::AnimationBinding frame;
    frame.curve =
        engine::AnimationCurve::Linear(0.0f, 0.0f, state.clip.length, static_cast<float>(kExplosionFrames));
    frame.apply = [frames](GameObject& target, float value) {
        auto* sprite = target.GetComponent<engine::SpriteRenderer>();
        if (!sprite || frames.empty()) return;
        const int index = std::min(static_cast<int>(value), static_cast<int>(frames.size()) - 1);
        sprite->SetSprite(frames[static_cast<size_t>(std::max(index, 0))]);
    };
    state.clip.bindings.push_back(std::move(frame));
    root.AddComponent<engine::Animator>()->AddState(std::move(state));
    root.AddComponent<Corvane::AnimatedSpriteFX>()->AfterPlayAction = Corvane::AfterPlayMode::Destroy;
}

void BuildMineBody(GameObject& root, const char* sprite) {
    root.SetLayer(8);  // the enemies' layer
    auto* r = root.AddComponent<engine::SpriteRenderer>();
    r->SetSprite(engine::Sprites::Get(sprite, 1.2f));
    r->SetSortingLayerName("Ships");
    r->SetSortingOrder(4);
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(0.4f);
}

void SetUpMine(Corvane::EnemyMine& mine) {
    mine.Health = 6.0f;
    mine.XPGiven = 3;
    mine.DetonationRadius = 2.2f;
    mine.DetonationTime = 1.2f;
    mine.ExplosionRadius = 2.6f;
    mine.Damage = 18.0f;
    mine.damageType = Corvane::DamageType::Explosive;
    mine.DamagePercentage = true;
    mine.DamageLevelCurve.keys = {{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.5f, 0.0f, 0.0f}};
}

}  // namespace

void RegisterEffectPrefabs() {
    engine::Prefabs::Register("MuzzleFlash", [](GameObject& root) {
        AddEffectSprite(root, "muzzle_flash", 0.9f, 4);
        HideAfter(root, kFlashLifetime);
        // Follows the gun once a shot gives it its anchor; carried from the start, so a pooled copy's
        // first shot adds nothing.
        root.AddComponent<Corvane::PointConstrain>();
    });
    engine::Prefabs::Register("Impact", [](GameObject& root) {
        AddEffectSprite(root, "impact", 0.9f, 6);
        HideAfter(root, kImpactLifetime);
    });
    engine::Prefabs::Register("Explosion", BuildExplosion);
    // Mines lie still and wait; chain mines drift on their own bodies and shove one another.
    engine::Prefabs::Register("Mine", [](GameObject& root) {
        root.SetTag("Mine");
        BuildMineBody(root, "mine");
        root.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        SetUpMine(*root.AddComponent<Corvane::EnemyMine>());
    });
    engine::Prefabs::Register("ChainMine", [](GameObject& root) {
        root.SetTag("enemy mine");
        BuildMineBody(root, "chain_mine");
        root.AddComponent<engine::Rigidbody2D>();
        auto* mine = root.AddComponent<Corvane::EnemyChainMine>();
        SetUpMine(*mine);
        mine->ActiveChance = 40;
        mine->DetectRadius = 6.0f;
        mine->NormalForce = 0.08f;
        mine->ChainForce = 1.5f;
        mine->RotationSpeed = 4.0f;
        mine->NormalSpeed = 1.2f;
        mine->SpeedThreshold = 1.0f;
    });
}

void AddShotEffects(GameObject& gun) {
    auto* flash = gun.AddComponent<Corvane::ShotFX>();
    flash->shotEvent = Corvane::ShotEvent::ShotFire;
    flash->FX = engine::Prefabs::Get("MuzzleFlash");
    flash->FXTag = "MuzzleFlash";
    flash->FXLifetime = kFlashLifetime;
    flash->pointConstrain = true;
    auto* impact = gun.AddComponent<Corvane::ShotFX>();
    impact->shotEvent = Corvane::ShotEvent::ShotLand;
    impact->FX = engine::Prefabs::Get("Impact");
    impact->FXTag = "Impact";
    impact->FXLifetime = kImpactLifetime;
}

void AddShotEffectPools(ObjectPoolerManager& pools) {
    // Every landed shot shows an impact: copying the template for each would allocate all through the
    // stage, so the shot effects come from rings made at the start.
    pools.pools.push_back({"MuzzleFlash", engine::Prefabs::Get("MuzzleFlash"), kFlashPoolSize});
    pools.pools.push_back({"Impact", engine::Prefabs::Get("Impact"), kImpactPoolSize});
    pools.poolingEnabled = true;
}

void AddShipBanking(GameObject& ship, float drawScale) {
    auto* bank = ship.AddComponent<Corvane::DirectionSpriteSwapGradual>();
    bank->AgentMover = ship.GetComponent<Corvane::Mover>();
    bank->TargetRenderer = ship.GetComponent<engine::SpriteRenderer>();
    bank->TimeBetweenFrames = 0.07f;
    for (int i = 1; i <= 2; ++i) {
        bank->Left.Frames.push_back(
            engine::Sprites::Get("player_ship_bank_left_" + std::to_string(i), drawScale));
        bank->Right.Frames.push_back(
            engine::Sprites::Get("player_ship_bank_right_" + std::to_string(i), drawScale));
    }
}

}  // namespace starwake
