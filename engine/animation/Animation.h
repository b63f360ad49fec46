#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <engine/animation/AnimationClip.h>
#include <engine/core/Component.h>

namespace engine {

// The playback state of one clip of an Animation: time and speed can be set directly (a negative speed
// plays backwards).
struct AnimationState {
    AnimationClip clip;
    std::string name;
    float time = 0.0f;
    float speed = 1.0f;
    WrapMode wrapMode = WrapMode::Default;  // Default: the clip's own mode
    bool enabled = false;                   // playing

    float length() const { return clip.Length(); }
    float normalizedTime() const;
    void SetNormalizedTime(float t);
};

// Plays named clips on its object, one at a time ("Crate_Open" on a crate lid). Advances on scaled game
// time every Update. A clip that reaches its end in Once mode writes its last pose and stops; playing
// backwards it stops at time 0.
class Animation : public Component {
public:
    // The clip to play when the component starts, if playAutomatically is set.
    std::string defaultClip;
    bool playAutomatically = true;

    void AddClip(const AnimationClip& clip, std::string name = {});
    // The state of a clip by name; nullptr (with one warning) for an unknown clip.
    AnimationState* GetState(std::string_view name);
    AnimationState* operator[](std::string_view name) { return GetState(name); }

    // Plays the clip from its current time; stops any other. False (and a warning) for an unknown clip.
    bool Play(std::string_view name);
    bool Play();
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    // Writes the clip's pose at its current time now, playing or not.
    void Sample(std::string_view name);

    void Start() override;
    void Update() override;

private:
    AnimationState* Find(std::string_view name);
    const AnimationState* Find(std::string_view name) const;
    void Advance(size_t index, float dt);

    std::vector<AnimationState> states_;
    std::vector<std::string> warned_;
};

}  // namespace engine
