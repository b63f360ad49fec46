/*
 * Builds the level scene's interface in code: one root canvas, a portrait column inside it, and in
 * the column a nested canvas for each UI layer. BuildMainSceneUI sets the order: sorting layers
 * and popup templates first, then the managers and the layers, then the display and the screens
 * that need both. The helpers each build one part and hand its widgets to the component that
 * updates them by filling that component's public fields. UIManager is the state they share: it
 * holds the CanvasGroup of each layer and pointers to the parts built later.
 */
#include "app/MainSceneUI.h"

#include <string>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Scene.h>
#include <engine/i18n/Localization.h>
#include <engine/render/Camera.h>
#include <engine/render/SortingLayer.h>
#include <engine/render/Sprite.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Slider.h>
#include <engine/ui/Toggle.h>
#include <engine/ui/UICircle.h>

#include "app/DebugToolsUI.h"
#include "app/StartScreenUI.h"
#include "app/UIBuild.h"
#include "data/DataManager.h"
#include "data/FirebaseManager.h"
#include "screens/BlendInfoManager.h"
#include "screens/InfoPopup.h"
#include "ui/DisplayRessource.h"
#include "ui/DynamicPlayerInfo.h"
#include "ui/ExperienceBar.h"
#include "ui/HelpMenuOpener.h"
#include "ui/InitWaveShader.h"
#include "ui/PopupManager.h"
#include "ui/ProgressIndicator.h"
#include "ui/TooltipOpener.h"
#include "ui/UIManager.h"

