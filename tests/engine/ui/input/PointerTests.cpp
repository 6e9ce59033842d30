// Pointer dispatch: hit testing, press/drag/release order, thresholds, groups, buttons.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/ui/input/Button.h"
#include "engine/ui/input/EventSystem.h"
#include "engine/ui/input/PointerEvents.h"
#include "engine/ui/layout/CanvasGroup.h"
#include "tests/engine/ui/UIFixture.h"

using namespace Engine;

namespace {

// Shared by the handler components below and read by the tests. It lives outside the fixture, so
// it outlasts a test; SetUp clears it, or entries from the previous test would break the exact
// comparisons.
std::vector<std::string> g_log;

// Logs every pointer event it receives as "<event>:<object>".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    void OnPointerDown(const PointerEventData& e) override { Log("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Log("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Log("click", e); }
    void OnPointerEnter(const PointerEventData& e) override { Log("enter", e); }
    void OnPointerExit(const PointerEventData& e) override { Log("exit", e); }
    void OnBeginDrag(const PointerEventData& e) override { Log("begin", e); }
    void OnDrag(const PointerEventData& e) override {
        Log("drag", e);
        // A copy, because the tests read the position, delta and press position after the Move
        // call that delivered the event has returned.
        lastDrag = e;
    }
    void OnEndDrag(const PointerEventData& e) override { Log("end", e); }
    PointerEventData lastDrag;

private:
    // The event data is left out of the entry, so the log proves order and receiver; positions are
    // checked through lastDrag.
    void Log(const char* what, const PointerEventData&) { g_log.push_back(std::string(what) + ":" + name()); }
};

// Only clicks (a button-like child inside a draggable panel).
class ClickOnly : public Component, public IPointerClickHandler {
public:
    // There is no drag interface on this component, which lets a drag that starts on the button go
    // to the DragOnly panel around it.
    void OnPointerClick(const PointerEventData&) override { g_log.push_back("click:" + name()); }
};
// Only drags.
class DragOnly : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(const PointerEventData&) override { g_log.push_back("begin:" + name()); }
    void OnDrag(const PointerEventData&) override { g_log.push_back("drag:" + name()); }
    void OnEndDrag(const PointerEventData&) override { g_log.push_back("end:" + name()); }
};

// Gives a test one canvas to put rectangles on and an empty event log. Tests drive a pointer with
// Down, Move and Up, then compare g_log with the full expected sequence, so an extra event fails a
// test just as a missing one does.
class PointerTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        g_log.clear();
        canvas = MakeCanvas()->sceneObject();
    }
    void TearDown() override {
        UIFixture::TearDown();
        // The threshold is static and outlives the fixture. One test raises it to 1000; without
        // this reset later tests would see presses where they expect drags.
        EventSystem::pixelDragThreshold(10);
    }
    using Log = std::vector<std::string>;
    SceneObject* canvas = nullptr;
};

TEST_F(PointerTest, TapIsDownUpClickExit) {
    SceneObject* a = MakeRect(canvas, "A", 100, 100, 100, 100);
    a->AddComponent<Recorder>();
    Down({150, 150}, 0);
    EXPECT_EQ(g_log, (Log{"enter:A", "down:A"}));
    // The offset (5, 4) is about 6.4 px long, below the 10 px threshold, so the move adds no entry
    // and the release still counts as a click.
    Move({155, 154}, 0);  // under the threshold
    Up({155, 154}, 0);
    EXPECT_EQ(g_log, (Log{"enter:A", "down:A", "up:A", "click:A", "exit:A"}));
}

TEST_F(PointerTest, DragBeginsAtTheThresholdWithItsFirstDragAndEndsInReleaseOrder) {
    SceneObject* a = MakeRect(canvas, "A", 0, 0, 300, 300);
    auto* rec = a->AddComponent<Recorder>();
    // An id other than 0, so the pointerId check below cannot pass on a default value.
    Down({100, 100}, 3);
    Move({109, 100}, 3);  // 9 px: still a press
    EXPECT_EQ(g_log, (Log{"enter:A", "down:A"}));
    Move({110, 100}, 3);  // 10 px: begin drag and the first drag in the same update
    EXPECT_EQ(g_log, (Log{"enter:A", "down:A", "begin:A", "drag:A"}));
    // The delta is taken from the previous move, not from the press: (120, 130) - (110, 100) =
    // (10, 30). The press position stays at (100, 100) for the whole drag.
    Move({120, 130}, 3);
    EXPECT_EQ(rec->lastDrag.pointerId, 3);
    EXPECT_EQ(rec->lastDrag.position, Vector2(120, 130));
    EXPECT_EQ(rec->lastDrag.delta, Vector2(10, 30));
    EXPECT_EQ(rec->lastDrag.pressPosition, Vector2(100, 100));
    // Dropping the press and drag entries leaves the release sequence to be compared by itself.
    g_log.clear();
    Up({120, 130}, 3);
    // The object that pressed also took the drag: the click still arrives, between up and end.
    EXPECT_EQ(g_log, (Log{"up:A", "click:A", "end:A", "exit:A"}));
}

