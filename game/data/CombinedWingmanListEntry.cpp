/*
 * Flattens an offer and its rating row into one entry by copying, and copies the rating half out
 * again on request.
 */
#include "data/CombinedWingmanListEntry.h"

// The user ID comes from the offer and the rating's own is not compared, so the caller must pass
// two rows of the same wingman.
CombinedWingmanListEntry::CombinedWingmanListEntry(const WingmanDictEntry& offer,
                                                   const WingmanRatingDictEntry& rating)
    : _userID(offer.UserID()),
      _wingmanAlias(offer.WingmanAlias()),
      _shipType(offer.ShipType()),
      _shipPower(offer.ShipPower()),
      _goldCost(offer.GoldCost()),
      _energyCost(offer.EnergyCost()),
      _wingmanTier(offer.WingmanTier()),
      _gameVersionCode(offer.GameVersionCode()),
      _missionsStarted(rating.MissionsStarted()),
      _missionsCompleted(rating.MissionsCompleted()),
      _playerRating(rating.PlayerRating()),
      _playerRatingCount(rating.PlayerRatingsCount()) {}

WingmanRatingDictEntry CombinedWingmanListEntry::RatingRow() const {
    WingmanRatingDictEntry row;
    row.SetUserID(_userID);
    row.SetMissionsStarted(_missionsStarted);
    row.SetMissionsCompleted(_missionsCompleted);
    row.SetPlayerRating(_playerRating);
    row.SetPlayerRatingsCount(_playerRatingCount);
    return row;
}
