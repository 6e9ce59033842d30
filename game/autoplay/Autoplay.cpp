#include "game/autoplay/Autoplay.h"

#include <cmath>
#include <cstdio>
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "framework/core/StaticBus.h"
#include "game/data/ConfigFactory.h"
#include "game/data/DataMaster.h"
#include "game/data/Level.h"
#include "game/dog/Pawlo.h"
#include "game/draw/Draw.h"
#include "game/events/GameEvents.h"
#include "game/ink/Ink.h"
#include "game/level/LevelManager.h"

namespace Game {

using Engine::Vector2;
using Engine::Vector3;
using KilnFramework::Runtime::StaticBus;

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr int kPointer = -1;  // the mouse
constexpr float kStepPerFrame = 0.12f;  // how far the finger moves per frame, world units

// Listens for the end of the play.
struct EndListener {
    bool ended = false;
    bool won = false;
    EndListener() { StaticBus<EventGameEnd>::Subscribe({this, &EndListener::OnEnd}); }
    ~EndListener() { StaticBus<EventGameEnd>::Unsubscribe({this, &EndListener::OnEnd}); }
    void OnEnd(const EventGameEnd& e) {
        if (ended) return;
        ended = true;
        won = e.isWin();
    }
};

Vector2 ToScreen(Vector3 world) {
    Engine::Camera* cam = Engine::Camera::main();
    Vector3 s = cam ? cam->WorldToScreenPoint(world) : world;
    return {s.x, s.y};
}
}  // namespace

std::string PlayReport::Line() const {
    char buf[160];
    std::snprintf(buf, sizeof buf, "level %02d  stroke %-5s  result %-4s  stars %d  ink left %5.2f of %5.2f%s", level,
                  stroke.c_str(), !ended ? "none" : (won ? "win" : "lose"), stars, inkLeft, inkTotal,
                  expected ? "" : "  <-- unexpected");
    return buf;
}

void Autoplay::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        clock_.Advance(kFrame);
        Engine::Runtime::Frame();
    }
}

void Autoplay::LoadLevel(int index) {
    DataMaster::levelIndex(index);
    // Asked for inside a frame's update, as the game's own reloads are, so the old level is gone
    // before the next physics step.
    Engine::Tweens::DelayedCall(0, [] { StaticBus<EventLevelReload>::Post(); }, false);
    Frames(3);
}

float Autoplay::PathLength(const std::vector<Vector3>& path) {
    float len = 0;
    for (size_t i = 1; i < path.size(); ++i) len += Vector3::Distance(path[i - 1], path[i]);
    return len;
}

void Autoplay::Drag(const std::vector<Vector3>& stroke) {
    if (stroke.empty()) return;
    Engine::Input::QueuePointerDown(kPointer, ToScreen(stroke.front()));
    Frames(1);
    for (size_t i = 1; i < stroke.size(); ++i) {
        Vector3 a = stroke[i - 1], b = stroke[i];
        int steps = std::max(1, static_cast<int>(std::ceil(Vector3::Distance(a, b) / kStepPerFrame)));
        for (int s = 1; s <= steps; ++s) {
            Engine::Input::QueuePointerMove(kPointer, ToScreen(Vector3::Lerp(a, b, float(s) / float(steps))));
            Frames(1);
        }
    }
    Engine::Input::QueuePointerUp(kPointer, ToScreen(stroke.back()));
    Frames(1);
}

PlayReport Autoplay::Play(int index, const std::string& strokeName, const std::vector<Vector3>& stroke) {
    PlayReport r;
    r.level = index + 1;
    r.stroke = strokeName;
    r.strokeLength = PathLength(stroke);
    EndListener listener;
    Drag(stroke);
    // The countdown and the bees run on game time; allow the whole countdown and a margin.
    int budget = static_cast<int>((ConfigFactory::countdownDuration() + 3.0f) / kFrame);
    for (int i = 0; i < budget && !listener.ended; ++i) Frames(1);
    r.ended = listener.ended;
    r.won = listener.won;
    r.stars = DataMaster::GetLevelData(index).starThisSession();
    if (auto* ink = Engine::SceneManager::FindObjectOfType<Ink>()) {
        r.inkLeft = ink->inkAmount();
        r.inkTotal = ink->inkAmountTotal();
    }
    return r;
}

std::vector<Vector3> Autoplay::ShortStrokeAwayFromDogs() {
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
            for (Pawlo* dog : Pawlo::pawlos()) nearest = std::min(nearest, Vector3::Distance(dog->position(), {x, y, 0}));
            if (nearest > bestDistance) {
                bestDistance = nearest;
                best = {x, y, 0};
            }
        }
    }
    return {best, best + Vector3{0.3f, 0, 0}, best + Vector3{0.6f, 0, 0}};
}

bool Autoplay::CheckLevels(int count, const std::function<void(const PlayReport&)>& out) {
    LevelManager* manager = LevelManager::instance();
    int levels = manager ? manager->levelCount() : 0;
    if (count < 0 || count > levels) count = levels;
    bool allPassed = levels > 0;
    for (int i = 0; i < count; ++i) {
        LoadLevel(i);
        Level* level = manager->currentLevel();
        std::vector<Vector3> hint = level ? level->hintPoints() : std::vector<Vector3>{};
        PlayReport win = Play(i, "hint", hint);
        bool fits = level && win.strokeLength <= level->inkAmount();
        win.expected = win.ended && win.won && fits && !hint.empty();
        out(win);
        allPassed = allPassed && win.expected;

        LoadLevel(i);
        PlayReport lose = Play(i, "short", ShortStrokeAwayFromDogs());
        lose.expected = lose.ended && !lose.won;
        out(lose);
        allPassed = allPassed && lose.expected;
    }
    return allPassed;
}

}  // namespace Game
