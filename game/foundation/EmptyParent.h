#pragma once

#include <string>

#include <engine/assets/AssetReference.h>
#include <engine/core/Component.h>

// Holds an asset reference and a name for whoever reads them; no behaviour of its own.
class EmptyParent : public engine::Component {
public:
    engine::AssetReference assetReference;
    std::string assetName;
};
