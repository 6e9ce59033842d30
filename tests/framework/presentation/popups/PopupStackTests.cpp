// The popup stack: only the newest popup takes input, and destruction in any order leaves the
// stack true without re-enabling a popup that is going away.
#include <gtest/gtest.h>
#include "engine/core/scenes/Scene.h"
#include "tests/framework/presentation/popups/PopupFixture.h"

using namespace PopupTest;
using namespace KilnFramework::Runtime;

namespace {

// A popup that counts how often it is enabled after its creation.
class ProbePopup : public UIPopupBehaviour {
public:
    // Static because the popup is built from a template by type name, and so that the count can
    // still be read after the instances are destroyed.
    static inline int enables = 0;
    void OnEnable() override { ++enables; }
};
// The dot in the name matters: Template puts the framework namespace before names without one and
// uses this one as it is.
ENGINE_REGISTER_TYPE(ProbePopup, "Test.ProbePopup")

class PopupStack : public PopupFixture {
protected:
    UIPopupBehaviour* Open(const std::string& type = "UIPopupBehaviour") {
        return UIPopupHelper::Create(Template(Background() + ", " + Scale(), "", type));
    }
    // Both the component and its canvas group have to be on; a popup with either one off counts as
    // covered.
    static bool TakesInput(UIPopupBehaviour* p) { return p->enabled() && p->groupFade()->interactable(); }
};

TEST_F(PopupStack, OnlyTheNewestTakesInputUntilItIsDestroyed) {
    UIPopupBehaviour* first = Open();
    Step(13);
    UIPopupBehaviour* second = Open();
    EXPECT_FALSE(TakesInput(first));
    Step(13);
    EventCounts firstEvents;
    firstEvents.Listen(first);
    // Closes the second popup, which is on top; the frames after it let the closing and the
    // destruction finish.
    BackKey();
    Step(13);
    EXPECT_EQ(firstEvents.close, 0) << "the covered popup ignores the back key";
    EXPECT_EQ(UIPopupBehaviour::popupCount(), 1);
    EXPECT_EQ(UIPopupBehaviour::topPopup(), first);
    EXPECT_TRUE(TakesInput(first));
    BackKey();
    // The close event is raised within the key's own frame, before the closing transition has run.
    EXPECT_EQ(firstEvents.close, 1);
    (void)second;
}

TEST_F(PopupStack, APopupCoveredWhileOpeningStaysDisabledWhenItsOpeningEnds) {
    UIPopupBehaviour* first = Open();
    // Two frames leave the first popup in the middle of its opening when the second covers it. The
    // end of that opening must not switch its input back on.
    Step(2);
    UIPopupBehaviour* second = Open();
    Step(13);
    EXPECT_FALSE(TakesInput(first));
    EXPECT_TRUE(TakesInput(second));
}

TEST_F(PopupStack, ADestroyedPopupLeavesTheStackWhereverItStands) {
    UIPopupBehaviour* a = Open();
    UIPopupBehaviour* b = Open();
    UIPopupBehaviour* c = Open();
    Step(13);
    // Takes out the middle of a, b, c, so c stays on top and nothing beneath it may change.
    Engine::Object::DestroyImmediate(b->sceneObject());
    EXPECT_EQ(UIPopupBehaviour::popupCount(), 2);
    EXPECT_EQ(UIPopupBehaviour::topPopup(), c);
    EXPECT_TRUE(TakesInput(c)) << "the top popup keeps its input";
    EXPECT_FALSE(TakesInput(a)) << "a popup beneath is not re-enabled when a middle one goes";
    Engine::Object::DestroyImmediate(c->sceneObject());
    EXPECT_EQ(UIPopupBehaviour::topPopup(), a);
    EXPECT_TRUE(TakesInput(a));
}

TEST_F(PopupStack, PopupsDestroyedTogetherAreNeverReEnabled) {
    for (bool sceneUnload : {false, true}) {
        SCOPED_TRACE(sceneUnload ? "scene unload" : "deferred destroys in one frame");
        UIPopupBehaviour* beneath = Open("Test.ProbePopup");
        UIPopupBehaviour* top = Open();
        Step(13);
        // Drops the enables counted while the popup was being created, so anything above 0 comes
        // from the destruction.
        ProbePopup::enables = 0;
        if (sceneUnload) {
            scene->DestroyAllNow();
            // The unload takes the old canvas with it, so the fixture's pointer is replaced.
            canvas = MakeCanvas();
        } else {
            // Both destroys are requested before the frame runs. When the top popup leaves the
            // stack, the one beneath is already going away and must not be enabled.
            Engine::Object::Destroy(beneath->sceneObject());
            Engine::Object::Destroy(top->sceneObject());
            Step();
        }
        EXPECT_EQ(ProbePopup::enables, 0);
        EXPECT_EQ(UIPopupBehaviour::popupCount(), 0);
    }
}

}  // namespace
