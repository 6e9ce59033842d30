/*
 * Checks the game's saved progress and the values it reads from content. The GameData tests go
 * through the static accessors of DataMaster: a document written before the first access supplies
 * the values, changes stay in memory, and Pause writes them out as JSON. Level records are created
 * when first asked for, so reading a level can enlarge the table. The GameAssets tests run on an
 * engine with project settings loaded and cover the tuning asset and a level component built from
 * JSON.
 */
#include <gtest/gtest.h>
#include "engine/core/content/ContentLoader.h"
#include "engine/core/objects/Layers.h"
#include "game/data/ConfigFactory.h"
#include "game/data/DataMaster.h"
#include "game/data/Level.h"
#include "tests/framework/core/data/PersistenceFixture.h"

using Engine::Json;
using Game::DataMaster;

namespace {
const char* kFile = "Game.DataMaster";
using GameData = TestSupport::PersistenceFixture<DataMaster>;
}  // namespace

TEST_F(GameData, FirstRunDefaults) {
    EXPECT_EQ(DataMaster::levelIndex(), 0);
    EXPECT_TRUE(DataMaster::levelDatas().empty());
    EXPECT_EQ(DataMaster::resourceCoin(), 0);
    EXPECT_TRUE(DataMaster::settingsVibration());
    EXPECT_FALSE(DataMaster::removeAds());
    // Reading defaults must not create a save file.
    EXPECT_FALSE(std::filesystem::exists(SaveFile(kFile)));
}

TEST_F(GameData, NegativeIndexMeansTheCurrentLevel) {
    DataMaster::levelIndex(7);
    Game::LevelData& current = DataMaster::GetLevelData(-1);
    // Comparing addresses shows that both calls return the same record, not equal copies, and the
    // size of 1 that no second one was added.
    EXPECT_EQ(&current, &DataMaster::GetLevelData(7));
    EXPECT_EQ(DataMaster::levelDatas().size(), 1u);
    EXPECT_EQ(current.star(), 0);
    EXPECT_FALSE(current.isRewarded());
}

TEST_F(GameData, TotalStarSumsAndCreatesMissingRecords) {
    DataMaster::GetLevelData(0).SetStar(3);
    DataMaster::GetLevelData(2).SetStar(1);
    // Levels 0 to 2 give 3 + 0 + 1 = 4. Level 1 had no record; summing adds one with no stars, so
    // the table grows to three.
    EXPECT_EQ(DataMaster::GetTotalStar(3), 4);
    EXPECT_EQ(DataMaster::levelDatas().size(), 3u);
    EXPECT_EQ(DataMaster::levelDatas().at(1).star(), 0);
}

TEST_F(GameData, SetStarKeepsTheBestAndRecordsThisSession) {
    Game::LevelData& data = DataMaster::GetLevelData(0);
    data.SetStar(3);
    // A worse result leaves the best at 3 but replaces this session's value with 2.
    data.SetStar(2);
    EXPECT_EQ(data.star(), 3);
    EXPECT_EQ(data.starThisSession(), 2);
}

TEST_F(GameData, PauseWritesTheSavedFieldsOnly) {
    DataMaster::levelIndex(2);
    DataMaster::resourceCoin(40);
    DataMaster::settingsVibration(false);
    DataMaster::GetLevelData(1).SetStar(2);
    DataMaster::GetLevelData(1).Reward();
    Resume();
    // Five changes and a resume leave the disk untouched; the pause alone writes.
    EXPECT_FALSE(std::filesystem::exists(SaveFile(kFile)));
    Pause();
    Json doc = SavedDocument(kFile);
    // Comparing the whole document also catches extra fields, such as the session's stars, which
    // must not be saved. The level table is stored as pairs of index and record.
    EXPECT_EQ(doc, Json::parse(R"({"type": "Game.DataMaster", "_levelIndex": 2,
        "_levelDatas": [[1, {"_star": 2, "_isRewarded": true}]], "_resourceCoin": 40,
        "_settingsVibration": false, "_removeAds": false})"));
}

TEST_F(GameData, ProgressComesBackAndMissingFieldsGetDefaults) {
    WriteDocument(kFile, {{"type", kFile},
                          {"_levelIndex", 5},
                          {"_levelDatas", Json::array({Json::array({4, {{"_star", 3}}})})},
                          {"_resourceCoin", 12}});
    EXPECT_EQ(DataMaster::levelIndex(), 5);
    EXPECT_EQ(DataMaster::resourceCoin(), 12);
    EXPECT_EQ(DataMaster::GetLevelData(4).star(), 3);
    EXPECT_EQ(DataMaster::GetLevelData(4).starThisSession(), 0);
    EXPECT_TRUE(DataMaster::settingsVibration());
    EXPECT_FALSE(DataMaster::removeAds());
    // -1 is no coin count used here, so it would reveal a handler that never ran. Setting 12 again
    // equals the loaded value and raises nothing; 37 raises the one expected call.
    int heard = -1, calls = 0;
    DataMaster::resourceCoinValue().eventValueChanged.Subscribe(Engine::Delegate<int>::Lambda([&](int v) {
        heard = v;
        ++calls;
    }));
    DataMaster::resourceCoin(12);
    DataMaster::resourceCoin(37);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(heard, 37);
}

TEST_F(GameData, AWrongShapedFieldGetsItsDefaultAndTheRestLoads) {
    // The string cannot be read as a table, yet the index beside it must still load.
    WriteDocument(kFile, {{"type", kFile}, {"_levelIndex", 3}, {"_levelDatas", "not a table"}});
    EXPECT_EQ(DataMaster::levelIndex(), 3);
    EXPECT_TRUE(DataMaster::levelDatas().empty());
}

class GameAssets : public TestSupport::EngineFixture {
protected:
    // Set in the constructor because the test framework runs it before SetUp, where the flag has
    // to be in place.
    GameAssets() { loadProjectSettings = true; }
};

// The template asset names game types, so the game's own tests load it.
TEST_F(GameAssets, TuningAssetLoadsFromContent) {
    TestSupport::LogCapture log;
    EXPECT_GT(Game::ConfigFactory::countdownDuration(), 0.0f);
    EXPECT_GT(Game::ConfigFactory::beeSpeed(), 0.0f);
    EXPECT_GT(Game::ConfigFactory::levelCompleteRewardCount(), 0);
    int line = Engine::LayerMask::NameToLayer("Line");
    // Stops here if the layer is unknown, as shifting by a negative number is undefined. The mask
    // holds one bit per layer.
    ASSERT_GE(line, 0);
    EXPECT_NE(Game::ConfigFactory::beeDetectLayermask().value & (1 << line), 0);
    // The message is evaluated only on failure, when there is a first line to read.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().second;
}

TEST_F(GameAssets, LevelComponentReadsItsInkAndHintPath) {
    // One point has two numbers and the other three; both forms must be accepted.
    Json node = Json::parse(R"({"name": "Level 1", "components": [{"type": "Game.Level",
        "_inkAmount": 12.5, "_hintPoints": [[0, 1], [2, 3, 0]]}]})");
    auto tree = Engine::ContentLoader::BuildTemplate(node, "inline.json");
    ASSERT_TRUE(tree);
    auto* level = tree->GetComponent<Game::Level>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->inkAmount(), 12.5f);
    ASSERT_EQ(level->hintPoints().size(), 2u);
    EXPECT_EQ(level->hintPoints()[1], Engine::Vector3(2, 3, 0));
}
