/*
 * Controls what the player sees and can press by writing alpha and interactable on canvas groups.
 * OpenMenu places an instance on a layer and blocks the layer below; CloseMenu reads the layer
 * back from the parent's canvas to undo that. The main-menu toggles share ToggleMainMenu, which
 * runs CloseAllMenus as a common reset and then shows one canvas or none. The UIMain group's
 * interactable flag is shared state: Update reacts to presses outside the menus only while it is
 * set, so blocking that layer also switches off closing by an outside press.
 */
#include "ui/UIManager.h"

#include <string>

#include <engine/audio/AudioManager.h>
#include <engine/core/Log.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/input/Input.h>
#include <engine/render/Camera.h>
#include <engine/ui/EventSystem.h>

#include "corvane/input/InputManager.h"
#include "foundation/EventManager.h"
#include "screens/BlendInfoManager.h"
#include "ship/AutopilotManager.h"
#include "ui/PopupManager.h"
#include "ui/ProgressIndicator.h"

namespace {

int Index(UILayers layer) {
    return static_cast<int>(layer);
}

// Accepts null, so callers can pass the result of LayerGroup or GroupOf straight in and an unset
// layer or canvas is skipped.
void SetGroup(engine::CanvasGroup* group, float alpha, bool interactable) {
    if (!group) return;
    group->alpha = alpha;
    group->interactable = interactable;
}

void SetGroup(const engine::Ref<engine::CanvasGroup>& group, float alpha, bool interactable) {
    SetGroup(group.get(), alpha, interactable);
}

// Null both for an unset rect and for an object without a canvas group; SetGroup then does
// nothing.
engine::CanvasGroup* GroupOf(const engine::Ref<engine::RectTransform>& rect) {
    return rect ? rect->gameObject().GetComponent<engine::CanvasGroup>() : nullptr;
}

void CleanupTooltips() {
    if (PopupManager* popups = PopupManager::Instance()) popups->CleanupTooltips();
}

// Null when there is no PopupManager or its reference is empty, which turns the two helpers below
// into no-ops.
BlendInfoManager* BlendInfos() {
    PopupManager* popups = PopupManager::Instance();
    return popups ? popups->BlendInfoManager.get() : nullptr;
}

void HideBlendinInfos() {
    if (BlendInfoManager* infos = BlendInfos()) infos->HideBlendinInfos();
}

void UnHideBlendinInfos() {
    if (BlendInfoManager* infos = BlendInfos()) infos->UnHideBlendinInfos();
}

AutopilotManager* Autopilot() {
    return AutopilotManager::Instance();
}

// Whether the screen point lies in the rect, as its canvas's camera sees it.
bool Contains(const engine::RectTransform& rect, engine::Vector2 point) {
    // A rect without a canvas above it, or whose canvas has no event camera, is tested with a null
    // camera.
    const engine::Canvas* canvas = rect.gameObject().GetComponentInParent<engine::Canvas>(true);
    const engine::Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    return engine::RectTransformUtility::RectangleContainsScreenPoint(rect, point, camera);
}

}  // namespace

void UIManager::Awake() {
    Singleton<UIManager>::Awake();
    MainCanvas = GetComponent<engine::Canvas>();
    // The subscriptions hand out this object's address, so OnDestroy has to withdraw the same two
    // handlers.
    if (EventManager* hub = EventManager::Instance()) {
        hub->UserDataLoaded.Subscribe(this, &UIManager::HandleUserDataLoaded);
        hub->SwitchBackToInfiniteLevel.Subscribe(this, &UIManager::HandleSwitchBackToInfiniteLevel);
    }
    // Puts canvases, layer groups and buttons into the closed state, whatever was left active in
    // the scene.
    CloseAllMenus();
}

void UIManager::OnDestroy() {
    // Asks whether the hub still exists before touching it, since it may be gone first when the
    // scene is torn down.
    if (EventManager::IsInitialized()) {
        EventManager::Instance()->UserDataLoaded.Unsubscribe(this, &UIManager::HandleUserDataLoaded);
        EventManager::Instance()->SwitchBackToInfiniteLevel.Unsubscribe(
            this, &UIManager::HandleSwitchBackToInfiniteLevel);
    }
    Singleton<UIManager>::OnDestroy();
}

