/*
 * Sets all three local scale axes to one random draw at start.
 */
#include "foundation/RandomScaleAtStart.h"

#include <engine/core/Random.h>
#include <engine/core/Transform.h>

void RandomScaleAtStart::Start() {
    const float s = engine::Random::Range(minScale, maxScale);
    transform().SetLocalScale({s, s, s});
}
