/*
 * Checks when component hooks run and in which order, across creation, frames, activation,
 * destruction and copying. Each test makes Recorder components, drives frames with Step, and takes
 * the shared log to compare it with the expected sequence. Taking the log also empties it, so each
 * comparison covers only what happened since the last one.
 */
#include <gtest/gtest.h>
#include "engine/core/objects/Instantiate.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/scenes/Scene.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineFixture.h"

// Content files name the component by this string in their "type" field.
ENGINE_REGISTER_TYPE(TestSupport::Recorder, "Tests.Recorder")

using namespace Engine;
using TestSupport::HookLog;
using TestSupport::Recorder;

namespace {
class LifecycleTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        HookLog().clear();
    }
    // The object is active, so Awake and OnEnable are already logged on return. The tag goes in
    // through the constructor so that those first entries carry it.
    Recorder* Make(const std::string& tag, SceneObject** objOut = nullptr) {
        SceneObject* o = SceneObject::Create(tag);
        auto* r = o->AddComponent<Recorder>(tag);
        if (objOut) *objOut = o;
        return r;
    }
    std::vector<std::string> Take() {
        auto out = HookLog();
        HookLog().clear();
        return out;
    }
};
}  // namespace

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    // AddComponent on an active object runs Awake at once; the tag is set afterwards.
    SceneObject* o = SceneObject::Create("a");
    // While the object is inactive no hook runs, which leaves time to replace the default tag
    // before Awake is logged.
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>();
    r->tagName = "a";
    EXPECT_TRUE(Take().empty());
    o->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Step(1, 0.02);  // the first frame advances no time
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    // The first frame had no time to spend on a fixed step; this one has 0.02 seconds, enough for
    // one.
    Step(1, 0.02);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsInTheSameFrame) {
    auto* spawner = Make("s");
    Step(1);
    Take();
    // Without this flag the callback would make another child in every later frame.
    bool made = false;
    spawner->onUpdate = [&] {
        if (made) return;
        made = true;
        Make("child");
    };
    Step(1);
    auto log = Take();
    // The new component's first-frame hook follows the update pass; late update reaches it too.
    std::vector<std::string> expected{"s.Update",    "child.Awake",    "child.OnEnable",
                                      "child.Start", "s.LateUpdate", "child.LateUpdate"};
    EXPECT_EQ(log, expected);
    Step(1);
    log = Take();
    EXPECT_NE(std::find(log.begin(), log.end(), "child.Update"), log.end());
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    SceneObject* o = nullptr;
    auto* r = Make("d", &o);
    Step(1);
    Take();
    Ref<Recorder> ref(r);
    // The object asks for its own destruction during Update, yet LateUpdate still runs in that
    // frame before the two closing hooks.
    r->onUpdate = [&] { Object::Destroy(o); };
    Step(1);
    auto log = Take();
    std::vector<std::string> expected{"d.Update", "d.LateUpdate", "d.OnDisable", "d.OnDestroy"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, OnlyObjectsThatWereActiveGetTheDestructionHook) {
    SceneObject* o = SceneObject::Create("never");
    o->SetActive(false);
    o->AddComponent<Recorder>()->tagName = "never";
    // Awake never ran for this object, so neither OnDisable nor OnDestroy may run.
    Object::Destroy(o);
    Step(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DeactivationDisablesChildrenAndReactivationEnablesThem) {
    SceneObject* parent = nullptr;
    Make("p", &parent);
    SceneObject* child = nullptr;
    Make("c", &child);
    child->transform()->SetParent(parent->transform());
    // Drops the creation hooks and anything logged by the reparenting.
    Take();
    parent->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    parent->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeWithTheFrameCap) {
    struct Counter : Component {
        int steps = 0;
        int updates = 0;
        void FixedUpdate() override { ++steps; }
        void Update() override { ++updates; }
    };
    auto* c = SceneObject::Create("c")->AddComponent<Counter>();
    Step(1, 0);  // first frame: Start
    Step(60);    // one second at 60 frames per second
    // One second holds 50 fixed steps of 0.02 seconds, although only 60 frames were run.
    EXPECT_EQ(c->steps, 50);
    Time::timeScale(0);
    c->steps = 0;
    c->updates = 0;
    // At time scale 0 Update still runs in each of the 30 frames, but no scaled time builds up for
    // fixed steps.
    Step(30);
    EXPECT_EQ(c->steps, 0);
    EXPECT_EQ(c->updates, 30);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    Time::timeScale(1);
    c->steps = 0;
    Step(1, 2.0);  // a long stall advances at most a third of a second
    // A third of a second divided by 0.02 is 16.67, so 16 whole steps run instead of the 100 that
    // two seconds would need.
    EXPECT_EQ(c->steps, 16);
}

TEST_F(LifecycleTest, InstantiateRunsCreationHooksInsideTheCall) {
    auto* r = Make("orig");
    Step(1);
    Take();
    SceneObject* copy = Instantiate(r->sceneObject());
    ASSERT_NE(copy, nullptr);
    // The original's hooks were taken before the copy, so these belong to the copy, which logs the
    // copied tag. Start is absent because no frame has run since.
    EXPECT_EQ(Take(), (std::vector<std::string>{"orig.Awake", "orig.OnEnable"}));
}