namespace starwake {

namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using namespace uibuild;

// The canvases sit just in front of the camera, nearer than anything of the level.
constexpr float kCanvasPlaneDistance = 1.0f;
// BuildInfoPopup counts up to this, so a key added before InfoPopupKeyCount gets its own title and
// text names without a change here.
constexpr int kInfoPopupKeys = InfoPopupKeyCount;

// The row of a resource: icon, count, and a tap target that explains it.
DisplayRessource* MakeResourceRow(GameObject& parent, const std::string& name, Vector2 anchorMin,
                                  Vector2 anchorMax, const std::string& icon, const std::string& tooltipTitle,
                                  const std::string& tooltipText) {
    // With both offsets zero the row fills exactly the rectangle between its anchors, so the
    // caller places it by fractions of the parent alone.
    engine::RectTransform* row = MakeRect(parent, name, anchorMin, anchorMax, {0, 0}, {0, 0});
    engine::RectTransform* iconRect = MakeBox(row->gameObject(), "Icon", {0.0f, 0.5f}, {40, 40}, {4, 0});
    AddImage(iconRect->gameObject(), icon)->preserveAspect = true;
    // The count starts 52 units in, which clears the 40 unit icon, and stretches with the row up
    // to 6 units before its right edge.
    engine::RectTransform* count = MakeRect(row->gameObject(), "Count", {0, 0}, {1, 1}, {52, 0}, {-6, 0});
    engine::Text* text = AddText(count->gameObject(), "", 28, TextAnchor::MiddleLeft, kGold);
    text->SetFontStyle(engine::FontStyle::Bold);
    // The number is plain text, not a phrase; the row reads 0 until DisplayRessource writes the
    // real count.
    text->SetText("0");
    auto* display = row->gameObject().AddComponent<DisplayRessource>();
    display->RessourceText = text;
    // The whole row is a button that opens its tooltip.
    auto* hit = row->gameObject().AddComponent<engine::Image>();
    // Fully transparent: the image is there to give the button an area that takes taps across the
    // whole row, not to be seen.
    hit->color = engine::Color(0, 0, 0, 0);
    row->gameObject().AddComponent<engine::Button>()->transition = engine::Selectable::Transition::None;
    auto* opener = row->gameObject().AddComponent<TooltipOpener>();
    // The template must already be registered under this name, which is why BuildMainSceneUI calls
    // RegisterPopupTemplates before it builds the display.
    opener->TooltipPrefab = engine::Prefabs::Get("Tooltip");
    opener->TitleString = tooltipTitle;
    opener->DescriptionString = tooltipText;
    // The opener is looked up on the tapped object instead of being captured, so the action holds
    // no pointer of its own and does nothing if the component is gone.
    row->gameObject().AddComponent<ButtonAction>()->action = [](GameObject& self) {
        if (auto* o = self.GetComponent<TooltipOpener>()) o->OpenToolTip();
    };
    // Returned so that the caller can choose which inventory the row shows; none is chosen here.
    return display;
}

void BuildLevelBadge(GameObject& bar) {
    engine::RectTransform* badge = MakeBox(bar, "Level Badge", {0.0f, 0.5f}, {100, 100}, {10, 0});
    // A glow behind the badge, animated by the graphics quality.
    engine::RectTransform* glow = MakeBox(badge->gameObject(), "Glow", {0.5f, 0.5f}, {124, 124});
    auto* glowCircle = glow->gameObject().AddComponent<engine::UICircle>();
    // At 124 units the glow reaches 12 units past the 100 unit badge on each side, and its low
    // alpha keeps it faint.
    glowCircle->color = engine::Color(0.31f, 0.95f, 1.0f, 0.18f);
    glowCircle->raycastTarget = false;
    glow->gameObject().AddComponent<InitWaveShader>();
    auto* disc = badge->gameObject().AddComponent<engine::UICircle>();
    disc->color = engine::Color(0.05f, 0.12f, 0.22f, 0.95f);
    engine::RectTransform* ringRect = Stretch(badge->gameObject(), "Ring");
    auto* ring = ringRect->gameObject().AddComponent<engine::UICircle>();
    // A thickness turns the circle into a band 5 units wide, so the disc and the level number stay
    // visible inside it.
    ring->thickness = 5.0f;
    ring->color = kAccent;
    ring->raycastTarget = false;
    // BuildHUD finds this object by the names "Level Badge" and "Level" to pass it to the
    // experience bar. Renaming either one breaks that lookup.
    engine::RectTransform* number =
        MakeRect(badge->gameObject(), "Level", {0, 0.3f}, {1, 0.95f}, {0, 0}, {0, 0});
    engine::Text* level =
        AddText(number->gameObject(), "", 36, TextAnchor::MiddleCenter, engine::Color::white);
    level->SetFontStyle(engine::FontStyle::Bold);
    // The text follows the PLAYERLVL token instead of being written directly. BuildMainSceneUI
    // sets the token to the saved level plus one, so a saved 0 is shown as 1, and to nothing while
    // no game is loaded.
    level->BindTokens("{PLAYERLVL}");
    engine::RectTransform* caption =
        MakeRect(badge->gameObject(), "Caption", {0, 0.08f}, {1, 0.36f}, {0, 0}, {0, 0});
    AddText(caption->gameObject(), "levelPhrase", 15, TextAnchor::MiddleCenter, kAccent);
}

void BuildExperienceBar(GameObject& bar, const engine::RectTransform& levelText) {
    // Both anchors lie on the middle line, so the height comes from the offsets alone: 6 to 26
    // makes a bar 20 units high. The left offset of 124 clears the badge, and the right edge stops
    // 8 units before 60 percent of the top bar, where the resource rows begin at 62 percent.
    engine::RectTransform* xp = MakeRect(bar, "Experience Bar", {0, 0.5f}, {0.6f, 0.5f}, {124, 6}, {-8, 26});
    AddImage(xp->gameObject(), "", kTrack);
    engine::RectTransform* fillArea = Stretch(xp->gameObject(), "Fill Area");
    engine::RectTransform* fill = Stretch(fillArea->gameObject(), "Fill");
    AddImage(fill->gameObject(), "", kAccent)->raycastTarget = false;
    auto* slider = xp->gameObject().AddComponent<engine::Slider>();
    slider->fillRect = fill;
    // The slider is used only as a gauge: it takes no input, so the player cannot drag the
    // experience.
    slider->SetInteractable(false);
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(1.0f);
    // The range is a fraction from 0 to 1. The starting value is set without a notification, so
    // building the bar does not look like a change of experience to a listener.
    slider->SetValueWithoutNotify(0.0f);
    auto* bar_ = xp->gameObject().AddComponent<ExperienceBar>();
    bar_->slider = slider;
    // The bar gets the badge's number object, which ties the two together although they sit in
    // different branches of the top bar.
    bar_->PlayerLevel = &levelText.gameObject();
    engine::RectTransform* label = MakeRect(bar, "XP Label", {0, 0.5f}, {0.6f, 0.5f}, {126, 28}, {-8, 56});
    AddText(label->gameObject(), "HudExperience", 17, TextAnchor::MiddleLeft, kAccent);
}

void BuildPlayerInfo(GameObject& bar, GameObject& hud) {
    // The component sits on the display's root and not on the top bar, because it also drives the
    // goal strip and the health bar, which hang below that bar.
    auto* info = hud.AddComponent<DynamicPlayerInfo>();
    // The stage under the experience bar.
    engine::RectTransform* stageLabel =
        MakeRect(bar, "Stage Label", {0, 0.5f}, {0.6f, 0.5f}, {126, -44}, {-8, -4});
    AddText(stageLabel->gameObject(), "HudStage", 24, TextAnchor::MiddleLeft);
    // The value starts at 226 and its label at 126, so the translated word for the stage has 100
    // units before it runs into the number.
    engine::RectTransform* stage = MakeRect(bar, "Stage", {0, 0.5f}, {0.6f, 0.5f}, {226, -44}, {-8, -4});
    engine::Text* stageText =
        AddText(stage->gameObject(), "", 26, TextAnchor::MiddleLeft, engine::Color::white);
    stageText->SetFontStyle(engine::FontStyle::Bold);
    info->playerProgressionLevel = stageText;

    // The goal strip under the top bar.
    engine::RectTransform* goal = MakeRect(hud, "Goal", {0, 1}, {1, 1}, {24, -196}, {-24, -148});
    info->EndlessInfo = &goal->gameObject();
    AddImage(goal->gameObject(), "", engine::Color(0.02f, 0.05f, 0.1f, 0.6f))->raycastTarget = false;
    engine::RectTransform* check = MakeBox(goal->gameObject(), "Done", {0, 0.5f}, {30, 30}, {10, 0});
    AddImage(check->gameObject(), "", engine::Color(0.1f, 0.2f, 0.3f, 1.0f))->raycastTarget = false;
    engine::RectTransform* mark = MakeRect(check->gameObject(), "Mark", {0, 0}, {1, 1}, {6, 6}, {-6, -6});
    engine::Image* markImage = AddImage(mark->gameObject(), "", engine::Color(0.3f, 1.0f, 0.4f, 1.0f));
    // The toggle serves as a tick for a reached goal. It is not interactable, so only code changes
    // it.
    auto* toggle = check->gameObject().AddComponent<engine::Toggle>();
    toggle->graphic = markImage;
    toggle->SetInteractable(false);
    info->completeToggle = toggle;
    engine::RectTransform* line =
        MakeRect(goal->gameObject(), "Goal Line", {0, 0}, {1, 1}, {52, 0}, {-10, 0});
    info->EnemyCount = AddText(line->gameObject(), "", 24, TextAnchor::MiddleLeft);
    // One phrase name for each kind of goal. These are keys for the translated text and not the
    // text itself, so they must match the localization table.
    info->EnemiesGoalPhrase = "HudGoalEnemies";
    info->BossGoalPhrase = "HudGoalBosses";
    info->SurviveGoalPhrase = "HudGoalSurvive";
    info->DefendGoalPhrase = "HudGoalDefend";
    // The strip starts hidden, after its widgets are built and handed over, so showing it later
    // only takes activating EndlessInfo.
    goal->gameObject().SetActive(false);

    // Health: shown in galaxy levels, where the ship can be hit.
    engine::RectTransform* health = MakeRect(hud, "Health Bar", {0, 1}, {1, 1}, {24, -212}, {-24, -200});
    info->HealthBar = &health->gameObject();
    // The track is the parent of the fill, so switching this one object off hides both while the
    // outer health bar object stays active.
    engine::RectTransform* front = Stretch(health->gameObject(), "Foreground");
    AddImage(front->gameObject(), "", kTrack)->raycastTarget = false;
    engine::RectTransform* fill = Stretch(front->gameObject(), "Fill");
    engine::Image* fillImage = AddImage(fill->gameObject(), "", engine::Color(0.35f, 1.0f, 0.45f, 1.0f));
    // A filled image is cut by its fill amount, so health can be shown without resizing the
    // rectangle.
    fillImage->type = engine::Image::Type::Filled;
    fillImage->raycastTarget = false;
    info->HealthBarForeground = &front->gameObject();
    info->healthBarImage = fillImage;
    front->gameObject().SetActive(false);
}

// The order matters inside: the badge must exist before the experience bar is built, since the bar
// is given the badge's number. All parts hang under one CanvasGroup, so the display can be faded
// or blocked as a whole.
engine::RectTransform* BuildHUD(GameObject& layer, UIManager& ui) {
    engine::RectTransform* hud = Stretch(layer, "HUD");
    hud->gameObject().AddComponent<engine::CanvasGroup>();
    ui.HUDCanvas = hud;

    engine::RectTransform* bar =
        MakeRect(hud->gameObject(), "Top Bar", {0, 1}, {1, 1}, {12, -140}, {-12, -12});
    AddImage(bar->gameObject(), "ui_panel")->raycastTarget = false;
    BuildLevelBadge(bar->gameObject());
    // The results of both lookups are dereferenced at once, so the badge has to be built first and
    // keep these object names.
    BuildExperienceBar(bar->gameObject(),
                       *bar->Find("Level Badge")->Find("Level")->GetComponent<engine::RectTransform>());
    BuildPlayerInfo(bar->gameObject(), hud->gameObject());

    // The two rows share the right 38 percent of the top bar: gold fills the part from the middle
    // up to 92 percent of the height, energy the part from 8 percent up to the middle.
    MakeResourceRow(bar->gameObject(), "Gold", {0.62f, 0.5f}, {1.0f, 0.92f}, "icon_gold", "TooltipGoldTitle",
                    "TooltipGoldText")
        ->displayMoneyInventory = true;
    MakeResourceRow(bar->gameObject(), "Energy", {0.62f, 0.08f}, {1.0f, 0.5f}, "icon_energy",
                    "TooltipEnergyTitle", "TooltipEnergyText")
        ->displayEnergyInventory = true;

    // The display's own buttons: help.
    engine::RectTransform* buttons = Stretch(hud->gameObject(), "HUD Buttons");
    // The buttons have a group of their own, so they can be hidden or blocked while the rest of
    // the display stays as it is.
    ui.HUDButtonsCanvasGroup = buttons->gameObject().AddComponent<engine::CanvasGroup>();
    GameObject* help =
        MakeButton(buttons->gameObject(), "Help Button", {1, 1}, {64, 64}, {-20, -216}, "HudHelp", {});
    // The opener binds itself to the button.
    help->AddComponent<HelpMenuOpener>()->MenuType = 0;
    return hud;
}

void BuildProgressIndicator(GameObject& layer, UIManager& ui) {
    engine::RectTransform* box = MakeBox(layer, "Progress Indicator", {0.5f, 0.5f}, {120, 120});
    auto* indicator = box->gameObject().AddComponent<ProgressIndicator>();
    engine::RectTransform* back = Stretch(box->gameObject(), "Background");
    auto* backCircle = back->gameObject().AddComponent<engine::UICircle>();
    backCircle->color = engine::Color(0.02f, 0.05f, 0.1f, 0.8f);
    engine::RectTransform* spin = MakeRect(box->gameObject(), "Circle", {0, 0}, {1, 1}, {14, 14}, {-14, -14});
    auto* circle = spin->gameObject().AddComponent<engine::UICircle>();
    circle->thickness = 8.0f;
    // Three quarters of the ring are drawn. The gap is what makes turning visible, since a closed
    // ring looks the same at every angle.
    circle->fillPercent = 75.0f;
    circle->color = kAccent;
    indicator->ProgressCircle = circle;
    indicator->Background = backCircle;
    ui.ProgressIndicator = indicator;
}

void BuildInfoPopup(PopupManager& popups) {
    auto* info = popups.gameObject().AddComponent<InfoPopup>();
    info->InfoPopupPrefab = engine::Prefabs::Get("InfoPopupPrefab");
    for (int key = 0; key < kInfoPopupKeys; ++key) {
        // The key is also the index, so the array must hold at least kInfoPopupKeys entries. Key
        // 3, for example, gets InfoPopupTitle3 and InfoPopupText3.
        GenericPopup& entry = info->popupStatsArray[static_cast<size_t>(key)];
        entry.title = "InfoPopupTitle" + std::to_string(key);
        entry.description = "InfoPopupText" + std::to_string(key);
        entry.confirmationtext = "InfoPopupOK";
    }
    // Hints that explain a feature are shown once; refusals every time.
    info->popupStatsArray[static_cast<size_t>(InfoPopupKey::GlobalModsInfo)].showOnlyOnce = true;
    popups.infoPopup = info;
}

}  // namespace

