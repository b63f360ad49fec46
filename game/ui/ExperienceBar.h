#pragma once

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/ui/Slider.h>

#include "foundation/EventArgs.h"

// The player's experience bar: the slider follows the player's level animator, and the level shown
// (through the "PLAYERLVL" token, one-based) follows each level the animation passes.
class ExperienceBar : public engine::Component {
public:
    // The object with the level text.
    engine::Ref<engine::GameObject> PlayerLevel;
    engine::Ref<engine::Slider> slider;

    // The slider shows the player animator's progress.
    void SetEXPBarSize();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The saved level and progress, on the data's arrival and when an animation has finished.
    void Refresh(engine::Object* sender, const EventArgs& e);
    void OnExperienceChanged(engine::Object* sender, const EventArgs& e);
    void OnLevelChanged(engine::Object* sender, const EventArgs& e);
    bool startedListening_ = false;
};
