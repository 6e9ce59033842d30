// Ice: what rests on a gentle slope of ice slides down it, where the same slope of ground holds it.
#include <cmath>
#include "tests/game/elements/ElementFixture.h"

using Engine::Vector2;

namespace {

class Ice : public TestSupport::ElementFixture {
protected:
    // A slope 8 long falling 12 degrees to the right, its top face through the origin's side:
    // `up` is its normal and `down` runs along it.
    Engine::SceneObject* Slope(const char* surface) {
        return Place(surface, 0, 0, -12,
                     R"(, "overrides": [{"type": "Engine.BoxCollider2D", "size": [8, 1]}])");
    }
    // A point `along` down the slope and `above` over its top face.
    Vector2 On(float along, float above) const { return up * (0.5f + above) + down * along; }
    const float angle = 12 * Engine::Mathf::Deg2Rad;
    const Vector2 up{std::sin(angle), std::cos(angle)};
    const Vector2 down{std::cos(angle), -std::sin(angle)};
};

TEST_F(Ice, ACrateSlidesDownAnIcySlopeThatGroundWouldHold) {
    const std::pair<const char*, bool> cases[] = {{"elements/block", false}, {"elements/ice", true}};
    for (auto [surface, slides] : cases) {
        SCOPED_TRACE(surface);
        auto* slope = Slope(surface);
        Vector2 start = On(-1.5f, 0.41f);
        auto* crate = Place("elements/crate", start.x, start.y, -12,
                            R"(, "overrides": [{"type": "Engine.BoxCollider2D", "size": [0.8, 0.8]}])");
        RunFor(1.5);
        Engine::Vector3 p = crate->transform()->position();
        float travelled = Vector2::Dot(Vector2(p.x, p.y) - start, down);
        if (slides)
            EXPECT_GT(travelled, 1.0f);
        else
            EXPECT_LT(std::abs(travelled), 0.05f);
        Engine::Object::DestroyImmediate(crate);
        Engine::Object::DestroyImmediate(slope);
        Step();
    }
}

TEST_F(Ice, TheDrawnLineSlidesOffIce) {
    Slope("elements/ice");
    std::vector<Vector2> stroke;
    for (float s = -1.5f; s <= 0.5f; s += 0.25f) stroke.push_back(On(s, 0.1f));
    Engine::Rigidbody2D* line = DrawStroke(stroke);
    Vector2 start = line->worldCenterOfMass();
    RunFor(1.5);
    EXPECT_GT(Vector2::Dot(line->worldCenterOfMass() - start, down), 1.5f);
}

}  // namespace