// Checks the range before indexing, so a value cast from an arbitrary number gives null instead of
// reading past the array.
engine::CanvasGroup* UIManager::LayerGroup(UILayers layer) const {
    const int i = Index(layer);
    if (i < 0 || i >= UILayersCount) return nullptr;
    return MenuLayersArray[i].get();
}

// A layer counts as free when it has a group with no children, and unset entries are passed over.
// With UIMainSub1 occupied and UIMainSub2 empty, the result is UIMainSub2. When every candidate is
// taken it falls back to firstSubMenuLayer, so the new menu then shares that layer with the one
// already there.
UILayers UIManager::FindNextFreeLayer() const {
    for (int i = Index(firstSubMenuLayer); i < UILayersCount; ++i) {
        const engine::CanvasGroup* group = MenuLayersArray[i].get();
        if (group && group->transform().childCount() == 0) return static_cast<UILayers>(i);
    }
    return firstSubMenuLayer;
}

engine::GameObject* UIManager::OpenMenu(const engine::GameObject* menuTemplate, UILayers layer,
                                        MenuBase::CloseCallback closeCallback) {
    if (!menuTemplate) {
        engine::Log::Error("OpenMenu called without a menu template");
        return nullptr;
    }
    // Resolved before currentLayer is stored, so that field holds the layer actually chosen and
    // not None.
    if (layer == UILayers::None) layer = FindNextFreeLayer();
    currentLayer = layer;
    engine::CanvasGroup* group = LayerGroup(layer);
    if (!group) {
        engine::Log::Errorf("OpenMenu: layer {} has no canvas group", UILayerName(layer));
        return nullptr;
    }
    // Instantiating runs the menu's creation step (Awake) at once.
    engine::GameObject* instance = engine::Instantiate(*menuTemplate, &group->transform(), false);
    MenuBase* menu = instance->GetComponent<MenuBase>();
    // An instance without a MenuBase is still returned and stays on its layer, but no layer is
    // dimmed, no callback is stored and no sound plays.
    if (!menu) {
        engine::Log::Error("Openend window is not iherited from MenuBase");
        return instance;
    }
    // These two calls touch different layers. Opening on UIMainSub2 (8) sets UIMain (6) to alpha
    // 0, then gives UIMainSub1 (7) the menu's ParentAlpha and blocks its input.
    HideLayerTwoBelow(layer);
    SetLayersTransparent(layer, menu->ParentAlpha);
    menu->closeCallback = std::move(closeCallback);
    CleanupTooltips();
    HideBlendinInfos();
    engine::AudioManager::PlaySound("UIOpen");
    return instance;
}

// Dims and blocks the one layer beneath the given one. PopupBelowMain affects BlendinInfos, the
// sub-layers affect the value one lower, and UIMain affects nothing. Other layers are logged and
// left alone.
void UIManager::SetLayersTransparent(UILayers layer, float alpha) {
    const int l = Index(layer);
    UILayers below = UILayers::None;
    if (layer == UILayers::PopupBelowMain) {
        below = UILayers::BlendinInfos;
    } else if (layer == UILayers::UIMain) {
        return;
    } else if (l >= Index(UILayers::UIMainSub1) && l <= Index(UILayers::UIMainSub6)) {
        below = static_cast<UILayers>(l - 1);
    } else {
        engine::Log::Error("SetLayerTransparent not handled for layer: " + std::string(UILayerName(layer)));
        return;
    }
    SetGroup(LayerGroup(below), alpha, false);
}

// Applies only from UIMainSub2 up, because for UIMainSub1 the layer two below would be
// PopupBelowMain, which is not part of the sub-menu stack.
void UIManager::HideLayerTwoBelow(UILayers layer) {
    const int l = Index(layer);
    if (layer == UILayers::PopupBelowMain || layer == UILayers::UIMain || layer == UILayers::UIMainSub1)
        return;
    if (l >= Index(UILayers::UIMainSub2) && l <= Index(UILayers::UIMainSub6)) {
        // Two below goes out of sight; its interactability stays as it was.
        if (engine::CanvasGroup* group = LayerGroup(static_cast<UILayers>(l - 2))) group->alpha = 0.0f;
        return;
    }
    engine::Log::Error("SetLayerTransparent not handled for layer: " + std::string(UILayerName(layer)));
}

