#pragma once
// A headless engine with a pixel canvas, popup templates built from JSON nodes, clicks through the
// event system and the back key.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "engine/core/content/ContentLoader.h"
#include "engine/core/runtime/Input.h"
#include "engine/ui/input/Button.h"
#include "engine/ui/input/EventSystem.h"
#include "engine/ui/layout/RectTransform.h"
#include "framework/presentation/popups/UIPopupBehaviour.h"
#include "framework/presentation/popups/UIPopupHelper.h"
#include "tests/engine/ui/UIFixture.h"

namespace PopupTest {

using KilnFramework::Runtime::UIPopupBehaviour;
using KilnFramework::Runtime::UIPopupHelper;

class PopupFixture : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        UIPopupHelper::PopupRoot.reset();
        canvas = MakeCanvas();
        Step();  // a run's first frame has no length: popups made after it time from the next
    }

    // A popup template: `components` are extra component nodes on the root (after the canvas
    // group and the popup component of `popupType`, a framework type unless the name has a
    // namespace), `fields` the popup component's fields.
    Engine::SceneObject* Template(const std::string& components = "", const std::string& fields = "",
                                  const std::string& popupType = "UIPopupBehaviour",
                                  const std::string& children = "") {
        std::string node =
            R"({"name": "Popup",
            "transform": {"kind": "rect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                          "anchoredPosition": [100, 300], "sizeDelta": [300, 300]},
            "components": [{"type": "Engine.CanvasGroup"},
                           {"type": ")" +
            (popupType.find('.') == std::string::npos ? "KilnFramework.Runtime." + popupType : popupType) +
            "\"" + (fields.empty() ? "" : ", " + fields) + "}" +
            (components.empty() ? "" : ", " + components) + R"(],
            "children": [)" +
            children + "]}";
        templates.push_back(Engine::ContentLoader::BuildTemplate(nlohmann::json::parse(node), "test"));
        return templates.back().get();
    }
    static std::string Background(const std::string& fields = "") {
        return R"({"type": "KilnFramework.Runtime.UIPopupTransitionBackground")" +
               (fields.empty() ? "" : ", " + fields) + "}";
    }
    static std::string Scale() { return R"({"type": "KilnFramework.Runtime.UIPopupTransitionScale"})"; }
    // A child button covering the popup's lower-left corner.
    static std::string ButtonChild(const std::string& name, float x = 0) {
        return R"({"name": ")" + name +
               R"(", "transform": {"kind": "rect", "anchorMin": [0, 0], "anchorMax": [0, 0],
                   "pivot": [0, 0], "anchoredPosition": [)" +
               std::to_string(x) + R"(, 0], "sizeDelta": [100, 100]},
                   "components": [{"type": "Engine.Image"}, {"type": "Engine.Button"}]})";
    }

    static Engine::Vector2 Centre(Engine::SceneObject* o) {
        Engine::Rect r = RT(o)->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // A press and release on the object's centre, a frame each.
    void Click(Engine::SceneObject* o) {
        Engine::EventSystem::LayoutCanvases();
        Engine::Vector2 p = Centre(o);
        Down(p);
        Up(p);
    }
    // A screen point outside the popup (on its background, when it has one).
    void ClickOutside() {
        Down({500, 900});
        Up({500, 900});
    }
    void BackKey() {
        Engine::Input::QueueKey(Engine::KeyCode::Escape, true);
        Step();
        Engine::Input::QueueKey(Engine::KeyCode::Escape, false);
    }
    static Engine::SceneObject* Child(UIPopupBehaviour* popup, const std::string& path) {
        Engine::Transform* t = popup->transform()->Find(path);
        return t ? t->sceneObject() : nullptr;
    }
    // The background object made for the popup, if any (the sibling just behind it).
    static Engine::SceneObject* BackgroundOf(UIPopupBehaviour* popup) {
        Engine::Transform* t = popup->transform();
        int index = t->GetSiblingIndex();
        if (index == 0) return nullptr;
        Engine::SceneObject* o = t->parent()->GetChild(index - 1)->sceneObject();
        return o->name() == "BG" ? o : nullptr;
    }

    Engine::Canvas* canvas = nullptr;
    std::vector<std::unique_ptr<Engine::SceneObject>> templates;
};

// Counts the raising of a popup's three events.
struct EventCounts {
    int show = 0, close = 0, closed = 0;
    void Show() { ++show; }
    void Close() { ++close; }
    void Closed() { ++closed; }
    void Listen(UIPopupBehaviour* p) {
        p->onShow().Subscribe({this, &EventCounts::Show});
        p->onClose().Subscribe({this, &EventCounts::Close});
        p->onClosed().Subscribe({this, &EventCounts::Closed});
    }
};

}  // namespace PopupTest
