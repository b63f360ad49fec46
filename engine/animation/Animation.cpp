/*
 * Advances named clips on a component's object. Update passes each enabled state to Advance, which
 * moves its time, maps that into the clip by the wrap mode, fires the events passed and then
 * writes the pose. Play and Stop change only the states, so the pose follows at the next Update,
 * while Sample writes it at once. The states live in a vector: a pointer from GetState must not be
 * kept across an AddClip that adds a new name.
 */
#include <engine/animation/Animation.h>

#include <algorithm>
#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Time.h>

namespace engine {

// Goes above 1 for a looping clip, whose time is not wrapped: 2.5 seconds into a 1-second loop
// gives 2.5. An empty clip gives 0 instead of dividing by zero.
float AnimationState::normalizedTime() const {
    const float len = length();
    return len > 0.0f ? time / len : 0.0f;
}

void AnimationState::SetNormalizedTime(float t) {
    time = t * length();
}

void Animation::AddClip(const AnimationClip& clip, std::string name) {
    if (name.empty()) name = clip.name;
    if (AnimationState* existing = Find(name)) {
        // Only the clip is swapped; time, speed and enabled stay, so a playing state carries on in
        // the new clip from the same time.
        existing->clip = clip;
        return;
    }
    AnimationState state;
    state.clip = clip;
    state.name = std::move(name);
    states_.push_back(std::move(state));
}

AnimationState* Animation::Find(std::string_view name) {
    for (auto& s : states_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

const AnimationState* Animation::Find(std::string_view name) const {
    for (const auto& s : states_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

AnimationState* Animation::GetState(std::string_view name) {
    AnimationState* s = Find(name);
    // Remembers the names already reported, so a lookup repeated every frame logs once.
    if (!s && std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        Log::Warningf("animation clip \"{}\" not found on {}", name, gameObject().name());
    }
    return s;
}

bool Animation::Play(std::string_view name) {
    AnimationState* s = GetState(name);
    if (!s) return false;
    for (auto& other : states_) {
        // The others keep their time, so a later Play resumes them where they were interrupted.
        if (&other != s) other.enabled = false;
    }
    // A finished clip played again in the same direction starts over.
    const float len = s->length();
    // Applies in every wrap mode: a 1-second loop whose time has grown to 3.2 restarts at 0 too.
    if (s->speed >= 0.0f && s->time >= len && len > 0.0f) s->time = 0.0f;
    // Backward playback from time 0 starts at the end, which also covers a state that has never
    // played.
    if (s->speed < 0.0f && s->time <= 0.0f) s->time = len;
    s->enabled = true;
    return true;
}

bool Animation::Play() {
    if (!defaultClip.empty()) return Play(defaultClip);
    if (states_.empty()) return false;
    return Play(states_.front().name);
}

void Animation::Stop() {
    for (auto& s : states_) {
        s.enabled = false;
        s.time = 0.0f;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = Find(name)) {
        s->enabled = false;
        s->time = 0.0f;
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = Find(name);
    return s && s->enabled;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

void Animation::Sample(std::string_view name) {
    if (AnimationState* s = GetState(name)) s->clip.SampleAnimation(gameObject(), s->time);
}

void Animation::Start() {
    if (playAutomatically && !states_.empty()) Play();
}

void Animation::Update() {
    const float dt = Time::deltaTime();
    // By index: an event may add clips, which moves the list.
    const size_t count = states_.size();
    for (size_t i = 0; i < count; ++i) {
        if (states_[i].enabled) Advance(i, dt);
    }
}

void Animation::Advance(size_t index, float dt) {
    AnimationState& s = states_[index];
    const float len = s.length();
    const float before = s.time;
    s.time += dt * s.speed;
    const WrapMode mode = s.wrapMode == WrapMode::Default ? s.clip.wrapMode : s.wrapMode;
    float sampleTime = 0.0f;  // set by each wrap mode below
    bool ended = false;
    if (mode == WrapMode::Loop && len > 0.0f) {
        // Only the sample time is wrapped. The state's own time keeps growing, which lets the
        // event code below tell one pass from the next.
        sampleTime = std::fmod(s.time, len);
        if (sampleTime < 0.0f) sampleTime += len;
    } else if (mode == WrapMode::PingPong && len > 0.0f) {
        float t = std::fmod(s.time, 2.0f * len);
        if (t < 0.0f) t += 2.0f * len;
        // The second half of the cycle runs back: with a length of 1, a time of 1.3 samples at
        // 0.7.
        sampleTime = t <= len ? t : 2.0f * len - t;
    } else {
        sampleTime = std::clamp(s.time, 0.0f, len);
        // The last condition keeps a state at either end from being stopped while game time or its
        // speed is zero.
        ended = mode != WrapMode::ClampForever && (s.time >= len || s.time <= 0.0f) && dt * s.speed != 0.0f;
        if (ended) s.time = sampleTime;
    }
    // Events may add clips (moving the list) or replace this one: reach the state by index after each.
    const auto fire = [this, index](float from, float to) { states_[index].clip.FireEvents(from, to); };
    const float now = s.time;
    if (mode == WrapMode::Loop && len > 0.0f && s.speed > 0.0f) {
        // Events of a looping clip fire on every pass.
        const float from = std::fmod(before, len);
        // A step over the seam is split in two: with a length of 1, going from 0.9 to 1.1 fires
        // (0.9, 1] and then (0, 0.1], the second opened slightly below 0 so that an event at 0 is
        // included.
        if (std::floor(now / len) > std::floor(before / len)) {
            fire(from == 0.0f ? -1e-6f : from, len);
            fire(-1e-6f, sampleTime);
        } else {
            fire(from == 0.0f ? -1e-6f : from, sampleTime);
        }
    } else {
        // An event at time 0 fires when playback starts from there.
        fire(before == 0.0f && now > 0.0f ? -1e-6f : before, now);
    }
    // Looked up again because an event may have moved the vector, leaving the earlier reference
    // dangling.
    AnimationState& after = states_[index];
    after.clip.SampleAnimation(gameObject(), sampleTime);
    if (ended) after.enabled = false;
}

}  // namespace engine
