/*
 * Builds an asteroid from a size and a colour and splits it when the player destroys it. Setup
 * settles random choices, copies a model under the agent's object, and then scales the agent's
 * body, health, damage, drops and speed by size. OnDestroyedByPlayer creates the children, and
 * each child goes through the same Setup with the next size class, the parent's colour and the
 * parent's speed. The chain ends at Small.
 */
#include "ship/AsteoridController.h"

#include <string>

#include <engine/core/Log.h>
#include <engine/core/Random.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/physics/Collider2D.h>

#include "corvane/agents/Enemy.h"
#include "corvane/movement/DirectionalMover.h"
#include "corvane/rotation/BasicRotator.h"
#include "data/BalanceValueManager.h"
#include "data/EnemyManager.h"
#include "data/EnemyProgression.h"
#include "flow/LevelManager.h"
#include "foundation/MathHelper.h"
#include "ship/PlayerManager.h"

namespace {

// The model's collider on, and a random start angle with a spin about z only.
void SetUpModel(engine::GameObject& model, float maxZRotationSpeed) {
    if (auto* collider = model.GetComponent<engine::CapsuleCollider2D>()) collider->SetEnabled(true);
    if (auto* rotator = model.GetComponent<Corvane::BasicRotator>()) {
        rotator->HasRandomZStartRotation = true;
        rotator->SpeedOnX = 0.0f;
        rotator->SpeedOnY = 0.0f;
        // The range is symmetric, so a model may spin either way, or hardly at all.
        rotator->SpeedOnZ = engine::Random::Range(-maxZRotationSpeed, maxZRotationSpeed);
    }
}

}  // namespace

void AsteoridController::Awake() {
    TakeComponents();
}

// Awake and Setup both call this in either order; a reference already held is not looked up again.
void AsteoridController::TakeComponents() {
    if (!enemy_) enemy_ = GetComponent<Corvane::Enemy>();
    if (!mover_) mover_ = GetComponent<Corvane::DirectionalMover>();
}

void AsteoridController::Setup(AsteroidSize size, AsteroidColor color, bool isChild, float speed) {
    // A wave sets its asteroids up before their objects are activated, so before Awake.
    TakeComponents();
    IsChildAsteorid = isChild;
    size_ = size;
    color_ = color;
    // The integer range leaves out its upper end, as the index pick in PickAsteroidModel also
    // relies on. The draw gives 1 to 3, a real colour, and never 0, which is Random.
    if (color_ == AsteroidColor::Random) color_ = static_cast<AsteroidColor>(engine::Random::Range(1, 4));
    if (size_ == AsteroidSize::Random) size_ = static_cast<AsteroidSize>(engine::Random::Range(1, 4));
    engine::GameObject* model = PickAsteroidModel();
    // Without a model the set-up ends here, before the size factors, so health, damage, speed and
    // body radius keep their earlier values.
    if (!model) {
        engine::Log::Error("asteroid " + gameObject().name() + ": no model of colour " +
                           std::to_string(static_cast<int>(color_)));
        return;
    }
    engine::GameObject* copy = engine::Instantiate(*model, &transform());
    RandomAsteoridRef = copy;
    // Only the model is moved in depth, by 3 to 59 units along world z; the agent's object keeps
    // its own z. Overlapping asteroids therefore tend to lie at different depths.
    copy->transform().Translate({0.0f, 0.0f, static_cast<float>(engine::Random::Range(3, 60))},
                                engine::Space::World);
    ApplySizeFactors(*copy);
    // A child takes the given speed as it is. ApplySizeFactors has left its mover alone, so the
    // size's speed factor is not applied to it.
    if (IsChildAsteorid) {
        if (Corvane::DirectionalMover* mover = mover_.get()) mover->Speed = speed;
    }
    transform().SetRotation(engine::Quaternion::identity);
    SetUpModel(*copy, MaxZRotationSpeed);
}

engine::GameObject* AsteoridController::PickAsteroidModel() const {
    const auto pick = [](const std::vector<engine::Ref<engine::GameObject>>& list) -> engine::GameObject* {
        if (list.empty()) return nullptr;
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))].get();
    };
    switch (color_) {
        case AsteroidColor::Brown:
            // Always the second brown model.
            return BrownAsteoridsArray.size() > 1 ? BrownAsteoridsArray[1].get() : nullptr;
        case AsteroidColor::Grey:
            return pick(GreyAsteoridsArray);
        case AsteroidColor::White:
            return pick(WhiteAsteoridsArray);
        case AsteroidColor::Random:
            break;
    }
    return nullptr;
}

// Gives the scale of a class other than this asteroid's own, which SpawnChildAsteroid needs before
// the child has been set up. Random counts as Medium.
float AsteoridController::ScaleFactorOf(AsteroidSize size) const {
    switch (size) {
        case AsteroidSize::Small:
            return ScaleFactorSmall;
        case AsteroidSize::Big:
            return ScaleFactorBig;
        default:
            return ScaleFactorMedium;
    }
}