// The scene gets a single root object named UI that owns everything built here. The canvas keeps
// the address of the camera, so the camera has to live as long as the interface does.
void BuildMainSceneUI(engine::Scene& scene, engine::Camera& camera) {
    // Counting starts at 1: layer 0 gets neither a sorting layer nor a canvas, and its place in
    // MenuLayersArray is left unfilled. Names that are already known are not added again, so the
    // scene can be built more than once.
    for (int i = 1; i < UILayersCount; ++i) {
        const std::string name(UILayerNames[static_cast<size_t>(i)]);
        if (engine::SortingLayer::NameToID(name) < 0) engine::SortingLayer::Add(name);
    }
    // Must come before the first Prefabs::Get below, as the managers and the display fetch their
    // templates while they are being built.
    RegisterPopupTemplates();

    GameObject* root = GameObject::CreateIn(scene, "UI");
    root->AddComponent<engine::RectTransform>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = &camera;
    canvas->planeDistance = kCanvasPlaneDistance;
    canvas->referenceResolution = kReferenceResolution;
    // The whole portrait layout fits on any screen. A taller one gains height between the edges; a wider
    // one shows the layout as tall as the screen in a column over the playing field, which the level's
    // camera then shows whole, and the sides beside it stay free.
    canvas->screenMatchMode = engine::ScreenMatchMode::Expand;
    // Added before the layers, because the loop below stores each layer's group in it.
    auto* ui = root->AddComponent<UIManager>();
    GameObject& column = PortraitColumn(*root, "Column")->gameObject();

    // The managers hang beside the column and not in it, as their object has no rectangle and
    // takes no part in the layout.
    GameObject* managers = GameObject::Create("UI Managers", &root->transform());
    auto* popups = managers->AddComponent<PopupManager>();
    auto* blendInfos = managers->AddComponent<BlendInfoManager>();
    popups->BlendInfoManager = blendInfos;
    popups->HelpMenu = engine::Prefabs::Get("HelpMenu");
    popups->SupportPopup = engine::Prefabs::Get("SupportPopup");
    popups->failedEnemycount = "failedEnemycount";
    popups->failedPlayerDead = "failedPlayerDead";
    BuildInfoPopup(*popups);

    for (int i = 1; i < UILayersCount; ++i) {
        const auto layer = static_cast<UILayers>(i);
        engine::RectTransform* rect = Stretch(column, "Layer " + std::string(UILayerName(layer)));
        auto* layerCanvas = rect->gameObject().AddComponent<engine::Canvas>();
        // Without the override a nested canvas would sort with its parent. With it, each layer is
        // drawn by its own sorting layer, wherever it stands in the hierarchy.
        layerCanvas->overrideSorting = true;
        layerCanvas->SetSortingLayerName(std::string(UILayerName(layer)));
        ui->MenuLayersArray[static_cast<size_t>(i)] = rect->gameObject().AddComponent<engine::CanvasGroup>();
    }
    // These groups exist only once the loop above has run, so the manager cannot be completed
    // where it is created.
    blendInfos->BlendInfoCanvas = ui->MenuLayersArray[static_cast<size_t>(UILayers::BlendinInfos)];
    blendInfos->ContinueCanvas = ui->MenuLayersArray[static_cast<size_t>(UILayers::ContinueInfos)];
    blendInfos->StagePausedPrefab = engine::Prefabs::Get("StagePausedInfo");

    GameObject& base = ui->LayerGroup(UILayers::UIBaseCanvas)->gameObject();
    // The indicator is built after the display in the same layer, so it lies over it.
    BuildHUD(base, *ui);
    BuildProgressIndicator(base, *ui);
    // The level badge starts at the saved level; the experience bar keeps it in step from then on. Until a
    // game is loaded the badge stays empty rather than showing its token.
    if (const DataManager* data = DataManager::Instance(); data && data->gameData)
        engine::Localization::SetToken("PLAYERLVL",
                                       static_cast<long long>(data->gameData->CurrentPlayerLevel()) + 1);
    else
        engine::Localization::SetToken("PLAYERLVL", std::string_view{});

    GameObject& main = ui->LayerGroup(UILayers::UIMain)->gameObject();
    ui->MainMenus = &Stretch(main, "Main Menus")->gameObject();
    ui->MustConfirmPopups =
        &Stretch(ui->LayerGroup(UILayers::PopupBelowMain)->gameObject(), "Must Confirm")->gameObject();
    BuildDebugTools(*ui, column, *managers);
    // Sign-in: the overwrite question above the menus, and the start screen above everything.
    BuildOverwriteGooglePopup(column, *popups);
    BuildSettingsScreen(*ui);
    if (FirebaseManager* firebase = FirebaseManager::Instance()) {
        // The start screen is given the root and not the column, so it is not confined to the
        // portrait strip on a wide window.
        BuildStartScreen(*root, *firebase);
    } else {
        engine::Log::Error("FirebaseManager missing: the level is built without its start screen");
    }
}

}  // namespace starwake
