// Recorded plays: a play drawn through the touch surface is recorded, and played back from its
// file it comes out the same every time; damaged recordings are refused with a reason.
#include <cmath>
#include <filesystem>
#include <optional>
#include "engine/core/runtime/Input.h"
#include "engine/core/scenes/SceneManager.h"
#include "game/autoplay/Autoplay.h"
#include "game/autoplay/PlayRecording.h"
#include "game/data/Level.h"
#include "game/level/LevelManager.h"
#include "game/play/GameEndHandler.h"
#include "tests/game/play/PlayFixture.h"
#include "tests/support/SpecialFiles.h"

using namespace Game;

namespace {

constexpr int kLevel = 11;  // two hives and a rolling ball: the random seed and the props matter

class RecordedPlay : public TestSupport::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        StartGameScene();
    }
    void StartGameScene() {
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Game"));
        autoplay.Frames(2);
        // Plays follow each other at once here; the popup or reload that answers an end would
        // fall into the next one.
        if (auto* handler = Engine::SceneManager::FindObjectOfType<GameEndHandler>())
            Engine::Object::DestroyImmediate(handler);
    }
    // A new engine, as each `pawlo --replay` run starts one: Box2D orders contacts by its own
    // history, so the same play only comes out bit for bit the same from the same start.
    void RestartEngine() {
        Engine::Runtime::Shutdown();
        Engine::Runtime::Options options;
        options.clock = &clock;
        options.loadBuildList = true;
        Engine::Runtime::Init(options);
        StartGameScene();
    }
    struct Outcome {
        PlayReport report;
        uint64_t hash = 0;
        int bodies = 0;
    };
    Outcome Finish(PlayReport report) {
        Outcome o{report};
        o.hash = BodyStateHash(&o.bodies);
        return o;
    }
    Outcome ReplayFile(const std::filesystem::path& file) {
        std::string error;
        auto recording = PlayRecording::Read(file, error);
        EXPECT_TRUE(recording) << error;
        if (!recording) return {};
        RestartEngine();
        return Finish(Replay(autoplay, *recording));
    }
    Autoplay autoplay{clock};
};

TEST_F(RecordedPlay, APlayRecordedThroughTheTouchSurfaceReplaysTheSameFromItsFile) {
    std::filesystem::path file = dir.path / "play.json";
    Outcome recorded;
    std::vector<Engine::Vector3> hint;
    {
        PlayRecorder recorder(file, 4242);
        autoplay.LoadLevel(kLevel);
        hint = LevelManager::instance()->currentLevel()->hintPoints();
        recorded = Finish(autoplay.Play("hint", hint));
        ASSERT_EQ(recorder.written(), 1);
        const PlayRecording& r = recorder.recording();
        EXPECT_EQ(r.levelIndex, kLevel);
        EXPECT_EQ(r.seed, 4242u);
        ASSERT_GT(r.events.size(), hint.size());
        EXPECT_EQ(r.events.front().phase, PlayEvent::Phase::Down);
        EXPECT_EQ(r.events.back().phase, PlayEvent::Phase::Up);
        // The first and last events are where the stroke began and ended, in world units.
        EXPECT_NEAR(r.events.front().world.x, hint.front().x, 1e-3);
        EXPECT_NEAR(r.events.back().world.y, hint.back().y, 1e-3);
    }
    ASSERT_TRUE(recorded.report.ended);
    ASSERT_TRUE(recorded.report.won);

    Outcome first = ReplayFile(file);
    Outcome second = ReplayFile(file);
    for (const Outcome* o : {&first, &second}) {
        EXPECT_TRUE(o->report.ended);
        EXPECT_EQ(o->report.won, recorded.report.won);
        EXPECT_EQ(o->report.stars, recorded.report.stars);
        EXPECT_FLOAT_EQ(o->report.inkLeft, recorded.report.inkLeft);
    }
    EXPECT_GT(first.bodies, 3);
    EXPECT_EQ(first.bodies, second.bodies);
    EXPECT_EQ(first.hash, second.hash);
}

TEST_F(RecordedPlay, TheBodyHashSeesAnyBodyMoved) {
    uint64_t before = BodyStateHash();
    EXPECT_EQ(before, BodyStateHash());
    autoplay.Drag(LevelManager::instance()->currentLevel()->hintPoints());
    autoplay.Frames(30);  // the line and the dog fall
    EXPECT_NE(before, BodyStateHash());
}

// The recorder alone on a bare engine: plays begin and end by their events, pointers come from
// queued touches. No camera, so positions are recorded in pixels.
class RecorderAtItsCaps : public TestSupport::PersistenceFixture<> {
protected:
    static void BeginPlay() {
        KilnFramework::Runtime::StaticBus<EventLevelLoaded>::Post(EventLevelLoaded(nullptr));
    }
    static void EndPlay() { KilnFramework::Runtime::StaticBus<EventGameEnd>::Post(EventGameEnd(true)); }
    // Touches 0..touches-1 go down in frame 1, move in every `every`-th frame up to `frames`, and
    // lift in the frame after.
    void Drag(int touches, int frames, int every) {
        auto at = [](int id, int f) {
            return Engine::Vector2{static_cast<float>(id), static_cast<float>(f % 500)};
        };
        for (int f = 1; f <= frames + 1; ++f) {
            for (int id = 0; id < touches; ++id) {
                if (f == 1)
                    Engine::Input::QueuePointerDown(id, at(id, f), true);
                else if (f > frames)
                    Engine::Input::QueuePointerUp(id, at(id, f - 1), true);
                else if (f % every == 0)
                    Engine::Input::QueuePointerMove(id, at(id, f), true);
            }
            Step();
        }
    }
};

