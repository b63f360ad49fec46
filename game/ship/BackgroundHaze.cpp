/*
 * Scrolls a haze sprite downwards and puts it back at its start after one sprite height, so the
 * movement repeats endlessly.
 */
#include "ship/BackgroundHaze.h"

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/render/SpriteRenderer.h>

#include "corvane/background/BackgroundManager.h"
#include "data/DataManager.h"

void BackgroundHaze::Start() {
    const engine::Vector3 p = transform().position();
    startPosition_ = {p.x, p.y, zDepth};
    if (const auto* sprite = GetComponent<engine::SpriteRenderer>()) {
        // Extents are half sizes, hence the doubling.
        height_ = 2.0f * sprite->bounds().extents.y;
    } else {
        engine::Log::Error("BackgroundHaze on " + gameObject().name() + " has no sprite");
    }
}

void BackgroundHaze::Update() {
    const DataManager* data = DataManager::Instance();
    if (!data || !data->InitFinished()) return;
    const Corvane::BackgroundManager* background = Corvane::BackgroundManager::Instance();
    const float speed = background ? background->backgroundScrollSpeed() : 0.0f;
    engine::Transform& t = transform();
    engine::Vector3 p = t.position();
    p.y -= ParallaxFactor * speed * engine::Time::deltaTime();
    p.z = zDepth;
    // With a start y of 10 and a height of 20, the jump comes once y drops below -10. The distance
    // overshot in that frame is discarded.
    if (p.y < startPosition_.y - height_) p = startPosition_;
    t.SetPosition(p);
}