TEST_F(PointerTest, ThresholdScalesWithDisplayDensity) {
    Screen::SetDpi(320);  // twice the baseline density: 20 px
    EXPECT_FLOAT_EQ(EventSystem::dragThreshold(), 20);
    SceneObject* a = MakeRect(canvas, "A", 0, 0, 300, 300);
    a->AddComponent<Recorder>();
    Down({100, 100}, 0);
    // 19 px would have begun a drag at the normal 10 px, but here the log still holds just its two
    // press entries, enter and down.
    Move({119, 100}, 0);
    EXPECT_EQ(g_log.size(), 2u);
    // At exactly 20 px the drag begins. The last entry is the drag, since begin and the first drag
    // arrive in the same update.
    Move({120, 100}, 0);
    EXPECT_EQ(g_log.back(), "drag:A");
    // The density is set on Screen rather than on the fixture, so it is put back for the tests
    // that follow. The checks above are EXPECTs, which do not end the test, so this line runs even
    // if one of them fails.
    Screen::SetDpi(96);
}

TEST_F(PointerTest, AnotherObjectTakingTheDragCancelsTheClick) {
    SceneObject* panel = MakeRect(canvas, "Panel", 0, 0, 400, 400);
    panel->AddComponent<DragOnly>();
    SceneObject* button = MakeRect(panel, "Button", 50, 50, 100, 100);
    button->AddComponent<ClickOnly>();
    Down({100, 100}, 0);
    // 30 px from the press, so the panel takes the drag although the press landed on its child.
    // That is what costs the button its click.
    Move({100, 130}, 0);
    // This brings the pointer back to the press point, yet it logs a second drag: once begun, a
    // drag is not undone by returning within the threshold.
    Move({100, 100}, 0);  // back over the button
    Up({100, 100}, 0);
    EXPECT_EQ(g_log, (Log{"begin:Panel", "drag:Panel", "drag:Panel", "end:Panel"}));
}

TEST_F(PointerTest, EnterAndExitFollowThePointerAcrossObjects) {
    SceneObject* a = MakeRect(canvas, "A", 0, 0, 100, 100);
    SceneObject* b = MakeRect(canvas, "B", 200, 0, 100, 100);
    a->AddComponent<Recorder>();
    b->AddComponent<Recorder>();
    // The 200 px move below would otherwise pass the threshold and mix begin and drag entries into
    // the enter and exit order.
    EventSystem::pixelDragThreshold(1000);  // keep it a press
    Down({50, 50}, 0);
    // A is left before B is entered. The later up still goes to A, which took the press, while the
    // final exit goes to B, where the pointer is.
    Move({250, 50}, 0);
    Up({250, 50}, 0);
    // Released over another object than the pressed one: no click.
    EXPECT_EQ(g_log, (Log{"enter:A", "down:A", "exit:A", "enter:B", "up:A", "exit:B"}));
}

TEST_F(PointerTest, HitTestingTopSiblingGroupsAndCanvasOrder) {
    SceneObject* under = MakeRect(canvas, "Under", 0, 0, 200, 200);
    SceneObject* over = MakeRect(canvas, "Over", 0, 0, 200, 200);
    EXPECT_EQ(EventSystem::Raycast({50, 50})->sceneObject(), over);  // last sibling on top

    auto* group = over->AddComponent<CanvasGroup>();
    group->blocksRaycasts(false);
    EXPECT_EQ(EventSystem::Raycast({50, 50})->sceneObject(), under);  // the group's subtree is unhittable
    group->blocksRaycasts(true);
    group->interactable(false);
    EXPECT_EQ(EventSystem::Raycast({50, 50})->sceneObject(), over);  // not interactable still blocks

    // Switches off hits on this one image, where blocksRaycasts above acted through the group. The
    // group is blocking again by now, so the image flag alone explains the result.
    over->GetComponent<Image>()->raycastTarget(false);
    EXPECT_EQ(EventSystem::Raycast({50, 50})->sceneObject(), under);
    over->GetComponent<Image>()->raycastTarget(true);
    over->SetActive(false);
    EXPECT_EQ(EventSystem::Raycast({50, 50})->sceneObject(), under);
    // Both boxes end at x = 200, so nothing is hit and the result is null. The other checks can
    // dereference the result because a box lies under (50, 50).
    EXPECT_EQ(EventSystem::Raycast({250, 50}), nullptr);

    // A canvas with a higher sorting order is on top, whatever the creation order.
    SceneObject* low = MakeCanvas(-5, "Low")->sceneObject();
    SceneObject* lowBox = MakeRect(low, "LowBox", 0, 0, 100, 100);
    // Over is still inactive, so Under is the top box of the first canvas. It wins although LowBox
    // was made later, because the new canvas has order -5.
    EXPECT_EQ(EventSystem::Raycast({50, 50})->sceneObject(), under);
    low->GetComponent<Canvas>()->sortingOrder(5);
    EXPECT_EQ(EventSystem::Raycast({50, 50})->sceneObject(), lowBox);
}

