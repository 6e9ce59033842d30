#pragma once
// The play fixture with what the element tests share: dogs, the release of the line, a stroke
// drawn through the real touch surface that falls as a line of the game's weight, and running
// until something happens.
#include <string>
#include <vector>
#include "engine/physics/Rigidbody2D.h"
#include "game/dog/Pawlo.h"
#include "tests/game/play/PlayFixture.h"

namespace TestSupport {

class ElementFixture : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        MakeCamera(8);
    }
    // A template placed at (x, y) turned by `angle` degrees; `extra` adds members to the node.
    Engine::SceneObject* Place(const std::string& templatePath, float x, float y, float angle,
                               const std::string& extra = "") {
        return Spawn(R"({"template": ")" + templatePath + R"(", "transform": {"position": [)" +
                     std::to_string(x) + "," + std::to_string(y) + R"(], "rotation": )" +
                     std::to_string(angle) + "}" + extra + "}");
    }
    Game::Pawlo* MakeDog(float x, float y) {
        return SpawnAt("elements/dog", x, y)->GetComponent<Game::Pawlo>();
    }
    static Engine::Rigidbody2D* Body(Engine::SceneObject* o) {
        return o->GetComponent<Engine::Rigidbody2D>();
    }
    // Releases the line: dogs, held props and elements that wait for it start.
    void Release() { KilnFramework::Runtime::StaticBus<Game::EventDrawComplete>::Post(); }
    // Draws a stroke through the points and lets go: the line falls with the game's mass and
    // gravity, and everything waiting for it starts.
    Engine::Rigidbody2D* DrawStroke(const std::vector<Engine::Vector2>& points) {
        Game::Draw* draw = MakeDraw(0.15f);
        PostLevelLoaded(MakeLevel(100));
        Step();
        BeginDrag(points[0].x, points[0].y);
        for (size_t i = 1; i < points.size(); ++i) DragTo(points[i].x, points[i].y);
        Engine::Rigidbody2D* line = draw->line()->rigidbody();
        line->mass(1.5f);
        line->gravityScale(1);
        EndDrag(points.back().x, points.back().y);
        return line;
    }
    // Runs frames until `done` answers true; answers whether it did within `seconds`.
    template <class F>
    bool RunUntil(F done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Step();
            if (done()) return true;
        }
        return false;
    }
};

}  // namespace TestSupport
