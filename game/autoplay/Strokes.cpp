#include "game/autoplay/Strokes.h"

#include <algorithm>
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/data/Level.h"
#include "game/dog/Pawlo.h"

namespace Game::Strokes {

using Engine::Vector2;
using Engine::Vector3;

Stroke Hint(const Level* level) { return level ? level->hintPoints() : Stroke{}; }

float Length(const Stroke& path) {
    float len = 0;
    for (size_t i = 1; i < path.size(); ++i) len += Vector3::Distance(path[i - 1], path[i]);
    return len;
}

Stroke ShortAwayFromDogs() {
    Engine::Camera* cam = Engine::Camera::main();
    float halfH = cam ? cam->orthographicSize() : 8.0f;
    float halfW = cam ? halfH * cam->aspect() : 4.5f;
    Engine::LayerMask blocking = Engine::LayerMask::Everything();
    Vector3 best;
    float bestDistance = -1;
    // The free spot farthest from every dog, on a grid over the upper part of the view.
    for (float y = halfH * 0.6f; y > -halfH * 0.2f; y -= 0.5f) {
        for (float x = -halfW + 0.8f; x < halfW - 1.4f; x += 0.5f) {
            Vector2 p{x, y};
            if (Engine::Physics2D::Linecast(p, p + Vector2{0.6f, 0}, blocking)) continue;
            float nearest = 1e9f;
            for (Pawlo* dog : Pawlo::pawlos())
                nearest = std::min(nearest, Vector3::Distance(dog->position(), {x, y, 0}));
            if (nearest > bestDistance) {
                bestDistance = nearest;
                best = {x, y, 0};
            }
        }
    }
    return {best, best + Vector3{0.3f, 0, 0}, best + Vector3{0.6f, 0, 0}};
}

}  // namespace Game::Strokes
