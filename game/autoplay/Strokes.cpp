/*
 * Works out the strokes autoplay draws from the dogs' positions, the main camera's view and the
 * physics world. Generic picks a builder by name and passes the ink on to the cap and the bar,
 * which spend a fixed share of it. The cap measures trial arches with Length to find its radius,
 * while the short stroke searches a grid. Nothing is kept between calls, so a stroke fits the
 * level only as it stood when it was built.
 */
#include "game/autoplay/Strokes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include "engine/physics/Physics2D.h"
#include "engine/render/components/Camera.h"
#include "game/data/Level.h"
#include "game/dog/Pawlo.h"

namespace Game::Strokes {

using Engine::Vector2;
using Engine::Vector3;

namespace {
// A generic stroke keeps a little ink in hand, so rounding never cuts its last piece.
constexpr float kInkShare = 0.97f;
constexpr float kLegDrop = 0.5f;    // the cap's legs reach down to about the dog's underside
constexpr float kBarGap = 1.0f;     // the bar's height above the highest dog's centre
constexpr float kMinRadius = 0.7f;  // just clear of a dog's body
constexpr float kMaxRadius = 3.0f;
constexpr float kArcStep = 0.25f;

struct View {
    // Half extents in world units, used as they are when there is no main camera.
    float halfW = 4.5f, halfH = 8.0f;
};
View CurrentView() {
    View v;
    if (Engine::Camera* cam = Engine::Camera::main()) {
        v.halfH = cam->orthographicSize();
        v.halfW = v.halfH * cam->aspect();
    }
    return v;
}

std::vector<Vector3> DogsLeftToRight() {
    std::vector<Vector3> dogs;
    for (Pawlo* dog : Pawlo::pawlos()) dogs.push_back(dog->position());
    std::sort(dogs.begin(), dogs.end(), [](const Vector3& a, const Vector3& b) { return a.x < b.x; });
    return dogs;
}

Stroke Arches(const std::vector<Vector3>& dogs, float r) {
    Stroke s;
    int n = std::max(2, static_cast<int>(std::ceil(std::numbers::pi_v<float> * r / kArcStep)) + 1);
    for (const Vector3& d : dogs) {
        s.push_back({d.x - r, d.y - kLegDrop, 0});
        for (int i = 0; i < n; ++i) {
            // Runs from pi (left end) to 0 (right end); n is at least 2, so the divisor is never
            // zero.
            float a = std::numbers::pi_v<float> * (1.0f - float(i) / float(n - 1));
            s.push_back({d.x + r * std::cos(a), d.y + r * std::sin(a), 0});
        }
        s.push_back({d.x + r, d.y - kLegDrop, 0});
    }
    return s;
}
}  // namespace

Stroke Hint(const Level* level) { return level ? level->hintPoints() : Stroke{}; }

float Length(const Stroke& path) {
    float len = 0;
    for (size_t i = 1; i < path.size(); ++i) len += Vector3::Distance(path[i - 1], path[i]);
    return len;
}

Stroke ShortAwayFromDogs() {
    View view = CurrentView();
    Engine::LayerMask blocking = Engine::LayerMask::Everything();
    Vector3 best;
    float bestDistance = -1;
    // The free spot farthest from every dog, on a grid over the upper part of the view.
    for (float y = view.halfH * 0.6f; y > -view.halfH * 0.2f; y -= 0.5f) {
        // The right bound is 0.6 tighter than the left, so the stroke's far end also stays 0.8
        // inside the view.
        for (float x = -view.halfW + 0.8f; x < view.halfW - 1.4f; x += 0.5f) {
            Vector2 p{x, y};
            // Tests the very segment that would be drawn, 0.6 to the right, not just its starting
            // point.
            if (Engine::Physics2D::Linecast(p, p + Vector2{0.6f, 0}, blocking)) continue;
            float nearest = 1e9f;
            for (Pawlo* dog : Pawlo::pawlos())
                nearest = std::min(nearest, Vector3::Distance(dog->position(), {x, y, 0}));
            // The strict comparison keeps the first of equal spots, the highest and then the
            // leftmost. Without dogs each spot scores 1e9, so the first free one wins.
            if (nearest > bestDistance) {
                bestDistance = nearest;
                best = {x, y, 0};
            }
        }
    }
    return {best, best + Vector3{0.3f, 0, 0}, best + Vector3{0.6f, 0, 0}};
}

Stroke CapOverDogs(float ink) {
    std::vector<Vector3> dogs = DogsLeftToRight();
    if (dogs.empty()) return {};
    float budget = ink * kInkShare;
    // The smallest cap is returned even when it exceeds the budget, so the result can be longer
    // than the ink.
    if (Length(Arches(dogs, kMinRadius)) >= budget) return Arches(dogs, kMinRadius);
    // The largest radius whose stroke still fits the ink (the length grows with the radius).
    float lo = kMinRadius, hi = kMaxRadius;
    if (Length(Arches(dogs, hi)) <= budget) return Arches(dogs, hi);
    // lo always fits the budget and hi never does. 24 halvings shrink the 2.3 between them to
    // about 0.0000001, and returning lo keeps the stroke within the ink.
    for (int i = 0; i < 24; ++i) {
        float mid = (lo + hi) / 2;
        (Length(Arches(dogs, mid)) <= budget ? lo : hi) = mid;
    }
    return Arches(dogs, lo);
}

Stroke BarAboveDogs(float ink) {
    std::vector<Vector3> dogs = DogsLeftToRight();
    if (dogs.empty()) return {};
    View view = CurrentView();
    float top = dogs.front().y, mean = 0;
    for (const Vector3& d : dogs) {
        top = std::max(top, d.y);
        mean += d.x / float(dogs.size());
    }
    float edge = view.halfW - 0.1f;
    // With halfW 4.5 and ink 5, edge is 4.4 and half is 2.425, so the centre may move within 1.975
    // of the middle. Since half never exceeds edge, the clamp's bounds stay in order.
    float half = std::min(ink * kInkShare, 2 * edge) / 2;
    float centre = std::clamp(mean, -edge + half, edge - half);
    float y = top + kBarGap;
    return {{centre - half, y, 0}, {centre + half, y, 0}};
}

Stroke Generic(const std::string& kind, float ink) {
    if (kind == "short") return ShortAwayFromDogs();
    if (kind == "cap") return CapOverDogs(ink);
    if (kind == "bar") return BarAboveDogs(ink);
    return {};
}

}  // namespace Game::Strokes
