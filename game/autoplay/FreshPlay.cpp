#include "game/autoplay/FreshPlay.h"

#include <cmath>
#include "engine/core/math/Random.h"
#include "engine/core/scenes/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/components/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/input/EventSystem.h"
#include "framework/core/events/StaticBus.h"
#include "game/autoplay/Strokes.h"
#include "game/data/DataMaster.h"
#include "game/draw/UITouchDetector.h"
#include "game/events/GameEvents.h"
#include "game/level/LevelManager.h"

namespace Game::FreshPlay {

using Engine::Vector2;
using Engine::Vector3;
using KilnFramework::Runtime::StaticBus;

namespace {
constexpr int kCycleFrames = 6;  // 6 frames of 1/60 s are exactly 5 fixed steps of 0.02 s

Vector2 ToScreen(Vector3 world) {
    Engine::Camera* cam = Engine::Camera::main();
    Vector3 s = cam ? cam->WorldToScreenPoint(world) : world;
    return {s.x, s.y};
}

void AlignToStepCycle(Autoplay& autoplay) {
    auto frame = [&] { return std::llround(autoplay.clockTime() / Autoplay::FrameTime); };
    while (frame() % kCycleFrames != 0) autoplay.Frames(1);
}

void DrawOnTouchSurface(Autoplay& autoplay, const Stroke& stroke, float fingerStep) {
    auto* touch = Engine::SceneManager::FindObjectOfType<UITouchDetector>();
    if (!touch || stroke.empty()) return;
    Engine::PointerEventData e;
    e.position = e.pressPosition = ToScreen(stroke.front());
    autoplay.Frames(1);  // the press
    float threshold = Engine::EventSystem::dragThreshold();
    for (size_t i = 1; i < stroke.size(); ++i) {
        Vector3 a = stroke[i - 1], b = stroke[i];
        int steps = std::max(1, static_cast<int>(std::ceil(Vector3::Distance(a, b) / fingerStep)));
        for (int s = 1; s <= steps; ++s) {
            Vector2 at = ToScreen(Vector3::Lerp(a, b, float(s) / float(steps)));
            e.delta = at - e.position;
            e.position = at;
            if (!e.dragging && Vector2::Distance(at, e.pressPosition) >= threshold) {
                e.dragging = true;
                touch->OnBeginDrag(e);
            }
            if (e.dragging) touch->OnDrag(e);
            autoplay.Frames(1);
        }
    }
    // A stroke shorter than the threshold is a tap: no drag, nothing drawn, the play not begun.
    if (e.dragging) touch->OnEndDrag(e);
    autoplay.Frames(1);
}
}  // namespace

void RebuildPhysicsWorld() {
    Engine::PhysicsWorld::Reset();
    std::vector<Engine::Component*> all;
    Engine::SceneManager::FindObjectsOfType(all);
    std::vector<Engine::Component*> physics;
    for (Engine::Component* c : all)
        if (dynamic_cast<Engine::Rigidbody2D*>(c) || dynamic_cast<Engine::Collider2D*>(c)) physics.push_back(c);
    // Out of the world (Reset has dropped their bodies), then back in, one by one in scene order,
    // as a level's copy comes in when it is made.
    for (Engine::Component* c : physics) c->enabled(false);
    for (Engine::Component* c : physics) c->enabled(true);
}

bool Load(Autoplay& autoplay, int index, uint32_t seed) {
    AlignToStepCycle(autoplay);
    DataMaster::levelIndex(index);
    // Asked for inside a frame's update, as the game's own reloads are; the old level is gone at
    // the end of that frame, and the new one has not had a physics step yet.
    Engine::Tweens::DelayedCall(0, [] { StaticBus<EventLevelReload>::Post(); }, false);
    autoplay.Frames(1);
    RebuildPhysicsWorld();
    Engine::Random::InitState(seed);
    autoplay.Frames(2);
    LevelManager* manager = Autoplay::levelManager();
    return manager && manager->currentLevel();
}

PlayReport Play(Autoplay& autoplay, const std::string& name, const Stroke& stroke, float fingerStep) {
    PlayReport r = autoplay.Watch(name, Autoplay::countdownDuration() + 3.0f,
                                  [&] { DrawOnTouchSurface(autoplay, stroke, fingerStep); });
    r.strokeLength = Strokes::Length(stroke);
    return r;
}

PlayReport Run(Autoplay& autoplay, int index, const std::string& name, uint32_t seed, const Stroke& stroke,
               float fingerStep) {
    if (!Load(autoplay, index, seed)) {
        PlayReport r;
        r.level = index + 1;
        r.stroke = name;
        return r;
    }
    return Play(autoplay, name, stroke, fingerStep);
}

}  // namespace Game::FreshPlay
