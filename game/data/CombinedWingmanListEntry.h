/*
 * Holds an offer's terms and a rating's counters side by side as plain values, filled either by
 * the joining constructor or field by field through the setters after default construction. The
 * setters check nothing, so ranges and the match between the counters are the caller's concern.
 * The serialization list names the private fields directly, and RatingRow hands the rating half
 * back as a separate row.
 */
#pragma once

#include <string>

#include <engine/assets/Json.h>

#include "data/WingmanDictEntry.h"
#include "data/WingmanRatingDictEntry.h"

// A wingman offer joined with its rating row, as the hiring list shows it and as the hired wingman's row
// is kept in the save game.
class CombinedWingmanListEntry {
public:
    CombinedWingmanListEntry() = default;
    CombinedWingmanListEntry(const WingmanDictEntry& offer, const WingmanRatingDictEntry& rating);

    const std::string& UserID() const { return _userID; }
    void SetUserID(std::string v) { _userID = std::move(v); }
    const std::string& WingmanAlias() const { return _wingmanAlias; }
    void SetWingmanAlias(std::string v) { _wingmanAlias = std::move(v); }
    ::ShipType ShipType() const { return _shipType; }
    // The leading :: is needed: inside the class the method ShipType hides the enum of the same
    // name, and WingmanTier is in the same position.
    void SetShipType(::ShipType v) { _shipType = v; }
    int ShipPower() const { return _shipPower; }
    void SetShipPower(int v) { _shipPower = v; }
    int GoldCost() const { return _goldCost; }
    void SetGoldCost(int v) { _goldCost = v; }
    int EnergyCost() const { return _energyCost; }
    void SetEnergyCost(int v) { _energyCost = v; }
    ::WingmanTier WingmanTier() const { return _wingmanTier; }
    void SetWingmanTier(::WingmanTier v) { _wingmanTier = v; }
    int GameVersionCode() const { return _gameVersionCode; }
    void SetGameVersionCode(int v) { _gameVersionCode = v; }
    int MissionsStarted() const { return _missionsStarted; }
    void SetMissionsStarted(int v) { _missionsStarted = v; }
    int MissionsCompleted() const { return _missionsCompleted; }
    void SetMissionsCompleted(int v) { _missionsCompleted = v; }
    float PlayerRating() const { return _playerRating; }
    void SetPlayerRating(float v) { _playerRating = v; }
    int PlayerRatingCount() const { return _playerRatingCount; }
    void SetPlayerRatingCount(int v) { _playerRatingCount = v; }

    // The rating half as a rating row.
    WingmanRatingDictEntry RatingRow() const;

private:
    std::string _userID;
    std::string _wingmanAlias;
    ::ShipType _shipType = ::ShipType::Ship0;
    int _shipPower = 0;
    int _goldCost = 0;
    int _energyCost = 0;
    ::WingmanTier _wingmanTier = ::WingmanTier::None;
    int _gameVersionCode = 0;
    int _missionsStarted = 0;
    int _missionsCompleted = 0;
    // Together with a count of 0 this gives an entry that was never joined with a rating the
    // rating row's own start value.
    float _playerRating = WingmanRatingDictEntry::kStartRating;
    int _playerRatingCount = 0;

    // A field missing from this list is not serialized, so a new member that has to survive a save
    // must be added here too.
    ENGINE_SERIALIZE_MEMBERS(CombinedWingmanListEntry, _userID, _wingmanAlias, _shipType, _shipPower,
                             _goldCost, _energyCost, _wingmanTier, _gameVersionCode, _missionsStarted,
                             _missionsCompleted, _playerRating, _playerRatingCount)
};

// The hiring list by publisher id, in the wingman list's order.
using CombinedWingmanEntryDict = TypedDictionary<std::string, CombinedWingmanListEntry>;
