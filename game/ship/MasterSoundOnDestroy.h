#pragma once

#include <string>

#include <engine/core/Component.h>

// Plays a named sound when its object is destroyed.
class MasterSoundOnDestroy : public engine::Component {
public:
    std::string soundName;

    void OnDestroy() override;
};
