// The press effect under real pointer events: pressing shrinks, sliding off grows, sliding back
// shrinks again, releasing grows back; equal rest and pressed scales change nothing. The shipped
// buttons shrink about their centre.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include "engine/core/content/ContentLoader.h"
#include "engine/core/content/Resources.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/ui/input/EventSystem.h"
#include "framework/presentation/widgets/UIGraphicsScale.h"
#include "tests/engine/ui/UIFixture.h"

using KilnFramework::Runtime::UIGraphicsScale;

namespace {

// Pointer events go through the UI fixture, so the effect is reached the way a real press reaches
// it. Tests then let frames pass and read the scale back from the transform.
class PressScaleTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Engine::Debug::SetEchoToStderr(false);
        canvas = MakeCanvas();
        Step();
    }
    void TearDown() override {
        Engine::Debug::SetEchoToStderr(true);
        UIFixture::TearDown();
    }
    // A 200 x 100 element at (100, 100) with an image and the press effect.
    UIGraphicsScale* Pressable(Engine::Vector2 scaleValue, float scaleSpeed = 1) {
        // `_scaleValue` is not a scale per axis: x is the scale at rest and y the scale when
        // pressed. With anchors and pivot at (0, 0) the element covers (100, 100) to (300, 200),
        // so (200, 150) is its middle and (450, 600) is well outside. Shrunk to 0.9 toward that
        // corner it still reaches (280, 190), so the pointer stays on it.
        nlohmann::json node = {
            {"name", "Button"},
            {"transform",
             {{"kind", "rect"}, {"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}},
              {"anchoredPosition", {100, 100}}, {"sizeDelta", {200, 100}}}},
            {"components",
             {{{"type", "Engine.Image"}},
              {{"type", "KilnFramework.Runtime.UIGraphicsScale"},
               {"_scaleValue", {scaleValue.x, scaleValue.y}},
               {"_scaleSpeed", scaleSpeed}}}}};
        templates.push_back(Engine::ContentLoader::BuildTemplate(node, "test"));
        Engine::SceneObject* o = Engine::Instantiate(templates.back().get(), canvas->transform());
        // Laid out at once, so a test can press the element without running a frame first.
        Engine::EventSystem::LayoutCanvases();
        return o->GetComponent<UIGraphicsScale>();
    }
    // Reading x is enough to follow the effect, as the rest and pressed scales are single numbers.
    float ScaleOf(UIGraphicsScale* s) { return s->transform()->localScale().x; }
    // Frames of 1/60 s for `seconds`, keeping the pointer where it is.
    void Wait(double seconds) { RunFor(seconds); }

    Engine::Canvas* canvas = nullptr;
    std::vector<std::unique_ptr<Engine::SceneObject>> templates;
};

TEST_F(PressScaleTest, SlidingOffAndBackOntoAPressedElementGrowsAndShrinksAgain) {
    UIGraphicsScale* s = Pressable({1, 0.9f});
    // The length is the change in scale over the speed: (1 - 0.9) / 1 = 0.1 s. Each wait of 0.2 s
    // below is therefore long enough to reach the end.
    EXPECT_FLOAT_EQ(s->tween().Duration(), 0.1f);
    const Engine::Vector2 on{200, 150}, off{450, 600};
    Down(on);
    Wait(0.2);
    EXPECT_NEAR(ScaleOf(s), 0.9f, 1e-4f);
    EXPECT_TRUE(s->isDown());
    // The button is still held here; only the pointer has left, and that alone brings the scale
    // back.
    Move(off);
    Wait(0.2);
    EXPECT_NEAR(ScaleOf(s), 1, 1e-4f);
    Move(on);
    Wait(0.2);
    EXPECT_NEAR(ScaleOf(s), 0.9f, 1e-4f);
    Move(off);
    Up(off);  // released anywhere: back to rest
    Wait(0.2);
    EXPECT_NEAR(ScaleOf(s), 1, 1e-4f);
    EXPECT_FALSE(s->isDown());
    EXPECT_FLOAT_EQ(s->transform()->localScale().z, 1);
}

TEST_F(PressScaleTest, AQuickTapShrinksOnlyPartlyBeforeGrowingBack) {
    UIGraphicsScale* s = Pressable({1, 0.5f});  // 0.5 s at one unit per second
    Down({200, 150});
    Wait(0.05);
    // After 0.05 s at one unit per second the scale is near 0.95, far from the pressed end of 0.5.
    float lowest = ScaleOf(s);
    EXPECT_GT(lowest, 0.5f);
    EXPECT_LT(lowest, 1);
    Up({200, 150});
    // Going back from about 0.95 needs roughly 0.05 s. Had the effect first jumped to 0.5, it
    // would need 0.5 s and be near 0.6 by now.
    Wait(0.1);  // backwards from where it stood, not from the pressed end
    EXPECT_NEAR(ScaleOf(s), 1, 1e-4f);
}

