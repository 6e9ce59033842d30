#include "game/autoplay/PlayRecording.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include "engine/core/content/BoundedJson.h"
#include "engine/core/content/OutsideFile.h"
#include "engine/core/logging/Log.h"
#include "engine/core/math/Random.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/runtime/Input.h"
#include "engine/core/runtime/Runtime.h"
#include "engine/core/scenes/SceneManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/components/Camera.h"
#include "engine/storage/Storage.h"
#include "framework/core/events/StaticBus.h"
#include "game/autoplay/Autoplay.h"
#include "game/data/DataMaster.h"
#include "game/events/GameEvents.h"
#include "game/level/LevelManager.h"

namespace Game {

using Engine::Vector2;
using Engine::Vector3;
using KilnFramework::Runtime::StaticBus;
using Json = nlohmann::ordered_json;

namespace {
constexpr const char* kFormat = "pawlo-play";
constexpr int kVersion = 1;
// An hour of frames at 60 per second: a replay never runs longer than a player could have played.
constexpr int kMaxFrame = 60 * 60 * 60;
// A pointer that moves in every frame of 55 minutes; the file and the parse are held to it before
// the events are read: an event is about 90 bytes and 6 values as the recorder writes it.
constexpr size_t kMaxEvents = 200'000;
constexpr size_t kMaxFileBytes = kMaxEvents * 90;
constexpr Engine::BoundedJson::Limits kLimits{8, 64, kMaxEvents * 6 + 32};
constexpr int kMaxPointer = 63;

const char* PhaseName(PlayEvent::Phase p) {
    switch (p) {
        case PlayEvent::Phase::Down:
            return "down";
        case PlayEvent::Phase::Up:
            return "up";
        default:
            return "move";
    }
}

std::optional<PlayEvent::Phase> PhaseFromName(const std::string& s) {
    if (s == "down") return PlayEvent::Phase::Down;
    if (s == "move") return PlayEvent::Phase::Move;
    if (s == "up") return PlayEvent::Phase::Up;
    return std::nullopt;
}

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

void Mix(uint64_t& h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;  // FNV-1a, 64 bits
    }
}
void MixFloat(uint64_t& h, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    Mix(h, &bits, sizeof bits);
}

// A member of an object, or null when it is missing or `object` is no object (a const lookup of a
// missing key is not allowed).
const Json& Member(const Json& object, const char* key) {
    static const Json none;
    auto it = object.find(key);
    return it == object.end() ? none : *it;
}

int LevelCount() {
    LevelManager* manager = LevelManager::instance();
    return manager ? manager->levelCount() : 0;
}
}  // namespace

std::string PlayRecording::ToJson() const {
    // One event per line keeps the file small and easy to read or diff.
    std::ostringstream out;
    Json head;
    head["format"] = kFormat;
    head["version"] = kVersion;
    head["levelIndex"] = levelIndex;
    head["seed"] = seed;
    std::string h = head.dump();
    out << h.substr(0, h.size() - 1) << ",\n \"events\": [";
    for (size_t i = 0; i < events.size(); ++i) {
        const PlayEvent& e = events[i];
        Json j;
        j["frame"] = e.frame;
        j["pointer"] = e.pointer;
        j["phase"] = PhaseName(e.phase);
        j["x"] = e.world.x;
        j["y"] = e.world.y;
        out << (i ? ",\n  " : "\n  ") << j.dump();
    }
    out << "\n ]}\n";
    return out.str();
}

