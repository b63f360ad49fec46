/*
 * Computes a rating row's successor as a copy, leaving the original unchanged; its counters stop
 * at the largest int instead of overflowing.
 */
#include "data/WingmanRatingDictEntry.h"

#include <limits>

namespace {

int Increment(int value) {
    return value < std::numeric_limits<int>::max() ? value + 1 : value;
}

}  // namespace

WingmanRatingDictEntry WingmanRatingDictEntry::WithMission(bool completed, int rating) const {
    WingmanRatingDictEntry next = *this;
    next._missionsStarted = Increment(_missionsStarted);
    if (completed) next._missionsCompleted = Increment(_missionsCompleted);
    if (rating != 0) {
        const int count = _playerRatingsCount > 0 ? _playerRatingsCount : 0;
        // An average of 4.0 over 3 ratings plus a 5 gives 17 / 4 = 4.25; with no ratings yet, the
        // starting average drops out.
        const double sum = static_cast<double>(_playerRating) * count + rating;
        next._playerRating = static_cast<float>(sum / (count + 1.0));
        next._playerRatingsCount = Increment(count);
    }
    return next;
}
