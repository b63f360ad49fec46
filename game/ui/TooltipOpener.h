#pragma once

#include <string>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

// Sits on a control and opens its tooltip on the top layer; the same description never opens twice.
class TooltipOpener : public engine::Component {
public:
    // Carries a TooltipController.
    engine::Ref<engine::GameObject> TooltipPrefab;
    // Phrase names; an empty title shows none.
    std::string TitleString;
    std::string DescriptionString;
    // Replaces the main-menu layer as the point the tooltip opens towards.
    engine::Ref<engine::GameObject> ParentCanvasTransformOverride;

    void OpenToolTip();
};
