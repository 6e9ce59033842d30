// Delayed removal, the safe-area panel, frame animations and the address button.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "engine/core/content/ContentLoader.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/core/runtime/Application.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/ui/layout/RectTransform.h"
#include "framework/presentation/widgets/AnimatedSprite.h"
#include "framework/presentation/widgets/AutoDestructObject.h"
#include "framework/presentation/widgets/UIButtonOpenURL.h"
#include "framework/presentation/widgets/UISafeArea.h"
#include "tests/engine/ui/UIFixture.h"

using namespace KilnFramework::Runtime;
using Engine::Vector2;

namespace {

// Builds small objects from JSON component nodes and checks what their framework components do
// over simulated frames: timed removal, panel anchors following the screen's safe area, sprite
// sequences, and the filter on addresses to open. Make turns a node into a template and puts a
// copy in the scene; a test then steps the clock or changes the screen and reads the component,
// the captured log or a weak reference. Screen size, safe area and simulated device are global, so
// TearDown restores them for the next test.
class SmallComponentTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Engine::Debug::SetEchoToStderr(false);
        Step();
    }
    void TearDown() override {
        // These settings outlive the fixture. Later tests count on a 540 by 960 screen without
        // insets, as the expected log text of the reapply test shows.
        UISafeArea::Sim = UISafeArea::SimDevice::None;
        Engine::Screen::SetSize(540, 960);
        Engine::Screen::SetSafeArea({});
        Engine::Debug::SetEchoToStderr(true);
        UIFixture::TearDown();
    }
    // A copy in the scene of an object with `components` (JSON component nodes).
    Engine::SceneObject* Make(const nlohmann::json& components, bool rect = false, const nlohmann::json& children = {}) {
        nlohmann::json node = {{"name", "Thing"}, {"components", components}};
        if (rect) node["transform"] = {{"kind", "rect"}};
        // The default argument is a null JSON value, so an object made without children gets no
        // "children" member at all.
        if (!children.is_null()) node["children"] = children;
        // The vector owns the template until the fixture is destroyed; Instantiate only gets a raw
        // pointer to it.
        templates.push_back(Engine::ContentLoader::BuildTemplate(node, "test"));
        return Engine::Instantiate(templates.back().get());
    }

    TestSupport::LogCapture log;
    std::vector<std::unique_ptr<Engine::SceneObject>> templates;
};

TEST_F(SmallComponentTest, ZeroDelayRemovesTheObjectAtTheNextUpdateNotWhenEnabled) {
    // No _delay is given, so this also pins the default delay to zero.
    Engine::SceneObject* o = Make({{{"type", "KilnFramework.Runtime.AutoDestructObject"}}});
    int raised = 0;
    o->GetComponent<AutoDestructObject>()->OnDestruct.Subscribe(Engine::Delegate<>::Lambda([&raised] { ++raised; }));
    // The reference turns false once the object is destroyed, which a raw pointer could not show.
    Engine::Ref<Engine::SceneObject> ref = o;
    EXPECT_TRUE(ref);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(raised, 1);
}