// The counterpart of SetLayersTransparent: `layer` is the one being closed, and the layer beneath
// it returns to full alpha and takes input again. Closing on UIMainSub1 (7) therefore restores
// UIMain (6), which also lets Update react to outside presses again.
void UIManager::EnableUILayerAbove(UILayers layer) {
    const int l = Index(layer);
    UILayers below = UILayers::None;
    if (layer == UILayers::PopupBelowMain) {
        below = UILayers::BlendinInfos;
    } else if (layer == UILayers::BlendinInfos) {
        return;
    } else if (l >= Index(UILayers::UIMainSub1) && l <= Index(UILayers::UIMainSub6)) {
        below = static_cast<UILayers>(l - 1);
    } else {
        engine::Log::Error("EnableUILayerAbove not handled for layer: " + std::string(UILayerName(layer)));
        return;
    }
    SetGroup(LayerGroup(below), 1.0f, true);
}

void UIManager::CloseMenu(engine::GameObject& menu) {
    CleanupTooltips();
    UILayers layer = UILayers::None;
    // The layer is not stored with the menu; it is recovered from the sorting layer name of the
    // canvas on the direct parent. "UIMainSub2" parses to 8, so layer 7 is restored. A missing
    // parent or canvas, or an unknown name, leaves None: an error is logged and no layer is
    // restored, yet the menu is still destroyed.
    if (engine::Transform* parent = menu.transform().parent()) {
        if (const auto* canvas = parent->gameObject().GetComponent<engine::Canvas>()) {
            layer = ParseUILayer(canvas->sortingLayerName()).value_or(UILayers::None);
        }
    }
    EnableUILayerAbove(layer);
    UnHideBlendinInfos();
    engine::Destroy(menu);
    // Drops the event system's selection, which could otherwise still be a control inside the menu
    // just destroyed.
    ClearSelection();
    engine::AudioManager::PlaySound("UIClickSimple");
}

void UIManager::ClearSelection() {
    if (engine::EventSystem* events = engine::EventSystem::current()) events->SetSelectedGameObject(nullptr);
}

// Sets the flag that CanOpenPopup checks, and hides the heads-up display and both button groups.
// EnableMenuInput is the reverse.
void UIManager::DisableMenuInput(bool playSound) {
    menuInputDisabled = true;
    SetGroup(GroupOf(HUDCanvas), HIDE_CANVAS_TRANSPARENCY, false);
    if (AutopilotManager* autopilot = Autopilot()) autopilot->HideAutopilotButton();
    // Only input is taken from the main layer; its alpha stays, so an open menu remains visible.
    // Update returns early while this is false.
    if (engine::CanvasGroup* main = LayerGroup(UILayers::UIMain)) main->interactable = false;
    SetGroup(MenuButtonsCanvasGroup, HIDE_CANVAS_TRANSPARENCY, false);
    SetGroup(HUDButtonsCanvasGroup, HIDE_CANVAS_TRANSPARENCY, false);
    if (playSound) engine::AudioManager::PlaySound("UIOpen");
}

void UIManager::EnableMenuInput(bool playSound) {
    menuInputDisabled = false;
    SetGroup(GroupOf(HUDCanvas), 1.0f, true);
    if (AutopilotManager* autopilot = Autopilot()) autopilot->UnhideAutopilotButton();
    SetGroup(LayerGroup(UILayers::UIMain), 1.0f, true);
    SetGroup(MenuButtonsCanvasGroup, 1.0f, true);
    SetGroup(HUDButtonsCanvasGroup, 1.0f, true);
    UnHideBlendinInfos();
    if (playSound) engine::AudioManager::PlaySound("UIClickSimple");
}

