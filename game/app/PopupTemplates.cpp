/*
 * Holds the builders of the popup templates and registers each under the name that Prefabs::Get
 * asks for. A builder receives an empty root object, gives it a panel and the popup's component,
 * and adds texts and buttons whose rectangles hang from the panel's edges. Widgets that the
 * component must reach are stored in its fields. Buttons find their popup through CallOn when they
 * are tapped, so a template carries no pointers to one particular instance.
 */
#include <string>

#include <engine/core/GameObject.h>
#include <engine/core/Prefabs.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Slider.h>
#include <engine/ui/Toggle.h>

#include "app/MainSceneUI.h"
#include "app/UIBuild.h"
#include "screens/AdvancedSettingsPopup.h"
#include "screens/HelpMenu.h"
#include "screens/InfoPopupPrefab.h"
#include "screens/StagePausedInfo.h"
#include "screens/SupportPopup.h"
#include "ui/TooltipController.h"

namespace starwake {

namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using namespace uibuild;

// The popup's own rect is its panel: a tap outside it is a tap outside the popup.
engine::RectTransform* Panel(GameObject& root, Vector2 size) {
    // This adds the root's RectTransform, so a builder calls it before adding children that are
    // laid out against the panel.
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    // Opaque, so that the dimmed popup below does not show through.
    AddPanelFace(root);
    return rect;
}

engine::Text* Title(GameObject& root, const std::string& phrase = "") {
    // The title takes the strip from 22 to 86 units below the top edge. Body starts at 100, which
    // keeps the two apart.
    engine::RectTransform* rect = MakeRect(root, "Title", {0, 1}, {1, 1}, {28, -86}, {-28, -22});
    engine::Text* text =
        AddText(rect->gameObject(), phrase, 34, TextAnchor::MiddleCenter, engine::Color::white);
    text->SetFontStyle(engine::FontStyle::Bold);
    return text;
}

engine::Text* Body(GameObject& root, float bottom, const std::string& phrase = "") {
    // The bottom margin is left to the caller, since it depends on the buttons below the text: 120
    // is used for one row of buttons, 210 for two.
    engine::RectTransform* rect = MakeRect(root, "Description", {0, 0}, {1, 1}, {36, bottom}, {-36, -100});
    return AddText(rect->gameObject(), phrase, 25, TextAnchor::UpperCenter);
}

// Searches upward from the button for the popup component and calls the method on it. Each copy of
// a popup therefore reaches its own component, and a button with no such component above it does
// nothing. Naming a base class such as MenuBase lets one handler serve different popups.
template <class Menu>
void CallOn(GameObject& button, void (Menu::*method)()) {
    if (Menu* menu = button.GetComponentInParent<Menu>()) (menu->*method)();
}

void BuildInfoPopup(GameObject& root) {
    Panel(root, {600, 420});
    auto* popup = root.AddComponent<InfoPopupPrefab>();
    popup->CloseOnClickOutside = true;
    popup->TitleText = Title(root);
    popup->DescriptionText = Body(root, 120);
    // The button is made without a phrase and gets its own label below, because the popup needs a
    // pointer to that text to change the confirmation per message.
    GameObject* ok = MakeButton(root, "OK Button", {0.5f, 0.0f}, {260, 76}, {0, 30}, "",
                                [](GameObject& b) { CallOn<InfoPopupPrefab>(b, &InfoPopupPrefab::ClickOK); });
    engine::RectTransform* label = Stretch(*ok, "Label");
    popup->ConfirmText = AddText(label->gameObject(), "", 28, TextAnchor::MiddleCenter);
}

void BuildHelpMenu(GameObject& root) {
    // Short enough to stay below the display's help and settings buttons, which remain in view.
    Panel(root, {620, 560});
    auto* help = root.AddComponent<HelpMenu>();
    help->CloseOnClickOutside = true;
    help->TitelText = Title(root);
    help->DescText = Body(root, 130);
    for (int page = 0; page < HelpMenu::PageCount; ++page) {
        // The page number is part of the phrase name: page 0 shows HelpTitle0 and HelpText0.
        // Raising PageCount therefore needs a new pair of phrases as well.
        help->TitlesArray[static_cast<size_t>(page)] = "HelpTitle" + std::to_string(page);
        help->DescriptionsArray[static_cast<size_t>(page)] = "HelpText" + std::to_string(page);
    }
    MakeButton(root, "Previous Button", {0.0f, 0.0f}, {150, 76}, {30, 30}, "HelpPrevious",
               [](GameObject& b) { CallOn<HelpMenu>(b, &HelpMenu::ClickPrevious); });
    // Closing goes through MenuBase, so the button needs nothing from the help menu itself, unlike
    // the two page buttons beside it.
    MakeButton(root, "Close Button", {0.5f, 0.0f}, {200, 76}, {0, 30}, "PopupClose",
               [](GameObject& b) { CallOn<MenuBase>(b, &MenuBase::ClickCancel); });
    MakeButton(root, "Next Button", {1.0f, 0.0f}, {150, 76}, {-30, 30}, "HelpNext",
               [](GameObject& b) { CallOn<HelpMenu>(b, &HelpMenu::ClickNext); });
}

void BuildSupportPopup(GameObject& root) {
    Panel(root, {620, 560});
    root.AddComponent<SupportPopup>();
    Title(root, "SupportTitle");
    Body(root, 210, "SupportText");
    // The four buttons form two columns and two rows. The rows are 90 units apart and the buttons
    // 72 high, which leaves 18 between them; Body's margin of 210 keeps the text above the upper
    // row.
    MakeButton(root, "Rate Button", {0.0f, 0.0f}, {260, 72}, {40, 120}, "SupportRate",
               [](GameObject& b) { CallOn<SupportPopup>(b, &SupportPopup::OnClickRate); });
    MakeButton(root, "Chat Button", {1.0f, 0.0f}, {260, 72}, {-40, 120}, "SupportChat",
               [](GameObject& b) { CallOn<SupportPopup>(b, &SupportPopup::ClickCommunityChat); });
    MakeButton(root, "Donate Button", {0.0f, 0.0f}, {260, 72}, {40, 30}, "SupportDonate",
               [](GameObject& b) { CallOn<SupportPopup>(b, &SupportPopup::ClickDonate); });
    MakeButton(root, "Continue Button", {1.0f, 0.0f}, {260, 72}, {-40, 30}, "SupportContinue",
               [](GameObject& b) { CallOn<SupportPopup>(b, &SupportPopup::ClickContinue); });
}

void BuildEndOfVersion(GameObject& root) {
    Panel(root, {620, 520});
    // The component has no fields to fill here: the title and body show fixed phrases, and the
    // buttons reach it through CallOn.
    root.AddComponent<EndOfVersion>();
    Title(root, "EndOfVersionTitle");
    Body(root, 200, "EndOfVersionText");
    MakeButton(root, "Chat Button", {0.0f, 0.0f}, {260, 72}, {40, 110}, "SupportChat",
               [](GameObject& b) { CallOn<EndOfVersion>(b, &EndOfVersion::ClickCommunityChat); });
    MakeButton(root, "Feedback Button", {1.0f, 0.0f}, {260, 72}, {-40, 110}, "EndOfVersionFeedback",
               [](GameObject& b) { CallOn<EndOfVersion>(b, &EndOfVersion::ClickOnFeedback); });
    MakeButton(root, "Close Button", {0.5f, 0.0f}, {260, 72}, {0, 24}, "PopupClose",
               [](GameObject& b) { CallOn<MenuBase>(b, &MenuBase::ClickCancel); });
}

// A labelled on/off row of the settings.
engine::Toggle* SettingToggle(GameObject& root, const std::string& name, float y, const std::string& phrase) {
    // The y value is the row's upper edge, counted down from the top of the panel, and the row is
    // 60 units high. Rows at -110 and -190 therefore have a gap of 20.
    engine::RectTransform* row = MakeRect(root, name, {0, 1}, {1, 1}, {40, y - 60}, {-40, y});
    // The label ends 90 units before the right edge, so a long phrase does not run under the 56
    // unit box.
    engine::RectTransform* label = MakeRect(row->gameObject(), "Label", {0, 0}, {1, 1}, {0, 0}, {-90, 0});
    AddText(label->gameObject(), phrase, 26, TextAnchor::MiddleLeft);
    engine::RectTransform* box = MakeBox(row->gameObject(), "Box", {1, 0.5f}, {56, 56});
    AddImage(box->gameObject(), "", kTrack);
    engine::RectTransform* mark = MakeRect(box->gameObject(), "Mark", {0, 0}, {1, 1}, {10, 10}, {-10, -10});
    engine::Image* markImage = AddImage(mark->gameObject(), "", kAccent);
    // The mark ignores taps, so they land on the box, which carries the toggle.
    markImage->raycastTarget = false;
    auto* toggle = box->gameObject().AddComponent<engine::Toggle>();
    toggle->graphic = markImage;
    return toggle;
}

void BuildAdvancedSettings(GameObject& root) {
    Panel(root, {620, 520});
    // The popup component receives the three controls without starting values, as nothing here
    // reads the saved settings.
    auto* settings = root.AddComponent<AdvancedSettingsPopup>();
    Title(root, "AdvancedSettingsTitle");
    settings->batterysavingToggle = SettingToggle(root, "Battery Saving", -110, "AdvancedSettingsBattery");
    settings->DamagePopupToggle =
        SettingToggle(root, "Damage Numbers", -190, "AdvancedSettingsDamageNumbers");
    engine::RectTransform* label = MakeRect(root, "Offset Label", {0, 1}, {1, 1}, {40, -310}, {-40, -260});
    AddText(label->gameObject(), "AdvancedSettingsInputOffset", 26, TextAnchor::MiddleLeft);
    engine::RectTransform* track = MakeRect(root, "Input Offset", {0, 1}, {1, 1}, {40, -360}, {-40, -330});
    AddImage(track->gameObject(), "", kTrack);
    engine::RectTransform* fill = Stretch(track->gameObject(), "Fill");
    AddImage(fill->gameObject(), "", kAccent)->raycastTarget = false;
    // The slider sits on the track itself, so the whole track takes the finger, while the fill
    // lets taps through and is resized by the slider.
    auto* slider = track->gameObject().AddComponent<engine::Slider>();
    slider->fillRect = fill;
    // World units between the finger and the ship.
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(3.0f);
    settings->InputOffset = slider;
    MakeButton(root, "Close Button", {0.5f, 0.0f}, {260, 72}, {0, 30}, "PopupClose",
               [](GameObject& b) { CallOn<MenuBase>(b, &MenuBase::ClickCancel); });
}

engine::GameObject* Arrow(GameObject& root, const std::string& name, Vector2 corner) {
    engine::RectTransform* rect = MakeBox(root, name, corner, {22, 22});
    AddImage(rect->gameObject(), "", kAccent)->raycastTarget = false;
    // Turned by 45 degrees, the 22 unit square becomes a diamond about 31 units across, whose tip
    // shows as the arrow.
    rect->SetLocalEulerAngles({0, 0, 45});
    // Each arrow starts hidden, so a tooltip shows none until one is switched on for the corner
    // that points at its target.
    rect->gameObject().SetActive(false);
    return &rect->gameObject();
}

void BuildTooltip(GameObject& root) {
    Panel(root, {380, 170});
    // The group covers the panel, texts and arrows together, so the tooltip can be faded as one.
    root.AddComponent<engine::CanvasGroup>();
    auto* tooltip = root.AddComponent<TooltipController>();
    engine::RectTransform* title = MakeRect(root, "Title", {0, 1}, {1, 1}, {18, -52}, {-18, -10});
    tooltip->TitleText = AddText(title->gameObject(), "", 26, TextAnchor::MiddleLeft, engine::Color::white);
    tooltip->TitleText->SetFontStyle(engine::FontStyle::Bold);
    // The description fills what the title leaves: it starts 56 units below the top, 4 under the
    // title's lower edge, and ends 12 above the bottom.
    engine::RectTransform* desc = MakeRect(root, "Description", {0, 0}, {1, 1}, {18, 12}, {-18, -56});
    tooltip->DescText = AddText(desc->gameObject(), "", 21, TextAnchor::UpperLeft);
    // One arrow for each corner, anchored to it, so they stay in place if the panel changes its
    // size.
    tooltip->LeftTopArrow = Arrow(root, "Arrow Left Top", {0, 1});
    tooltip->RightTopArrow = Arrow(root, "Arrow Right Top", {1, 1});
    tooltip->LeftButtomArrow = Arrow(root, "Arrow Left Bottom", {0, 0});
    tooltip->RightButtomArrow = Arrow(root, "Arrow Right Bottom", {1, 0});
}

}  // namespace

