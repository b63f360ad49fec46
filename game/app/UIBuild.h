#pragma once

#include <memory>
#include <string>

#include <engine/core/Color.h>
#include <engine/core/GameObject.h>
#include <engine/core/Vector2.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include "app/ButtonAction.h"

// Small helpers for building UI in code, shared by the level scene's HUD and the popup templates.
namespace starwake::uibuild {

inline const engine::Color kPanelText{0.86f, 0.94f, 1.0f, 1.0f};
inline const engine::Color kAccent{0.31f, 0.95f, 1.0f, 1.0f};
inline const engine::Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
inline const engine::Color kTrack{0.03f, 0.06f, 0.13f, 0.85f};
inline const engine::Color kPanelBackdrop{0.035f, 0.07f, 0.14f, 1.0f};

// A rect under `parent` from its anchors and the offsets of its corners from them.
engine::RectTransform* MakeRect(engine::GameObject& parent, const std::string& name,
                                engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                engine::Vector2 offsetMin, engine::Vector2 offsetMax);
// A rect of a fixed size whose pivot sits at `anchor` of the parent, moved by `position`.
engine::RectTransform* MakeBox(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                               engine::Vector2 size, engine::Vector2 position = {0.0f, 0.0f});
// A rect that fills its parent.
engine::RectTransform* Stretch(engine::GameObject& parent, const std::string& name);
// The portrait screen that the interface is laid out for, in canvas units.
inline const engine::Vector2 kReferenceResolution{720.0f, 1280.0f};
// A rect of the reference width, centred and as tall as `parent`, a canvas that expands from the
// reference: the whole width of a portrait screen, and in a wide window the column over the playing field.
engine::RectTransform* PortraitColumn(engine::GameObject& parent, const std::string& name);
engine::Image* AddImage(engine::GameObject& go, const std::string& sprite,
                        engine::Color color = engine::Color::white);
// The face of a panel on `go`, which is left its own rect: a backdrop kept inside the rounded frame's
// corners, so that none of it shows past them, and the frame over it. A clear graphic on `go` itself
// catches the taps on the panel's whole rect. Add it before the contents, so that they draw over it.
void AddPanelFace(engine::GameObject& go, engine::Color backdrop = kPanelBackdrop);
// `phrase` is bound (translated again when the language changes) unless empty.
engine::Text* AddText(engine::GameObject& go, const std::string& phrase, int size,
                      engine::TextAnchor alignment, engine::Color color = kPanelText);
// A button with a centred label showing `phrase`; `action` runs on each click.
engine::GameObject* MakeButton(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                               engine::Vector2 size, engine::Vector2 position, const std::string& phrase,
                               std::function<void(engine::GameObject&)> action);

}  // namespace starwake::uibuild
