// The button and label bases: where they find their button and label, and which click handler
// runs.
#include <gtest/gtest.h>
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/input/Button.h"
#include "framework/presentation/UIButtonBase.h"
#include "framework/presentation/UITextBase.h"
#include "tests/support/EngineFixture.h"

using namespace KilnFramework::Runtime;

namespace {
class CountingButton : public UIButtonBase {
public:
    void Button_OnClick() override {
        UIButtonBase::Button_OnClick();  // the base itself does nothing
        ++clicks;
    }
    int clicks = 0;
};

using UIBases = TestSupport::EngineFixture;

Engine::SceneObject* ButtonObject(const char* name) {
    auto* o = Engine::SceneObject::Create(name);
    o->AddComponent<Engine::Button>();
    return o;
}
}  // namespace

TEST_F(UIBases, AButtonFindsItsOwnButtonOrTheFirstOneBelowAndTheOverrideRunsOnEachClick) {
    // On the same object.
    auto* own = ButtonObject("Own");
    auto* onOwn = own->AddComponent<CountingButton>();
    EXPECT_EQ(onOwn->button(), own->GetComponent<Engine::Button>());

    // On a parent whose buttons sit on its children: the first child's.
    auto* parent = Engine::SceneObject::Create("Parent");
    auto* first = ButtonObject("First");
    auto* second = ButtonObject("Second");
    first->transform()->SetParent(parent->transform());
    second->transform()->SetParent(parent->transform());
    auto* onParent = parent->AddComponent<CountingButton>();
    ASSERT_EQ(onParent->button(), first->GetComponent<Engine::Button>());

    first->GetComponent<Engine::Button>()->onClick().Invoke();
    first->GetComponent<Engine::Button>()->onClick().Invoke();
    second->GetComponent<Engine::Button>()->onClick().Invoke();
    own->GetComponent<Engine::Button>()->onClick().Invoke();
    EXPECT_EQ(onParent->clicks, 2);
    EXPECT_EQ(onOwn->clicks, 1);

    // The plain base reacts to nothing and says nothing.
    TestSupport::LogCapture log;
    auto* plain = ButtonObject("Plain")->AddComponent<UIButtonBase>();
    plain->button()->onClick().Invoke();
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(UIBases, ALabelTakesTheTextOnItsOwnObjectOnly) {
    auto* label = Engine::SceneObject::Create("Label");
    auto* text = label->AddComponent<Engine::Text>();
    EXPECT_EQ(label->AddComponent<UITextBase>()->text(), text);

    auto* parent = Engine::SceneObject::Create("Parent");
    auto* child = Engine::SceneObject::Create("Child");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<Engine::Text>();
    EXPECT_EQ(parent->AddComponent<UITextBase>()->text(), nullptr);
}
