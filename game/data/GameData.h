#pragma once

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
    ShipType ActiveShipType() const { return _activeShipType; }
    void SetActiveShipType(ShipType v) { _activeShipType = v; }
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

private:
    int _infiniteLevelIndex = 0;
    ShipType _activeShipType = ShipType::Ship0;
    ShipType _selectedShipType = ShipType::Ship0;
    std::vector<UDictionaryIntBool> _unlockedShipSkills;
    float _playerInputOffset = 0.0f;
    int _graphicQuality = 0;
    std::optional<AnotherPlayerData> _hiredWingman;
};
