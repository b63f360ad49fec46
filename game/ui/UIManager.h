#pragma once

#include <array>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Vector2.h>
#include <engine/core/Vector3.h>
#include <engine/ui/Button.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/RectTransform.h>

#include "foundation/EventArgs.h"
#include "foundation/Singleton.h"
#include "ui/MenuBase.h"
#include "ui/UILayers.h"

#include "ui/ProgressIndicator.h"

// Owns the canvas layers of the main scene and every rule about which part of the interface takes input:
// opens popups and sub-menus on a layer (dimming the layers below) and closes them again, blocks the
// heads-up display and the menu bar, switches the main menus, and tells others whether a popup may open.
class UIManager : public Singleton<UIManager> {
public:
    // The alpha of a hidden canvas group.
    static constexpr float HIDE_CANVAS_TRANSPARENCY = 0.0f;

    // The heads-up display; its canvas group is dimmed and blocked with the menus.
    engine::Ref<engine::RectTransform> HUDCanvas;
    // Its children are the main menus.
    engine::Ref<engine::GameObject> MainMenus;
    engine::Ref<engine::GameObject> BottomMenu;
    // Its active children are popups that must be answered before any other opens.
    engine::Ref<engine::GameObject> MustConfirmPopups;
    // A tap on it never counts as a tap outside the menus.
    engine::Ref<engine::Button> HUDPauseButton;
    engine::Ref<engine::RectTransform> MainMenuButtonsRectTranform;
    // The full-screen black fader, held for the warp jump.
    engine::Ref<engine::GameObject> fadeGameBlack;
    engine::Ref<engine::GameObject> DebugMenu;
    // The canvas on the manager's own object, taken when the component is created.
    engine::Ref<engine::Canvas> MainCanvas;
    engine::Ref<engine::CanvasGroup> MenuButtonsCanvasGroup;
    engine::Ref<engine::CanvasGroup> HUDButtonsCanvasGroup;
    engine::Ref<engine::Canvas> WeaponSelectionGameCanvas;
    engine::Ref<engine::Canvas> DroneSelectionGameCanvas;
    engine::Ref<engine::Canvas> ShieldSelectionGameCanvas;
    engine::Ref<engine::Canvas> ShipSelectionGameCanvas;
    engine::Ref<engine::Canvas> SkillTreeCanvas;
    engine::Ref<engine::Canvas> MissionsMenuCanvas;
    engine::Ref<engine::Canvas> GalaxyScreenCanvas;
    engine::Ref<engine::Canvas> SettingsCanvas;
    // One canvas group per layer, by UILayers value; an entry may be empty.
    std::array<engine::Ref<engine::CanvasGroup>, UILayersCount> MenuLayersArray;
    engine::Ref<::ProgressIndicator> ProgressIndicator;

    bool menuInputDisabled = false;
    UILayers currentLayer = UILayers::None;
    UILayers firstSubMenuLayer = UILayers::UIMainSub1;

    // Instantiates the template on the layer (None: the next free sub-menu layer), dims the layers below
    // and stores the callback in its menu. The new instance; none without a template.
    engine::GameObject* OpenMenu(const engine::GameObject* menuTemplate, UILayers layer,
                                 MenuBase::CloseCallback closeCallback = {});
    // Restores the layer below the menu and destroys the menu (its callback is not called).
    void CloseMenu(engine::GameObject& menu);
    void EnableMenuInput(bool playSound);
    void DisableMenuInput(bool playSound);
    void CloseAllMenus();
    void CloseAllSubMenus();
    void HideSubMenus();
    void UnhideSubMenus();

    void ToggleShipMenu();
    void ToggleWeaponMenu();
    void ToggleShieldMenu();
    void ToggleDroneMenu();
    void ToggleGalaxyScreen();
    void ToggleMissionsScreen();
    void ToggleSkilltreeScreen();
    void ToggleSettingsScreen();

    // True when any child of MainMenus is active in the hierarchy.
    bool HasAnyMenuOpen() const;
    // False (and logged) while menu input is disabled or a must-confirm popup is up.
    bool CanOpenPopup() const;
    // A world point as seen by the main camera, on the main canvas's plane (x, y in world units).
    engine::Vector2 WorldPositionToScreenSpaceCameraPosition(engine::Vector3 world) const;
    void ShowProgressIndicator();

    // The layer's canvas group; none when the layer has none.
    engine::CanvasGroup* LayerGroup(UILayers layer) const;
    UILayers FindNextFreeLayer() const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void SetLayersTransparent(UILayers layer, float alpha);
    void HideLayerTwoBelow(UILayers layer);
    void EnableUILayerAbove(UILayers layer);
    void ShowMainMenuCanvas(engine::Canvas& canvas);
    // The common part of the eight toggles; `shipOrEquipment` adds what the ship and equipment menus do.
    void ToggleMainMenu(const engine::Ref<engine::Canvas>& canvas, bool shipOrEquipment);
    void HandleUserDataLoaded(engine::Object* sender, const EventArgs& e);
    void HandleSwitchBackToInfiniteLevel(engine::Object* sender, const EventArgs& e);
    void ClearSelection();
};
