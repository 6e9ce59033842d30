#pragma once
// Recorded plays: the level, the random seed of the shared generator, and every pointer event of
// the play with its frame number and world position. A recording is how a level designer, a bug
// report and a test share a play; the format is described in the README.
//
// Frames are counted from the frame in which the level was loaded (frame 0); an event of frame k
// is the input the engine applied at the start of the k-th frame after it. Both the recorder and
// the replayer re-seed the shared generator with the recording's seed when the level loads, so a
// replay draws the same random numbers as the play it reproduces.
//
// PlayRecorder and PlayReplayer subscribe to the game's buses and add an engine system when they
// are made and take both away when destroyed; make them after Runtime::Init and destroy them
// before Runtime::Shutdown. Main thread only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/math/Vector.h"
#include "game/autoplay/PlayReport.h"

namespace Game {

class Autoplay;
class EventLevelLoaded;
class EventGameEnd;

struct PlayEvent {
    enum class Phase { Down, Move, Up };
    int frame = 0;
    int pointer = -1;  // -1 is the mouse, 0.. are touches
    Phase phase = Phase::Move;
    Engine::Vector2 world;  // world units
};

struct PlayRecording {
    // What a recording may hold: an hour of frames at 60 per second, and a pointer that moves in
    // every frame of 55 minutes. The reader refuses more; the recorder stops there.
    static constexpr int kMaxFrame = 60 * 60 * 60;
    static constexpr size_t kMaxEvents = 200'000;

    int levelIndex = 0;  // 0-based index in the level list
    uint32_t seed = 0;
    std::vector<PlayEvent> events;  // in frame order

    std::string ToJson() const;
    // The recording in `text`, or none with a reason in `error` (never throws).
    static std::optional<PlayRecording> FromJson(const std::string& text, std::string& error);
    // Reads or writes a file; writing replaces it whole. Failures answer false with a reason.
    static std::optional<PlayRecording> Read(const std::filesystem::path& path, std::string& error);
    bool Write(const std::filesystem::path& path, std::string& error) const;
};

// A hash of the final state of every rigid body in the loaded scenes, in scene order: the exact
// bits of each body's position and rotation.
uint64_t BodyStateHash(int* bodyCount = nullptr);

// Records the pointer events of each play and, when a play ends, writes it to `path` (each play
// that ends replaces the file, so it holds the last one). A play that outgrows what a recording
// may hold is recorded up to that cap, with one warning, so its file still reads back.
class PlayRecorder {
public:
    PlayRecorder(std::filesystem::path path, uint32_t seed);
    ~PlayRecorder();
    PlayRecorder(const PlayRecorder&) = delete;
    PlayRecorder& operator=(const PlayRecorder&) = delete;

    const PlayRecording& recording() const { return recording_; }
    int written() const { return written_; }  // plays written so far

private:
    void StaticBus_LevelLoaded(const EventLevelLoaded& e);
    void StaticBus_GameEnd(const EventGameEnd& e);
    void Capture();  // engine system: this frame's pointer input
    // The play reached a cap: nothing more of it is recorded, and the log says so once.
    void Stop(size_t cap, const char* what);

    std::filesystem::path path_;
    PlayRecording recording_;
    std::vector<Engine::Vector2> lastScreen_;  // per recorded pointer, to skip unchanged moves
    std::vector<int> lastPointer_;
    int frame_ = -1;     // -1 until a level loads
    bool full_ = false;  // this play reached a cap: nothing more is recorded
    int written_ = 0;
    int system_ = 0;
};

// Feeds a recording's pointer events to the engine's input, frame by frame after the next level
// load, through the same path a window's mouse and touches take.
class PlayReplayer {
public:
    explicit PlayReplayer(PlayRecording recording);
    ~PlayReplayer();
    PlayReplayer(const PlayReplayer&) = delete;
    PlayReplayer& operator=(const PlayReplayer&) = delete;

    // The frame count since the level loaded at which the last event has been fed.
    int lastFrame() const { return recording_.events.empty() ? 0 : recording_.events.back().frame; }
    int frame() const { return frame_; }

private:
    void StaticBus_LevelLoaded(const EventLevelLoaded& e);
    void Feed();  // engine system, before the input of the frame is applied

    PlayRecording recording_;
    size_t next_ = 0;
    int frame_ = -1;
    int system_ = 0;
};

// Loads the recording's level and plays it back on `autoplay`'s frames: the recorded events, then
// the whole countdown and a margin for the play to end. Reports the play as "replay".
PlayReport Replay(Autoplay& autoplay, const PlayRecording& recording);

}  // namespace Game
