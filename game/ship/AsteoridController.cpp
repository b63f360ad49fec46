#include "ship/AsteoridController.h"

#include <engine/core/World.h>

#include "corvane/agents/Enemy.h"

void AsteoridController::Setup(int sizeClass, AsteroidColor color, bool isChild, float speed) {
    SizeClass = sizeClass;
    Color = color;
    IsChild = isChild;
    Speed = speed;
}

void AsteoridController::OnDestroyedByPlayer() {
    if (SizeClass >= LastSizeClass) return;
    engine::Transform& self = transform();
    for (int i = 0; i < ChildCount; ++i) {
        engine::GameObject* child =
            engine::Instantiate(gameObject(), self.position(), self.rotation(), self.parent());
        if (!child) continue;
        // The copy carries this asteroid's level scaling already; it only needs its health back, since
        // it was copied from an asteroid that just ran out of it.
        if (auto* enemy = child->GetComponent<Corvane::Enemy>()) enemy->SetCurrentHealth(enemy->MaxHealth());
        if (auto* asteroid = child->GetComponent<AsteoridController>()) {
            asteroid->Setup(SizeClass + 1, Color, true, Speed);
        }
    }
}