// The held pause of the endless mode: a short panel low on the field with the button that goes on.
void BuildStagePausedInfo(GameObject& root) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    // Both anchors are the same point, so the size comes from the offsets alone: 460 by 180 units,
    // centered at 30 percent of the parent's height.
    rect->SetAnchorsAndOffsets({0.5f, 0.3f}, {0.5f, 0.3f}, {-230, -90}, {230, 90});
    // A little of the field shows through: the level is only held.
    AddPanelFace(root, engine::Color(0.035f, 0.07f, 0.14f, 0.9f));
    root.AddComponent<StagePausedInfo>();
    Title(root, "StagePausedTitle");
    // The button is the way to go on that this panel offers; unlike the info popup and the help
    // menu, no closing by a tap outside is set here.
    MakeButton(root, "Continue Button", {0.5f, 0.0f}, {260, 72}, {0, 22}, "StagePausedContinue",
               [](GameObject& b) { CallOn<StagePausedInfo>(b, &StagePausedInfo::ClickContinueButton); });
}

// These names are the link to the code that asks for the templates, so a name changed here must
// change there too. Registering only stores the builder function, so it has to happen before the
// first lookup but needs no scene or canvas.
void RegisterPopupTemplates() {
    engine::Prefabs::Register("InfoPopupPrefab", BuildInfoPopup);
    engine::Prefabs::Register("HelpMenu", BuildHelpMenu);
    engine::Prefabs::Register("SupportPopup", BuildSupportPopup);
    engine::Prefabs::Register("EndOfVersion", BuildEndOfVersion);
    engine::Prefabs::Register("AdvancedSettingsPopup", BuildAdvancedSettings);
    engine::Prefabs::Register("Tooltip", BuildTooltip);
    engine::Prefabs::Register("StagePausedInfo", BuildStagePausedInfo);
}

}  // namespace starwake
