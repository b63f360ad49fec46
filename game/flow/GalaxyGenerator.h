#pragma once

#include <engine/core/Component.h>

#include "flow/GalaxyGenerationData.h"

// Interim: the galaxy generator as far as the galaxy manager calls it. It builds the fixed list of levels
// of the galaxy's generation record into the active galaxy's statistics; a galaxy without saved levels
// (entered for the first time) gets its level records made and saved. The map's layout, its connections,
// shops and random levels come with the galaxy generator, which replaces this class in place.
class GalaxyGenerator : public engine::Component {
public:
    void InitWithGalaxyGenerationData(const GalaxyGenerationData* data);
    void GenerateGalaxy();

private:
    GalaxyGenerationData data_;
    bool hasData_ = false;
};
