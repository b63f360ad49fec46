/*
 * Turns the authored background models into prefabs that are built by name.
 * RegisterBackgroundModels loads the lists of planets, nebulae and stations and gives each entry a
 * builder, which passes that entry's look to AddModelSprite. CheckUniqueModelNames is hooked into
 * the data's schema, so it belongs to the load and not to the registering.
 */
#include "app/BackgroundModels.h"

#include <optional>
#include <set>

#include <engine/assets/Resources.h>
#include <engine/core/GameObject.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Transform.h>
#include <engine/render/Sprite.h>
#include <engine/render/SpriteRenderer.h>

namespace starwake {

namespace {

// The kinds share one sorting layer, so `order` alone ranks them: nebulae pass 1, planet globes 2
// and stations 3.
engine::SpriteRenderer* AddModelSprite(engine::GameObject& go, const BackgroundModelData& model, int order) {
    auto* r = go.AddComponent<engine::SpriteRenderer>();
    r->SetSprite(engine::Sprites::Get(model.sprite, model.drawScale));
    r->SetSortingLayerName("Background");
    r->SetSortingOrder(order);
    r->color = engine::Color(model.tint[0], model.tint[1], model.tint[2], model.tint[3]);
    return r;
}

}  // namespace

// One set serves all three lists, because prefabs are registered by bare name whatever their kind:
// a station named like a planet is refused too.
engine::JsonResult CheckUniqueModelNames(const BackgroundModelsData& data) {
    std::set<std::string> seen;
    for (const auto& [list, field] :
         {std::pair{&data.planets, "planets"}, std::pair{&data.nebulae, "nebulae"},
          std::pair{&data.stations, "stations"}}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            // The later holder of the name is reported: a repeat in the second nebula is placed at
            // nebulae, index 1, name.
            if (!seen.insert((*list)[i].name).second)
                return std::move(
                    engine::JsonResult::Failure("the name \"" + (*list)[i].name + "\" is used twice")
                        .InField("name")
                        .AtIndex(i)
                        .InField(field));
        }
    }
    return engine::JsonResult::Success();
}

bool RegisterBackgroundModels() {
    const std::optional<BackgroundModelsData> data =
        engine::Resources::Load<BackgroundModelsData>(kBackgroundModelsPath);
    if (!data) return false;
    for (const BackgroundModelData& model : data->planets) {
        // The model is captured by value, since `data` ends with this function and the builder
        // outlives it.
        engine::Prefabs::Register(model.name, [model](engine::GameObject& root) {
            // Children 0 and 2 are the parts that turn: the globe and its cloud veil; 1 is the lit rim.
            for (const char* part : {"Globe", "Rim", "Clouds"}) {
                engine::GameObject* child = engine::GameObject::Create(part, &root.transform());
                if (std::string(part) == "Globe") AddModelSprite(*child, model, 2);
            }
        });
    }
    for (const BackgroundModelData& model : data->nebulae) {
        engine::Prefabs::Register(model.name,
                                  [model](engine::GameObject& root) { AddModelSprite(root, model, 1); });
    }
    for (const BackgroundModelData& model : data->stations) {
        engine::Prefabs::Register(model.name,
                                  [model](engine::GameObject& root) { AddModelSprite(root, model, 3); });
    }
    return true;
}

}  // namespace starwake
