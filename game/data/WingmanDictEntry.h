#pragma once

#include <string>

#include <engine/assets/Json.h>

#include "data/WingmanTier.h"
#include "foundation/TypedDictionary.h"
#include "items/ShipType.h"

// One row of the shared wingman list: who publishes which ship, at which prices and tier, from which game
// version. Written by the publisher into their own field of the list document as JSON text.
class WingmanDictEntry {
public:
    const std::string& UserID() const { return _userID; }
    void SetUserID(std::string v) { _userID = std::move(v); }
    const std::string& WingmanAlias() const { return _wingmanAlias; }
    void SetWingmanAlias(std::string v) { _wingmanAlias = std::move(v); }
    ::ShipType ShipType() const { return _shipType; }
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

private:
    std::string _userID;
    std::string _wingmanAlias;
    ::ShipType _shipType = ::ShipType::Ship0;
    int _shipPower = 0;
    int _goldCost = 0;
    int _energyCost = 0;
    ::WingmanTier _wingmanTier = ::WingmanTier::None;
    int _gameVersionCode = 0;

    ENGINE_SERIALIZE_MEMBERS(WingmanDictEntry, _userID, _wingmanAlias, _shipType, _shipPower, _goldCost,
                             _energyCost, _wingmanTier, _gameVersionCode)
};

// The wingman list by publisher id, in the list document's order.
using WingmanEntryDict = TypedDictionary<std::string, WingmanDictEntry>;
