/*
 * Sets the z scale of each child flame from the vertical distance the player's mover reports.
 * Start records the resting scale and looks up the mover, and Update works out one length per
 * frame and gives it to all children. Without a mover or children the flames are left untouched.
 */
#include "foundation/JetFlameDirection.h"

#include <algorithm>

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>

#include "ship/PlayerManager.h"

void JetFlameDirection::Start() {
    // The first child stands for all flames; with no children the resting scale stays at 1 on each
    // axis.
    if (transform().childCount() > 0) startScale_ = transform().children().front()->localScale();
    const PlayerManager* players = PlayerManager::Instance();
    // When there is no manager or no ship yet, mover keeps the reference it already had.
    if (engine::GameObject* ship = players ? players->PlayerObject.get() : nullptr)
        mover = ship->GetComponent<Corvane::Mover>();
}

void JetFlameDirection::Update() {
    const Corvane::Mover* m = mover.get();
    if (!m || transform().childCount() == 0) return;
    // The length is always built on the resting z, not the current one, so the stretch does not
    // add up over frames. With a resting z of 1 and speedmulti of 2, a distance of 0.25 gives 1.5,
    // 0.8 gives 2.6 and is cut to 2, and -0.75 gives -0.5 and is raised to 0.
    const float length = std::clamp(m->DeltaDistanceY() * speedmulti + startScale_.z, 0.0f, MaxLength);
    // Width and height come from the first child as it is now, so the other flames take on its x
    // and y scale.
    const engine::Vector3 first = transform().children().front()->localScale();
    for (engine::Transform* child : transform().children()) child->SetLocalScale({first.x, first.y, length});
}