// The flag is tested first, then the must-confirm popups. An inactive child does not block, so
// those popups can stay in the scene while hidden.
bool UIManager::CanOpenPopup() const {
    if (menuInputDisabled) {
        engine::Log::Info("prevented Popup because Menu input disabled");
        return false;
    }
    if (MustConfirmPopups) {
        for (const engine::Transform* child : MustConfirmPopups->transform().children()) {
            if (child->gameObject().activeInHierarchy()) {
                engine::Log::Info("prevented Popup because must confirm popup open");
                return false;
            }
        }
    }
    return true;
}

bool UIManager::HasAnyMenuOpen() const {
    if (!MainMenus) return false;
    for (const engine::Transform* child : MainMenus->transform().children()) {
        if (child->gameObject().activeInHierarchy()) return true;
    }
    return false;
}

engine::Vector2 UIManager::WorldPositionToScreenSpaceCameraPosition(engine::Vector3 world) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !MainCanvas) {
        engine::Log::Error(
            "WorldPositionToScreenSpaceCameraPosition needs the main camera and the main canvas");
        // Without a camera or canvas the world x and y are returned unprojected, so the caller
        // still gets a finite fallback for finite input.
        return {world.x, world.y};
    }
    return MainCanvas->WorldToCanvasPlanePoint(*camera, world);
}

void UIManager::ShowProgressIndicator() {
    // The leading :: is needed because the member of the same name hides the ProgressIndicator
    // type inside this class.
    if (::ProgressIndicator* indicator = ProgressIndicator.get()) indicator->ShowProgressIndicatorThisFrame();
}

// The common reset: deactivates the eight menu canvases and the debug menu, gives the main layer,
// heads-up display and buttons full alpha and input, then empties the sub-layers. Unset references
// are skipped, so it can run as early as Awake.
void UIManager::CloseAllMenus() {
    for (const engine::Ref<engine::Canvas>* canvas :
         {&WeaponSelectionGameCanvas, &DroneSelectionGameCanvas, &ShieldSelectionGameCanvas,
          &ShipSelectionGameCanvas, &SkillTreeCanvas, &MissionsMenuCanvas, &GalaxyScreenCanvas,
          &SettingsCanvas}) {
        if (*canvas) (*canvas)->gameObject().SetActive(false);
    }
    if (DebugMenu) DebugMenu->SetActive(false);
    SetGroup(LayerGroup(UILayers::UIMain), 1.0f, true);
    SetGroup(GroupOf(HUDCanvas), 1.0f, true);
    SetGroup(MenuButtonsCanvasGroup, 1.0f, true);
    SetGroup(HUDButtonsCanvasGroup, 1.0f, true);
    if (AutopilotManager* autopilot = Autopilot()) autopilot->UnhideAutopilotButton();
    CloseAllSubMenus();
    UnHideBlendinInfos();
    CleanupTooltips();
    ClearSelection();
}

// Destroys the children of each sub-layer without calling their close callbacks. Every existing
// group is reset even when empty, because opening deeper menus may have left it dimmed, blocked or
// at alpha 0.
void UIManager::CloseAllSubMenus() {
    for (int i = Index(UILayers::UIMainSub1); i < UILayersCount; ++i) {
        engine::CanvasGroup* group = MenuLayersArray[i].get();
        if (!group) continue;
        SetGroup(group, 1.0f, true);
        for (engine::Transform* child : group->transform().children()) engine::Destroy(child->gameObject());
    }
}

void UIManager::HideSubMenus() {
    for (int i = Index(UILayers::UIMainSub1); i < UILayersCount; ++i)
        SetGroup(MenuLayersArray[i], HIDE_CANVAS_TRANSPARENCY, false);
}

void UIManager::UnhideSubMenus() {
    for (int i = Index(UILayers::UIMainSub1); i < UILayersCount; ++i)
        SetGroup(MenuLayersArray[i], 0.1f, true);
}