TEST_F(SmallComponentTest, DisablingCancelsTheRemovalAndEnablingStartsAFullNewDelay) {
    // With _deactiveOnly the object is hidden instead of destroyed, so the raw pointer stays
    // usable throughout the test.
    Engine::SceneObject* o = Make({{{"type", "KilnFramework.Runtime.AutoDestructObject"}, {"_delay", 0.5},
                                    {"_deactiveOnly", true}}});
    RunFor(0.4);
    o->SetActive(false);
    RunFor(1);
    // By the next check the object has been active for 0.4 + 0.4 = 0.8 s, more than the 0.5 s
    // delay. It is still showing only because disabling discarded the first 0.4 s.
    o->SetActive(true);
    RunFor(0.4);
    EXPECT_TRUE(o->activeSelf()) << "0.4 s into the new delay";
    // This brings the new delay to 0.55 s, leaving 0.05 s of margin for frame rounding.
    RunFor(0.15);
    EXPECT_FALSE(o->activeSelf()) << "hidden, not destroyed";
    o->SetActive(true);  // reused: it hides itself again after each showing
    RunFor(0.55);
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(SmallComponentTest, SafeAreaAnchorsFollowTheInsetsOnlyOnTheConformingAxes) {
    Engine::Screen::SetSafeArea({54, 48, 432, 864});  // insets: 54 left and right, 48 below and above
    struct Case {
        bool conformX, conformY;
        Vector2 min, max;
    };
    // Anchors are fractions of the screen: x runs from 54/540 = 0.1 to (54+432)/540 = 0.9, y from
    // 48/960 = 0.05 to (48+864)/960 = 0.95. An axis that does not conform spans 0 to 1.
    const Case cases[] = {
        {true, true, {0.1f, 0.05f}, {0.9f, 0.95f}},
        {false, true, {0, 0.05f}, {1, 0.95f}},
        {true, false, {0.1f, 0}, {0.9f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.conformX << c.conformY);
        auto* panel = Make({{{"type", "KilnFramework.Runtime.UISafeArea"}, {"ConformX", c.conformX},
                             {"ConformY", c.conformY}}},
                           true)
                          ->GetComponent<UISafeArea>();
        // No frame is stepped before the anchors are read, so the panel must already have applied
        // the area while being created.
        auto* rt = panel->Panel;
        ASSERT_NE(rt, nullptr);
        EXPECT_NEAR(rt->anchorMin().x, c.min.x, 1e-5f);
        EXPECT_NEAR(rt->anchorMin().y, c.min.y, 1e-5f);
        EXPECT_NEAR(rt->anchorMax().x, c.max.x, 1e-5f);
        EXPECT_NEAR(rt->anchorMax().y, c.max.y, 1e-5f);
    }
}

TEST_F(SmallComponentTest, SafeAreaReappliesOnlyOnChangeAndLeavesAnchorsAloneOnAZeroSizeScreen) {
    auto* panel = Make({{{"type", "KilnFramework.Runtime.UISafeArea"}, {"Logging", true}}}, true)
                      ->GetComponent<UISafeArea>();
    auto applied = [&] {
        int n = 0;
        // rfind with position 0 matches only at the start of the line, and the comparison adds 1
        // or 0.
        for (auto& l : log.lines) n += l.second.rfind("New safe area applied to Thing: ", 0) == 0;
        return n;
    };
    EXPECT_EQ(applied(), 1);
    EXPECT_TRUE(log.Contains("x=0, y=0, w=540, h=960 on full extents w=540, h=960"));
    Step(3);
    EXPECT_EQ(applied(), 1);

    // The bottom anchor becomes 96/960 = 0.1 and the top one (96+768)/960 = 0.9.
    Engine::Screen::SetSafeArea({0, 96, 540, 768});
    Step();
    EXPECT_EQ(applied(), 2);
    EXPECT_NEAR(panel->Panel->anchorMin().y, 0.1f, 1e-5f);

    // Both changes come before a single step, so they count as one application. A width of zero
    // leaves no extent to divide by, hence the anchors of the previous area must survive.
    Engine::Screen::SetSize(0, 960);
    Engine::Screen::SetSafeArea({});
    Step();
    EXPECT_EQ(applied(), 3);  // the size changed...
    EXPECT_NEAR(panel->Panel->anchorMin().y, 0.1f, 1e-5f) << "...but a zero-size screen leaves the anchors";
    EXPECT_NEAR(panel->Panel->anchorMax().y, 0.9f, 1e-5f);

    Engine::Screen::SetSize(960, 540);  // a turn to landscape
    Step();
    EXPECT_EQ(applied(), 4);
    // The anchors move again once the screen has a real size: the full area starts at 0, not at
    // the 0.1 kept until now.
    EXPECT_FLOAT_EQ(panel->Panel->anchorMin().y, 0);
}

TEST_F(SmallComponentTest, SimulatedDevicesScaleTheirRectanglesToTheScreen) {
#if !defined(PAWLO_DEVELOPMENT)
    // The skip returns from the test body at run time, but the code below is still compiled in
    // release builds, so the names it uses must exist there too.
    GTEST_SKIP() << "the simulation is a development tool, absent from release builds";
#endif
    // Set before the panel is made, because LastSafeArea is checked before any frame has run.
    UISafeArea::Sim = UISafeArea::SimDevice::Pixel3XL_LSR;
    auto* panel = Make({{{"type", "KilnFramework.Runtime.UISafeArea"}}}, true)->GetComponent<UISafeArea>();
    EXPECT_NEAR(panel->LastSafeArea.height, 0.94223f * 960, 1e-2f);  // portrait: [0]
    Engine::Screen::SetSize(960, 540);
    Step();
    EXPECT_NEAR(panel->LastSafeArea.x, 0.0577703f * 960, 1e-2f);  // landscape: [1]
    // The two fractions add up to 1 within the tolerance: in landscape the area is inset on the
    // left and reaches the right edge.
    EXPECT_NEAR(panel->Panel->anchorMax().x, 0.0577703f + 0.94223f, 1e-5f);
}

TEST_F(SmallComponentTest, SafeAreaWithoutARectTransformReportsAndRemovesItsObject) {
    // Make adds no rect transform by default, which is the condition under test. The report is
    // expected at creation, the removal after one step.
    Engine::Ref<Engine::SceneObject> o = Make({{{"type", "KilnFramework.Runtime.UISafeArea"}}});
    EXPECT_TRUE(log.Contains("UISafeArea: 'Thing' has no rect transform"));
    Step();
    EXPECT_FALSE(o);
}

TEST_F(SmallComponentTest, ThreeFramesAtThirtyPerSecondShowInTurnAndLoop) {
    nlohmann::json frames = {{{"asset", "sprites/ball"}}, {{"asset", "sprites/block"}}, {{"asset", "sprites/circle"}}};
    Engine::SceneObject* o = Make(
        {{{"type", "KilnFramework.Runtime.AnimatedSprite"}, {"_sprFrames", frames}, {"_fps", 30}, {"_loopCount", -1}}}, false,
        {{{"name", "View"}, {"components", {{{"type", "Engine.SpriteRenderer"}}}}}});
    auto* anim = o->GetComponent<AnimatedSprite>();
    auto* view = o->transform()->Find("View")->sceneObject()->GetComponent<Engine::SpriteRenderer>();
    // Three frames at 30 per second last 0.1 s. The sequence loops endlessly, so this is the
    // length of one pass.
    EXPECT_FLOAT_EQ(anim->Sequence().Duration(false), 0.1f);
    std::string shown;
    auto name = [&] { return view->sprite() ? view->sprite()->name() : std::string("none"); };
    const double dt = 1.0 / 120;
    // The sprite is read after each step, so the first reading is at 1/120 s and the first pass
    // shows "ba" three times, not four. Step 4 reaches 1/30 s and shows "bl", step 12 reaches 0.1
    // s and wraps to "ba", and step 16 shows "bl" again.
    for (int i = 0; i < 16; ++i) {  // 0 .. 0.125 s in steps of 1/120 s
        Step(1, dt);
        // Two letters after the last slash tell the three sprites apart. A missing sprite would
        // add "no", since rfind then gives npos and npos + 1 wraps to 0.
        shown += name().substr(name().rfind('/') + 1, 2);
        shown += ' ';
    }
    // Frame i from i/30 s: four steps of 1/120 s each, then the loop starts over at 0.1 s.
    EXPECT_EQ(shown, "ba ba ba bl bl bl bl ci ci ci ci ba ba ba ba bl ");
}

TEST_F(SmallComponentTest, ARateOfZeroOrLessLogsAnErrorNamingTheObjectAndBuildsNothing) {
    for (int fps : {0, -5}) {
        SCOPED_TRACE(fps);
        // The log keeps growing over both rates, so the count is taken as a difference.
        int errors = log.Count(Engine::LogType::Error);
        // The frame list and the View child are valid, leaving the rate as the only reason to
        // refuse.
        auto* anim = Make({{{"type", "KilnFramework.Runtime.AnimatedSprite"}, {"_fps", fps},
                            {"_sprFrames", {{{"asset", "sprites/ball"}}}}}},
                          false, {{{"name", "View"}, {"components", {{{"type", "Engine.SpriteRenderer"}}}}}})
                         ->GetComponent<AnimatedSprite>();
        EXPECT_EQ(log.Count(Engine::LogType::Error), errors + 1);
        EXPECT_TRUE(log.Contains("AnimatedSprite on 'Thing': a frame rate of " + std::to_string(fps)));
        EXPECT_FALSE(anim->Sequence().IsActive());
        Step(3);
    }
}

TEST_F(SmallComponentTest, SetFrameOutsideTheFramesIsReportedAndIgnored) {
    auto* anim = Make({{{"type", "KilnFramework.Runtime.AnimatedSprite"}, {"_sprFrames", {{{"asset", "sprites/ball"}}}}}},
                      false, {{{"name", "View"}, {"components", {{{"type", "Engine.SpriteRenderer"}}}}}})
                     ->GetComponent<AnimatedSprite>();
    // The message must carry both the requested index and the number of frames.
    anim->SetFrame(3);
    EXPECT_TRUE(log.Contains("AnimatedSprite on 'Thing': no frame 3 among 1"));
}

TEST_F(SmallComponentTest, OnlyAbsoluteWebAndMailAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    // The accepted rows show that the scheme's case does not matter and that user, port, query,
    // fragment and a bracketed IPv6 host are allowed. The refused ones lack a scheme or host, use
    // another scheme, have a malformed port, or contain spaces, control characters, backslashes or
    // invalid UTF-8.
    const Case cases[] = {
        {"https://kilnstudio.example/pawlo", true},
        {"HTTP://kilnstudio.example", true},
        {"mailto:support@kilnstudio.example", true},
        {"", false},
        {"kilnstudio.example/pawlo", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:", false},
        {"https://a.example/ x", false},
        {"https://a.example/\n--flag", false},
        {"; rm -rf ~", false},
        {"https://a.example/\u00e9t\u00e9", true},  // UTF-8 in the path is an address like any
        {"https://user@a.example:8443/x?q#f", true},
        {"https://[::1]:8080/", true},
        {"https://a.example/\u0085--flag", false},  // next line (C1)
        {"https://a.example/\u2028x", false},       // line separator
        {"https://a.example/\u00a0x", false},       // no-break space
        {"https://a.example/\u3000x", false},       // ideographic space
        {"https://a.example/\u202egpj.exe", false}, // right-to-left override
        {"https://a.example/\xff", false},          // not UTF-8
        {"https://a.example/\xc0\xaf", false},     // an overlong '/'
        {"https://a.example/\xed\xa0\x80", false}, // a surrogate
        {"https://a.example/\xe2\x80", false},     // cut short
        {"https://\\\\host\\share", false},
        {"https://a.example\\@b.example", false},
        {"https://?q", false},
        {"https://#f", false},
        {"https://user@/x", false},
        {"https://:443/x", false},
        {"https://a.example:80x/", false},
        {"https://[]/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The node is built in memory because nlohmann::json checks UTF-8 when parsing or dumping,
        // not when storing a string; parsed from text, the malformed rows would fail before
        // reaching the button.
        auto* button = Make({{{"type", "KilnFramework.Runtime.UIButtonOpenURL"}, {"_strURL", c.url}}})
                           ->GetComponent<UIButtonOpenURL>();
        // The list of opened addresses and the log both accumulate over the rows, so each row
        // compares against its own starting counts.
        size_t opened = Engine::Application::openedUrls().size();
        int warnings = log.Count(Engine::LogType::Warning);
        button->Button_OnClick();
        EXPECT_EQ(Engine::Application::openedUrls().size(), opened + (c.opened ? 1 : 0));
        if (c.opened) EXPECT_EQ(Engine::Application::openedUrls().back(), c.url);
        EXPECT_EQ(log.Count(Engine::LogType::Warning), warnings + (c.opened ? 0 : 1));
    }
    EXPECT_TRUE(log.Contains("UIButtonOpenURL: not opening 'https://a.example/\\n--flag'"));
}

}  // namespace
