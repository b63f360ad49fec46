#pragma once

#include <array>
#include <memory>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/render/Sprite.h>
#include <engine/ui/Image.h>

// Five filled star images showing a rating with fractions (a published wingman's player rating).
class StarRatingController : public engine::Component {
public:
    std::array<engine::Ref<engine::Image>, 5> Stars;

    // Star n gets rating - (n - 1), held to 0..1.
    void SetStarRating(float rating);
};

// Five star buttons the player taps to enter a whole rating.
class EnterStarRatingController : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> StarEmptySprite;
    std::shared_ptr<engine::Sprite> StarFilledSprite;
    std::array<engine::Ref<engine::Image>, 5> StarImages;
    // 0 until a star is tapped.
    int EnteredRating = 0;

    void Star1Clicked() { StarClicked(1); }
    void Star2Clicked() { StarClicked(2); }
    void Star3Clicked() { StarClicked(3); }
    void Star4Clicked() { StarClicked(4); }
    void Star5Clicked() { StarClicked(5); }

private:
    void StarClicked(int stars);
};

// Five objects showing one to five stars; any other count shows none.
class IconStarRating : public engine::Component {
public:
    std::array<engine::Ref<engine::GameObject>, 5> Stars;

    void SetStars(int count);
};