// Expects CloseAllMenus to have run just before: that call shows the heads-up display and
// autopilot button, and this one hides them again for the menu.
void UIManager::ShowMainMenuCanvas(engine::Canvas& canvas) {
    canvas.gameObject().SetActive(true);
    SetGroup(GroupOf(HUDCanvas), HIDE_CANVAS_TRANSPARENCY, false);
    if (AutopilotManager* autopilot = Autopilot()) {
        autopilot->HideAutopilotButton();
        autopilot->EnableAutoPilot(false);
    }
    HideBlendinInfos();
    engine::AudioManager::PlaySound("UIOpen");
}

void UIManager::ToggleMainMenu(const engine::Ref<engine::Canvas>& canvas, bool shipOrEquipment) {
    if (!canvas) {
        engine::Log::Error("main menu canvas is not set");
        return;
    }
    // Must be read before CloseAllMenus, which deactivates the canvas. Read afterwards it would be
    // false for an open menu, and a second press would reopen the menu instead of closing it.
    const bool wasActive = canvas->gameObject().activeInHierarchy();
    CloseAllMenus();
    if (!wasActive) {
        ShowMainMenuCanvas(*canvas);
        if (shipOrEquipment) {
            if (AutopilotManager* autopilot = Autopilot()) autopilot->EnableAutoPilot(false);
            engine::AudioManager::PlaySound("UIOpen");
        }
        return;
    }
    // Reached when the menu was open; the reset above has already closed it, so only the
    // autopilot, the selection and the closing sound remain.
    if (AutopilotManager* autopilot = Autopilot()) autopilot->DisableAutoPilotFromMenu();
    Corvane::InputManager::SetSelectedUI(nullptr);
    engine::AudioManager::PlaySound("UIClickSimple");
}

void UIManager::ToggleShipMenu() {
    ToggleMainMenu(ShipSelectionGameCanvas, true);
}
void UIManager::ToggleWeaponMenu() {
    ToggleMainMenu(WeaponSelectionGameCanvas, true);
}
void UIManager::ToggleShieldMenu() {
    ToggleMainMenu(ShieldSelectionGameCanvas, true);
}
void UIManager::ToggleDroneMenu() {
    ToggleMainMenu(DroneSelectionGameCanvas, false);
}
void UIManager::ToggleGalaxyScreen() {
    ToggleMainMenu(GalaxyScreenCanvas, false);
}
void UIManager::ToggleMissionsScreen() {
    ToggleMainMenu(MissionsMenuCanvas, false);
}
void UIManager::ToggleSkilltreeScreen() {
    ToggleMainMenu(SkillTreeCanvas, false);
}
void UIManager::ToggleSettingsScreen() {
    ToggleMainMenu(SettingsCanvas, false);
}

void UIManager::Update() {
    engine::CanvasGroup* main = LayerGroup(UILayers::UIMain);
    // Acts on the frame the primary button goes down, and only while the main layer takes input. A
    // menu on UIMainSub1 blocks that layer, so a press beside it does not close everything.
    if (!main || !main->interactable || !engine::Input::GetMouseButtonDown(0)) return;
    const engine::Vector3 p3 = engine::Input::mousePosition();
    const engine::Vector2 p{p3.x, p3.y};
    // The main layer's area, the menu buttons and the pause button each count as inside. A press
    // on any of them returns here and is left to the control itself.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&main->transform()); rect && Contains(*rect, p))
        return;
    if (MainMenuButtonsRectTranform && Contains(*MainMenuButtonsRectTranform, p)) return;
    if (HUDPauseButton) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&HUDPauseButton->transform());
            rect && Contains(*rect, p))
            return;
    }
    CloseAllMenus();
}

void UIManager::HandleUserDataLoaded(engine::Object*, const EventArgs&) {
    // The interface shows only once the save game is there.
    if (engine::CanvasGroup* main = LayerGroup(UILayers::UIMain)) main->gameObject().SetActive(true);
    if (HUDCanvas) HUDCanvas->gameObject().SetActive(true);
    if (MustConfirmPopups) MustConfirmPopups->SetActive(true);
}

void UIManager::HandleSwitchBackToInfiniteLevel(engine::Object*, const EventArgs&) {
    // Lifts a block set by DisableMenuInput, with the closing sound.
    EnableMenuInput(true);
}