TEST_F(PressScaleTest, EqualScalesMakeATweenOfLengthZeroAndPressesChangeNothing) {
    UIGraphicsScale* s = Pressable({1, 1});
    EXPECT_FLOAT_EQ(s->tween().Duration(), 0);
    Down({200, 150});
    // Read before any frame has run, so the press itself must not move the scale either.
    EXPECT_FLOAT_EQ(ScaleOf(s), 1);
    Wait(0.1);
    Up({200, 150});
    EXPECT_FLOAT_EQ(ScaleOf(s), 1);
    EXPECT_TRUE(s->tween().IsActive()) << "kept for the next press";
}

TEST_F(PressScaleTest, ASpeedThatGivesNoFiniteLengthMakesThePressInstantWithOneWarning) {
    TestSupport::LogCapture log;
    // The cases fail the division in different ways: 0.1 / 0 is infinite, 0 / 0 is not a number,
    // and 0.1 / -2 is negative.
    for (auto [scales, speed] : {std::pair{Engine::Vector2{1, 0.9f}, 0.0f}, std::pair{Engine::Vector2{1, 1}, 0.0f},
                                 std::pair{Engine::Vector2{1, 0.9f}, -2.0f}}) {
        SCOPED_TRACE(testing::Message() << "speed " << speed << ", pressed " << scales.y);
        int warnings = log.Count(Engine::LogType::Warning);
        UIGraphicsScale* s = Pressable(scales, speed);
        // The warning comes while the element is being made, before any press, and the final count
        // shows that pressing adds no more.
        EXPECT_EQ(log.Count(Engine::LogType::Warning), warnings + 1);
        EXPECT_TRUE(log.Contains("_scaleSpeed")) << "the warning names the setting";
        EXPECT_FLOAT_EQ(s->tween().Duration(), 0);
        Down({200, 150});
        Step();
        EXPECT_FLOAT_EQ(ScaleOf(s), scales.y) << "pressed at once";
        Up({200, 150});
        Step();
        EXPECT_FLOAT_EQ(ScaleOf(s), 1);
        EXPECT_EQ(log.Count(Engine::LogType::Warning), warnings + 1) << "once, not per press";
        // The next case puts its element in the same place, so this one has to go or both would
        // lie under the pointer.
        Engine::Object::DestroyImmediate(s->sceneObject());
    }
}

// A scaled element shrinks toward its pivot: one in a corner would pull the button into that
// corner while it is held. Content places such buttons by their anchors instead.
TEST(ShippedPressEffects, EveryPressedElementShrinksAboutItsCentre) {
    namespace fs = std::filesystem;
    // Counts the elements checked, so the test cannot pass merely because the walk found none.
    int found = 0;
    // A std::function rather than a plain lambda, because the body calls itself through this
    // variable for nested nodes. `where` grows into a path of file and object names that tells
    // which element failed.
    std::function<void(const nlohmann::json&, const std::string&)> visit = [&](const nlohmann::json& node,
                                                                              const std::string& where) {
        // Also drops files that are not valid JSON: the parse below gives a discarded value
        // instead of throwing, and that is not an object.
        if (!node.is_object()) return;
        const std::string here = where + "/" + node.value("name", "?");
        for (const auto& c : node.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "KilnFramework.Runtime.UIGraphicsScale" && !c.contains("_tfTarget")) {
                ++found;
                // A node that gives no transform or no pivot counts as centred, so only an
                // explicit pivot elsewhere fails.
                auto pivot = node.value("transform", nlohmann::json::object()).value("pivot", nlohmann::json({0.5, 0.5}));
                EXPECT_EQ(pivot, nlohmann::json({0.5, 0.5})) << here;
            }
        // Templates nest their nodes under "children" and scenes list theirs under "objects";
        // following both lets one walk serve either kind of file.
        for (const auto& child : node.value("children", nlohmann::json::array())) visit(child, here);
        for (const auto& root : node.value("objects", nlohmann::json::array())) visit(root, here);
    };
    for (const auto& entry : fs::recursive_directory_iterator(Engine::Resources::contentDir())) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        visit(nlohmann::json::parse(in, nullptr, false), entry.path().filename().string());
    }
    EXPECT_GT(found, 10) << "the game's buttons were found";
}

}  // namespace
