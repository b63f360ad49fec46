/*
 * Keeps the sorting layers in one list ordered back to front. A layer's value is its position in
 * that list and changes when layers are reordered, while its id stays with the name, so renderers
 * store the id.
 */
#include <engine/render/SortingLayer.h>

#include <algorithm>

#include <engine/render/Graphics.h>

namespace engine {

namespace {
struct LayerEntry {
    std::string name;
    int id;
};
struct Layers {
    std::vector<LayerEntry> list{{"Default", 0}};
    int nextId = 1;
};
Layers& State() {
    static Layers layers;
    return layers;
}
}  // namespace

int SortingLayer::Add(std::string name) {
    Graphics::EnsureInstalled();
    auto& st = State();
    // A repeated name returns its existing id and leaves the order alone.
    if (int id = NameToID(name); id >= 0) return id;
    st.list.push_back({std::move(name), st.nextId});
    return st.nextId++;
}

void SortingLayer::SetLayers(const std::vector<std::string>& backToFront) {
    Graphics::EnsureInstalled();
    auto& st = State();
    std::vector<LayerEntry> next;
    for (const auto& name : backToFront) {
        if (std::any_of(next.begin(), next.end(), [&](const LayerEntry& e) { return e.name == name; }))
            continue;
        // Names are looked up in the old list, which stays in place until the end, so surviving
        // layers keep their ids. From Default 0, A 1, B 2, the call {B, A, C} gives Default 0, B
        // 2, A 1, C 3.
        const int existing = NameToID(name);
        next.push_back({name, existing >= 0 ? existing : st.nextId++});
    }
    // Id 0 must stay listed, as renderers start with it and fall back to it.
    if (std::none_of(next.begin(), next.end(), [](const LayerEntry& e) { return e.id == 0; })) {
        next.insert(next.begin(), {"Default", 0});
    }
    st.list = std::move(next);
}

int SortingLayer::NameToID(std::string_view name) {
    for (const auto& e : State().list) {
        if (e.name == name) return e.id;
    }
    return -1;
}

std::string SortingLayer::IDToName(int id) {
    for (const auto& e : State().list) {
        if (e.id == id) return e.name;
    }
    return {};
}

int SortingLayer::GetLayerValueFromID(int id) {
    const auto& list = State().list;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].id == id) return static_cast<int>(i);
    }
    // An unknown id sorts with the backmost layer.
    return 0;
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    const int id = NameToID(name);
    return id < 0 ? 0 : GetLayerValueFromID(id);
}

std::vector<std::string> SortingLayer::layers() {
    std::vector<std::string> out;
    for (const auto& e : State().list) out.push_back(e.name);
    return out;
}

void SortingLayer::Reset() {
    // Numbering restarts at 1 too, so an id kept from before may come to mean another layer.
    State() = Layers{};
}

}  // namespace engine
