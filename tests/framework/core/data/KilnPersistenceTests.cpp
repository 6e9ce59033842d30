#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <vector>
#include "engine/storage/PlayerPrefs.h"
#include "framework/core/data/KilnDataMaster.h"
#include "framework/core/data/KilnValue.h"
#include "tests/framework/core/data/PersistenceFixture.h"
#include "tests/support/SpecialFiles.h"

using namespace KilnFramework::Runtime;
using Engine::Json;
using TestSupport::LogCapture;

namespace {
// Serves both as the file name in the data folder and as the "type" entry in the documents the
// tests write.
const char* kFile = "KilnFramework.Runtime.KilnDataMaster";
const float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Listener {
    void OnChanged(float v) {
        heard.push_back(v);
        // Reads the value back during the callback, which proves that the new value is stored
        // before the event is raised.
        valueWhenHeard.push_back(source->value());
    }
    // Stays the first member, because the tests fill it with Listener l{&v}.
    KilnValue<float>* source = nullptr;
    std::vector<float> heard, valueWhenHeard;
};

// A second block, to see one block's failing save leave the others' saves alone.
class OtherBlock : public KilnDataBlock<OtherBlock> {
public:
    // Names the field for the serializer; the test that saves this block expects count to come
    // back from its file.
    static void Reflect(Engine::TypeBuilder<OtherBlock>& t) { t.Field("count", &OtherBlock::count); }
    int count = 0;
};
// The same name is used below to load the block's file, so the two have to stay in step.
ENGINE_REGISTER_TYPE(OtherBlock, "Tests.OtherBlock")

using KilnPersistence = TestSupport::PersistenceFixture<KilnDataMaster, OtherBlock>;
}  // namespace