// Adds a 200 x 100 button at (100, 100) whose click event raises a counter, so these tests compare
// counts instead of the event log.
class ButtonTest : public PointerTest {
public:
    // Public because the tests form &ButtonTest::Clicked from classes derived from this one, and
    // C++ refuses that for a protected member.
    void Clicked() { ++clicks; }

protected:
    void SetUp() override {
        PointerTest::SetUp();
        buttonObject = MakeRect(canvas, "Button", 100, 100, 200, 100);
        button = buttonObject->AddComponent<Button>();
        button->onClick().AddListener(Delegate<>(this, &ButtonTest::Clicked));
    }
    // The move before the release carries the pointer to the point where it is let go. With equal
    // points it changes nothing, which makes a plain tap.
    void Tap(Vector2 down, Vector2 up, int id = 0) {
        Down(down, id);
        Move(up, id);
        Up(up, id);
    }
    SceneObject* buttonObject = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ClicksOnReleaseInsideOnly) {
    Down({150, 150}, 0);
    EXPECT_EQ(clicks, 0);  // not on press
    EXPECT_TRUE(button->isPressed());
    Up({160, 150}, 0);
    EXPECT_EQ(clicks, 1);

    // The button spans x 100 to 300, so 400 is outside it. This case and the next show that both
    // the press and the release must be on the button.
    Tap({150, 150}, {400, 150});  // moved off before release
    EXPECT_EQ(clicks, 1);
    Tap({400, 150}, {150, 150});  // pressed elsewhere, released on it
    EXPECT_EQ(clicks, 1);
    // The move is about 104 px, far past the drag threshold, and still clicks: distance alone does
    // not cancel a click.
    Tap({150, 150}, {250, 180}, -1);  // the mouse, moved but still inside
    EXPECT_EQ(clicks, 2);

    // A newly built delegate removes the one added in SetUp, so delegates match by object and
    // method, not by being the same instance.
    button->onClick().RemoveListener(Delegate<>(this, &ButtonTest::Clicked));
    Tap({150, 150}, {150, 150});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, InteractableFlagsAndGroupsGateTheClick) {
    SceneObject* parent = MakeRect(canvas, "Popup", 0, 0, 540, 960, false);
    // Reuses the fixture's pointer for a second button. The one from SetUp is still on the canvas
    // but ends at y = 200, so taps at (150, 450) can reach just this one.
    buttonObject = MakeRect(parent, "Inner", 100, 400, 200, 100);
    auto* inner = buttonObject->AddComponent<Button>();
    inner->onClick().AddListener(Delegate<>(this, &ButtonTest::Clicked));
    auto* group = parent->AddComponent<CanvasGroup>();

    const Vector2 p{150, 450};
    Tap(p, p);
    EXPECT_EQ(clicks, 1);
    // The group sits on the parent, and the button's own flag is untouched, yet IsInteractable
    // turns false: it takes the groups above into account.
    group->interactable(false);
    EXPECT_FALSE(inner->IsInteractable());
    Tap(p, p);
    EXPECT_EQ(clicks, 1);
    // Each gate is opened again before the next is closed, so a refused tap has a single cause.
    // The last tap, with all of them open, shows that nothing stays blocked.
    group->interactable(true);
    inner->interactable(false);
    Tap(p, p);
    EXPECT_EQ(clicks, 1);
    inner->interactable(true);
    inner->enabled(false);
    Tap(p, p);
    EXPECT_EQ(clicks, 1);
    inner->enabled(true);
    Tap(p, p);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, TouchWinsOverTheMouse) {
    // Queued directly, since both pointers must go down in the same Step and Tap drives one at a
    // time. The mouse comes first in the queue, so the touch does not win by arriving earlier.
    Input::QueuePointerDown(-1, {150, 150}, false);
    Input::QueuePointerDown(0, {500, 900}, true);
    Step();
    Input::QueuePointerUp(-1, {150, 150}, false);
    Input::QueuePointerUp(0, {500, 900}, true);
    Step();
    EXPECT_EQ(clicks, 0);  // the mouse press on the button was ignored while touching
    Tap({150, 150}, {150, 150}, -1);
    EXPECT_EQ(clicks, 1);  // alone, the mouse clicks
}

TEST_F(ButtonTest, DownAndUpInOneFrameStillClick) {
    // Both events are queued before a single Step. Input that kept just the latest state of a
    // pointer would lose the press, and with it the click.
    Input::QueuePointerDown(0, {150, 150}, true);
    Input::QueuePointerUp(0, {150, 150}, true);
    Step();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
