#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <engine/animation/AnimationClip.h>
#include <engine/core/Component.h>

namespace engine {

// A move from one animator state to another, taken when its condition holds: a bool parameter with a
// value, a trigger (consumed when taken), or the end of the current state's clip.
struct AnimatorTransition {
    enum class Condition { BoolEquals, Trigger, ClipEnd };
    std::string to;
    Condition condition = Condition::BoolEquals;
    std::string parameter;
    bool value = true;
};

struct AnimatorStateDefinition {
    std::string name;
    AnimationClip clip;
    float speed = 1.0f;
    bool loop = false;
    std::vector<AnimatorTransition> transitions;
};

// What the game reads of the current state.
struct AnimatorStateInfo {
    std::string name;
    float length = 0.0f;          // seconds of the state's clip
    float normalizedTime = 0.0f;  // 1 at the end of one play; beyond 1 while it holds or loops
    float speed = 1.0f;
    bool IsName(std::string_view n) const { return name == n; }
};

// A small state machine of clips driven by named parameters ("FadeOut" on the title screen). Enabling
// the component starts the default state from its beginning; a disabled animator does not advance.
// The end of a clip is reported through the clip's events (an event at the clip's length) or
// OnStateEnd.
class Animator : public Component {
public:
    void AddState(AnimatorStateDefinition state);
    // The first state added is the default unless set.
    void SetDefaultState(std::string_view name);

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Jumps to a state at a normalised time; false (and a warning) for an unknown state.
    bool Play(std::string_view state, float normalizedTime = 0.0f);
    // Only one layer exists; any other layer answers an empty state.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

    // Called with the state's name each time a non-looping state's clip reaches its end.
    std::function<void(const std::string&)> OnStateEnd;

    void OnEnable() override;
    void Update() override;

private:
    const AnimatorStateDefinition* Current() const;
    void Enter(size_t index, float normalizedTime);
    bool TakeTransition(bool clipEnded);

    std::vector<AnimatorStateDefinition> states_;
    size_t defaultState_ = 0;
    size_t current_ = 0;
    // False until the default state was entered after an enable; states are usually added after the
    // component (and so after its first OnEnable).
    bool entered_ = false;
    float time_ = 0.0f;
    bool endReported_ = false;
    std::unordered_map<std::string, bool> bools_;
    std::unordered_map<std::string, float> floats_;
    std::unordered_map<std::string, int> ints_;
    std::unordered_map<std::string, bool> triggers_;
};

}  // namespace engine
