// Creating the level at the stored index (wrapping round the list, logging the play) and fitting
// the camera to narrow screens.
#include <limits>
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/graphics/Text.h"
#include "framework/core/extensions/CameraExtensions.h"
#include "game/data/Level.h"
#include "game/level/LevelManager.h"
#include "sdk/analytics/ILogger.h"
#include "sdk/analytics/OrvaneLogger.h"
#include "sdk/analytics/OrvaneSdk.h"
#include "tests/game/play/PlayFixture.h"

using namespace Game;
using KilnFramework::Runtime::StaticBus;

namespace {

// An analytics back end that keeps the "level" of every "log_play".
class PlayLog : public Orvane::ILogger {
public:
    void Log(const std::string& eventName, const Orvane::ParameterList& parameters) override {
        if (eventName != "log_play") return;
        for (size_t i = 0; i + 1 < parameters.size(); i += 2)
            if (parameters[i] == Orvane::Value(std::string("level"))) levels.push_back(parameters[i + 1]);
    }
    void LogAdRevenue(const std::string&, double, const std::string&, const Orvane::ParameterList&) override {
    }
    void LogIAP(const std::string&, double, const std::string&, const std::string&,
                const Orvane::ParameterList&) override {}
    std::vector<Orvane::Value> levels;
};

class Levels : public TestSupport::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        Spawn(R"({"name": "Analytics", "components": [{"type": "Orvane.OrvaneLogger"}]})")
            ->GetComponent<Orvane::OrvaneLogger>()
            ->AddLogger(&log);
        Orvane::OrvaneSdk::isInitialized = true;
    }
    void TearDown() override {
        PlayFixture::TearDown();
        Orvane::OrvaneSdk::isInitialized = false;
    }
    // Three level templates (ink 1, 2 and 3) kept inactive in the scene, a manager and a title.
    void MakeLevels() {
        Spawn(R"({"name": "Game", "children": [
            {"name": "Templates", "active": false, "children": [
                {"name": "A", "components": [{"type": "Game.Level", "_inkAmount": 1}]},
                {"name": "B", "components": [{"type": "Game.Level", "_inkAmount": 2}]},
                {"name": "C", "components": [{"type": "Game.Level", "_inkAmount": 3}]}]},
            {"name": "Root"},
            {"name": "Manager", "components": [{"type": "Game.LevelManager", "_rootTransform": {"ref": "Root"},
                "_levelTemplates": [{"ref": "Templates/A"}, {"ref": "Templates/B"}, {"ref": "Templates/C"}]}]},
            {"name": "Title", "transform": {"kind": "rect"},
             "components": [{"type": "Engine.Text"}, {"type": "Game.UITextLevel"}]}]})");
        root = Engine::SceneManager::FindObjectOfType<LevelManager>()
                   ->sceneObject()
                   ->transform()
                   ->parent()
                   ->Find("Root");
        title = root->parent()->Find("Title")->sceneObject()->GetComponent<Engine::Text>();
    }

    PlayLog log;
    TestSupport::Heard<EventLevelLoaded> loaded;
    Engine::Transform* root = nullptr;
    Engine::Text* title = nullptr;
};

TEST_F(Levels, TheStoredIndexWrapsRoundTheListAndIsLoggedAndShownFromOne) {
    MakeLevels();
    Step();  // first frame: the first level (index 0)
    struct Case {
        int index;
        float ink;  // which template
        int shown;
    };
    const Case cases[] = {{0, 1, 1}, {4, 2, 5}, {2, 3, 3}, {6, 1, 7}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.index);
        if (i > 0) {
            DataMaster::levelIndex(c.index);
            StaticBus<EventLevelReload>::Post();
        }
        Step();  // the old level goes at the end of the frame
        ASSERT_EQ(loaded.count(), i + 1);
        ASSERT_NE(loaded.events.back().level(), nullptr);
        EXPECT_EQ(loaded.events.back().level()->inkAmount(), c.ink);
        EXPECT_EQ(root->childCount(), 1);
        EXPECT_EQ(log.levels.back(), Orvane::Value(c.shown));
        EXPECT_EQ(title->text(), "Level " + std::to_string(c.shown));
    }
    EXPECT_EQ(log.levels.size(), std::size(cases));
}

