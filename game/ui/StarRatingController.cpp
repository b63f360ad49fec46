/*
 * Shows ratings in three ways: partly filled images, whole stars set by a tap, and one ready-made
 * object per count.
 */
#include "ui/StarRatingController.h"

#include <algorithm>

void StarRatingController::SetStarRating(float rating) {
    for (int n = 1; n <= 5; ++n) {
        engine::Image* star = Stars[static_cast<size_t>(n - 1)].get();
        // A rating of 3.4 fills the five stars with 1, 1, 1, 0.4 and 0.
        if (!star) continue;
        // The image holds its own fill in 0..1, which also covers the fifth star's rating - 4.
        star->SetFillAmount(std::clamp(rating - static_cast<float>(n - 1), 0.0f, 1.0f));
    }
}

void EnterStarRatingController::StarClicked(int stars) {
    for (int n = 1; n <= 5; ++n) {
        // Tapping star 2 fills 1 and 2 and empties 3 to 5, so a later, lower tap corrects a higher
        // one.
        if (engine::Image* image = StarImages[static_cast<size_t>(n - 1)].get())
            image->sprite = n <= stars ? StarFilledSprite : StarEmptySprite;
    }
    EnteredRating = stars;
}

void IconStarRating::SetStars(int count) {
    for (const engine::Ref<engine::GameObject>& star : Stars) {
        if (star) star->SetActive(false);
    }
    if (count < 1 || count > 5) return;
    // One object stands for the whole count: 3 switches on the third alone.
    if (const engine::Ref<engine::GameObject>& star = Stars[static_cast<size_t>(count - 1)])
        star->SetActive(true);
}
