/*
 * Holds the rows from which the hub's events are built, as two macros that produce nothing until a
 * caller hands them a row macro X. EventManager.h passes macros that turn each row into a public
 * HubEvent member and the function that raises it. EventManager.cpp passes one that yields +1 per
 * row, and its static assertions compare the sums with 65 and 28. Adding or removing a row
 * therefore changes the class and must go together with the matching number there. Row order only
 * sets the order in which the members are declared, since nothing here looks an event up by
 * position.
 */
#pragma once

// The hub's event table, kept apart from the hub so that the list reads as one table.
//
// Plain events carry no data:   X(EventName, RaiseOperation)
// Typed events carry a payload: X(EventName, RaiseOperation, PayloadClass, RaiseKind)
// RaiseKind picks the raise operation's parameters (EVENTMANAGER_PARAMS_<kind> in EventManager.h):
// the payload's fields in order, except that a lost target takes only the drone type and a found
// target takes the enemy.
//
// Names are the game's own, spelling included (ExperiecenChanged, LastEnemeyOfWaveDestroyed,
// RessourcesChanged, WeaponEquiped), and so are the six raise operations that differ from their
// events (OnCollectableCollected, On...PreviewSlected, OnRecalc...Shipstats): listeners and
// raisers across the game are written against these exact names.

#define EVENTMANAGER_PLAIN_EVENTS(X)                                  \
    X(ActiveMissionsListChanged, OnActiveMissionsListChanged)         \
    X(BlendIntoGameStarted, OnBlendIntoGameStarted)                   \
    X(CollectGoldEvent, OnCollectGoldEvent)                           \
    X(CollectionDataChanged, OnCollectionDataChanged)                 \
    X(ContinueBackgroundSpawn, OnContinueBackgroundSpawn)             \
    X(DroneDataChanged, OnDroneDataChanged)                           \
    X(EquipedDroneChanged, OnEquipedDroneChanged)                     \
    X(ExperiecenChanged, OnExperiecenChanged)                         \
    X(GalaxyDataLoaded, OnGalaxyDataLoaded)                           \
    X(GalaxyLevelEnd, OnGalaxyLevelEnd)                               \
    X(GraphicQualityChanged, OnGraphicQualityChanged)                 \
    X(InfiniteLevelFailed, OnInfiniteLevelFailed)                     \
    X(ItemCrafted, OnItemCrafted)                                     \
    X(LastEnemeyOfLastWaveDestroyed, OnLastEnemeyOfLastWaveDestroyed) \
    X(LastEnemeyOfWaveDestroyed, OnLastEnemeyOfWaveDestroyed)         \
    X(LevelChanged, OnLevelChanged)                                   \
    X(MissionCompleted, OnMissionCompleted)                           \
    X(NewDayDetected, OnNewDayDetected)                               \
    X(NewDroneEquiped, OnNewDroneEquiped)                             \
    X(NewWeaponEquipedOnSlot1, OnNewWeaponEquipedOnSlot1)             \
    X(PlayerGotDrone, OnPlayerGotDrone)                               \
    X(PlayerGotShield, OnPlayerGotShield)                             \
    X(PlayerGotWeapon, OnPlayerGotWeapon)                             \
    X(PlayerHealthChanged, OnPlayerHealthChanged)                     \
    X(PlayerInstanced, OnPlayerInstanced)                             \
    X(PlayerLevelAnimationFinished, OnPlayerLevelAnimationFinished)   \
    X(PlayerMovedShipFirstTime, OnPlayerMovedShipFirstTime)           \
    X(PlayerShipSwitched, OnPlayerShipSwitched)                       \
    X(ReadyForShipLevelUp, OnReadyForShipLevelUp)                     \
    X(RecalcActiveShipStats, OnRecalcActiveShipstats)                 \
    X(RecalcSelectedShipStats, OnRecalcSelectedShipstats)             \
    X(RessourcesChanged, OnRessourcesChanged)                         \
    X(ShipEvolved, OnShipEvolved)                                     \
    X(ShipExperiecenChanged, OnShipExperiecenChanged)                 \
    X(ShipLevelAnimationFinished, OnShipLevelAnimationFinished)       \
    X(ShipLevelChanged, OnShipLevelChanged)                           \
    X(ShipPiecesChanged, OnShipPiecesChanged)                         \
    X(ShipUnlocked, OnShipUnlocked)                                   \
    X(SpawnGalaxyNebula, OnSpawnGalaxyNebula)                         \
    X(SpawnGalaxyPlanet, OnSpawnGalaxyPlanet)                         \
    X(SpawnGalaxyStation, OnSpawnGalaxyStation)                       \
    X(StartAnimatingShipXP, OnStartAnimatingShipXP)                   \
    X(StartAnimatingXP, OnStartAnimatingXP)                           \
    X(StartScreenFadeOutComplete, OnStartScreenFadeOutComplete)       \
    X(StartWarpJump, OnStartWarpJump)                                 \
    X(SwitchBackToInfiniteLevel, OnSwitchBackToInfiniteLevel)         \
    X(UpdateCraftingInventory, OnUpdateCraftingInventory)             \
    X(UpdateCraftingMenu, OnUpdateCraftingMenu)                       \
    X(UpdateDroneInventory, OnUpdateDroneInventory)                   \
    X(UpdateDroneMenu, OnUpdateDroneMenu)                             \
    X(UpdateGalaxyLevelInfo, OnUpdateGalaxyLevelInfo)                 \
    X(UpdateGalaxyLevels, OnUpdateGalaxyLevels)                       \
    X(UpdateInfiniteLevel, OnUpdateInfiniteLevel)                     \
    X(UpdatePlayerInfo, OnUpdatePlayerInfo)                           \
    X(UpdateShieldInventory, OnUpdateShieldInventory)                 \
    X(UpdateShieldMenu, OnUpdateShieldMenu)                           \
    X(UpdateShipMenu, OnUpdateShipMenu)                               \
    X(UpdateCorvaneDrone, OnUpdateCorvaneDrone)                       \
    X(UpdateTutorialDots, OnUpdateTutorialDots)                       \
    X(UpdateWeaponInventory, OnUpdateWeaponInventory)                 \
    X(UpdateWeaponMenu, OnUpdateWeaponMenu)                           \
    X(UserDataLoaded, OnUserDataLoaded)                               \
    X(WarpJumpFinished, OnWarpJumpFinished)                           \
    X(WeaponEquiped, OnWeaponEquiped)                                 \
    X(WeaponUnequiped, OnWeaponUnequiped)

