/*
 * Works out strokes from the level that is loaded now. CurrentLayout gathers the view, dogs and
 * hives; FreeSpots ranks the places where a dash fits by their distance from the dogs, and the
 * dash functions pick from that ranking. Nothing is kept between calls, so a result holds only
 * while the level stands as it was when asked.
 */
#include "game/autoplay/Strokes.h"

#include <algorithm>
#include <cmath>
#include "engine/core/scenes/SceneManager.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/components/Camera.h"
#include "game/bees/Hive.h"
#include "game/data/Level.h"
#include "game/dog/Pawlo.h"

namespace Game::Strokes {

using Engine::Vector2;
using Engine::Vector3;

namespace {
constexpr float kDashApart = 2.5f;  // between two short dashes

// `at` is the left end of a dash, and the distance is measured from there.
struct Spot {
    Vector3 at;
    float fromDogs;
};

// Every free spot of a grid over the upper part of the view, with its distance to the nearest dog.
std::vector<Spot> FreeSpots(const LevelLayout& layout) {
    Engine::LayerMask blocking = Engine::LayerMask::Everything();
    std::vector<Spot> spots;
    // With a half height of 6 the rows run from 3.6 down to -0.9.
    for (float y = layout.halfHeight * 0.6f; y > -layout.halfHeight * 0.2f; y -= 0.5f) {
        // The right margin of 1.4 is the left one of 0.8 plus the 0.6 a dash extends to the right.
        for (float x = -layout.halfWidth + 0.8f; x < layout.halfWidth - 1.4f; x += 0.5f) {
            Vector2 p{x, y};
            // Tests the very segment Dash draws, against all layers.
            if (Engine::Physics2D::Linecast(p, p + Vector2{0.6f, 0}, blocking)) continue;
            // Without dogs every spot keeps this value, so the top left free spot comes first.
            float nearest = 1e9f;
            for (const Vector3& dog : layout.dogs) nearest = std::min(nearest, Vector3::Distance(dog, {x, y, 0}));
            spots.push_back({{x, y, 0}, nearest});
        }
    }
    // Farthest first; the grid order settles ties, so the choice is the same on every run.
    std::stable_sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.fromDogs > b.fromDogs; });
    return spots;
}

Stroke Dash(Vector3 at) {
    return {at, at + Vector3{0.3f, 0, 0}, at + Vector3{0.6f, 0, 0}};
}
}  // namespace

Stroke Hint(const Level* level) { return level ? level->hintPoints() : Stroke{}; }

// Fewer than two points give 0; a dash gives 0.6.
float Length(const Stroke& path) {
    float len = 0;
    for (size_t i = 1; i < path.size(); ++i) len += Vector3::Distance(path[i - 1], path[i]);
    return len;
}

LevelLayout CurrentLayout() {
    LevelLayout layout;
    if (Engine::Camera* cam = Engine::Camera::main()) {
        layout.halfHeight = cam->orthographicSize();
        layout.halfWidth = layout.halfHeight * cam->aspect();
    }
    // Sorted from left to right, so the order does not depend on how the dogs' list was filled.
    for (Pawlo* dog : Pawlo::pawlos()) layout.dogs.push_back(dog->position());
    std::stable_sort(layout.dogs.begin(), layout.dogs.end(),
                     [](const Vector3& a, const Vector3& b) { return a.x < b.x; });
    std::vector<Hive*> hives;
    Engine::SceneManager::FindObjectsOfType(hives);
    // Hives already marked for destruction can still be found, so they are left out.
    for (Hive* h : hives)
        if (!h->isDestroyRequested()) layout.hives.push_back(h->transform()->position());
    return layout;
}

// Takes spots greedily in ranked order, so it may return fewer than `count`. With (0, 3) chosen, a
// spot at (2, 3) is skipped and one at (2.5, 3) is taken.
std::vector<Stroke> ShortDashesAwayFromDogs(int count) {
    std::vector<Vector3> chosen;
    for (const Spot& s : FreeSpots(CurrentLayout())) {
        if (static_cast<int>(chosen.size()) >= count) break;
        bool apart = std::all_of(chosen.begin(), chosen.end(),
                                 [&](const Vector3& c) { return Vector3::Distance(c, s.at) >= kDashApart; });
        if (apart) chosen.push_back(s.at);
    }
    std::vector<Stroke> dashes;
    for (const Vector3& at : chosen) dashes.push_back(Dash(at));
    return dashes;
}

// With no free spot the dash starts at the world origin, so the stroke is never empty.
Stroke ShortAwayFromDogs() {
    std::vector<Stroke> dashes = ShortDashesAwayFromDogs(1);
    return dashes.empty() ? Dash({}) : dashes.front();
}

}  // namespace Game::Strokes
