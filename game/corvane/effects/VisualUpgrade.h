#pragma once

#include <vector>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "corvane/agents/Agent.h"
#include "corvane/agents/AgentRoles.h"

namespace Corvane {

// Shows one of its stage objects: the active ship type's when it starts, then one further on each
// weapon upgrade of its target and one back on each downgrade. The stored index is not held inside the
// stage list; only the object shown is.
class VisualUpgrade : public engine::Component, public virtual IStageUpgradable {
public:
    engine::Ref<Agent> Target;
    std::vector<engine::Ref<engine::GameObject>> UpgradeStages;
    AgentEventHandler OnStageChanged;

    void SubscribeOnStageChanged(const AgentEventListener& l) override { l.AddTo(OnStageChanged); }
    void UnsubscribeOnStageChanged(const AgentEventListener& l) override { l.RemoveFrom(OnStageChanged); }
    int StageIndex() const override { return stageIndex_; }
    void SetStageIndex(int index) override;
    void Upgrade() override;
    void Downgrade() override;
    // Shows the stage object at the index, held inside the list.
    void SetToShipType(int index);
    // Shows or hides the active ship type's stage object and its direct children.
    void SetActiveShipVisible(bool visible);

    void Start() override;

private:
    void HandleUpgrade(const GameEventArgs* args);
    void HandleDowngrade(const GameEventArgs* args);
    // The active ship type, or -1 (logged) when it names no stage object.
    int ActiveShipStage() const;

    int stageIndex_ = 0;
};

}  // namespace Corvane