// NaN to NaN is no change although NaN never equals itself, and 0 to -0 is none because the two
// compare equal. Going to or from NaN does raise.
TEST(KilnValue, RaisesOnlyOnRealChangeAfterStoring) {
    struct Case {
        float start, next;
        bool raises;
    } cases[] = {{1, 1, false}, {kNaN, kNaN, false}, {0.0f, -0.0f, false}, {-0.0f, 0.0f, false},
                 {1, 2, true},  {1, kNaN, true},     {kNaN, 0, true}};
    for (auto& c : cases) {
        KilnValue<float> v(c.start);
        Listener l{&v};
        v.eventValueChanged.Subscribe({&l, &Listener::OnChanged});
        v.value(c.next);
        // An ASSERT, because the checks below read the first entry of the list.
        ASSERT_EQ(l.heard.size(), c.raises ? 1u : 0u) << c.start << " -> " << c.next;
        // Skipped for a new value of NaN, which would fail an equality check even when it was
        // delivered correctly.
        if (c.raises && !std::isnan(c.next)) {
            EXPECT_EQ(l.heard[0], c.next);
            EXPECT_EQ(l.valueWhenHeard[0], c.next);
        }
        // 0 and -0 compare equal, so the sign bit is what shows that a silent set left the old
        // value in place.
        if (!c.raises && !std::isnan(c.start)) EXPECT_TRUE(std::signbit(v.value()) == std::signbit(c.start));
    }
    KilnValue<int> counter(3);
    int calls = 0;
    // Kept in a variable so that the same delegate can be passed to Unsubscribe later.
    auto handler = Engine::Delegate<int>::Lambda([&](int) { ++calls; });
    counter.eventValueChanged.Subscribe(handler);
    // Setting 3 again is silent, 4 is heard, and 5 comes after unsubscribing: one call in all,
    // though the value still reaches 5.
    counter.value(3);
    counter.value(4);
    counter.eventValueChanged.Unsubscribe(handler);
    counter.value(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(counter.value(), 5);
}

TEST_F(KilnPersistence, FirstRunHasDefaultsAndNoFileUntilPause) {
    EXPECT_EQ(KilnDataMaster::soundVolume(), 1.0f);
    EXPECT_EQ(KilnDataMaster::musicVolume(), 1.0f);
    // Reading the volumes has already created the block, so this shows that loading defaults
    // writes nothing by itself.
    EXPECT_FALSE(std::filesystem::exists(SaveFile(kFile)));
    Pause();
    EXPECT_TRUE(std::filesystem::exists(SaveFile(kFile)));
}

TEST_F(KilnPersistence, PauseSavesResumeDoesNot) {
    KilnDataMaster::soundVolume(0.25f);
    // The change to 0.25 is still unsaved here, so a resume that saved would create the file.
    Resume();
    EXPECT_FALSE(std::filesystem::exists(SaveFile(kFile)));
    Pause();
    EXPECT_TRUE(KilnDataHelper::Load<KilnDataMaster>(kFile));
    KilnDataMaster::soundVolume(0.5f);
    // Memory now holds 0.5 and the file 0.25. The document read next must still show 0.25.
    Resume();
    Json doc = SavedDocument(kFile);
    EXPECT_EQ(doc["_soundVolume"], 0.25f);  // a KilnValue is stored as its value alone
    EXPECT_EQ(doc["_musicVolume"], 1.0f);
}

TEST_F(KilnPersistence, SavedValuesLoadWithoutListenersAndNewListenersHearChanges) {
    // Written before the first getter call, which is the moment the block reads its file.
    WriteDocument(kFile, {{"type", kFile}, {"_soundVolume", 0.3f}, {"_musicVolume", 0.6f}});
    EXPECT_EQ(KilnDataMaster::soundVolume(), 0.3f);
    EXPECT_EQ(KilnDataMaster::musicVolume(), 0.6f);
    EXPECT_FALSE(KilnDataMaster::soundVolumeValue().eventValueChanged.HasListeners());
    Listener l{&KilnDataMaster::soundVolumeValue()};
    KilnDataMaster::soundVolumeValue().eventValueChanged.Subscribe({&l, &Listener::OnChanged});
    // Equals the loaded value, so it is silent. Only the 0.4 that follows reaches the listener.
    KilnDataMaster::soundVolume(0.3f);
    KilnDataMaster::soundVolume(0.4f);
    EXPECT_EQ(l.heard, std::vector<float>{0.4f});
}

TEST_F(KilnPersistence, AFieldTheFileLacksGetsItsDefault) {
    WriteDocument(kFile, {{"type", kFile}, {"_musicVolume", 0.2f}});
    EXPECT_EQ(KilnDataMaster::soundVolume(), 1.0f);
    EXPECT_EQ(KilnDataMaster::musicVolume(), 0.2f);
}

// A damaged save may still hold progress someone can recover: the block plays on with defaults,
// says so once, and the damaged file stays beside the new one instead of being written over.
TEST_F(KilnPersistence, ADamagedSaveFileIsReportedAndKeptBesideTheNewOne) {
    std::string valid;
    {
        auto bytes = Json::to_cbor(Json{{"type", kFile}, {"_soundVolume", 0.5f}});
        valid.assign(bytes.begin(), bytes.end());
    }
    auto other = Json::to_cbor(Json{{"type", "Tests.OtherBlock"}, {"count", 3}});
    const std::string damaged[] = {"\x9f\xff garbage that is not a save", "", valid.substr(0, valid.size() - 3),
                                   std::string(other.begin(), other.end())};
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        KilnDataMaster::Delete();
        TestSupport::WriteFile(SaveFile(kFile), bytes);
        LogCapture log;
        EXPECT_EQ(KilnDataMaster::soundVolume(), 1.0f);
        EXPECT_EQ(log.Count(Engine::LogType::Warning), 1);
        EXPECT_TRUE(log.Contains(SaveFile(kFile).string() + " is damaged"));
        KilnDataMaster::musicVolume(0.7f);
        Pause();
        ASSERT_TRUE(KilnDataHelper::Load<KilnDataMaster>(kFile));
        EXPECT_EQ(SavedDocument(kFile)["_musicVolume"], 0.7f);
        EXPECT_EQ(TestSupport::ReadFile(SaveFile(kFile + std::string(".damaged"))), bytes);
        std::filesystem::remove(SaveFile(kFile + std::string(".damaged")));
    }
}

