#pragma once

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/ui/Image.h>

// A full-screen black that fades in (FadeOut: the game goes black) and away again (FadeIn), by a fixed
// step of alpha each frame.
class FadeGamePlayBlack : public engine::Component {
public:
    float fadespeed = 0.0f;  // alpha per frame
    engine::Ref<engine::Image> fadeBlack;

    void FadeOut() { fadingToBlack_ = true; }
    void FadeIn() { fadingToClear_ = true; }
    bool IsFadingToBlack() const { return fadingToBlack_; }
    bool IsFadingToClear() const { return fadingToClear_; }

    void Update() override;

private:
    bool fadingToBlack_ = false;
    bool fadingToClear_ = false;
};
