#include "app/DebugToolsUI.h"

#include <functional>
#include <string>

#include <engine/core/GameObject.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectMask.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include "app/UIBuild.h"
#include "foundation/DebugMenu.h"
#include "foundation/DebugMode.h"
#include "foundation/FpsCounter.h"
#include "foundation/GlobalDebugManager.h"
#include "foundation/LogManager.h"
#include "foundation/TimeControl.h"
#include "foundation/Transparencycapture.h"
#include "ui/UILayers.h"
#include "ui/UIManager.h"

namespace starwake {

namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using namespace uibuild;

constexpr int kDebugSortingOrder = 1000;

// Development buttons carry plain labels: the tools are not translated.
GameObject* DebugButton(GameObject& parent, const std::string& name, Vector2 position,
                        const std::string& label, std::function<void(GameObject&)> action,
                        Vector2 anchor = {0.5f, 1.0f}, Vector2 size = {300, 56}) {
    GameObject* button = MakeButton(parent, name, anchor, size, position, "", std::move(action));
    engine::RectTransform* text = Stretch(*button, "Label");
    AddText(text->gameObject(), "", 24, TextAnchor::MiddleCenter)->SetText(label);
    return button;
}

template <class T>
std::function<void(GameObject&)> Call(T* target, void (T::*method)()) {
    engine::Ref<T> ref(target);
    return [ref, method](GameObject&) {
        if (T* t = ref.get()) (t->*method)();
    };
}

void BuildFpsCounter(GameObject& managers, GameObject& top) {
    engine::RectTransform* box = MakeBox(top, "Fps Counter", {0, 0}, {180, 40}, {12, 12});
    engine::Text* text = AddText(box->gameObject(), "", 24, TextAnchor::LowerLeft, kAccent);
    // Added after its text, so that Awake finds the switches already set.
    auto* fps = box->gameObject().AddComponent<FpsCounter>();
    fps->fpsText = text;
    managers.AddComponent<FpsCounterToggle>()->counter = &box->gameObject();
}

void BuildDebugMenu(UIManager& ui, GameObject& managers, GameObject& top) {
    // The level's effects may have made the switches already (for the asset loading).
    GlobalDebugManager* debug = GlobalDebugManager::Instance();
    if (!debug) debug = managers.AddComponent<GlobalDebugManager>();
    debug->globalDebug = true;
    debug->MainMenus = ui.MainMenus;
    managers.AddComponent<TimeControl>();

    engine::RectTransform* panel = MakeRect(top, "Debug Menu", {0.05f, 0.3f}, {0.95f, 0.9f}, {0, 0}, {0, 0});
    AddImage(panel->gameObject(), "ui_panel", engine::Color(0.02f, 0.04f, 0.1f, 0.92f));
    auto* menu = panel->gameObject().AddComponent<DebugMenu>();
    ui.DebugMenu = &panel->gameObject();

    DebugButton(panel->gameObject(), "Debug Log Button", {0, -20}, "Log",
                Call(menu, &DebugMenu::ToggleLogOutput));
    DebugButton(panel->gameObject(), "Debug Clear Log Button", {0, -84}, "Clear log",
                Call(menu, &DebugMenu::ClearLogButton));
    DebugButton(panel->gameObject(), "Debug Main Menus Button", {0, -148}, "Main menus",
                Call(debug, &GlobalDebugManager::ToggleMainMenus));
    DebugButton(panel->gameObject(), "Debug Points Button", {0, -212}, "+10 de-allocation points",
                Call(debug, &GlobalDebugManager::DebugAdd10deallocationpoints));

    engine::RectTransform* log =
        MakeRect(panel->gameObject(), "Log Output", {0, 0}, {1, 1}, {16, 16}, {-16, -290});
    AddImage(log->gameObject(), "ui_panel", engine::Color(0, 0, 0, 0.85f));
    // The newest lines sit at the bottom; older ones and long words are cut at the box instead of being
    // drawn over the menu's buttons and past the column.
    log->gameObject().AddComponent<engine::RectMask>();
    engine::RectTransform* logText = Stretch(log->gameObject(), "Log Text");
    engine::Text* text = AddText(logText->gameObject(), "", 16, TextAnchor::LowerLeft);
    menu->LogOutput = &log->gameObject();
    menu->LogText = text;
    panel->gameObject().SetActive(false);

    // Bottom right, clear of the menu's own buttons and of the display's.
    GameObject* open = DebugButton(top, "Debug Menu Button", {-12, 12}, "Debug",
                                   [ref = engine::Ref<DebugMenu>(menu)](GameObject&) {
                                       if (DebugMenu* m = ref.get()) m->ToggleDebugMenu();
                                   },
                                   {1, 0}, {140, 48});
    menu->toggleDebugMenuBtn = open->GetComponent<engine::Button>();

    // The capture tool's preview fills the middle of the screen while a capture is shown.
    engine::RectTransform* shot =
        MakeRect(top, "Capture Preview", {0.1f, 0.1f}, {0.9f, 0.9f}, {0, 0}, {0, 0});
    auto* preview = shot->gameObject().AddComponent<engine::RawImage>();
    preview->raycastTarget = false;
    engine::RectTransform* label = MakeBox(top, "Capture Label", {0.5f, 0.1f}, {400, 40}, {0, -44});
    auto* capture = managers.AddComponent<Transparencycapture>();
    capture->preview = preview;
    capture->previewLabel =
        AddText(label->gameObject(), "", 24, TextAnchor::MiddleCenter, engine::Color::green);
    shot->gameObject().SetActive(false);
    label->gameObject().SetActive(false);
}

}  // namespace

void BuildDebugTools(UIManager& ui, GameObject& root, GameObject& managers) {
    // Its own canvas above every menu layer, so that the tools neither take a layer nor get dimmed with one.
    GameObject& top = Stretch(root, "Debug Tools")->gameObject();
    auto* canvas = top.AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->SetSortingLayerName(std::string(UILayerName(UILayers::UIMainSub6)));
    canvas->sortingOrder = kDebugSortingOrder;
    managers.AddComponent<LogManager>();
    if (DebugMode::Enabled()) BuildDebugMenu(ui, managers, top);
    BuildFpsCounter(managers, top);
}

}  // namespace starwake