std::optional<PlayRecording> PlayRecording::FromJson(const std::string& text, std::string& error) {
    Json doc;
    std::string parseError;
    if (!Engine::BoundedJson::ParseText(text, kLimits, doc, parseError)) {
        error = "not a JSON object within the limits of a recorded play (" + parseError + ")";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    if (Member(doc, "format") != kFormat || Member(doc, "version") != kVersion) {
        error = std::string("not a recorded play (format \"") + kFormat + "\", version " +
                std::to_string(kVersion) + ")";
        return std::nullopt;
    }
    PlayRecording r;
    const Json& level = Member(doc, "levelIndex");
    const Json& seed = Member(doc, "seed");
    if (!level.is_number_integer() || level.get<int64_t>() < 0 || level.get<int64_t>() > 100000) {
        error = "levelIndex must be a whole number from 0";
        return std::nullopt;
    }
    if (!seed.is_number_integer() || seed.get<int64_t>() < 0 || seed.get<int64_t>() > 4294967295LL) {
        error = "seed must be a whole number from 0 to 4294967295";
        return std::nullopt;
    }
    r.levelIndex = level.get<int>();
    r.seed = seed.get<uint32_t>();
    const Json& events = Member(doc, "events");
    if (!events.is_array() || events.size() > kMaxEvents) {
        error = "events must be a list of at most " + std::to_string(kMaxEvents) + " events";
        return std::nullopt;
    }
    int lastFrame = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        const Json& e = events[i];
        std::string where = "event " + std::to_string(i) + ": ";
        const Json &f = Member(e, "frame"), &id = Member(e, "pointer"), &name = Member(e, "phase");
        const Json &jx = Member(e, "x"), &jy = Member(e, "y");
        if (!f.is_number_integer() || !id.is_number_integer() || !name.is_string() || !jx.is_number() ||
            !jy.is_number()) {
            error = where + "needs frame, pointer, phase, x and y";
            return std::nullopt;
        }
        PlayEvent ev;
        int64_t frame = f.get<int64_t>(), pointer = id.get<int64_t>();
        double x = jx.get<double>(), y = jy.get<double>();
        auto phase = PhaseFromName(name.get<std::string>());
        if (frame < lastFrame || frame > kMaxFrame) {
            error = where + "frames must not go back and stay within " + std::to_string(kMaxFrame);
            return std::nullopt;
        }
        if (pointer < -1 || pointer > kMaxPointer) {
            error = where + "pointer must be -1 (mouse) or a touch from 0 to " + std::to_string(kMaxPointer);
            return std::nullopt;
        }
        if (!phase) {
            error = where + "phase must be down, move or up";
            return std::nullopt;
        }
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6 || std::fabs(y) > 1e6) {
            error = where + "x and y must be finite world positions";
            return std::nullopt;
        }
        ev.frame = static_cast<int>(frame);
        ev.pointer = static_cast<int>(pointer);
        ev.phase = *phase;
        ev.world = {static_cast<float>(x), static_cast<float>(y)};
        lastFrame = ev.frame;
        r.events.push_back(ev);
    }
    return r;
}

std::optional<PlayRecording> PlayRecording::Read(const std::filesystem::path& path, std::string& error) {
    auto read = Engine::OutsideFile::ReadText(path, kMaxFileBytes);
    if (!read) {
        error = read.missing() ? "cannot read " + path.string() + ": no such file" : read.message;
        return std::nullopt;
    }
    auto r = FromJson(read.data, error);
    if (!r) error = path.string() + ": " + error;
    return r;
}

bool PlayRecording::Write(const std::filesystem::path& path, std::string& error) const {
    std::string text = ToJson();
    try {
        Engine::Storage::WriteAllBytes(path, Engine::Storage::Bytes(text.begin(), text.end()));
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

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

PlayRecorder::~PlayRecorder() {
    Engine::Runtime::RemoveSystem(system_);
    StaticBus<EventLevelLoaded>::Unsubscribe({this, &PlayRecorder::StaticBus_LevelLoaded});
    StaticBus<EventGameEnd>::Unsubscribe({this, &PlayRecorder::StaticBus_GameEnd});
}

void PlayRecorder::StaticBus_LevelLoaded(const EventLevelLoaded&) {
    int count = LevelCount();
    recording_.levelIndex = count > 0 ? DataMaster::levelIndex() % count : 0;
    recording_.events.clear();
    lastPointer_.clear();
    lastScreen_.clear();
    frame_ = 0;
    Engine::Random::InitState(recording_.seed);
}

void PlayRecorder::StaticBus_GameEnd(const EventGameEnd&) {
    if (frame_ < 0) return;
    std::string error;
    if (recording_.Write(path_, error))
        ++written_;
    else
        Engine::Debug::LogError("pawlo: cannot write the recorded play: " + error);
}

void PlayRecorder::Capture() {
    if (frame_ < 0) return;
    ++frame_;
    for (const Engine::Pointer& p : Engine::Input::pointers()) {
        size_t slot = 0;
        while (slot < lastPointer_.size() && lastPointer_[slot] != p.id) ++slot;
        if (slot == lastPointer_.size()) {
            lastPointer_.push_back(p.id);
            lastScreen_.push_back(p.position);
        }
        auto add = [&](PlayEvent::Phase phase, Vector2 screen) {
            recording_.events.push_back({frame_, p.id, phase, ScreenToWorld(screen)});
            lastScreen_[slot] = screen;
        };
        if (p.downThisFrame) add(PlayEvent::Phase::Down, p.pressPosition);
        if (!p.upThisFrame && p.pressed && p.position != lastScreen_[slot])
            add(PlayEvent::Phase::Move, p.position);
        if (p.upThisFrame) add(PlayEvent::Phase::Up, p.position);
    }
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

void PlayReplayer::StaticBus_LevelLoaded(const EventLevelLoaded&) {
    frame_ = 0;
    next_ = 0;
    Engine::Random::InitState(recording_.seed);
}

void PlayReplayer::Feed() {
    if (frame_ < 0) return;
    ++frame_;
    const auto& events = recording_.events;
    for (; next_ < events.size() && events[next_].frame <= frame_; ++next_) {
        const PlayEvent& e = events[next_];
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
    float seconds =
        static_cast<float>(replayer.lastFrame() * Autoplay::FrameTime) + Autoplay::countdownDuration() + 3.0f;
    return autoplay.Watch("replay", seconds);
}

}  // namespace Game
