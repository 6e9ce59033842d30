/*
 * Draws development information over the game through two engine systems: one in the update phase
 * flips visibility on F3, the other in the render phase submits lines, a quad and text to the
 * current render queue. Both share one function-local state, which also holds the point buffer
 * that each shape refills before it is submitted. World positions pass through the main camera to
 * become screen pixels, so without a camera only the frame time is drawn. Unless PAWLO_DEVELOPMENT
 * is defined, the same functions compile to empty bodies and callers need no conditionals.
 */
#include "app/DebugOverlay.h"

#if defined(PAWLO_DEVELOPMENT)

#include <box2d/box2d.h>
#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <vector>
#include "engine/core/runtime/Application.h"
#include "engine/core/runtime/Input.h"
#include "engine/core/runtime/Runtime.h"
#include "engine/core/time/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/assets/Font.h"
#include "engine/render/components/Camera.h"
#include "engine/render/queue/RenderQueue.h"
#include "framework/core/debug/KilnDebug.h"

namespace App {

namespace {
using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

constexpr int OverlayOrder = 30000;  // above every canvas
constexpr float LineWidth = 2;       // pixels
constexpr int CircleSegments = 24;

struct State {
    bool visible = false;
    // -1 means not registered. Install and Uninstall test drawSystem alone, so both ids must be
    // set and cleared together.
    int toggleSystem = -1;
    int drawSystem = -1;
    // Seconds per frame. It starts above zero and only moves towards positive values, so 1 /
    // smoothedFrame never divides by zero.
    float smoothedFrame = 1.0f / 60;
    std::vector<Vector2> points;  // reused for every shape
};
State& S() {
    static State s;
    return s;
}

Vector2 ToScreen(const Engine::Camera& camera, Vector3 world) {
    Vector3 p = camera.WorldToScreenPoint(world);
    return {p.x, p.y};
}

// Callers overwrite the buffer as soon as this returns, so the queue must not keep a reference to
// the points.
void Polyline(std::vector<Vector2>& points, Color color, bool loop) {
    Engine::LineStyle style;
    style.startWidth = style.endWidth = LineWidth;
    style.startColor = style.endColor = color;
    style.loop = loop;
    Engine::RenderQueue::current().SubmitPolyline(Engine::DrawKey::Screen(OverlayOrder), points, style);
}

void DrawKilnDebugLines(const Engine::Camera& camera) {
    auto& pts = S().points;
    for (const auto& line : KilnFramework::Runtime::KilnDebug::lines()) {
        pts.assign({ToScreen(camera, line.start), ToScreen(camera, line.end)});
        Polyline(pts, line.color, false);
    }
}

Color ColliderColour(const b2Fixture& f) {
    // Tested before the body type, so a sensor is grey on any kind of body.
    if (f.IsSensor()) return {0.7f, 0.7f, 0.7f, 0.9f};
    switch (f.GetBody()->GetType()) {
        case b2_staticBody: return {0.3f, 0.9f, 0.3f, 0.9f};
        case b2_kinematicBody: return {1, 0.85f, 0.2f, 0.9f};
        case b2_dynamicBody: return {0.2f, 0.9f, 1, 0.9f};
    }
    return Color::white();
}

void DrawColliders(const Engine::Camera& camera, b2World& world) {
    auto& pts = S().points;
    // Shape vertices are relative to the body; its transform turns and moves them into the world.
    auto screen = [&](const b2Body& body, b2Vec2 local) {
        b2Vec2 w = b2Mul(body.GetTransform(), local);
        return ToScreen(camera, {w.x, w.y, 0});
    };
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            // The buffer still holds the previous shape. A type that reaches the default case
            // leaves it empty, and the size check below then skips it.
            pts.clear();
            bool loop = true;
            const b2Shape* shape = f->GetShape();
            switch (shape->GetType()) {
                case b2Shape::e_circle: {
                    auto* c = static_cast<const b2CircleShape*>(shape);
                    for (int i = 0; i < CircleSegments; ++i) {
                        // Steps of 360 / 24 = 15 degrees: i = 6 gives a quarter turn, and the last
                        // point is at 345 degrees. The loop flag draws the closing segment.
                        float a = 2 * b2_pi * static_cast<float>(i) / CircleSegments;
                        pts.push_back(screen(*body, c->m_p + c->m_radius * b2Vec2(std::cos(a), std::sin(a))));
                    }
                    break;
                }
                case b2Shape::e_polygon: {
                    auto* p = static_cast<const b2PolygonShape*>(shape);
                    for (int i = 0; i < p->m_count; ++i) pts.push_back(screen(*body, p->m_vertices[i]));
                    break;
                }
                case b2Shape::e_edge: {
                    auto* e = static_cast<const b2EdgeShape*>(shape);
                    pts.assign({screen(*body, e->m_vertex1), screen(*body, e->m_vertex2)});
                    loop = false;
                    break;
                }
                case b2Shape::e_chain: {
                    auto* c = static_cast<const b2ChainShape*>(shape);
                    for (int i = 0; i < c->m_count; ++i) pts.push_back(screen(*body, c->m_vertices[i]));
                    // Box2D repeats the first vertex at the end of a looped chain, so an open
                    // polyline still draws it closed.
                    loop = false;
                    break;
                }
                default: break;
            }
            if (pts.size() >= 2) Polyline(pts, ColliderColour(*f), loop);
        }
}

void DrawContacts(const Engine::Camera& camera, b2World& world) {
    auto& pts = S().points;
    const Color red{1, 0.2f, 0.2f, 1};
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        // Box2D lists a contact once the fixtures' bounding boxes overlap, which is before the
        // shapes themselves meet.
        if (!c->IsTouching()) continue;
        b2WorldManifold m;
        c->GetWorldManifold(&m);
        // The world manifold has room for two points, but only the first pointCount entries are
        // filled in.
        for (int i = 0; i < c->GetManifold()->pointCount; ++i) {
            Vector2 p = ToScreen(camera, {m.points[i].x, m.points[i].y, 0});
            // Half the marker's size in pixels: two diagonals make a 10 by 10 cross that stays the
            // same size at any zoom.
            const float r = 5;
            pts.assign({{p.x - r, p.y - r}, {p.x + r, p.y + r}});
            Polyline(pts, red, false);
            pts.assign({{p.x - r, p.y + r}, {p.x + r, p.y - r}});
            Polyline(pts, red, false);
        }
    }
}

