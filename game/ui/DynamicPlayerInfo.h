#pragma once

#include <string>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>
#include <engine/ui/Toggle.h>

#include "foundation/EventArgs.h"

// The in-level player panel: health bar, stage number and the goal line with its done mark. It reads the
// managers and redraws on their events.
class DynamicPlayerInfo : public engine::Component {
public:
    engine::Ref<engine::GameObject> HealthBar;
    engine::Ref<engine::GameObject> EndlessInfo;
    engine::Ref<engine::GameObject> HealthBarForeground;
    engine::Ref<engine::Image> healthBarImage;
    // The stage number.
    engine::Ref<engine::Text> playerProgressionLevel;
    // The goal line.
    engine::Ref<engine::Text> EnemyCount;
    // Phrase names of the goal lines; "$d" stands for the coloured count or time.
    std::string EnemiesGoalPhrase;
    std::string BossGoalPhrase;
    std::string SurviveGoalPhrase;
    std::string DefendGoalPhrase;
    engine::Ref<engine::Toggle> completeToggle;

    void Awake() override;
    void OnDestroy() override;

    // The goal line, toggle and stage number; nothing without a level manager.
    void Refresh();
    void ShowStage();
    void ShowHealth();

private:
    void OnRefresh(engine::Object* sender, const EventArgs& e);
    void OnStage(engine::Object* sender, const EventArgs& e);
    void OnHealth(engine::Object* sender, const EventArgs& e);
};
