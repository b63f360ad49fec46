#pragma once

#include <optional>

#include "data/AnotherPlayerData.h"
#include "items/ShipType.h"

// Interim: the player's global save record, with only the values the framework reads so far. The full
// record with its saved form replaces this class in place.
class GameData {
public:
    int InfiniteLevelIndex() const { return _infiniteLevelIndex; }
    void SetInfiniteLevelIndex(int v) { _infiniteLevelIndex = v; }
    // The endless mode is held in its pause and waits for the player's continue.
    bool InfinitePaused() const { return _infinitePaused; }
    void SetInfinitePaused(bool v) { _infinitePaused = v; }
    ShipType ActiveShipType() const { return _activeShipType; }
    void SetActiveShipType(ShipType v) { _activeShipType = v; }
    // The vertical offset between the finger and the ship that the player sets in the settings.
    float PlayerInputOffset() const { return _playerInputOffset; }
    void SetPlayerInputOffset(float v) { _playerInputOffset = v; }
    // 0 lowest; the pick-ups show their gold stars above 2.
    int GraphicQuality() const { return _graphicQuality; }
    void SetGraphicQuality(int v) { _graphicQuality = v; }
    // The settings switch for the floating damage numbers on hit enemies.
    bool DamagePopupsIsOn() const { return _damagePopupsIsOn; }
    void SetDamagePopupsIsOn(bool v) { _damagePopupsIsOn = v; }
    // The hired wingman's ship and equipment; empty while none is hired.
    std::optional<AnotherPlayerData>& HiredWingman() { return _hiredWingman; }
    const std::optional<AnotherPlayerData>& HiredWingman() const { return _hiredWingman; }

private:
    int _infiniteLevelIndex = 0;
    bool _infinitePaused = false;
    ShipType _activeShipType = ShipType::Ship0;
    float _playerInputOffset = 0.0f;
    int _graphicQuality = 0;
    bool _damagePopupsIsOn = true;
    std::optional<AnotherPlayerData> _hiredWingman;
};