// A damaged save can hold any index: below 0 it would stop level loading for good, near the
// 32-bit limit the level number shown would overflow.
TEST_F(Levels, AStoredIndexOutOfRangeIsBroughtIntoRangeWhenTheProgressLoads) {
    MakeLevels();
    const char* kFile = "Game.DataMaster";
    struct Case {
        int stored;
        float ink;
        int shown;
    };
    for (Case c : {Case{-4, 1, 1}, Case{std::numeric_limits<int>::max(), 1, DataMaster::kLevelIndexLimit}}) {
        SCOPED_TRACE(c.stored);
        DataMaster::Delete();
        WriteDocument(kFile, {{"type", kFile}, {"_levelIndex", c.stored}, {"_resourceCoin", 9}});
        TestSupport::LogCapture warnings;
        StaticBus<EventLevelReload>::Post();
        Step();
        EXPECT_TRUE(warnings.Contains("stored level index " + std::to_string(c.stored)));
        ASSERT_NE(loaded.events.back().level(), nullptr);
        EXPECT_EQ(loaded.events.back().level()->inkAmount(), c.ink);
        EXPECT_EQ(title->text(), "Level " + std::to_string(c.shown));
        EXPECT_EQ(DataMaster::resourceCoin(), 9);
    }
}

// Two walls one unit thick just outside the sides of the view, one and a half views high, made
// in the first frame: a line cast sideways from the centre stops at the screen's edge.
TEST_F(Levels, TheBoundsPutAWallJustOutsideEachSideOfTheView) {
    MakeCamera(5, 0.5625f);  // a view 10 high and 5.625 wide
    Engine::SceneObject* bounds = Spawn(R"({"name": "Bounds", "children": [{"name": "Walls"}],
            "components": [{"type": "Game.LevelBounds", "_root": {"ref": "Walls"}}]})");
    Engine::SceneObject* walls = bounds->transform()->Find("Walls")->sceneObject();
    EXPECT_EQ(walls->GetComponent<Engine::BoxCollider2D>(), nullptr);
    Step();
    std::vector<Engine::BoxCollider2D*> boxes;
    walls->GetComponents(boxes);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->size(), Engine::Vector2(1, 15));
    EXPECT_EQ(boxes[1]->size(), Engine::Vector2(1, 15));
    EXPECT_FLOAT_EQ(boxes[0]->offset().x, -3.3125f);
    EXPECT_FLOAT_EQ(boxes[1]->offset().x, 3.3125f);
    EXPECT_EQ(boxes[0]->offset().y, 0.0f);
    Step();
    auto right = Engine::Physics2D::Linecast({0, 0}, {10, 0});
    auto left = Engine::Physics2D::Linecast({0, 7}, {-10, 7});
    ASSERT_TRUE(right);
    ASSERT_TRUE(left);
    EXPECT_NEAR(right.point().x, 2.8125f, 1e-3f);
    EXPECT_NEAR(left.point().x, -2.8125f, 1e-3f);
}

TEST_F(Levels, NarrowCamerasAreWidenedToTheSmallestLevelWidth) {
    const std::pair<float, float> cases[] = {{5.9f, 6}, {6, 6}, {8, 8}};  // visible width before, after
    for (auto [before, after] : cases) {
        auto* camera = Spawn(R"({"name": "Camera", "components": [{"type": "Engine.Camera", "aspect": 1,
            "orthographicSize": )" +
                             std::to_string(before / 2) + R"(}, {"type": "Game.CameraResize"}]})")
                           ->GetComponent<Engine::Camera>();
        EXPECT_FLOAT_EQ(KilnFramework::Runtime::CameraExtensions::GetWidth(*camera), after) << before;
        EXPECT_FLOAT_EQ(camera->orthographicSize(), after / 2) << before;
    }
}

}  // namespace