// A play longer than a recording may hold is recorded up to the reader's caps, with one warning,
// and its file reads back: without the stop it held events or frames the reader refuses.
TEST_F(RecorderAtItsCaps, StopsAtTheReadersCapsWithOneWarningAndStaysReadable) {
    struct Case {
        const char* cap;
        int touches, frames, every;
        size_t events;  // recorded up to the cap
    };
    constexpr int kTouches = 40;
    const Case cases[] = {
        {"events", kTouches, static_cast<int>(PlayRecording::kMaxEvents / kTouches) + 50, 1,
         PlayRecording::kMaxEvents},
        {"frames", 1, PlayRecording::kMaxFrame + 500, 100, 1 + PlayRecording::kMaxFrame / 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cap);
        std::filesystem::path file = dir.path / (std::string(c.cap) + ".json");
        PlayRecorder recorder(file, 7);
        TestSupport::LogCapture log;
        BeginPlay();
        Drag(c.touches, c.frames, c.every);
        EndPlay();
        ASSERT_EQ(recorder.written(), 1);
        EXPECT_EQ(recorder.recording().events.size(), c.events);
        int told = 0;
        for (const auto& [type, line] : log.lines)
            told += line.find("recorded play stopped") != std::string::npos;
        EXPECT_EQ(told, 1);
        std::string error;
        auto back = PlayRecording::Read(file, error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->events.size(), c.events);
        // The next play is recorded afresh.
        BeginPlay();
        Drag(1, 2, 1);
        EXPECT_EQ(recorder.recording().events.size(), 3u);
    }
}

TEST(PlayRecordingFormat, WritesAndReadsEveryFieldExactly) {
    PlayRecording r;
    r.levelIndex = 7;
    r.seed = 4294967295u;
    r.events = {{0, -1, PlayEvent::Phase::Down, {0.1f, -5.3333335f}},
                {4, -1, PlayEvent::Phase::Move, {1e-7f, 3.0f}},
                {4, 2, PlayEvent::Phase::Up, {-4.4999995f, 7.9f}}};
    std::string error;
    auto back = PlayRecording::FromJson(r.ToJson(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->levelIndex, 7);
    EXPECT_EQ(back->seed, 4294967295u);
    ASSERT_EQ(back->events.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back->events[i].frame, r.events[i].frame);
        EXPECT_EQ(back->events[i].pointer, r.events[i].pointer);
        EXPECT_EQ(back->events[i].phase, r.events[i].phase);
        EXPECT_EQ(back->events[i].world, r.events[i].world);  // exact bits
    }
}

TEST(PlayRecordingFormat, RefusesDamagedRecordingsWithAReason) {
    const std::string head =
        R"({"format": "pawlo-play", "version": 1, "levelIndex": 0, "seed": 1, "events": )";
    struct Case {
        std::string text;
        std::string reason;
    };
    const Case cases[] = {
        {"{not json", "not a JSON object"},
        {R"({"format": "other", "version": 1})", "not a recorded play"},
        {R"({"format": "pawlo-play", "version": 2, "levelIndex": 0, "seed": 1, "events": []})",
         "not a recorded play"},
        {R"({"format": "pawlo-play", "version": 1, "levelIndex": -1, "seed": 1, "events": []})",
         "levelIndex"},
        {R"({"format": "pawlo-play", "version": 1, "levelIndex": 0, "seed": 1.5, "events": []})", "seed"},
        {head + "{}}", "events must be a list"},
        {head + R"([{"frame": 1, "pointer": -1, "phase": "down"}]})", "event 0: needs"},
        {head + R"([{"frame": 1, "pointer": -1, "phase": "hover", "x": 0, "y": 0}]})", "phase must be"},
        {head + R"([{"frame": 5, "pointer": -1, "phase": "down", "x": 0, "y": 0},
                    {"frame": 4, "pointer": -1, "phase": "up", "x": 0, "y": 0}]})",
         "event 1: frames must not go back"},
        {head + R"([{"frame": 999999999, "pointer": -1, "phase": "down", "x": 0, "y": 0}]})", "frames must"},
        {head + R"([{"frame": 1, "pointer": -7, "phase": "down", "x": 0, "y": 0}]})", "pointer must be"},
        {head + R"([{"frame": 1, "pointer": -1, "phase": "down", "x": 1e300, "y": 0}]})",
         "finite world positions"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PlayRecording::FromJson(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
    }
}

// A recording is held to its limits before its events are read: what stands in the file's place
// is not read, a file past its cap is refused before parsing, and a list of millions of values
// stops being parsed at the cap instead of filling memory.
TEST(PlayRecordingFormat, ReadingIsCappedBeforeTheEventsAreParsed) {
    auto dir = std::filesystem::temp_directory_path() / ("pawlo-replay-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (TestSupport::Special kind : TestSupport::AllSpecials()) {
        SCOPED_TRACE(TestSupport::SpecialName(kind));
        TestSupport::SpecialFile special(kind, dir / "play.json", 20 * 1024 * 1024,
                                         R"({"format": "pawlo-play", "version": 1, "levelIndex": 0, "seed": 1,
                                             "events": []})");
        std::string error;
        EXPECT_FALSE(PlayRecording::Read(special.path(), error));
        EXPECT_NE(error.find(special.path().string()), std::string::npos) << error;
    }
    std::string many = R"({"format": "pawlo-play", "version": 1, "levelIndex": 0, "seed": 1, "events": [0)";
    for (int i = 0; i < 1'300'000; ++i) many += ",0";
    std::string error;
    EXPECT_FALSE(PlayRecording::FromJson(many + "]}", error));
    EXPECT_NE(error.find("holds more than"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

}  // namespace
