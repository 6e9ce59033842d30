/*
 * Turns live pointer input into a PlayRecording and a recording back into pointer input. The
 * recorder reads the engine's pointers in PreUpdate, stores them as world positions and writes the
 * file when the game ends; the replayer runs in the Input phase, turns those positions back into
 * screen points and queues them. Both start at frame -1 and ignore input until a level load sets
 * their counter to 0 and seeds the shared generator. A replayer therefore has to exist before the
 * level it should play is loaded, as Replay arranges.
 */
#include "game/autoplay/PlayRecording.h"

#include <cstring>
#include "engine/core/logging/Log.h"
#include "engine/core/math/Random.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/runtime/Input.h"
#include "engine/core/runtime/Runtime.h"
#include "engine/core/scenes/SceneManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/components/Camera.h"
#include "framework/core/events/StaticBus.h"
#include "game/autoplay/Autoplay.h"
#include "game/data/DataMaster.h"
#include "game/events/GameEvents.h"
#include "game/level/LevelManager.h"

namespace Game {

using Engine::Vector2;
using Engine::Vector3;
using KilnFramework::Runtime::StaticBus;

namespace {

// Without a main camera the point passes through unchanged, and WorldToScreen does the same.
Vector2 ScreenToWorld(Vector2 screen) {
    Engine::Camera* cam = Engine::Camera::main();
    if (!cam) return screen;
    Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y};
}

Vector2 WorldToScreen(Vector2 world) {
    Engine::Camera* cam = Engine::Camera::main();
    if (!cam) return world;
    Vector3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
}

// Folds n bytes into the running hash, so calls can be chained; the order of the calls changes the
// result.
void Mix(uint64_t& h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;  // FNV-1a, 64 bits
    }
}
// Hashes the bit pattern, not the value: 0.0 and -0.0 compare equal but hash differently.
void MixFloat(uint64_t& h, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    Mix(h, &bits, sizeof bits);
}

int LevelCount() {
    LevelManager* manager = LevelManager::instance();
    return manager ? manager->levelCount() : 0;
}
}  // namespace

// Equal hashes need the same bodies found in the same order, since each one is mixed into the hash
// of those before it. With no bodies the result is the FNV start value and the count is 0.
uint64_t BodyStateHash(int* bodyCount) {
    std::vector<Engine::Rigidbody2D*> bodies;
    Engine::SceneManager::FindObjectsOfType(bodies);
    uint64_t h = 14695981039346656037ull;
    for (Engine::Rigidbody2D* body : bodies) {
        Vector2 p = body->position();
        MixFloat(h, p.x);
        MixFloat(h, p.y);
        MixFloat(h, body->rotation());
        unsigned char active = body->sceneObject()->activeInHierarchy() ? 1 : 0;
        Mix(h, &active, 1);
    }
    if (bodyCount) *bodyCount = static_cast<int>(bodies.size());
    return h;
}

PlayRecorder::PlayRecorder(std::filesystem::path path, uint32_t seed) : path_(std::move(path)) {
    recording_.seed = seed;
    StaticBus<EventLevelLoaded>::Subscribe({this, &PlayRecorder::StaticBus_LevelLoaded});
    StaticBus<EventGameEnd>::Subscribe({this, &PlayRecorder::StaticBus_GameEnd});
    // Before the UI dispatch, so the input is taken as the frame sees it.
    system_ = Engine::Runtime::AddSystem(Engine::Phase::PreUpdate, -100, [this] { Capture(); });
}

// The system and both subscriptions hold `this`, so they must be gone before the members are.
PlayRecorder::~PlayRecorder() {
    Engine::Runtime::RemoveSystem(system_);
    StaticBus<EventLevelLoaded>::Unsubscribe({this, &PlayRecorder::StaticBus_LevelLoaded});
    StaticBus<EventGameEnd>::Unsubscribe({this, &PlayRecorder::StaticBus_GameEnd});
}

// Starts a new play and drops whatever an unfinished one had recorded. The stored level index can
// run past the list, so it is wrapped: index 23 with 20 levels is recorded as 3. With no levels
// the index is 0, which also avoids a modulo by zero. The two pointer lists are cleared together
// because they share slot numbers.
void PlayRecorder::StaticBus_LevelLoaded(const EventLevelLoaded&) {
    int count = LevelCount();
    recording_.levelIndex = count > 0 ? DataMaster::levelIndex() % count : 0;
    recording_.events.clear();
    lastPointer_.clear();
    lastScreen_.clear();
    frame_ = 0;
    full_ = false;
    Engine::Random::InitState(recording_.seed);
}

// A failed write is only logged, and written_ counts successful writes alone.
void PlayRecorder::StaticBus_GameEnd(const EventGameEnd&) {
    if (frame_ < 0) return;
    std::string error;
    if (recording_.Write(path_, error))
        ++written_;
    else
        Engine::Debug::LogError("pawlo: cannot write the recorded play: " + error);
}

