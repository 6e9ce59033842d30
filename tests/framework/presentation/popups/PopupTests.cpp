// The popup's opening and closing: timings on unscaled time, the instant sides, dropped close
// requests, _allowClose, the transitions' start and end looks, and how Create fails.
#include <gtest/gtest.h>
#include "engine/core/time/Time.h"
#include "engine/ui/graphics/Image.h"
#include "framework/presentation/popups/UIPopupConfirm.h"
#include "framework/presentation/popups/UIPopupTransitionBackground.h"
#include "framework/presentation/popups/UIPopupTransitions.h"
#include "tests/framework/presentation/popups/PopupFixture.h"

using namespace PopupTest;
using namespace KilnFramework::Runtime;

namespace {

using Popups = PopupFixture;

// Creates popups from JSON templates, advances them frame by frame and checks their events and
// their look on the way. A test usually calls UIPopupHelper::Create, attaches EventCounts, moves
// the clock with Step and reads the counters: show rises when the opening ends, close when a close
// request is accepted, closed when the closing ends. A plain Step is a sixtieth of a second, so a
// side of 0.2 s takes 12 frames and a Step(13) is safely past it. The listener is attached after
// Create, so it misses what is raised inside that call. popupCount is static, so a zero there
// covers the popups of earlier loop passes too.
TEST_F(Popups, DefaultTransitionsOpenAndCloseOverTheirShareOfTheDurationsOnUnscaledTime) {
    Engine::Time::timeScale(0);  // the game is paused: popups still animate
    UIPopupBehaviour* popup = UIPopupHelper::Create(Template(Background() + ", " + Scale()));
    EventCounts events;
    events.Listen(popup);
    Engine::SceneObject* bg = BackgroundOf(popup);
    ASSERT_NE(bg, nullptr);
    auto* image = bg->GetComponent<Engine::Image>();
    // The start look must be in place as soon as Create returns, before a frame has passed;
    // otherwise the popup would flash at full size. Scale starts at 0.3 in x while z stays 1.
    EXPECT_FLOAT_EQ(image->color().a, 0);
    EXPECT_FLOAT_EQ(popup->transform()->localScale().x, 0.3f);
    EXPECT_FLOAT_EQ(popup->transform()->localScale().z, 1);

    Step(3);  // 0.05 s: the background fades linearly over 0.1 s
    EXPECT_NEAR(image->color().a, 0.3f, 1e-4);
    Step(3);
    EXPECT_NEAR(image->color().a, 0.6f, 1e-4);
    EXPECT_GT(popup->transform()->localScale().x, 0.9f);
    // Half-way through its 0.2 s the panel is already near full size but not exactly at it, so the
    // scale does not follow a straight line, which would give 0.65 here.
    EXPECT_NE(popup->transform()->localScale().x, 1);
    EXPECT_EQ(events.show, 0);
    Step(6);  // 0.2 s: the panel has scaled to 1
    EXPECT_EQ(events.show, 1);
    EXPECT_FLOAT_EQ(popup->transform()->localScale().x, 1);
    EXPECT_TRUE(popup->groupFade()->interactable());

    popup->Close();
    EXPECT_EQ(events.close, 1);
    EXPECT_FALSE(popup->groupFade()->interactable());
    // The closing plays the opening in reverse. The background faded in during the first 0.1 s of
    // 0.2 s, so it fades out during the last 0.1 s: 0.6 after 6 frames, 0.3 after 9, gone after
    // 12.
    Step(6);  // backwards: the background is still fully shown until its last 0.1 s
    EXPECT_NEAR(image->color().a, 0.6f, 1e-4);
    Step(3);
    EXPECT_NEAR(image->color().a, 0.3f, 1e-4);
    EXPECT_EQ(events.closed, 0);
    // These references are taken while both objects still exist. They test false once their object
    // is destroyed, whereas the raw popup pointer must not be used after the next three frames.
    Engine::Ref<Engine::SceneObject> popupObject = popup->sceneObject();
    Engine::Ref<Engine::SceneObject> bgObject = bg;
    Step(3);
    EXPECT_EQ(events.closed, 1);
    EXPECT_FALSE(popupObject);
    EXPECT_FALSE(bgObject);
    EXPECT_EQ(UIPopupBehaviour::popupCount(), 0);
}

TEST_F(Popups, InstantSidesSkipTheTransitions) {
    // One row per mix of instant and animated sides. A duration of 0 makes that side instant, and
    // framesToShow matters just for the row whose opening takes time: 0.2 s at 60 frames a second
    // is 12.
    struct Case {
        float open, close;
        bool shownOnCreate;        // _onShow raised inside Create
        int framesToShow;          // else: frames until it is
        bool closedWithinTheCall;  // closing is instant
    };
    const Case cases[] = {
        {0.2f, 0, false, 12, true},
        {0, 0.2f, true, 0, false},
        {0, 0, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "open " << c.open << ", close " << c.close);
        std::string fields = "\"_openDuration\": " + std::to_string(c.open) +
                             ", \"_closeDuration\": " + std::to_string(c.close);
        UIPopupBehaviour* popup = UIPopupHelper::Create(Template(Background() + ", " + Scale(), fields));
        // One instant side is enough to leave out the transitions for both: the first two rows
        // still have a 0.2 s side, yet no background exists and the scale is 1 from the start.
        EXPECT_EQ(BackgroundOf(popup), nullptr) << "no transition is built";
        EXPECT_FLOAT_EQ(popup->transform()->localScale().x, 1);
        EventCounts events;
        events.Listen(popup);  // after Create: an instant opening has been shown already
        EXPECT_EQ(popup->isAnimating(), !c.shownOnCreate);
        // Stops one frame short of the expected moment, so the pair of checks below pins the event
        // to frame 12 exactly: still 0 after 11 frames, 1 after the next.
        Step(c.framesToShow ? c.framesToShow - 1 : 0);
        if (c.framesToShow) {
            EXPECT_EQ(events.show, 0);
            Step();
            EXPECT_EQ(events.show, 1);
        }
        EXPECT_FALSE(popup->isAnimating());
        popup->Close();
        EXPECT_EQ(events.close, 1);
        EXPECT_EQ(events.closed, c.closedWithinTheCall ? 1 : 0);
        // An instant close asks for destruction inside the call but the object lives on until the
        // frame is processed, which is why the popup can still be read here.
        EXPECT_EQ(popup->sceneObject()->isDestroyRequested(), c.closedWithinTheCall);
        if (!c.closedWithinTheCall) {
            // The same one-frame-short check for a timed closing: 11 frames without the event,
            // then the 12th raises it.
            Step(11);
            EXPECT_EQ(events.closed, 0);
            Step();
            EXPECT_EQ(events.closed, 1);
        }
        // Lets the requested destruction happen, so the count is zero before the next row creates
        // its popup.
        Step();
        EXPECT_EQ(UIPopupBehaviour::popupCount(), 0);
        // For an instant opening the count stays 0, since the event was raised before the listener
        // was attached; a 1 there would mean it had been raised twice.
        EXPECT_EQ(events.show, c.framesToShow ? 1 : 0);
    }
}

// With no transition in the template the default durations do not hold anything up: one frame is
// enough for the popup to count as shown, and one more after Close for it to count as closed.
TEST_F(Popups, WithoutTransitionsTheSequenceIsEmptyAndShowsAndClosesWithoutAnimation) {
    UIPopupBehaviour* popup = UIPopupHelper::Create(Template());
    EventCounts events;
    events.Listen(popup);
    Step();
    EXPECT_EQ(events.show, 1);
    popup->Close();
    Step();
    EXPECT_EQ(events.closed, 1);
    Step();
    EXPECT_EQ(UIPopupBehaviour::popupCount(), 0);
}

TEST_F(Popups, CloseRequestsDuringTheOpeningAreDropped) {
    const char* routes[] = {"back key", "background click", "Close"};
    for (const char* route : routes) {
        SCOPED_TRACE(route);
        UIPopupBehaviour* popup = UIPopupHelper::Create(Template(Background() + ", " + Scale()));
        EventCounts events;
        events.Listen(popup);
        // Two of the opening's 12 frames have passed, so the request below arrives in the middle
        // of the animation.
        Step(2);
        // Wrapped in std::string so that the text is compared; comparing two const char* would
        // compare addresses.
        if (std::string(route) == "back key")
            BackKey();
        else if (std::string(route) == "background click")
            ClickOutside();
        else
            popup->Close();
        // Brings the total to 14 frames, past the end of the opening. A request that was queued
        // instead of dropped would show up here as a close event.
        Step(12);
        EXPECT_EQ(events.close, 0);
        EXPECT_EQ(events.show, 1) << "the popup stays open once the opening ends";
        // ForceClose ends the pass, so that the next route starts without a popup left over from
        // this one.
        popup->ForceClose();
        Step(13);
        EXPECT_EQ(events.closed, 1);
    }
}

// The counterpart of the dropped requests: the same two routes work once 13 frames have carried
// the popup past its opening.
TEST_F(Popups, ShownPopupClosesByTheBackKeyAndByABackgroundClick) {
    for (bool byKey : {true, false}) {
        UIPopupBehaviour* popup = UIPopupHelper::Create(Template(Background()));
        EventCounts events;
        events.Listen(popup);
        Step(13);
        if (byKey)
            BackKey();
        else
            ClickOutside();
        EXPECT_EQ(events.close, 1) << (byKey ? "back key" : "background");
        Step(13);
        EXPECT_EQ(events.closed, 1);
    }
}

// _allowClose is checked after the opening has ended, so the refusal comes from the flag and not
// from the running animation. ForceClose goes past the flag and closes normally.
TEST_F(Popups, DisallowedClosingIgnoresTheBackKeyCloseAndTheBackgroundButNotForceClose) {
    UIPopupBehaviour* popup = UIPopupHelper::Create(Template(Background(), "\"_allowClose\": false"));
    EventCounts events;
    events.Listen(popup);
    Step(13);
    BackKey();
    ClickOutside();
    popup->Close();
    Step(13);
    EXPECT_EQ(events.close, 0);
    popup->ForceClose();
    Step(13);
    EXPECT_EQ(events.closed, 1);
}

// Here the popup itself may be closed, and it is the background's own _closeOnClick that stops the
// click.
TEST_F(Popups, ABackgroundThatDoesNotCloseOnClickIgnoresClicks) {
    UIPopupBehaviour* popup = UIPopupHelper::Create(Template(Background("\"_closeOnClick\": false")));
    EventCounts events;
    events.Listen(popup);
    Step(13);
    ClickOutside();
    Step(13);
    EXPECT_EQ(events.close, 0);
    EXPECT_TRUE(popup->enabled());
}

TEST_F(Popups, TransitionsSetTheirStartLookAndTheOpeningLastsTheLargestRatio) {
    UIPopupBehaviour* popup = UIPopupHelper::Create(Template(
        R"({"type": "KilnFramework.Runtime.UIPopupTransitionFade", "_durationRatio": 0.5},
           {"type": "KilnFramework.Runtime.UIPopupTransitionMove", "_target": {"ref": "Panel"}, "_startPos": [0, -200],
            "_endPos": [10, 20], "_ease": "Linear", "_durationRatio": 2})",
        "", "UIPopupBehaviour", R"({"name": "Panel", "transform": {"kind": "rect"}})"));
    EventCounts events;
    events.Listen(popup);
    auto* panel = RT(Child(popup, "Panel"));
    EXPECT_FLOAT_EQ(popup->groupFade()->alpha(), 0);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, -200);
    Step(6);  // 0.1 s: the fade is done, the move a quarter of the way
    EXPECT_FLOAT_EQ(popup->groupFade()->alpha(), 1);
    // A quarter of the way from -200 to 20 is -200 + 0.25 * 220 = -145.
    EXPECT_NEAR(panel->anchoredPosition().y, -145, 1e-3);
    // 6 + 17 = 23 frames, one short of the move's 24.
    Step(17);
    EXPECT_EQ(events.show, 0);
    Step();
    EXPECT_EQ(events.show, 1);
    EXPECT_NEAR(panel->anchoredPosition().x, 10, 1e-4);
    EXPECT_NEAR(panel->anchoredPosition().y, 20, 1e-4);
    popup->Close();
    Step(12);  // half-way back
    // Half of the 220 units back from 20 gives 20 - 110 = -90.
    EXPECT_NEAR(panel->anchoredPosition().y, -90, 1e-3);
    Step(12);
    EXPECT_EQ(events.closed, 1);
}

