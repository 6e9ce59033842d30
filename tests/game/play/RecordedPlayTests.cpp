// Recorded plays: a play drawn through the touch surface is recorded, and played back from its
// file it comes out the same every time; damaged recordings are refused with a reason.
#include <cmath>
#include <filesystem>
#include <optional>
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
