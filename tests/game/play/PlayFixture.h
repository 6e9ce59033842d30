#pragma once
// A headless engine with the project's layers and tuning, a fresh data folder, and small worlds
// built in code from JSON nodes (the real element templates can be named in them). Shared by the
// game's play tests.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "engine/core/content/ContentLoader.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/render/components/Camera.h"
#include "framework/core/events/StaticBus.h"
#include "game/data/DataMaster.h"
#include "game/data/Level.h"
#include "game/draw/Draw.h"
#include "game/events/GameEvents.h"
#include "tests/framework/core/data/PersistenceFixture.h"

namespace TestSupport {

// Every event E posted while it is alive, in order.
template <class E>
class Heard {
public:
    Heard() { KilnFramework::Runtime::StaticBus<E>::Subscribe({this, &Heard::On}); }
    ~Heard() { KilnFramework::Runtime::StaticBus<E>::Unsubscribe({this, &Heard::On}); }
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;
    void On(const E& e) { events.push_back(e); }
    size_t count() const { return events.size(); }
    std::vector<E> events;
};

class PlayFixture : public PersistenceFixture<Game::DataMaster> {
protected:
    PlayFixture() { loadProjectSettings = true; }

    // Builds one object tree from a JSON node and adds it to the scene.
    Engine::SceneObject* Spawn(const std::string& node) {
        return scene->Adopt(Engine::ContentLoader::BuildTemplate(nlohmann::json::parse(node), "test"));
    }
    Engine::SceneObject* SpawnAt(const std::string& templatePath, float x, float y,
                                 const std::string& extra = "") {
        return Spawn(R"({"template": ")" + templatePath + R"(", "transform": {"position": [)" +
                     std::to_string(x) + "," + std::to_string(y) + "]}" + extra + "}");
    }
    // An orthographic camera at the origin looking at a view `2 * size` high.
    Engine::Camera* MakeCamera(float size = 5, float aspect = 0.5625f) {
        auto* camera =
            Spawn(R"({"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
            "components": [{"type": "Engine.Camera"}]})")
                ->GetComponent<Engine::Camera>();
        camera->orthographicSize(size);
        camera->aspect(aspect);
        return camera;
    }
    // The drawing controller with its line, touch surface and a weightless line body, at the origin.
    // Obstacles are on the Ground layer.
    Game::Draw* MakeDraw(float minDistance = 0.5f) {
        auto* root = Spawn(R"({"name": "Play", "children": [
            {"name": "Touch", "components": [{"type": "Game.UITouchDetector"}]},
            {"name": "Draw", "components": [
                {"type": "Game.Draw", "_touchDetector": {"ref": "Touch"}, "_minDistance": )" +
                           std::to_string(minDistance) + R"(, "_avoidLayers": ["Ground"]},
                {"type": "Game.DrawLine", "_lineMain": {"ref": "Draw/Line"}, "_lineError": {"ref": "Draw/Error"}}],
             "children": [
                {"name": "Line", "layer": "Line", "components": [
                    {"type": "Engine.Rigidbody2D", "bodyType": 1, "gravityScale": 0},
                    {"type": "Engine.EdgeCollider2D"},
                    {"type": "Engine.LineRenderer", "useWorldSpace": false}]},
                {"name": "Error", "components": [{"type": "Engine.LineRenderer"}]}]}]})");
        touch = root->transform()->Find("Touch")->sceneObject()->GetComponent<Game::UITouchDetector>();
        return root->transform()->Find("Draw")->sceneObject()->GetComponent<Game::Draw>();
    }
    // A solid box on the Ground layer.
    Engine::SceneObject* MakeBlock(float x, float y, float w, float h) {
        return Spawn(R"({"name": "Block", "layer": "Ground", "transform": {"position": [)" +
                     std::to_string(x) + "," + std::to_string(y) +
                     R"(]}, "components": [{"type": "Engine.BoxCollider2D", "size": [)" + std::to_string(w) +
                     "," + std::to_string(h) + "]}]}");
    }
    // A level object carrying its ink amount.
    Game::Level* MakeLevel(float ink) {
        return Spawn(R"({"name": "Level", "components": [{"type": "Game.Level", "_inkAmount": )" +
                     std::to_string(ink) + "}]}")
            ->GetComponent<Game::Level>();
    }
    void PostLevelLoaded(Game::Level* level) {
        KilnFramework::Runtime::StaticBus<Game::EventLevelLoaded>::Post(Game::EventLevelLoaded(level));
    }

    // Pointer gestures on the touch surface at world positions.
    Engine::PointerEventData At(float x, float y) const {
        Engine::PointerEventData e;
        Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint({x, y, 0});
        e.position = {s.x, s.y};
        return e;
    }
    void BeginDrag(float x, float y) { touch->OnBeginDrag(At(x, y)); }
    void DragTo(float x, float y) { touch->OnDrag(At(x, y)); }
    void EndDrag(float x, float y) { touch->OnEndDrag(At(x, y)); }

    Game::UITouchDetector* touch = nullptr;
};

}  // namespace TestSupport