// The last column is pasted onto EVENTMANAGER_HEAD_, EVENTMANAGER_PARAMS_ and EVENTMANAGER_ARGS_,
// so a new kind needs all three macros. The PlayerSpeedChanged row, for example, becomes a
// HubEvent<SpeedEventArgs> and OnPlayerSpeedChanged(float speed), which raises
// SpeedEventArgs(speed). Payload and kind differ only for the enemy target events: one record
// serves both, TargetFound makes the raise operation a template over the enemy class, and
// TargetLost leaves the record's Target empty. Payload names stand unqualified because the rows
// expand inside EventManager, after its nested records. Every row but the last must end in a
// backslash, or the list is cut off there.
#define EVENTMANAGER_TYPED_EVENTS(X)                                                                \
    X(BackgroundSpeedChanged, OnBackgroundSpeedChanged, SpeedEventArgs, SpeedEventArgs)             \
    X(CollectedCollectable, OnCollectableCollected, CollectableCollectedEventArgs,                  \
      CollectableCollectedEventArgs)                                                                \
    X(CollectionEvent, OnCollectionEvent, CollectionEventArgs, CollectionEventArgs)                 \
    X(CollectionMaxValueEvent, OnCollectionMaxValueEvent, CollectionMaxValueEventArgs,              \
      CollectionMaxValueEventArgs)                                                                  \
    X(DailyMissionCompletable, OnDailyMissionCompletable, MissionEventArgs, MissionEventArgs)       \
    X(DronePreviewSelected, OnDronePreviewSlected, IntEventArgs, IntEventArgs)                      \
    X(EnemyTargetLost, OnEnemyTargetLost, EnemyTargetEventArgs, TargetLost)                         \
    X(GalaxyLevelCompleted, OnGalaxyLevelCompleted, GalaxyLevelCompletedEventArgs,                  \
      GalaxyLevelCompletedEventArgs)                                                                \
    X(GalaxyLevelStarted, OnGalaxyLevelStarted, IntEventArgs, IntEventArgs)                         \
    X(GoalMissionCompletable, OnGoalMissionCompletable, MissionEventArgs, MissionEventArgs)         \
    X(InfiniteStageCompleted, OnInfiniteStageCompleted, IntEventArgs, IntEventArgs)                 \
    X(InfiniteStageStarted, OnInfiniteStageStarted, IntEventArgs, IntEventArgs)                     \
    X(NewDroneSlotSelected, OnNewDroneSlotSelected, IntEventArgs, IntEventArgs)                     \
    X(NewEnemyTarget, OnNewEnemyTarget, EnemyTargetEventArgs, TargetFound)                          \
    X(NewItemSelected, OnNewItemSelected, IntEventArgs, IntEventArgs)                               \
    X(NewWeaponSlotSelected, OnNewWeaponSlotSelected, IntEventArgs, IntEventArgs)                   \
    X(NewWingmanEnemyTarget, OnNewWingmanEnemyTarget, EnemyTargetEventArgs, TargetFound)            \
    X(PlayerSpeedChanged, OnPlayerSpeedChanged, SpeedEventArgs, SpeedEventArgs)                     \
    X(PlayerTakesDamage, OnPlayerTakesDamage, TakeDamageEventArgs, TakeDamageEventArgs)             \
    X(ShieldPreviewSelected, OnShieldPreviewSlected, IntEventArgs, IntEventArgs)                    \
    X(ShipLeveledUp, OnShipLeveledUp, IntEventArgs, IntEventArgs)                                   \
    X(ShipPiecesCounted, OnShipPiecesCounted, ShipTypeEventArgs, ShipTypeEventArgs)                 \
    X(ShipStatsOfTypeCalculated, OnShipStatsOfTypeCalculated, ShipTypeEventArgs, ShipTypeEventArgs) \
    X(SkillNodeAllocated, OnSkillNodeAllocated, IntEventArgs, IntEventArgs)                         \
    X(UIEvent, OnUIEvent, UIEventArgs, UIEventArgs)                                                 \
    X(WeaponPreviewSelected, OnWeaponPreviewSlected, IntEventArgs, IntEventArgs)                    \
    X(WingmanEnemyTargetLost, OnWingmanEnemyTargetLost, EnemyTargetEventArgs, TargetLost)           \
    X(WingmanTakesDamage, OnWingmanTakesDamage, TakeDamageEventArgs, TakeDamageEventArgs)