TEST_F(KilnPersistence, SaveInterruptedBeforeTheRenameKeepsThePreviousFile) {
    KilnDataMaster::soundVolume(0.5f);
    Pause();
    KilnDataMaster::soundVolume(0.9f);
    // The hook runs once the new data is written but before it takes the place of the old file, so
    // throwing here stands for a crash between the two.
    Engine::Storage::SetBeforeRenameHook(
        [](const std::filesystem::path&) { throw std::runtime_error("power lost"); });
    LogCapture log;
    Pause();  // the failure reaches the log through the pause notification
    EXPECT_TRUE(log.Contains("power lost"));
    EXPECT_EQ(KilnDataMaster::soundVolume(), 0.9f);  // the block in memory is unaffected
    ASSERT_TRUE(KilnDataHelper::Load<KilnDataMaster>(kFile));
    EXPECT_EQ(SavedDocument(kFile)["_soundVolume"], 0.5f);

    // The hook is static: left in place, it would make the next pause fail as well, here and in
    // later tests.
    Engine::Storage::SetBeforeRenameHook(nullptr);
    // Imitates the temporary file of an interrupted save. The next save must succeed in spite of
    // it, and the block must load from the real file.
    TestSupport::WriteFile(SaveFile(kFile + std::string(".1-0.tmp")), "a half-written leftover");
    Pause();
    ASSERT_TRUE(KilnDataHelper::Load<KilnDataMaster>(kFile));
    EXPECT_EQ(SavedDocument(kFile)["_soundVolume"], 0.9f);
}

TEST_F(KilnPersistence, QuitSaves) {
    KilnDataMaster::musicVolume(0.1f);
    Engine::Runtime::Shutdown();
    ASSERT_TRUE(KilnDataHelper::Load<KilnDataMaster>(kFile));
    EXPECT_EQ(SavedDocument(kFile)["_musicVolume"], 0.1f);
    // The test has shut the engine down itself, so it starts one again for whatever runs after it.
    // The options hold the address of the fixture's clock, not a copy.
    Engine::Runtime::Options options;
    options.clock = &clock;
    options.loadBuildList = false;
    Engine::Runtime::Init(options);
}

TEST_F(KilnPersistence, DeleteAllEmptiesFolderAndPreferencesButBlocksWriteBack) {
    KilnDataMaster::soundVolume(0.4f);
    Pause();
    // A folder and a file that belongs to neither block: DeleteAll removes the file but leaves the
    // folder.
    std::filesystem::create_directories(KilnDataHelper::DataFolder() / "sub");
    TestSupport::WriteFile(SaveFile("Other.Block"), "x");
    Engine::PlayerPrefs::SetInt("pref_time_install", 12);
    KilnDataHelper::DeleteAll();
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("pref_time_install"));
    std::vector<std::string> left;
    for (auto& e : std::filesystem::directory_iterator(KilnDataHelper::DataFolder()))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"sub"});
    // The block in memory keeps its value when its file is deleted, so the next pause writes 0.4
    // back.
    EXPECT_EQ(KilnDataMaster::soundVolume(), 0.4f);
    Pause();
    ASSERT_TRUE(KilnDataHelper::Load<KilnDataMaster>(kFile));
    EXPECT_EQ(SavedDocument(kFile)["_soundVolume"], 0.4f);
}

TEST_F(KilnPersistence, DeleteForgetsTheBlockAndTheNextPauseWritesDefaults) {
    KilnDataMaster::soundVolume(0.4f);
    Pause();
    // Removes the file and drops the loaded instance too, unlike DeleteAll, so the value 0.4 is
    // gone and the next save holds the default 1.0.
    KilnDataMaster::Delete();
    EXPECT_FALSE(std::filesystem::exists(SaveFile(kFile)));
    Pause();  // the forgotten block's handler saves the current (fresh) instance
    ASSERT_TRUE(KilnDataHelper::Load<KilnDataMaster>(kFile));
    EXPECT_EQ(SavedDocument(kFile)["_soundVolume"], 1.0f);
    EXPECT_EQ(KilnDataMaster::soundVolume(), 1.0f);
}

TEST_F(KilnPersistence, OneBlockFailingToSaveLeavesTheOthersSaving) {
    KilnDataMaster::soundVolume(0.4f);  // subscribed first, so its failure comes first
    OtherBlock::instance().count = 5;
    // Made after both blocks are loaded, so the folder gets in the way of the save and not of the
    // load.
    std::filesystem::create_directories(SaveFile(kFile));  // a folder where the file should be
    LogCapture log;
    Pause();
    // Exactly one exception: the failing block reports once and the other block saves without a
    // complaint.
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 1);
    EXPECT_TRUE(log.Contains(kFile)) << log.lines.front().second;
    ASSERT_TRUE(KilnDataHelper::Load<OtherBlock>("Tests.OtherBlock"));
    EXPECT_EQ(KilnDataHelper::Load<OtherBlock>("Tests.OtherBlock")->count, 5);
}