// Bottom left, where the game has only ground and no buttons, above a banner strip (the camera's
// view starts above it) and inside the safe area.
void DrawFrameTime(const Engine::Camera* camera) {
    State& s = S();
    // Unscaled, so that slowing or stopping game time does not distort the reading.
    const float dt = Engine::Time::unscaledDeltaTime();
    // Moves a tenth of the way to the newest frame: from 16.7 ms, a single 50 ms frame raises the
    // reading to 20 ms. A zero delta is skipped because it would drag the average down.
    if (dt > 0) s.smoothedFrame += (dt - s.smoothedFrame) * 0.1f;
    Engine::Font* font = Engine::Font::Default();
    const int size = 22;
    std::string text = fmt::format("{:.1f} ms  {:.0f} fps", s.smoothedFrame * 1000, 1 / s.smoothedFrame);
    const Engine::Rect safe = Engine::Screen::safeArea();
    // The higher edge wins: a view starting at 100 and a safe area starting at 34 put the text at
    // 114. Without a camera the view edge counts as 0.
    const float bottom = std::max(camera ? camera->pixelRect().y : 0.0f, safe.y);
    Vector2 at{safe.x + 14, bottom + 14};
    Engine::RenderQueue& q = Engine::RenderQueue::current();
    // The backdrop has the same key as the text, so it is submitted first; only the submission
    // order tells them apart.
    q.SubmitQuad(Engine::DrawKey::Screen(OverlayOrder), nullptr, {at.x - 4, at.y - 4, 210, size + 10.0f},
                 {0, 0, 1, 1}, {0, 0, 0, 0.55f});
    q.SubmitText(Engine::DrawKey::Screen(OverlayOrder), font, text, size, at, Color::white());
}

void Draw() {
    if (!S().visible || !Engine::RenderQueue::current().active()) return;
    if (Engine::Camera* camera = Engine::Camera::main()) {
        // Without a physics world only colliders and contacts are left out; the debug lines still
        // appear.
        if (b2World* world = Engine::PhysicsWorld::Existing()) {
            DrawColliders(*camera, *world);
            DrawContacts(*camera, *world);
        }
        DrawKilnDebugLines(*camera);
    }
    DrawFrameTime(Engine::Camera::main());
}
}  // namespace

void DebugOverlay::Install(bool visible) {
    State& s = S();
    // Comes before the installed check, so a second Install still changes the visibility but adds
    // no systems.
    DebugOverlay::visible(visible);
    if (s.drawSystem >= 0) return;
    // Added even when the overlay starts hidden, since F3 has to be able to show it.
    s.toggleSystem = Engine::Runtime::AddSystem(Engine::Phase::Update, -1000, [] {
        if (Engine::Input::GetKeyDown(Engine::KeyCode::F3)) DebugOverlay::visible(!S().visible);
    });
    s.drawSystem = Engine::Runtime::AddSystem(Engine::Phase::Render, Engine::RenderOrder::Screen + 500, Draw);
}

void DebugOverlay::Uninstall() {
    State& s = S();
    if (s.drawSystem < 0) return;
    Engine::Runtime::RemoveSystem(s.toggleSystem);
    Engine::Runtime::RemoveSystem(s.drawSystem);
    // Back to -1, so that a later Install registers both systems again.
    s.toggleSystem = s.drawSystem = -1;
    visible(false);
}

bool DebugOverlay::visible() { return S().visible; }

// Install, the F3 system and Uninstall all change visibility through here, which keeps this flag
// and KilnDebug's in step.
void DebugOverlay::visible(bool shown) {
    S().visible = shown;
    // KilnDebug keeps its drawn lines only while they are shown.
    KilnFramework::Runtime::KilnDebug::linesShown(shown);
}

}  // namespace App

#else

namespace App {
void DebugOverlay::Install(bool) {}
void DebugOverlay::Uninstall() {}
bool DebugOverlay::visible() { return false; }
// The value is dropped: visible() answers false here even after visible(true).
void DebugOverlay::visible(bool) {}
}  // namespace App

#endif
