#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <engine/assets/Json.h>

#include "data/AnotherPlayerData.h"
#include "data/CombinedWingmanListEntry.h"
#include "data/GalaxyType.h"
#include "foundation/TypedDictionary.h"
#include "items/ShipType.h"

// Node index to allocated flag, and other int-keyed switches of the save game.
using UDictionaryIntBool = TypedDictionary<int, bool>;
// Interim: shop id to the station shop's stock. The station shop record arrives with the galaxy shops;
// until then each stock is kept exactly as it was saved.
using ShopDataDict = TypedDictionary<int, nlohmann::ordered_json>;

// The player's global save record: progress counters, the current selections, the idle-income rates,
// settings, popup flags and the hired wingman. It travels in the save game as the JSON text "gameData",
// one key per field, named as the field, in declaration order. A new game's values are set by
// DataManager::InitGameData; the constructor sets nothing beyond zero.
class GameData {
public:
    // The number of ship type names (0 to 9 and None): the length of the skill allocation array.
    static constexpr int kShipTypeNameCount = 11;
    // The graphics quality levels of the settings.
    static constexpr int kMaxGraphicQuality = 3;

    int InfiniteLevelIndex() const { return _infiniteLevelIndex; }
    void SetInfiniteLevelIndex(int v) { _infiniteLevelIndex = v; }
    ShipType ActiveShipType() const { return _activeShipType; }
    void SetActiveShipType(ShipType v) { _activeShipType = v; }
    // The ship shown in the ship menus.
    ShipType SelectedShipType() const { return _selectedShipType; }
    void SetSelectedShipType(ShipType v) { _selectedShipType = v; }
    int ActiveTurretSlot() const { return _activeTurretSlot; }
    void SetActiveTurretSlot(int v) { _activeTurretSlot = v; }
    int ActiveDroneSlot() const { return _activeDroneSlot; }
    void SetActiveDroneSlot(int v) { _activeDroneSlot = v; }
    int ActiveShipAsteoridField() const { return _activeShipAsteoridField; }
    void SetActiveShipAsteoridField(int v) { _activeShipAsteoridField = v; }
    bool AutoPilotIsActive() const { return _autoPilotIsActive; }
    void SetAutoPilotIsActive(bool v) { _autoPilotIsActive = v; }
    bool AutoPilotUserActivated() const { return _autoPilotUserActivated; }
    void SetAutoPilotUserActivated(bool v) { _autoPilotUserActivated = v; }
    int AutoPilotActiveStage() const { return _autoPilotActiveStage; }
    void SetAutoPilotActiveStage(int v) { _autoPilotActiveStage = v; }
    int AutoPilotState() const { return _autoPilotState; }
    void SetAutoPilotState(int v) { _autoPilotState = v; }
    int CurrSelectedWeaponIndex() const { return _currSelectedWeaponIndex; }
    void SetCurrSelectedWeaponIndex(int v) { _currSelectedWeaponIndex = v; }
    int CurrSelectedDroneIndex() const { return _currSelectedDroneIndex; }
    void SetCurrSelectedDroneIndex(int v) { _currSelectedDroneIndex = v; }
    std::int64_t TotalPlayerExperience() const { return _totalPlayerExperience; }
    void SetTotalPlayerExperience(std::int64_t v) { _totalPlayerExperience = v; }
    std::int64_t CurrentLevelPlayerExperience() const { return _currentLevelPlayerExperience; }
    void SetCurrentLevelPlayerExperience(std::int64_t v) { _currentLevelPlayerExperience = v; }
    int CurrentPlayerLevel() const { return _currentPlayerLevel; }
    void SetCurrentPlayerLevel(int v) { _currentPlayerLevel = v; }
    float IdleGoldIncome() const { return _idleGoldIncome; }
    void SetIdleGoldIncome(float v) { _idleGoldIncome = v; }
    float IdleEnergyIncome() const { return _idleEnergyIncome; }
    void SetIdleEnergyIncome(float v) { _idleEnergyIncome = v; }
    float IdleXPIncome() const { return _idleXPIncome; }
    void SetIdleXPIncome(float v) { _idleXPIncome = v; }
    const std::string& CurrentSelectedWeaponUID() const { return _currentSelectedWeaponUID; }
    void SetCurrentSelectedWeaponUID(std::string v) { _currentSelectedWeaponUID = std::move(v); }
    // Null in a new game.
    const std::optional<std::string>& CurrentSelectedDroneUID() const { return _currentSelectedDroneUID; }
    void SetCurrentSelectedDroneUID(std::optional<std::string> v) { _currentSelectedDroneUID = std::move(v); }
    // The UTC time of the last idle payout as round-trip text, or "Never".
    const std::string& LastIdlePayout() const { return _lastIdlePayout; }
    void SetLastIdlePayout(std::string v) { _lastIdlePayout = std::move(v); }
    GalaxyType ActiveGalaxyType() const { return _activeGalaxyType; }
    void SetActiveGalaxyType(GalaxyType v) { _activeGalaxyType = v; }
    bool AddressablesAreLoaded() const { return _addressablesAreLoaded; }
    void SetAddressablesAreLoaded(bool v) { _addressablesAreLoaded = v; }
    // 100 ns ticks since 0001-01-01; 0 when unset.
    std::int64_t NextDailyMissionResetTicks() const { return _nextDailyMissionResetTimeTicks; }
    void SetNextDailyMissionResetTicks(std::int64_t v) { _nextDailyMissionResetTimeTicks = v; }
    float MusicVolume() const { return _musicVolume; }
    void SetMusicVolume(float v) { _musicVolume = v; }
    float SoundVolume() const { return _soundVolume; }
    void SetSoundVolume(float v) { _soundVolume = v; }
    // 0 lowest; the pick-ups show their gold stars above 2.
    int GraphicQuality() const { return _graphicQuality; }
    void SetGraphicQuality(int v) { _graphicQuality = v; }
    bool PowersaveIsOn() const { return _powersaveIsOn; }
    void SetPowersaveIsOn(bool v) { _powersaveIsOn = v; }
    bool DamagePopupsIsOn() const { return _damagePopupsIsOn; }
    void SetDamagePopupsIsOn(bool v) { _damagePopupsIsOn = v; }
    const std::string& SelectedLanguage() const { return _selectedLanguage; }
    void SetSelectedLanguage(std::string v) { _selectedLanguage = std::move(v); }
    // The hired wingman's ship and equipment; empty while none is hired.
    std::optional<AnotherPlayerData>& HiredWingman() { return _hiredWingman; }
    const std::optional<AnotherPlayerData>& HiredWingman() const { return _hiredWingman; }
    std::optional<CombinedWingmanListEntry>& HiredWingmanEntry() { return _hiredWingmanEntry; }
    const std::optional<CombinedWingmanListEntry>& HiredWingmanEntry() const { return _hiredWingmanEntry; }
    bool ShouldCheckWingmanRewards() const { return _shouldCheckWingmanRewards; }
    void SetShouldCheckWingmanRewards(bool v) { _shouldCheckWingmanRewards = v; }
    bool WingmanIsActive() const { return _wingmanIsActive; }
    void SetWingmanIsActive(bool v) { _wingmanIsActive = v; }
    bool WingmanOfferIsLive() const { return _wingmanOfferIsLive; }
    void SetWingmanOfferIsLive(bool v) { _wingmanOfferIsLive = v; }
    // The UTC time of the new game as round-trip text.
    const std::string& FirstGameStartDate() const { return _firstGameStartDate; }
    void SetFirstGameStartDate(std::string v) { _firstGameStartDate = std::move(v); }
    bool Day3PopupShown() const { return _day3PopupShown; }
    void SetDay3PopupShown(bool v) { _day3PopupShown = v; }
    bool WeekPopupShown() const { return _week1PopupShown; }
    void SetWeekPopupShown(bool v) { _week1PopupShown = v; }
    int DaysPlayed() const { return _daysPlayed; }
    void SetDaysPlayed(int v) { _daysPlayed = v; }
    bool WeaponMenuInfoShown() const { return _weaponMenuInfoShown; }
    void SetWeaponMenuInfoShown(bool v) { _weaponMenuInfoShown = v; }
    bool DroneMenuInfoShown() const { return _droneMenuInfoShown; }
    void SetDroneMenuInfoShown(bool v) { _droneMenuInfoShown = v; }
    bool ShieldMenuInfoShown() const { return _shieldMenuInfoShown; }
    void SetShieldMenuInfoShown(bool v) { _shieldMenuInfoShown = v; }
    int VersionCode() const { return _versionCode; }
    void SetVersionCode(int v) { _versionCode = v; }
    // The endless mode is held in its pause and waits for the player's continue.
    bool InfinitePaused() const { return _infinitePaused; }
    void SetInfinitePaused(bool v) { _infinitePaused = v; }
    int ActiveShieldSlot() const { return _activeShieldSlot; }
    void SetActiveShieldSlot(int v) { _activeShieldSlot = v; }
    bool FirstShipPieceWon() const { return _firstShipPieceWon; }
    void SetFirstShipPieceWon(bool v) { _firstShipPieceWon = v; }
    // The vertical offset between the finger and the ship that the player sets in the settings.
    float PlayerInputOffset() const { return _playerInputOffset; }
    void SetPlayerInputOffset(float v) { _playerInputOffset = v; }
    ShopDataDict& GalaxyShopDataDict() { return _galaxyShopData; }
    const ShopDataDict& GalaxyShopDataDict() const { return _galaxyShopData; }
    void SetGalaxyShopDataDict(ShopDataDict v) { _galaxyShopData = std::move(v); }
    // Per ship type (index = type, 10 for none), the allocated skill tree nodes: node index to true.
    std::vector<UDictionaryIntBool>& UnlockedShipSkills() { return unlockedShipSkills; }
    const std::vector<UDictionaryIntBool>& UnlockedShipSkills() const { return unlockedShipSkills; }
    void SetUnlockedShipSkills(std::vector<UDictionaryIntBool> v) { unlockedShipSkills = std::move(v); }
    // Info popup keys already shown, for the popups shown only once.
    UDictionaryIntBool& AlreadyShownInfoPopups() { return alreadyShownInfoPopups; }
    const UDictionaryIntBool& AlreadyShownInfoPopups() const { return alreadyShownInfoPopups; }
    void SetAlreadyShownInfoPopups(UDictionaryIntBool v) { alreadyShownInfoPopups = std::move(v); }
    // Galaxy types (as numbers) already entered once.
    UDictionaryIntBool& AlreadyUnlockedGalaxies() { return alreadyUnlockedGalaxies; }
    const UDictionaryIntBool& AlreadyUnlockedGalaxies() const { return alreadyUnlockedGalaxies; }
    void SetAlreadyUnlockedGalaxies(UDictionaryIntBool v) { alreadyUnlockedGalaxies = std::move(v); }