TEST_F(Popups, CreateFailsBeforeMakingAnythingWhenTheTemplateOrTheRootIsMissing) {
    // The number of children under the canvas is the witness that a failed Create leaves no
    // half-made popup behind.
    size_t objectsBefore = canvas->sceneObject()->children().size();
    std::unique_ptr<Engine::SceneObject> noGroup = Engine::ContentLoader::BuildTemplate(
        nlohmann::json::parse(
            R"({"name": "P", "components": [{"type": "KilnFramework.Runtime.UIPopupBehaviour"}]})"),
        "test");
    // Three ways for a template to be unusable: it holds nothing but the behaviour component, it
    // lacks the component type asked for, or it is null.
    EXPECT_THROW(UIPopupHelper::Create(noGroup.get()), std::invalid_argument);
    EXPECT_THROW(UIPopupHelper::Create<UIPopupConfirm>(Template()), std::invalid_argument);
    EXPECT_THROW(UIPopupHelper::Create(nullptr), std::invalid_argument);
    EXPECT_EQ(canvas->sceneObject()->children().size(), objectsBefore);

    // Without a canvas or a root setter a valid template has nowhere to go. This part comes last
    // because the fixture's canvas pointer is dead from here on.
    Engine::Object::DestroyImmediate(canvas->sceneObject());
    EXPECT_THROW(UIPopupHelper::Create(Template()), std::invalid_argument);
    EXPECT_EQ(UIPopupBehaviour::popupCount(), 0);
}

