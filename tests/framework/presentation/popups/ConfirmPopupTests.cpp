// The confirm popup's answers, their moment, and clicks during the opening.
#include <gtest/gtest.h>
#include <optional>
#include "framework/presentation/popups/UIPopupConfirm.h"
#include "framework/presentation/popups/UIPopupMessage.h"
#include "tests/framework/presentation/popups/PopupFixture.h"

using namespace PopupTest;
using namespace KilnFramework::Runtime;

namespace {

// Answer records the state of the popup and its background during the callback itself, because
// both are gone by the time a test could look.
class ConfirmPopup : public PopupFixture {
protected:
    // The fields refer to children by name, so those names must match the children built below. No
    // starts at x 150 and Yes is 100 wide, so a click on one cannot hit the other.
    Engine::SceneObject* ConfirmTemplate(const std::string& popupFields = "") {
        std::string fields = R"("_txtHeader": {"ref": "Header"}, "_txtContent": {"ref": "Content"},
                                "_btnYes": {"ref": "Yes"}, "_btnNo": {"ref": "No"})";
        if (!popupFields.empty()) fields += ", " + popupFields;
        return Template(
            Background() + ", " + Scale(), fields, "UIPopupConfirm",
            ButtonChild("Yes", 0) + ", " + ButtonChild("No", 150) +
                R"(, {"name": "Header", "transform": {"kind": "rect"}, "components": [{"type": "Engine.Text"}]},
                               {"name": "Content", "transform": {"kind": "rect"}, "components": [{"type": "Engine.Text"}]})");
    }
    UIPopupConfirm* Open(const std::string& popupFields = "") {
        return UIPopupHelper::CreateConfirm(ConfirmTemplate(popupFields), "Quit?", "Progress is kept.",
                                            [this](bool yes) { Answer(yes); });
    }
    void Answer(bool yes) {
        answers.push_back(yes);
        UIPopupBehaviour* top = UIPopupBehaviour::topPopup();
        popupAliveAtAnswer = top && !top->sceneObject()->isDestroyRequested();
        // An empty reference and a requested destroy both count as gone. Only a test that sets
        // lastBackground first can read a meaning into this flag.
        backgroundGoneAtAnswer = !lastBackground || lastBackground->isDestroyRequested();
    }
    std::vector<bool> answers;
    Engine::Ref<Engine::SceneObject> lastBackground;
    bool popupAliveAtAnswer = false;
    bool backgroundGoneAtAnswer = false;
};

TEST_F(ConfirmPopup, AnswersOnceAfterTheClosingTrueOnlyForYes) {
    const char* routes[] = {"yes", "no", "back key", "background"};
    for (const char* route : routes) {
        SCOPED_TRACE(route);
        answers.clear();
        UIPopupConfirm* popup = Open();
        lastBackground = BackgroundOf(popup);
        EXPECT_EQ(Child(popup, "Header")->GetComponent<Engine::Text>()->text(), "Quit?");
        // Lets the opening finish, since a click during it would be ignored.
        Step(13);
        std::string r = route;
        if (r == "yes")
            Click(Child(popup, "Yes"));
        else if (r == "no")
            Click(Child(popup, "No"));
        else if (r == "back key")
            BackKey();
        else
            ClickOutside();
        EXPECT_TRUE(answers.empty()) << "not before the closing has finished";
        Step(13);
        ASSERT_EQ(answers.size(), 1u);
        // Every route but the Yes button answers false, the back key and the background click
        // included.
        EXPECT_EQ(answers[0], r == "yes");
        EXPECT_TRUE(backgroundGoneAtAnswer) << "after the background's removal listener";
        EXPECT_TRUE(popupAliveAtAnswer) << "before the popup object goes";
        // One more frame removes the popup, so the next route starts with an empty stack, and
        // shows that the removal does not answer a second time.
        Step();
        EXPECT_EQ(UIPopupBehaviour::popupCount(), 0);
        EXPECT_EQ(answers.size(), 1u);
    }
}

TEST_F(ConfirmPopup, AYesDuringTheOpeningIsIgnoredSoALaterNoAnswersFalse) {
    UIPopupConfirm* popup = Open();
    Step();
    Click(Child(popup, "Yes"));  // within the opening's 0.2 s
    Step(13);
    // The early Yes must leave no trace: were it remembered, this closing would answer true.
    Click(Child(popup, "No"));
    Step(13);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0]);
}

TEST_F(ConfirmPopup, ButtonsCloseEvenWhenClosingIsNotAllowed) {
    // The field blocks the back key and the click outside, but not the popup's own buttons, which
    // are its only way out here.
    UIPopupConfirm* popup = Open("\"_allowClose\": false");
    Step(13);
    BackKey();
    ClickOutside();
    Step(13);
    EXPECT_TRUE(answers.empty());
    Click(Child(popup, "Yes"));
    Step(13);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0]);
}

TEST_F(ConfirmPopup, MessagePopupShowsItsText) {
    // The template has no transition components, and the text is checked without a Step, so it
    // must be set during creation.
    UIPopupMessage* popup = UIPopupHelper::CreateMessage(
        Template(
            "", R"("_txtContent": {"ref": "Content"})", "UIPopupMessage",
            R"({"name": "Content", "transform": {"kind": "rect"}, "components": [{"type": "Engine.Text"}]})"),
        "Saved.");
    EXPECT_EQ(Child(popup, "Content")->GetComponent<Engine::Text>()->text(), "Saved.");
}

}  // namespace
