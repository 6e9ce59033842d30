/*
 * Plays the game by queueing pointer input and then stepping the manual clock and the engine
 * together, one frame at a time. Frames is the step that dragging, clicking, loading and waiting
 * share; StillFrame runs the engine without moving the clock. Play wraps Drag in Watch, which
 * subscribes to the end event before any drawing starts, waits within a budget, and then gathers
 * the result from the stored data and the scene's ink.
 */
#include "game/autoplay/Autoplay.h"

#include <cmath>
#include "engine/core/runtime/Input.h"
#include "engine/core/runtime/Runtime.h"
#include "engine/core/scenes/SceneManager.h"
#include "engine/render/components/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/input/Button.h"
#include "engine/ui/input/EventSystem.h"
#include "engine/ui/layout/RectTransform.h"
#include "framework/core/events/StaticBus.h"
#include "game/autoplay/Strokes.h"
#include "game/data/ConfigFactory.h"
#include "game/data/DataMaster.h"
#include "game/data/Level.h"
#include "game/events/GameEvents.h"
#include "game/ink/Ink.h"
#include "game/level/LevelManager.h"

namespace Game {

using Engine::Vector2;
using Engine::Vector3;
using KilnFramework::Runtime::StaticBus;

namespace {
constexpr int kPointer = -1;  // the mouse

// The first end of the play heard while it lives.
struct EndListener {
    bool ended = false;
    bool won = false;
    // The bus is given this object's address and the destructor removes the same pair, so a
    // listener must stay where it was built. Watch keeps it as a local.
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

LevelManager* Autoplay::levelManager() {
    return Engine::SceneManager::FindObjectOfType<LevelManager>();
}

float Autoplay::countdownDuration() {
    LevelManager* manager = levelManager();
    Level* level = manager ? manager->currentLevel() : nullptr;
    return level ? level->countdownDuration() : ConfigFactory::countdownDuration();
}

void Autoplay::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        // The clock moves first, so the engine's frame runs at the new time.
        clock_.Advance(FrameTime);
        Engine::Runtime::Frame();
    }
}

void Autoplay::StillFrame() {
    Engine::Runtime::Frame();
}

bool Autoplay::WaitUntil(const std::function<bool()>& done, float seconds) {
    // Rounded up to whole frames: 3.01 s is 180.6 frames, so at most 181 run. The condition is
    // asked before each frame and once more for the answer, so it should have no side effects; a
    // wait already met runs no frame.
    int budget = static_cast<int>(std::ceil(seconds / FrameTime));
    for (int i = 0; i < budget && !done(); ++i) Frames(1);
    return done();
}

void Autoplay::LoadLevel(int index) {
    DataMaster::levelIndex(index);
    // Asked for inside a frame's update, as the game's own reloads are, so the old level is gone
    // before the next physics step.
    Engine::Tweens::DelayedCall(
        0, [] { StaticBus<EventLevelReload>::Post(); }, false);
    Frames(3);
}

void Autoplay::Drag(const std::vector<Vector3>& stroke) {
    if (stroke.empty()) return;
    Engine::Input::QueuePointerDown(kPointer, ToScreen(stroke.front()));
    Frames(1);
    for (size_t i = 1; i < stroke.size(); ++i) {
        Vector3 a = stroke[i - 1], b = stroke[i];
        // Splits a segment into equal moves no longer than FingerStep: points 0.5 apart give
        // ceil(4.17) = 5 moves of 0.1. Two equal points still take one move and one frame.
        int steps = std::max(1, static_cast<int>(std::ceil(Vector3::Distance(a, b) / FingerStep)));
        for (int s = 1; s <= steps; ++s) {
            Engine::Input::QueuePointerMove(kPointer, ToScreen(Vector3::Lerp(a, b, float(s) / float(steps))));
            Frames(1);
        }
    }
    Engine::Input::QueuePointerUp(kPointer, ToScreen(stroke.back()));
    Frames(1);
}

bool Autoplay::Click(const Engine::Button* button) {
    if (!button || !button->isActiveAndEnabled()) return false;
    auto* rect = dynamic_cast<const Engine::RectTransform*>(button->transform());
    if (!rect) return false;
    // Layout comes first because the rectangle and the raycast below both depend on where the
    // button stands now.
    Engine::EventSystem::LayoutCanvases();
    Engine::Rect r = rect->screenRect();
    Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    // What a finger would touch there: the button itself or a graphic of its own.
    Engine::Graphic* hit = Engine::EventSystem::Raycast(centre);
    if (!hit || !hit->transform()->IsChildOf(button->transform())) return false;
    Engine::Input::QueuePointerDown(kPointer, centre);
    Frames(1);
    Engine::Input::QueuePointerUp(kPointer, centre);
    Frames(1);
    return true;
}

PlayReport Autoplay::Play(const std::string& strokeName, const std::vector<Vector3>& stroke) {
    // The countdown and the bees run on game time; allow the whole countdown and a margin.
    PlayReport r = Watch(strokeName, countdownDuration() + 3.0f, [&] { Drag(stroke); });
    r.strokeLength = Strokes::Length(stroke);
    return r;
}

PlayReport Autoplay::Watch(const std::string& name, float seconds, const std::function<void()>& draw) {
    PlayReport r;
    // Read before the play, so a change of the stored index during it cannot relabel the report.
    // Indexes count from 0, reported levels from 1.
    r.level = DataMaster::levelIndex() + 1;
    r.stroke = name;
    EndListener listener;
    if (draw) draw();
    // The budget starts only once the drawing has returned. When it runs out, ended and won both
    // stay false.
    WaitUntil([&] { return listener.ended; }, seconds);
    r.ended = listener.ended;
    r.won = listener.won;
    r.stars = DataMaster::GetLevelData(-1).starThisSession();
    if (auto* ink = Engine::SceneManager::FindObjectOfType<Ink>()) {
        r.inkLeft = ink->inkAmount();
        r.inkTotal = ink->inkAmountTotal();
    }
    r.coins = DataMaster::resourceCoin();
    return r;
}

}  // namespace Game
