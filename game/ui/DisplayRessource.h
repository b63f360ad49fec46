#pragma once

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/ui/Text.h>

#include "foundation/EventArgs.h"

// A currency counter: the player's gold or energy, redrawn whenever a resource count changes.
class DisplayRessource : public engine::Component {
public:
    bool displayMoneyInventory = false;
    bool displayEnergyInventory = false;
    engine::Ref<engine::Text> RessourceText;

    void Start() override;
    void OnDestroy() override;

private:
    void Redraw(engine::Object* sender, const EventArgs& e);
    void OnUserDataLoaded(engine::Object* sender, const EventArgs& e);
    bool listening_ = false;
    bool waitingForData_ = false;
};
