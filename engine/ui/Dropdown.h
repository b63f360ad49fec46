#pragma once

#include <memory>
#include <string>
#include <vector>

#include <engine/core/Event.h>
#include <engine/ui/Selectable.h>

namespace engine {

class Canvas;
class Image;
class RectTransform;
class Sprite;
class Text;

// A control that shows its chosen option and, clicked, opens a list of all options drawn above
// everything else; clicking an option chooses it and closes the list, clicking anywhere else only closes
// it. The list is a copy of `templateRect` (kept inactive): somewhere inside it a toggle is the item
// template, with `itemText` / `itemImage` inside it showing an option. The list gets a canvas of its own
// that overrides the sorting, at `listSortingOrder` on the sorting layer named by `listSortingLayerName`
// (the template's own canvas layer when that is empty), so that no mask or canvas above it cuts it off.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    Ref<RectTransform> templateRect;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    Ref<Text> itemText;
    Ref<Image> itemImage;
    std::vector<OptionData> options;
    Event<int> onValueChanged;
    std::string listSortingLayerName;
    int listSortingOrder = 30000;

    int value() const { return value_; }
    // Clamped to the options; listeners hear of a change. The caption shows the new option.
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& more);
    void ClearOptions();
    // Shows the chosen option in the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    // The open list, or none.
    GameObject* list() const { return list_.get(); }

    void Start() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    void Set(int v, bool notify);
    bool SetupTemplate();
    void OnSelectItem(int index);
    GameObject* CreateBlocker(const Canvas& rootCanvas, const Canvas& listCanvas);

    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
    bool validTemplate_ = false;
};

}  // namespace engine