TEST_F(Popups, PopupsGoUnderTheRootSetterElseUnderTheFirstCanvasOnTopOfTheirSiblings) {
    Engine::SceneObject* layer = MakeRect(canvas->sceneObject(), "PopupLayer", 0, 0, 540, 960, false);
    MakeRect(canvas->sceneObject(), "Hud", 0, 0, 10, 10);
    EXPECT_EQ(UIPopupHelper::Create(Template())->transform()->parent(), canvas->transform())
        << "the first canvas";
    // The last child is drawn on top, so the popup has to come after the Hud, which was added
    // before it.
    EXPECT_EQ(canvas->transform()->GetChild(canvas->transform()->childCount() - 1)->name(), "Popup");

    layer->AddComponent<UIPopupRootSetter>();
    UIPopupBehaviour* popup = UIPopupHelper::Create(Template());
    EXPECT_EQ(popup->transform()->parent(), layer->transform());
    EXPECT_FLOAT_EQ(RT(popup->sceneObject())->anchoredPosition().x, 100) << "the template's local placement";

    // The setter goes away with its layer, so Create must fall back to the canvas and not keep the
    // destroyed root.
    Engine::Object::DestroyImmediate(layer);
    EXPECT_EQ(UIPopupHelper::Create(Template())->transform()->parent(), canvas->transform());
}

}  // namespace
