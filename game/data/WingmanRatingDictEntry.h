#pragma once

#include <string>

#include <engine/assets/Json.h>

#include "foundation/TypedDictionary.h"

// One row of the shared rating list: how often a publisher's wingman was hired and brought home, and the
// hirers' running average rating. Only the store's checked operations change it.
class WingmanRatingDictEntry {
public:
    // A publisher's row before anyone rated them.
    static constexpr float kStartRating = 2.5f;

    const std::string& UserID() const { return _userID; }
    void SetUserID(std::string v) { _userID = std::move(v); }
    int MissionsStarted() const { return _missionsStarted; }
    void SetMissionsStarted(int v) { _missionsStarted = v; }
    int MissionsCompleted() const { return _missionsCompleted; }
    void SetMissionsCompleted(int v) { _missionsCompleted = v; }
    float PlayerRating() const { return _playerRating; }
    void SetPlayerRating(float v) { _playerRating = v; }
    int PlayerRatingsCount() const { return _playerRatingsCount; }
    void SetPlayerRatingsCount(int v) { _playerRatingsCount = v; }

    // The row after one more mission: started +1, completed +1 when `completed`, and a rating of 1 to 5
    // folded into the average (0 leaves rating and count alone). A count of 0 or less starts the average
    // afresh, so nothing is divided by it.
    WingmanRatingDictEntry WithMission(bool completed, int rating) const;

private:
    std::string _userID;
    int _missionsStarted = 0;
    int _missionsCompleted = 0;
    float _playerRating = kStartRating;
    int _playerRatingsCount = 0;

    ENGINE_SERIALIZE_MEMBERS(WingmanRatingDictEntry, _userID, _missionsStarted, _missionsCompleted,
                             _playerRating, _playerRatingsCount)
};

// The rating list by publisher id.
using WingmanRatingEntryDict = TypedDictionary<std::string, WingmanRatingDictEntry>;
