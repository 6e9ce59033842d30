#pragma once
// A headless engine with a 540 x 960 screen and helpers to build UI trees and drive pointers.
#include <memory>
#include <string>
#include "engine/core/objects/SceneObject.h"
#include "engine/core/runtime/Application.h"
#include "engine/core/runtime/Input.h"
#include "engine/core/scenes/Scene.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace UITest {

class UIFixture : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        Engine::Screen::SetSize(540, 960);
        Engine::Screen::SetDpi(96);
        Engine::Screen::SetSafeArea({});
        EngineFixture::SetUp();
    }

    // A root canvas whose units are pixels (1080 x 1920 reference on a 540 x 960 screen scales by
    // 0.5; ConstantPixelSize keeps tests in pixels unless they ask otherwise).
    Engine::Canvas* MakeCanvas(int sortingOrder = 0, const std::string& name = "Canvas") {
        auto obj = Engine::SceneObject::CreateDetached(name, "rect");
        auto* c = obj->AddComponent<Engine::Canvas>();
        c->scaleMode(Engine::CanvasScaleMode::ConstantPixelSize);
        c->sortingOrder(sortingOrder);
        scene->Adopt(std::move(obj));
        return c;
    }
    // A child rectangle at pixel position (x, y) (bottom-left corner), size (w, h), under `parent`
    // whose rectangle starts at the screen origin.
    Engine::SceneObject* MakeRect(Engine::SceneObject* parent, const std::string& name, float x, float y, float w,
                                  float h, bool withImage = true) {
        auto obj = Engine::SceneObject::CreateDetached(name, "rect");
        auto* rt = static_cast<Engine::RectTransform*>(obj->transform());
        rt->anchorMin({0, 0});
        rt->anchorMax({0, 0});
        rt->pivot({0, 0});
        rt->anchoredPosition({x, y});
        rt->sizeDelta({w, h});
        if (withImage) obj->AddComponent<Engine::Image>();
        return parent->AttachChild(std::move(obj));
    }
    static Engine::RectTransform* RT(Engine::SceneObject* o) {
        return static_cast<Engine::RectTransform*>(o->transform());
    }

    void Down(Engine::Vector2 p, int id = -1) { Engine::Input::QueuePointerDown(id, p, id >= 0); Step(); }
    void Move(Engine::Vector2 p, int id = -1) { Engine::Input::QueuePointerMove(id, p, id >= 0); Step(); }
    void Up(Engine::Vector2 p, int id = -1) { Engine::Input::QueuePointerUp(id, p, id >= 0); Step(); }
};

}  // namespace UITest