void PlayRecorder::Capture() {
    if (frame_ < 0 || full_) return;
    // The counter goes up before use, so the first captured frame after a load is 1. Frame 216000
    // is still recorded; 216001 stops the recording.
    if (++frame_ > PlayRecording::kMaxFrame) return Stop(PlayRecording::kMaxFrame, "frames");
    for (const Engine::Pointer& p : Engine::Input::pointers()) {
        size_t slot = 0;
        while (slot < lastPointer_.size() && lastPointer_[slot] != p.id) ++slot;
        // A pointer seen for the first time starts from its current position, so one that merely
        // rests there adds no move.
        if (slot == lastPointer_.size()) {
            lastPointer_.push_back(p.id);
            lastScreen_.push_back(p.position);
        }
        // One pointer can add two events in a frame, and other pointers may follow, so the cap is
        // checked for each event and full_ silences the rest of the frame.
        auto add = [&](PlayEvent::Phase phase, Vector2 screen) {
            if (full_) return;
            if (recording_.events.size() == PlayRecording::kMaxEvents)
                return Stop(PlayRecording::kMaxEvents, "events");
            recording_.events.push_back({frame_, p.id, phase, ScreenToWorld(screen)});
            lastScreen_[slot] = screen;
        };
        // The press is recorded where it happened, which also becomes the last position. A pointer
        // that has already moved on by the end of the frame then gives a Down and a Move with the
        // same frame number.
        if (p.downThisFrame) add(PlayEvent::Phase::Down, p.pressPosition);
        if (!p.upThisFrame && p.pressed && p.position != lastScreen_[slot])
            add(PlayEvent::Phase::Move, p.position);
        // Comes after Down so that a tap within one frame keeps its order. The release carries its
        // own position, so no Move is added for that frame.
        if (p.upThisFrame) add(PlayEvent::Phase::Up, p.position);
    }
}

// Events recorded so far stay, and the end of the game still writes them.
void PlayRecorder::Stop(size_t cap, const char* what) {
    full_ = true;
    Engine::Debug::LogWarning("pawlo: the recorded play stopped at " + std::to_string(cap) + " " + what +
                              ", the most a recording holds; the rest of this play is not recorded");
}

PlayReplayer::PlayReplayer(PlayRecording recording) : recording_(std::move(recording)) {
    StaticBus<EventLevelLoaded>::Subscribe({this, &PlayReplayer::StaticBus_LevelLoaded});
    // Before the engine applies the queued input of the frame.
    system_ = Engine::Runtime::AddSystem(Engine::Phase::Input, -100, [this] { Feed(); });
}

PlayReplayer::~PlayReplayer() {
    Engine::Runtime::RemoveSystem(system_);
    StaticBus<EventLevelLoaded>::Unsubscribe({this, &PlayReplayer::StaticBus_LevelLoaded});
}

// Each level load rewinds the recording, so a reload plays it again from the first event.
void PlayReplayer::StaticBus_LevelLoaded(const EventLevelLoaded&) {
    frame_ = 0;
    next_ = 0;
    Engine::Random::InitState(recording_.seed);
}

// Counts up before use, as Capture does, so frame numbers mean the same on both sides. With events
// at frames 5, 5 and 9, the first two are queued together at frame 5, nothing at 6 to 8, and the
// last at 9. This relies on the events being in frame order.
void PlayReplayer::Feed() {
    if (frame_ < 0) return;
    ++frame_;
    const auto& events = recording_.events;
    for (; next_ < events.size() && events[next_].frame <= frame_; ++next_) {
        const PlayEvent& e = events[next_];
        // Converted with the camera of this moment, so the stroke lands on the same world spot
        // even if the view has other pixel sizes.
        Vector2 screen = WorldToScreen(e.world);
        bool touch = e.pointer >= 0;
        switch (e.phase) {
            case PlayEvent::Phase::Down:
                Engine::Input::QueuePointerDown(e.pointer, screen, touch);
                break;
            case PlayEvent::Phase::Move:
                Engine::Input::QueuePointerMove(e.pointer, screen, touch);
                break;
            case PlayEvent::Phase::Up:
                Engine::Input::QueuePointerUp(e.pointer, screen, touch);
                break;
        }
    }
}

PlayReport Replay(Autoplay& autoplay, const PlayRecording& recording) {
    PlayReplayer replayer(recording);
    autoplay.LoadLevel(recording.levelIndex);
    // An empty recording has last frame 0 and still gets the countdown and the 3 seconds of
    // margin.
    float seconds =
        static_cast<float>(replayer.lastFrame() * Autoplay::FrameTime) + Autoplay::countdownDuration() + 3.0f;
    return autoplay.Watch("replay", seconds);
}

}  // namespace Game
