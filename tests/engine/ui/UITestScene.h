#pragma once

#include <string>

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/render/Screen.h>
#include <engine/render/SortingLayer.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/EventSystem.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>

namespace uitest {

// A 720 x 1280 screen with an event system; helpers build canvases and rects under them.
class UIScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Screen::SetVirtualSize(720, 1280);
        engine::SortingLayer::Reset();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    void TearDown() override { engine::Runtime::Reset(); }

    static engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0,
                                      engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->AddComponent<engine::RectTransform>();
        auto* c = go->AddComponent<engine::Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }

    // A rect of `size` at `pos` from the centre of its parent, with an image so that pointers hit it.
    static engine::RectTransform* MakeRect(const std::string& name, engine::Transform& parent,
                                           engine::Vector2 pos, engine::Vector2 size, bool withImage = true) {
        engine::GameObject* go = engine::GameObject::Create(name, &parent);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        if (withImage) go->AddComponent<engine::Image>();
        return rt;
    }
};

}  // namespace uitest
