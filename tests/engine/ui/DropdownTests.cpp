#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/Runtime.h>
#include <engine/core/World.h>
#include <engine/ui/Dropdown.h>
#include <engine/ui/RectMask.h>
#include <engine/ui/Text.h>
#include <engine/ui/Toggle.h>
#include <engine/ui/UITestInput.h>

#include "UITestScene.h"

using namespace engine;

namespace {

// Puts its canvas on a named layer when it is created, as a scene's template component would.
class LayerOnCreate : public Component {
public:
    std::string layer = "Popups";
    void Awake() override {
        if (Canvas* c = GetComponent<Canvas>()) c->SetSortingLayerName(layer);
    }
};

// A 160 x 30 drop-down in the middle of the screen; its template hangs below it with three 30-high rows.
class DropdownTest : public uitest::UIScene {
protected:
    void SetUp() override {
        UIScene::SetUp();
        SortingLayer::SetLayers({"Default", "Popups"});
        canvas = MakeCanvas("Canvas");
        RectTransform* root = MakeRect("Dropdown", canvas->transform(), {0, 0}, {160, 30});
        dropdown = root->gameObject().AddComponent<Dropdown>();
        caption = MakeRect("Caption", *root, {0, 0}, {160, 30}, false)->gameObject().AddComponent<Text>();
        dropdown->captionText = caption;

        RectTransform* tmpl = MakeRect("Template", *root, {0, -60}, {160, 90});
        RectTransform* viewport = MakeRect("Viewport", *tmpl, {0, 0}, {160, 90}, false);
        viewport->gameObject().AddComponent<RectMask>();
        RectTransform* content = MakeRect("Content", *viewport, {0, 0}, {0, 30}, false);
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        RectTransform* item = MakeRect("Item", *content, {0, 0}, {0, 30});
        item->SetAnchorMin({0, 1});
        item->SetAnchorMax({1, 1});
        item->SetAnchoredPosition({0, -15});
        item->gameObject().AddComponent<Toggle>();
        dropdown->itemText =
            MakeRect("Item Label", *item, {0, 0}, {160, 30}, false)->gameObject().AddComponent<Text>();
        dropdown->templateRect = tmpl;
        dropdown->AddOptions({"English", "German", "French"});
        dropdown->onValueChanged.AddListener(nullptr, [this](int v) { heard.push_back(v); });
        // Something of a higher canvas right where the list opens: the list must still be on top.
        Canvas* over = MakeCanvas("Over", 100);
        MakeRect("Cover", over->transform(), {0, -60}, {160, 90});
        Runtime::RunFrames(1);
    }
    Canvas* canvas = nullptr;
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    std::vector<int> heard;
};

}  // namespace

TEST_F(DropdownTest, ClickingAnOptionChoosesItAndClosesTheList) {
    EXPECT_EQ(caption->text(), "English");
    EXPECT_FALSE(dropdown->templateRect->gameObject().activeSelf());
    ASSERT_TRUE(UITestInput::Click("Dropdown"));
    ASSERT_TRUE(dropdown->IsExpanded());
    GameObject* item = FindGameObject("Item 2: French");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetComponentInChildren<Text>()->text(), "French");
    // The chosen option's toggle is on, the others off.
    EXPECT_TRUE(FindGameObject("Item 0: English")->GetComponent<Toggle>()->isOn());
    EXPECT_FALSE(item->GetComponent<Toggle>()->isOn());

    ASSERT_TRUE(UITestInput::Click("Item 2: French"));
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(heard, std::vector<int>{2});
    EXPECT_EQ(caption->text(), "French");
    EXPECT_FALSE(dropdown->IsExpanded());
    Runtime::RunFrames(1);
    EXPECT_EQ(FindGameObject("Dropdown List"), nullptr);
    EXPECT_EQ(FindGameObject("Blocker"), nullptr);
}

TEST_F(DropdownTest, ClickingBesideTheListClosesItWithoutChoosing) {
    ASSERT_TRUE(UITestInput::Click("Dropdown"));
    ASSERT_TRUE(dropdown->IsExpanded());
    UITestInput::ClickAt({50, 50});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_TRUE(heard.empty());
    // Choosing the option already chosen closes the list and tells nobody.
    ASSERT_TRUE(UITestInput::Click("Dropdown"));
    ASSERT_TRUE(UITestInput::Click("Item 0: English"));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(heard.empty());
}

TEST_F(DropdownTest, ListDrawsAboveEverythingOnTheChosenLayer) {
    dropdown->templateRect->gameObject().AddComponent<LayerOnCreate>();
    ASSERT_TRUE(UITestInput::Click("Dropdown"));
    GameObject* list = dropdown->list();
    ASSERT_NE(list, nullptr);
    Canvas* listCanvas = list->GetComponent<Canvas>();
    ASSERT_NE(listCanvas, nullptr);
    EXPECT_TRUE(listCanvas->overrideSorting);
    EXPECT_EQ(listCanvas->sortingLayerName(), "Popups");
    EXPECT_EQ(Canvas::DrawOrder().back(), listCanvas);
    // The cover of the higher canvas lies under the list: the item (or its label) gets the hit.
    std::vector<RaycastResult> hits;
    EventSystem::current()->RaycastAll(*UITestInput::ScreenCenterOf("Item 1: German"), hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_TRUE(RectMask::IsDescendantOrSelf(&FindGameObject("Item 1: German")->transform(),
                                             &hits.front().gameObject->transform()));

    // Without a component on the template, the drop-down's own layer name decides.
    dropdown->Hide();
    Destroy(dropdown->templateRect->gameObject().GetComponent<LayerOnCreate>());
    Runtime::RunFrames(1);
    EXPECT_EQ(dropdown->templateRect->gameObject().GetComponent<Canvas>()->sortingLayerName(), "Default");
    dropdown->listSortingLayerName = "Popups";
    ASSERT_TRUE(UITestInput::Click("Dropdown"));
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->list()->GetComponent<Canvas>()->sortingLayerName(), "Popups");
    EXPECT_EQ(dropdown->list()->GetComponent<Canvas>()->sortingOrder, 30000);
}

TEST_F(DropdownTest, ValueIsClampedToTheOptions) {
    struct Case {
        int set;
        int expected;
    };
    const Case cases[] = {{1, 1}, {7, 2}, {-3, 0}};
    for (const Case& c : cases) {
        dropdown->SetValueWithoutNotify(c.set);
        EXPECT_EQ(dropdown->value(), c.expected) << c.set;
    }
    EXPECT_TRUE(heard.empty());
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(caption->text(), "");
    // With nothing to choose from the list does not open.
    ASSERT_TRUE(UITestInput::Click("Dropdown"));
    EXPECT_FALSE(dropdown->IsExpanded());
}
