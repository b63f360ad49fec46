#pragma once

#include <engine/core/Component.h>

#include "ship/AsteroidColor.h"

// Interim: the asteroid behaviour as far as the waves need it, the set-up of an asteroid they spawn. The
// asteroid subsystem (look, strength, splitting) replaces this class in place.
class AsteoridController : public engine::Component {
public:
    int SizeClass = 0;  // 1 big to 3 small
    AsteroidColor Color = AsteroidColor::Random;
    bool IsChild = false;
    float Speed = 0.0f;

    // Prepares the asteroid of that size class and colour; a wave's asteroids are no children and have
    // speed 0.
    void Setup(int sizeClass, AsteroidColor color, bool isChild, float speed);
};
