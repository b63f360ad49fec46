/*
 * Creates UI objects from a few layered helpers: MakeRect and MakeBox make a positioned child, and
 * the others add graphics, text or click handling on top of those. Each call makes new objects or
 * components and returns a raw pointer for further setup, except AddPanelFace, which returns
 * nothing. Among siblings, the order of the calls sets what draws over what.
 */
#include "app/UIBuild.h"

#include <engine/render/Sprite.h>
#include <engine/ui/Button.h>

namespace starwake::uibuild {

engine::RectTransform* MakeRect(engine::GameObject& parent, const std::string& name,
                                engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                engine::Vector2 offsetMin, engine::Vector2 offsetMax) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent.transform());
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetAnchorsAndOffsets(anchorMin, anchorMax, offsetMin, offsetMax);
    return rect;
}

engine::RectTransform* MakeBox(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                               engine::Vector2 size, engine::Vector2 position) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent.transform());
    auto* rect = go->AddComponent<engine::RectTransform>();
    // With both anchors on one point, the size delta is the size itself. The pivot on that same
    // point makes `position` an inset from the matching edge or corner: anchor {1, 1} with {-20,
    // -292} puts the top right corner 20 in and 292 down.
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::RectTransform* Stretch(engine::GameObject& parent, const std::string& name) {
    return MakeRect(parent, name, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
}

engine::RectTransform* PortraitColumn(engine::GameObject& parent, const std::string& name) {
    // Half of 720 is 360, so the column reaches 360 units to each side of the parent's centre
    // line, however wide the parent is.
    const float half = kReferenceResolution.x / 2.0f;
    return MakeRect(parent, name, {0.5f, 0.0f}, {0.5f, 1.0f}, {-half, 0.0f}, {half, 0.0f});
}

// An empty `sprite` leaves the image without one, which serves for plain coloured areas.
engine::Image* AddImage(engine::GameObject& go, const std::string& sprite, engine::Color color) {
    auto* image = go.AddComponent<engine::Image>();
    // Rasterised at four times the authored size: panels are shown far larger than their SVG.
    if (!sprite.empty()) image->sprite = engine::Sprites::Get(sprite, 4.0f);
    image->color = color;
    return image;
}

void AddPanelFace(engine::GameObject& go, engine::Color backdrop) {
    // The frame's corners are rounded: a backdrop this far in stays behind them at every panel size.
    constexpr float kFrameInset = 10.0f;
    AddImage(go, "", engine::Color(0, 0, 0, 0));
    // An inset of 10 on every side makes the backdrop of a 600 by 360 panel 580 by 340.
    engine::RectTransform* back =
        MakeRect(go, "Backdrop", {0, 0}, {1, 1}, {kFrameInset, kFrameInset}, {-kFrameInset, -kFrameInset});
    AddImage(back->gameObject(), "", backdrop)->raycastTarget = false;
    // Created after the backdrop so that it draws over it. Both leave taps to the clear image on
    // `go`.
    AddImage(Stretch(go, "Frame")->gameObject(), "ui_panel")->raycastTarget = false;
}

engine::Text* AddText(engine::GameObject& go, const std::string& phrase, int size,
                      engine::TextAnchor alignment, engine::Color color) {
    auto* text = go.AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->alignment = alignment;
    text->color = color;
    // Text lets taps through, so a label stretched over a button doesn't take the button's clicks.
    text->raycastTarget = false;
    if (!phrase.empty()) text->BindPhrase(phrase);
    return text;
}

engine::GameObject* MakeButton(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                               engine::Vector2 size, engine::Vector2 position, const std::string& phrase,
                               std::function<void(engine::GameObject&)> action) {
    engine::RectTransform* rect = MakeBox(parent, name, anchor, size, position);
    engine::GameObject& go = rect->gameObject();
    engine::Image* face = AddImage(go, "ui_button");
    auto* button = go.AddComponent<engine::Button>();
    button->targetGraphic = face;
    // An empty `action` adds no ButtonAction, since calling an empty std::function would throw.
    if (action) go.AddComponent<ButtonAction>()->action = std::move(action);
    if (!phrase.empty()) {
        engine::RectTransform* label = Stretch(go, "Label");
        AddText(label->gameObject(), phrase, 26, engine::TextAnchor::MiddleCenter);
    }
    return &go;
}

}  // namespace starwake::uibuild
