/*
 * Switches between stage objects so that one is shown at a time. Start shows the object of the
 * active ship type, and the target's weapon events then step the stored index up or down. Each
 * change of stage goes through SetToShipType, and its callers store the new index only afterwards.
 */
#include "corvane/effects/VisualUpgrade.h"

#include <algorithm>

#include <engine/core/Log.h>
#include <engine/core/Transform.h>
#include <engine/render/SpriteRenderer.h>

#include "data/DataManager.h"

namespace Corvane {

void VisualUpgrade::SetToShipType(int index) {
    if (UpgradeStages.empty()) {
        engine::Log::Warningf("VisualUpgrade on {} has no stage objects", gameObject().name());
        return;
    }
    // Raised before the objects are switched and before the callers store the new index, so a
    // handler that reads StageIndex still gets the old one. The handlers receive null arguments.
    OnStageChanged.Raise(nullptr);
    for (auto& stage : UpgradeStages) {
        if (stage) stage->SetActive(false);
    }
    const int last = static_cast<int>(UpgradeStages.size()) - 1;
    // Only the lookup is clamped: with three objects, index 5 shows the last and -2 the first.
    if (engine::GameObject* shown = UpgradeStages[static_cast<size_t>(std::clamp(index, 0, last))].get())
        shown->SetActive(true);
}

void VisualUpgrade::SetStageIndex(int index) {
    // Setting the index already stored raises no event and switches nothing.
    if (index != stageIndex_) SetToShipType(index);
    stageIndex_ = index;
}

void VisualUpgrade::Upgrade() {
    SetToShipType(stageIndex_ + 1);
    ++stageIndex_;
}

void VisualUpgrade::Downgrade() {
    // The stored index may run below the list: two downgrades from 0 leave -2, and it then takes
    // three upgrades to reach 1 and show the second object.
    SetToShipType(stageIndex_ - 1);
    --stageIndex_;
}

int VisualUpgrade::ActiveShipStage() const {
    const DataManager* data = DataManager::Instance();
    if (!data || !data->gameData) {
        engine::Log::Warning("VisualUpgrade: DataManager missing, no active ship type");
        return -1;
    }
    const int type = static_cast<int>(data->gameData->ActiveShipType());
    // Rejects instead of clamping, so callers can index the list with any result that is not
    // negative; with three objects, type 3 gives -1.
    if (type < 0 || type >= static_cast<int>(UpgradeStages.size())) {
        engine::Log::Warningf("VisualUpgrade on {}: ship type {} has no stage object (of {})",
                              gameObject().name(), type, UpgradeStages.size());
        return -1;
    }
    return type;
}

void VisualUpgrade::Start() {
    const int type = ActiveShipStage();
    if (type >= 0) SetToShipType(type);
    if (Agent* target = Target.get()) {
        if (!target->Subscribe(AgentEventListener(this, &VisualUpgrade::HandleUpgrade),
                               AgentEvent::OnWeaponUpgrade) ||
            !target->Subscribe(AgentEventListener(this, &VisualUpgrade::HandleDowngrade),
                               AgentEvent::OnWeaponDowngrade)) {
            engine::Log::Warning("Subscribe failed");
        }
    }
}

void VisualUpgrade::HandleUpgrade(const GameEventArgs* /*args*/) {
    Upgrade();
}

void VisualUpgrade::HandleDowngrade(const GameEventArgs* /*args*/) {
    Downgrade();
}

void VisualUpgrade::SetActiveShipVisible(bool visible) {
    const int type = ActiveShipStage();
    if (type < 0) return;
    engine::GameObject* stage = UpgradeStages[static_cast<size_t>(type)].get();
    if (!stage) return;
    // The stage object itself stays active and only its renderer is switched, while its children
    // are deactivated whole.
    if (auto* mesh = stage->GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(visible);
    for (engine::Transform* child : stage->transform().children()) child->gameObject().SetActive(visible);
}

}  // namespace Corvane