    // Fields read from a save that index tables (ship types, galaxy type, graphics quality, the skill
    // allocation array and its node indices) are checked: a bad value is logged with its field and
    // replaced by its new-game value. Returns the number of values replaced.
    int ReplaceInvalidIndices();

private:
    int _infiniteLevelIndex = 0;
    ShipType _activeShipType = ShipType::Ship0;
    ShipType _selectedShipType = ShipType::Ship0;
    int _activeTurretSlot = 0;
    int _activeDroneSlot = 0;
    int _activeShipAsteoridField = 0;
    bool _autoPilotIsActive = false;
    bool _autoPilotUserActivated = false;
    int _autoPilotActiveStage = 0;
    // A key of the save game's format that nothing reads or writes.
    int _autoPilotUnlockedStage = 0;
    int _autoPilotState = 0;
    int _currSelectedWeaponIndex = 0;
    int _currSelectedDroneIndex = 0;
    std::int64_t _totalPlayerExperience = 0;
    std::int64_t _currentLevelPlayerExperience = 0;
    int _currentPlayerLevel = 0;
    float _idleGoldIncome = 0.0f;
    float _idleEnergyIncome = 0.0f;
    float _idleXPIncome = 0.0f;
    std::string _currentSelectedWeaponUID;
    std::optional<std::string> _currentSelectedDroneUID;
    std::string _lastIdlePayout;
    GalaxyType _activeGalaxyType = GalaxyType::Tutorial;
    bool _addressablesAreLoaded = false;
    std::int64_t _nextDailyMissionResetTimeTicks = 0;
    float _musicVolume = 0.0f;
    float _soundVolume = 0.0f;
    int _graphicQuality = 0;
    bool _powersaveIsOn = false;
    bool _damagePopupsIsOn = false;
    std::string _selectedLanguage;
    std::optional<AnotherPlayerData> _hiredWingman;
    std::optional<CombinedWingmanListEntry> _hiredWingmanEntry;
    bool _shouldCheckWingmanRewards = false;
    bool _wingmanIsActive = false;
    bool _wingmanOfferIsLive = false;
    std::string _firstGameStartDate;
    bool _day3PopupShown = false;
    bool _week1PopupShown = false;
    int _daysPlayed = 0;
    bool _weaponMenuInfoShown = false;
    bool _droneMenuInfoShown = false;
    bool _shieldMenuInfoShown = false;
    int _versionCode = 0;
    bool _infinitePaused = false;
    int _activeShieldSlot = 0;
    bool _firstShipPieceWon = false;
    float _playerInputOffset = 0.0f;
    ShopDataDict _galaxyShopData;
    std::vector<UDictionaryIntBool> unlockedShipSkills;
    UDictionaryIntBool alreadyShownInfoPopups;
    UDictionaryIntBool alreadyUnlockedGalaxies;

