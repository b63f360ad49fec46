/*
 * Takes the ship's speed in Start and shifts the object along the world's y axis by it in Update.
 * Without a ship the speed stays 0.
 */
#include "ship/MoveWithShipSpeed.h"

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>

#include "data/ShipManager.h"

void MoveWithShipSpeed::Start() {
    ShipManager* ships = ShipManager::Instance();
    const ShipIngameData* ship = ships ? ships->GetCurrenActiveShip() : nullptr;
    if (!ship) {
        engine::Log::Error("MoveWithShipSpeed on " + gameObject().name() +
                           ": no active ship, it stands still");
        return;
    }
    speed_ = ship->speed;
}

void MoveWithShipSpeed::Update() {
    // Speed 5 with factor 2 and a frame of 0.02 s moves it 0.2 units.
    transform().Translate({0.0f, -speed_ * speedfactor * engine::Time::deltaTime(), 0.0f},
                          engine::Space::World);
}
