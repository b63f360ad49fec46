/*
 * Keeps a chosen index shown in a caption and builds the open list on demand. A click reaches
 * Show, which has SetupTemplate check the template, clones it, clones its item toggle once per
 * option and puts a click-catching sheet under the list. Choosing an item runs OnSelectItem, which
 * stores the index through Set and then calls Hide to destroy the list and the sheet. `list_`
 * doubles as the open flag, so it is set and cleared along with the object it refers to.
 */
#include <engine/ui/Dropdown.h>

#include <algorithm>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/World.h>
#include <engine/render/Sprite.h>
#include <engine/ui/Button.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/ui/Toggle.h>

namespace engine {

namespace {

// The same path of child indices from `from` to `target`, followed inside `copyRoot`.
Transform* Corresponding(const Transform& from, const Transform& target, Transform& copyRoot) {
    // Indices are gathered from the target upwards, so they are replayed in reverse from the
    // copy's root. A target equal to `from` gives an empty path and thus `copyRoot`; one that is
    // not below `from` runs out of parents and gives null.
    std::vector<int> path;
    for (const Transform* t = &target; t && t != &from; t = t->parent()) {
        const Transform* p = t->parent();
        if (!p) return nullptr;
        const auto& kids = p->children();
        path.push_back(static_cast<int>(std::find(kids.begin(), kids.end(), t) - kids.begin()));
    }
    Transform* t = &copyRoot;
    for (auto it = path.rbegin(); it != path.rend() && t; ++it) {
        t = *it < t->childCount() ? t->GetChild(*it) : nullptr;
    }
    return t;
}
}  // namespace

void Dropdown::Start() {
    Selectable::Start();
    if (templateRect) templateRect->gameObject().SetActive(false);
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::Set(int v, bool notify) {
    const int count = static_cast<int>(options.size());
    // With three options, 7 becomes 2 and -1 becomes 0. The empty case is split off because
    // std::clamp needs an upper bound that is not below the lower one.
    const int clamped = count == 0 ? 0 : std::clamp(v, 0, count - 1);
    const bool changed = clamped != value_;
    value_ = clamped;
    // Refreshed even when the index stays the same, and before the event, so listeners find the
    // caption already up to date.
    RefreshShownValue();
    if (notify && changed) onValueChanged.Raise(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // The index goes back to 0 without raising onValueChanged.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // `options` is public and can shrink without `value_` following. An index past the end then
    // shows an empty text and no image.
    const bool has = value_ >= 0 && value_ < static_cast<int>(options.size());
    const OptionData shown = has ? options[static_cast<size_t>(value_)] : OptionData{};
    if (captionText) captionText->SetText(shown.text);
    if (captionImage) {
        captionImage->sprite = shown.image;
        captionImage->SetEnabled(shown.image != nullptr);
    }
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    Show();
}

bool Dropdown::SetupTemplate() {
    validTemplate_ = false;
    if (!templateRect) {
        Log::Errorf("drop-down '{}' has no template for its list", name());
        return false;
    }
    GameObject& tmpl = templateRect->gameObject();
    Toggle* item = tmpl.GetComponentInChildren<Toggle>(true);
    // The toggle is cloned once per option inside the list, so it cannot be the template's own
    // root object.
    if (!item || &item->gameObject() == &tmpl) {
        Log::Errorf("drop-down '{}': its template needs a toggle below it as the item", name());
        return false;
    }
    // The list draws on a canvas of its own, above everything of the canvas it opens from.
    Canvas* canvas = tmpl.GetComponent<Canvas>();
    // Added to the template itself, so each copy brings its canvas along and later openings reuse
    // it. The sorting values are written again at each opening and follow changes to the fields.
    if (!canvas) canvas = tmpl.AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = listSortingOrder;
    if (!listSortingLayerName.empty()) canvas->SetSortingLayerName(listSortingLayerName);
    validTemplate_ = true;
    return true;
}

void Dropdown::Show() {
    // An empty list would open as a bare frame with nothing to choose.
    if (!isActiveAndEnabled() || !IsInteractable() || IsExpanded() || options.empty()) return;
    if (!SetupTemplate()) return;
    Canvas* root = GetComponentInParent<Canvas>(true);
    if (root) root = root->rootCanvas();
    if (!root) {
        Log::Errorf("drop-down '{}' is not under a canvas", name());
        return;
    }
    GameObject& tmpl = templateRect->gameObject();
    Toggle* itemTemplate = tmpl.GetComponentInChildren<Toggle>(true);
    // Where the item's text and image sit, to find them again in each copy.
    const Transform& itemRoot = itemTemplate->transform();

    GameObject* list = Instantiate(tmpl, templateRect->parent(), false);
    list->SetName("Dropdown List");
    list->SetActive(true);
    list_ = list;
    // `itemRoot` lies in the template; this finds the same object in the fresh copy by its
    // position in the hierarchy.
    Transform* listItemT = Corresponding(tmpl.transform(), itemRoot, list->transform());
    if (!listItemT) {
        Destroy(list);
        list_ = nullptr;
        return;
    }
    GameObject& listItem = listItemT->gameObject();
    auto* itemRect = dynamic_cast<RectTransform*>(listItemT);
    Transform* itemParent = listItemT->parent();
    const float itemHeight = itemRect ? itemRect->rect().height : 0.0f;

    Transform* textPath = itemText ? &itemText->transform() : nullptr;
    Transform* imagePath = itemImage ? &itemImage->transform() : nullptr;
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        const OptionData& option = options[static_cast<size_t>(i)];
        GameObject* item = Instantiate(listItem, itemParent, false);
        item->SetName("Item " + std::to_string(i) + ": " + option.text);
        item->SetActive(true);
        if (auto* rt = dynamic_cast<RectTransform*>(&item->transform()); rt && itemRect) {
            Vector2 p = itemRect->anchoredPosition();
            // Rows stack downwards from the template item's place: with a height of 20 and a first
            // row at y -10, the next ones sit at -30 and -50.
            p.y -= itemHeight * static_cast<float>(i);
            rt->SetAnchoredPosition(p);
        }
        if (textPath) {
            if (Transform* t = Corresponding(itemRoot, *textPath, item->transform())) {
                if (Text* text = t->gameObject().GetComponent<Text>()) text->SetText(option.text);
            }
        }
        if (imagePath) {
            if (Transform* t = Corresponding(itemRoot, *imagePath, item->transform())) {
                if (Image* img = t->gameObject().GetComponent<Image>()) {
                    img->sprite = option.image;
                    img->SetEnabled(option.image != nullptr);
                }
            }
        }
        Toggle* toggle = item->GetComponent<Toggle>();
        toggle->SetIsOnWithoutNotify(i == value_);
        // The new toggle state is ignored: a click on the option already chosen switches its
        // toggle off, yet still has to close the list.
        toggle->onValueChanged.AddListener(this, [this, i](bool) { OnSelectItem(i); });
    }
    // The pattern item is switched off only after the loop, once every row has been cloned from
    // it; left on, it would show as an extra row.
    listItem.SetActive(false);
    // The content holds every item, so a scroll rect in the template can scroll through them.
    if (auto* content = dynamic_cast<RectTransform*>(itemParent); content && itemRect) {
        Vector2 sd = content->sizeDelta();
        // Whatever the content had beyond one item is kept as padding: with items of 20, a content
        // height of 28 and five options, this gives 100 + 8 = 108.
        sd.y = itemHeight * static_cast<float>(options.size()) + (sd.y - itemHeight);
        content->SetSizeDelta(sd);
    }
    Canvas* listCanvas = list->GetComponent<Canvas>();
    blocker_ = CreateBlocker(*root, *listCanvas);
}

GameObject* Dropdown::CreateBlocker(const Canvas& rootCanvas, const Canvas& listCanvas) {
    // A see-through sheet over the whole screen just below the list: a click beside the list closes it.
    GameObject* blocker = GameObject::Create("Blocker", &rootCanvas.transform());
    auto* rt = blocker->AddComponent<RectTransform>();
    rt->SetAnchorsAndOffsets({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* canvas = blocker->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->SetSortingLayerName(listCanvas.sortingLayerName());
    // One step below the list on the same sorting layer, 29999 for the default 30000, so the rows
    // are hit before the sheet.
    canvas->sortingOrder = listCanvas.sortingOrder - 1;
    auto* image = blocker->AddComponent<Image>();
    // EventSystem::RaycastAll tests only graphics, so the sheet needs an image to catch clicks,
    // even a fully transparent one.
    image->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
    auto* button = blocker->AddComponent<Button>();
    button->transition = Selectable::Transition::None;
    button->onClick.AddListener(this, [this] { Hide(); });
    return blocker;
}

void Dropdown::OnSelectItem(int index) {
    // Listeners run here while the list is still open. If one of them disables the drop-down,
    // OnDisable has already hidden it and the Hide below finds nothing to destroy.
    SetValue(index);
    Hide();
}

void Dropdown::Hide() {
    if (list_) Destroy(list_.get());
    if (blocker_) Destroy(blocker_.get());
    // Cleared at once so that IsExpanded answers false from here on and Show can open a new list.
    list_ = nullptr;
    blocker_ = nullptr;
}

}  // namespace engine