// Health, collision damage, drop chance and speed are multiplied in place, so running this twice
// on one asteroid would compound them. The scale and the body radius are set from fixed bases and
// would not grow.
void AsteoridController::ApplySizeFactors(engine::GameObject& model) {
    float collisionFactor = 1.0f;
    switch (size_) {
        case AsteroidSize::Small:
            scaleFactor_ = ScaleFactorSmall;
            speedFactor_ = SpeedFactorSmall;
            hpFactor_ = HPFactorSmall;
            collisionFactor = 0.5f;
            break;
        case AsteroidSize::Big:
            scaleFactor_ = ScaleFactorBig;
            speedFactor_ = SpeedFactorBig;
            hpFactor_ = HPFactorBig;
            collisionFactor = 2.0f;
            break;
        default:
            scaleFactor_ = ScaleFactorMedium;
            speedFactor_ = SpeedFactorMedium;
            hpFactor_ = HPFactorMedium;
            break;
    }
    model.transform().SetLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
    // Hits reach the agent through its own object's collider: that body grows with the model. A model's
    // own collider (enabled below) would take the bullets without reaching the agent.
    if (auto* body = GetComponent<engine::CircleCollider2D>()) {
        // A negative value marks the radius as not read yet. Keeping the authored radius makes
        // each result start from it: 0.5 becomes 0.8 for Big at the default factor 1.6.
        if (baseRadius_ < 0.0f) baseRadius_ = body->radius();
        body->SetRadius(baseRadius_ * scaleFactor_);
    }
    if (Corvane::Enemy* enemy = enemy_.get()) {
        enemy->collisionDamage *= collisionFactor;
        enemy->Health *= hpFactor_;
        // Only the first drop is scaled, and the cast cuts off the fraction: a chance of 15
        // becomes 7 for Small at factor 0.5, and 30 for Big at factor 2.
        if (!enemy->drops.empty()) {
            enemy->drops.front().DropChance =
                static_cast<int>(hpFactor_ * static_cast<float>(enemy->drops.front().DropChance));
        }
    }
    if (!IsChildAsteorid) {
        if (Corvane::DirectionalMover* mover = mover_.get()) mover->Speed *= speedFactor_;
    }
}

void AsteoridController::OnDestroyedByPlayer() {
    for (int i = 0; i < ChildCount; ++i) {
        if (!PlayerManager::IsInitialized() || size_ == AsteroidSize::Small || size_ == AsteroidSize::Random)
            return;
        SpawnChildAsteroid();
    }
}

void AsteoridController::SpawnChildAsteroid() {
    const EnemyManager* enemies = EnemyManager::Instance();
    if (!enemies) {
        engine::Log::Error("EnemyManager missing: asteroid " + gameObject().name() + " does not split");
        return;
    }
    if (!enemies->AsteoridPrefab) {
        engine::Log::Error("EnemyManager has no asteroid template: asteroid " + gameObject().name() +
                           " does not split");
        return;
    }
    const LevelManager* levels = LevelManager::Instance();
    // Children join the current wave's object when there is one, otherwise they become siblings of
    // this asteroid.
    engine::Transform* parent =
        levels && levels->currentWave ? &levels->currentWave->transform() : transform().parent();
    engine::GameObject* child = engine::Instantiate(*enemies->AsteoridPrefab, parent);
    const BalanceValueManager* balance = BalanceValueManager::Instance();
    // This comes before Setup, so the size factors multiply whatever values the progression leaves
    // on the child.
    if (const EnemyProgression* progression = balance ? balance->enemyProgression.get() : nullptr) {
        progression->AdjustEnemyValuesToLevel(*child);
    }
    // Relies on the enum's order: Big (1) gives Medium (2), and Medium gives Small (3). Small has
    // no successor, which is why OnDestroyedByPlayer returns before reaching this for it.
    const auto childSize = static_cast<AsteroidSize>(static_cast<int>(size_) + 1);
    // The scatter follows the child's size: with the default factors, Medium children appear up to
    // 0.7 units away on each axis and Small ones up to 0.35.
    const float r = 0.7f * ScaleFactorOf(childSize);
    const engine::Vector3 p = transform().position();
    child->transform().SetPosition(
        {p.x + engine::Random::Range(-r, r), p.y + engine::Random::Range(-r, r), p.z});
    auto* asteroid = child->GetComponent<AsteoridController>();
    const Corvane::DirectionalMover* mover = mover_.get();
    if (!asteroid) {
        engine::Log::Error("the asteroid template has no AsteoridController");
    } else {
        // The colour passed on is already a settled one, so the fragments match their parent. The
        // speed is the mover's current one, with any size factor already in it: a Big asteroid
        // slowed from 2 to 1.4 hands on 1.4.
        asteroid->Setup(childSize, color_, true, mover ? mover->Speed : 0.0f);
        if (auto* childMover = child->GetComponent<Corvane::DirectionalMover>(); childMover && mover) {
            // Each child draws its own whole-degree offset from -20 to 19, so the fragments fan
            // out around the parent's heading.
            const float heading = MathHelper::AddAngles(MathHelper::AngleOfVector(mover->Direction()),
                                                        static_cast<float>(engine::Random::Range(-20, 20)));
            const engine::Vector2 d = MathHelper::DirectionFromAngle(heading);
            childMover->ChangeDirection({d.x, d.y, 0.0f}, true);
        }
    }
    // Activation comes last, when the size, speed and heading are already in place.
    child->SetActive(true);
}
