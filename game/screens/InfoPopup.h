#pragma once

#include <array>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "screens/GenericPopup.h"
#include "screens/InfoPopupKey.h"
#include "ui/MenuBase.h"

// Shows the info popup of a key on the next free layer; a once-only key shows once per save game.
class InfoPopup : public engine::Component {
public:
    // One entry per key.
    std::array<GenericPopup, InfoPopupKeyCount> popupStatsArray;
    // The template carrying an InfoPopupPrefab.
    engine::Ref<engine::GameObject> InfoPopupPrefab;

    // The opened popup; none when a once-only key was shown already or the key is outside the table.
    engine::GameObject* ShowInfoPopup(InfoPopupKey key, MenuBase::CloseCallback closeCallback = {});
};
