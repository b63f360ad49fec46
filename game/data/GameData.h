#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "data/AnotherPlayerData.h"
#include "foundation/TypedDictionary.h"
#include "items/ShipType.h"

// Node index to allocated flag, and other int-keyed switches of the save game.
using UDictionaryIntBool = TypedDictionary<int, bool>;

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
    // The equipment slots selected in the menus; a ship switch resets them to 0.
    int ActiveTurretSlot() const { return _activeTurretSlot; }
    void SetActiveTurretSlot(int v) { _activeTurretSlot = v; }
    int ActiveDroneSlot() const { return _activeDroneSlot; }
    void SetActiveDroneSlot(int v) { _activeDroneSlot = v; }
    int ActiveShieldSlot() const { return _activeShieldSlot; }
    void SetActiveShieldSlot(int v) { _activeShieldSlot = v; }
    // The ship shown in the ship menus.
    ShipType SelectedShipType() const { return _selectedShipType; }
    void SetSelectedShipType(ShipType v) { _selectedShipType = v; }
    // Per ship type (index = type, 10 for none), the allocated skill tree nodes: node index to true.
    std::vector<UDictionaryIntBool>& UnlockedShipSkills() { return _unlockedShipSkills; }
    // The vertical offset between the finger and the ship that the player sets in the settings.
    float PlayerInputOffset() const { return _playerInputOffset; }
    void SetPlayerInputOffset(float v) { _playerInputOffset = v; }
    // 0 lowest; the pick-ups show their gold stars above 2.
    int GraphicQuality() const { return _graphicQuality; }
    void SetGraphicQuality(int v) { _graphicQuality = v; }
    // The hired wingman's ship and equipment; empty while none is hired.
    std::optional<AnotherPlayerData>& HiredWingman() { return _hiredWingman; }
    const std::optional<AnotherPlayerData>& HiredWingman() const { return _hiredWingman; }

    // ---- player level, settings and popup flags read by the UI shell ----
    // The player level counted from 0; shown from 1.
    int CurrentPlayerLevel() const { return _currentPlayerLevel; }
    void SetCurrentPlayerLevel(int v) { _currentPlayerLevel = v; }
    std::int64_t TotalPlayerExperience() const { return _totalPlayerExperience; }
    void SetTotalPlayerExperience(std::int64_t v) { _totalPlayerExperience = v; }
    std::int64_t CurrentLevelPlayerExperience() const { return _currentLevelPlayerExperience; }
    void SetCurrentLevelPlayerExperience(std::int64_t v) { _currentLevelPlayerExperience = v; }
    bool PowersaveIsOn() const { return _powersaveIsOn; }
    void SetPowersaveIsOn(bool v) { _powersaveIsOn = v; }
    bool DamagePopupsIsOn() const { return _damagePopupsIsOn; }
    void SetDamagePopupsIsOn(bool v) { _damagePopupsIsOn = v; }
    bool WingmanIsActive() const { return _wingmanIsActive; }
    void SetWingmanIsActive(bool v) { _wingmanIsActive = v; }
    // The once-only info popups already shown, by info popup key.
    std::map<int, bool> alreadyShownInfoPopups;

private:
    int _currentPlayerLevel = 0;
    std::int64_t _totalPlayerExperience = 0;
    std::int64_t _currentLevelPlayerExperience = 0;
    bool _powersaveIsOn = false;
    bool _damagePopupsIsOn = true;
    bool _wingmanIsActive = false;

    int _infiniteLevelIndex = 0;
    bool _infinitePaused = false;
    ShipType _activeShipType = ShipType::Ship0;
    ShipType _selectedShipType = ShipType::Ship0;
    int _activeTurretSlot = 0;
    int _activeDroneSlot = 0;
    int _activeShieldSlot = 0;
    std::vector<UDictionaryIntBool> _unlockedShipSkills;
    float _playerInputOffset = 0.0f;
    int _graphicQuality = 0;
    std::optional<AnotherPlayerData> _hiredWingman;
};
