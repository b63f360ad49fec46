/*
 * Picks one model at random on start, hangs a copy of it under this object and gives the copy a
 * depth, an enabled collider and a random spin about z.
 */
#include "ship/DebrisController.h"

#include <engine/core/Log.h>
#include <engine/core/Random.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/physics/Collider2D.h>

#include "corvane/rotation/BasicRotator.h"

void DebrisController::Start() {
    engine::GameObject* model =
        DebrisArray.empty()
            ? nullptr
            : DebrisArray[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(DebrisArray.size())))]
                  .get();
    if (!model) {
        engine::Log::Error("debris " + gameObject().name() + ": no model to show");
        return;
    }
    engine::GameObject* copy = engine::Instantiate(*model, &transform());
    RandomDebrisRef = copy;
    copy->transform().Translate({0.0f, 0.0f, static_cast<float>(engine::Random::Range(3, 60))},
                                engine::Space::World);
    // The copy is already a child here, so resetting this object's rotation turns the copy with
    // it.
    transform().SetRotation(engine::Quaternion::identity);
    if (auto* collider = copy->GetComponent<engine::CapsuleCollider2D>()) collider->SetEnabled(true);
    if (auto* rotator = copy->GetComponent<Corvane::BasicRotator>()) {
        rotator->HasRandomZStartRotation = true;
        rotator->SpeedOnX = 0.0f;
        rotator->SpeedOnY = 0.0f;
        // The sign picks the direction: the default limit of 30 gives speeds from -30 to 30.
        rotator->SpeedOnZ = engine::Random::Range(-MaxZRotationSpeed, MaxZRotationSpeed);
    }
}