// A save file that exists but cannot be read may still hold the player's progress: the block
// plays on with defaults, says so, and never writes them over the file. What stands in a save's
// place (a FIFO, /dev/zero, a folder, a file too large) is not read at all: no hang, no memory
// filled.
TEST_F(KilnPersistence, AnUnreadableSaveFileIsReportedAndNeverReplaced) {
    std::filesystem::create_directories(KilnDataHelper::DataFolder());
    // A read error whoever runs the test: this process's memory at address 0 is not mapped.
    std::filesystem::create_symlink("/proc/self/mem", SaveFile(kFile));
    LogCapture log;
    EXPECT_EQ(KilnDataMaster::soundVolume(), 1.0f);
    ASSERT_EQ(log.Count(Engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(SaveFile(kFile).string() + " cannot be read"));
    int failedBefore = KilnDataHelper::failedSaves();
    KilnDataMaster::musicVolume(0.3f);
    Pause();
    EXPECT_TRUE(std::filesystem::is_symlink(SaveFile(kFile)));
    EXPECT_EQ(KilnDataHelper::failedSaves(), failedBefore + 1);
    EXPECT_TRUE(log.Contains("not saved over"));
    // Deleting the block (the player's own reset) lifts the guard.
    KilnDataMaster::Delete();
    Pause();
    EXPECT_TRUE(KilnDataHelper::Load<KilnDataMaster>(kFile));

    auto saved = Json::to_cbor(Json{{"type", kFile}, {"_soundVolume", 0.25f}});
    for (TestSupport::Special kind : TestSupport::AllSpecials()) {
        SCOPED_TRACE(TestSupport::SpecialName(kind));
        KilnDataMaster::Delete();
        TestSupport::SpecialFile special(kind, SaveFile(kFile), Engine::Storage::kMaxReadBytes,
                                         std::string(saved.begin(), saved.end()));
        LogCapture specialLog;
        EXPECT_EQ(KilnDataMaster::soundVolume(), 1.0f);
        EXPECT_EQ(specialLog.Count(Engine::LogType::Error), 1);
        EXPECT_TRUE(specialLog.Contains(SaveFile(kFile).string()));
        failedBefore = KilnDataHelper::failedSaves();
        Pause();  // the forgotten blocks' handlers save the current one too: each save fails
        EXPECT_GT(KilnDataHelper::failedSaves(), failedBefore);
    }
}

// Volumes are kept in 0..1 on the way to the file, so no value the loader refuses is written, and
// a field the loader cannot use costs only that field.
TEST_F(KilnPersistence, VolumesAreWrittenInRangeAndOneBadVolumeKeepsTheOther) {
    const struct {
        float set, saved;
    } cases[] = {{kNaN, 1.0f}, {7.5f, 1.0f}, {-2.0f, 0.0f}, {std::numeric_limits<float>::infinity(), 1.0f}, {0.4f, 0.4f}};
    for (auto& c : cases) {
        // NaN falls back to the default 1, 7.5 and infinity are cut to 1, and -2 is raised to 0.
        // The music volume is saved beside it to show that it is unaffected.
        KilnDataMaster::soundVolume(c.set);
        KilnDataMaster::musicVolume(0.3f);
        Pause();
        Json doc = SavedDocument(kFile);
        EXPECT_EQ(doc["_soundVolume"], c.saved) << c.set;
        EXPECT_EQ(doc["_musicVolume"], 0.3f) << c.set;
    }
    // 1e39 is a valid double but beyond the largest float, about 3.4e38, so like NaN it cannot be
    // used as a volume.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), 1e39}) {
        // Has to come before the write: it makes the next getter read the file again, and called
        // afterwards it would delete the new file.
        KilnDataMaster::Delete();
        WriteDocument(kFile, {{"type", kFile}, {"_soundVolume", bad}, {"_musicVolume", 0.3f}});
        EXPECT_EQ(KilnDataMaster::soundVolume(), 1.0f) << bad;
        EXPECT_EQ(KilnDataMaster::musicVolume(), 0.3f) << bad;
    }
}