    ENGINE_SERIALIZE_MEMBERS(GameData, _infiniteLevelIndex, _activeShipType, _selectedShipType,
                             _activeTurretSlot, _activeDroneSlot, _activeShipAsteoridField,
                             _autoPilotIsActive, _autoPilotUserActivated, _autoPilotActiveStage,
                             _autoPilotUnlockedStage, _autoPilotState, _currSelectedWeaponIndex,
                             _currSelectedDroneIndex, _totalPlayerExperience, _currentLevelPlayerExperience,
                             _currentPlayerLevel, _idleGoldIncome, _idleEnergyIncome, _idleXPIncome,
                             _currentSelectedWeaponUID, _currentSelectedDroneUID, _lastIdlePayout,
                             _activeGalaxyType, _addressablesAreLoaded, _nextDailyMissionResetTimeTicks,
                             _musicVolume, _soundVolume, _graphicQuality, _powersaveIsOn, _damagePopupsIsOn,
                             _selectedLanguage, _hiredWingman, _hiredWingmanEntry, _shouldCheckWingmanRewards,
                             _wingmanIsActive, _wingmanOfferIsLive, _firstGameStartDate, _day3PopupShown,
                             _week1PopupShown, _daysPlayed, _weaponMenuInfoShown, _droneMenuInfoShown,
                             _shieldMenuInfoShown, _versionCode, _infinitePaused, _activeShieldSlot,
                             _firstShipPieceWon, _playerInputOffset, _galaxyShopData, unlockedShipSkills,
                             alreadyShownInfoPopups, alreadyUnlockedGalaxies)
};
