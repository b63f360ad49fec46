/*
 * Plays one clip at a time on the game object and switches between named states as parameters
 * change or clips end. Enter makes a state current, and OnEnable, Play, Update and TakeTransition
 * go through it, so time and end reporting restart together. Each Update takes parameter
 * transitions, advances the time, fires the clip events passed, samples the pose and then handles
 * the clip's end. Events and callbacks can re-enter the animator, so Update checks what is current
 * again after firing them.
 */
#include <engine/animation/Animator.h>

#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/Time.h>

namespace engine {

namespace {

// The key is copied into a std::string because the maps are searched by their own key type. A
// missing name gives the fallback and adds no entry.
template <class Map, class V>
V Lookup(const Map& map, std::string_view key, V fallback) {
    auto it = map.find(std::string(key));
    return it == map.end() ? fallback : it->second;
}

}  // namespace

// A state with a known name is replaced in place, so the indices in defaultState_ and current_
// keep their meaning.
void Animator::AddState(AnimatorStateDefinition state) {
    for (auto& s : states_) {
        if (s.name == state.name) {
            s = std::move(state);
            return;
        }
    }
    states_.push_back(std::move(state));
}

void Animator::SetDefaultState(std::string_view name) {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) {
            defaultState_ = i;
            return;
        }
    }
    Log::Warningf("animator state \"{}\" not found", name);
}

void Animator::SetBool(std::string_view name, bool value) {
    bools_[std::string(name)] = value;
}
bool Animator::GetBool(std::string_view name) const {
    return Lookup(bools_, name, false);
}
void Animator::SetFloat(std::string_view name, float value) {
    floats_[std::string(name)] = value;
}
float Animator::GetFloat(std::string_view name) const {
    return Lookup(floats_, name, 0.0f);
}
void Animator::SetInteger(std::string_view name, int value) {
    ints_[std::string(name)] = value;
}
int Animator::GetInteger(std::string_view name) const {
    return Lookup(ints_, name, 0);
}
void Animator::SetTrigger(std::string_view name) {
    triggers_[std::string(name)] = true;
}
void Animator::ResetTrigger(std::string_view name) {
    triggers_[std::string(name)] = false;
}

const AnimatorStateDefinition* Animator::Current() const {
    return current_ < states_.size() ? &states_[current_] : nullptr;
}

// The index must be valid. Sampling here shows the pose at once instead of at the next Update.
// Example: 0.5 on a 2 second clip starts at 1 second.
void Animator::Enter(size_t index, float normalizedTime) {
    entered_ = true;
    current_ = index;
    time_ = normalizedTime * states_[index].clip.Length();
    endReported_ = false;
    states_[index].clip.SampleAnimation(gameObject(), time_);
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == state) {
            Enter(i, normalizedTime);
            return true;
        }
    }
    Log::Warningf("animator state \"{}\" not found on {}", state, gameObject().name());
    return false;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    // Before a state was entered, the default state answers, so states added after OnEnable can
    // already be queried.
    const AnimatorStateDefinition* s =
        entered_ ? Current() : (defaultState_ < states_.size() ? &states_[defaultState_] : Current());
    if (layer != 0 || !s) return info;
    info.name = s->name;
    info.length = s->clip.Length();
    info.speed = s->speed;
    // A clip without length reads as finished, which also avoids dividing by zero.
    info.normalizedTime = info.length > 0.0f ? time_ / info.length : 1.0f;
    return info;
}

void Animator::OnEnable() {
    entered_ = false;
    if (!states_.empty()) Enter(defaultState_ < states_.size() ? defaultState_ : 0, 0.0f);
}

// Transitions are tried in list order and the first whose condition holds decides. Update passes
// false before advancing, so clip-end transitions wait for the second call.
bool Animator::TakeTransition(bool clipEnded) {
    const AnimatorStateDefinition* s = Current();
    if (!s) return false;
    for (const AnimatorTransition& t : s->transitions) {
        bool take = false;
        switch (t.condition) {
            case AnimatorTransition::Condition::BoolEquals:
                // A parameter never set reads as false, so a transition waiting for false is taken
                // without any SetBool.
                take = GetBool(t.parameter) == t.value;
                break;
            case AnimatorTransition::Condition::Trigger:
                take = Lookup(triggers_, t.parameter, false);
                break;
            case AnimatorTransition::Condition::ClipEnd:
                take = clipEnded;
                break;
        }
        if (!take) continue;
        if (t.condition == AnimatorTransition::Condition::Trigger) triggers_[t.parameter] = false;
        const std::string target = t.to;
        for (size_t i = 0; i < states_.size(); ++i) {
            if (states_[i].name == target) {
                Enter(i, 0.0f);
                return true;
            }
        }
        Log::Warningf("animator transition to unknown state \"{}\"", target);
        return false;
    }
    return false;
}

void Animator::Update() {
    if (states_.empty()) return;
    if (!entered_) Enter(defaultState_ < states_.size() ? defaultState_ : 0, 0.0f);
    // Parameters first: a state change set this frame starts playing this frame.
    TakeTransition(false);
    const AnimatorStateDefinition& s = states_[current_];
    const float len = s.clip.Length();
    const float before = time_;
    const size_t stateBefore = current_;
    time_ += Time::deltaTime() * s.speed;
    float sampleTime = 0.0f;  // set below, looping or not
    // Events may add states (moving the list): reach the state by index after each.
    const auto fire = [this, stateBefore](float from, float to) {
        states_[stateBefore].clip.FireEvents(from, to);
    };
    if (s.loop && len > 0.0f) {
        sampleTime = std::fmod(time_, len);
        // The loop wrapped, so the range is split at the clip's end. Example: length 2, from 1.9
        // to 2.1, fires 1.9 to 2 and then just below 0 to 0.1.
        if (std::floor(time_ / len) > std::floor(before / len)) {
            fire(std::fmod(before, len), len);
            fire(-1e-6f, sampleTime);
        } else {
            // Starting slightly below zero puts time 0 inside the range, so an event at the very
            // start counts on the first step.
            fire(before == 0.0f ? -1e-6f : std::fmod(before, len), sampleTime);
        }
    } else {
        // Only the sample time is held at the end; time_ runs on, which lets normalizedTime pass
        // 1.
        sampleTime = std::min(time_, len);
        fire(before == 0.0f ? -1e-6f : std::min(before, len), sampleTime);
    }
    if (current_ != stateBefore || time_ < before) return;  // an event changed or restarted the state
    const AnimatorStateDefinition& now = states_[current_];
    now.clip.SampleAnimation(gameObject(), sampleTime);
    if (!now.loop && time_ >= len && !endReported_) {
        // Set before the callback, because a Play inside it goes through Enter, which clears the
        // flag for the new run.
        endReported_ = true;
        // Copied because the callback may add states and so move the list that holds the name.
        const std::string name = now.name;
        if (OnStateEnd) Runtime::Guard("animator state end", this, [&] { OnStateEnd(name); });
        TakeTransition(true);
    }
}

}  // namespace engine
