/*
 * Writes the gold or energy count into a text and keeps it current through the event hub. Start
 * draws at once if the player data is ready, otherwise it also waits for the load event; from then
 * on each resource change redraws. Two flags record which subscriptions were made, so OnDestroy
 * takes back just those.
 */
#include "ui/DisplayRessource.h"

#include <string>

#include "data/CollectableManager.h"
#include "data/DataManager.h"
#include "foundation/EventManager.h"

namespace {
constexpr CollectableType EnergyType = CollectableType::Energy;
constexpr CollectableType GoldType = CollectableType::Gold;

void Show(engine::Text* text, CollectableType type) {
    const CollectableManager* collectables = CollectableManager::Instance();
    if (text && collectables) text->SetText(std::to_string(collectables->GetItemCountofType(type)));
}
}  // namespace

void DisplayRessource::Start() {
    EventManager* hub = EventManager::Instance();
    if (!hub) return;
    hub->RessourcesChanged.Subscribe(this, &DisplayRessource::Redraw);
    listening_ = true;
    const DataManager* data = DataManager::Instance();
    if (data && data->InitFinished()) {
        Redraw(nullptr, EventArgs::Empty);
    } else {
        // This subscription stays until OnDestroy, so a later load of the data redraws the count
        // too.
        hub->UserDataLoaded.Subscribe(this, &DisplayRessource::OnUserDataLoaded);
        waitingForData_ = true;
    }
}

void DisplayRessource::OnDestroy() {
    // The hub may already be gone at shutdown; then there is nothing to unsubscribe from.
    if (!EventManager::IsInitialized()) return;
    if (listening_) EventManager::Instance()->RessourcesChanged.Unsubscribe(this, &DisplayRessource::Redraw);
    if (waitingForData_)
        EventManager::Instance()->UserDataLoaded.Unsubscribe(this, &DisplayRessource::OnUserDataLoaded);
}

void DisplayRessource::OnUserDataLoaded(engine::Object* sender, const EventArgs& e) {
    Redraw(sender, e);
}

void DisplayRessource::Redraw(engine::Object*, const EventArgs&) {
    // With both flags the last write wins, as one text can show one count.
    if (displayMoneyInventory) Show(RessourceText.get(), GoldType);
    if (displayEnergyInventory) Show(RessourceText.get(), EnergyType);
}
