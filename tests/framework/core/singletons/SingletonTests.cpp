/*
 * Exercises the life cycle of four kinds of shared object: scene singletons, settings assets,
 * plain singletons and a component with cached references. Each singleton type keeps its own
 * instance and its own destroyed flag, and the tests follow both through scene loads, duplicates,
 * destruction and shutdown. Scenes and assets are written as temporary JSON files that refer to
 * the types by their registered names. Destroy takes effect during a later Step, so tests step the
 * engine before they check that an object is gone.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/core/runtime/Runtime.h"
#include "engine/core/scenes/SceneManager.h"
#include "framework/core/runtime/AppCallbacks.h"
#include "framework/core/singletons/CachedComponent.h"
#include "framework/core/singletons/SceneSingleton.h"
#include "framework/core/singletons/SettingsAssetSingleton.h"
#include "framework/core/singletons/Singleton.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempContent.h"

using namespace KilnFramework::Runtime;
using Engine::SceneManager;
using Engine::SceneObject;
using Engine::Vector3;

namespace Tests {
// These types have empty bodies because each one exists only to get separate singleton state, so
// that tests can tell one type's instance from another's.
class Persistent : public SceneSingleton<Persistent> {};
class Other : public SceneSingleton<Other> {};
class NeverCreated : public SceneSingleton<NeverCreated> {};
class SceneBound : public SceneSingleton<SceneBound> {
protected:
    // Returning false keeps the instance in its own scene: it is not moved under the Singletons
    // object and goes away when that scene is unloaded.
    bool _dontDestroyOnLoad() const override { return false; }
};
class Tuning : public SettingsAssetSingleton<Tuning> {
public:
    // The field is registered under the same key that the JSON asset uses, which is how the 2.5
    // gets into _speed.
    static void Reflect(Engine::TypeBuilder<Tuning>& t) { t.Field("_speed", &Tuning::_speed); }
    float _speed = 0;
};
struct Counter : Singleton<Counter> {
    int value = 0;
};
}  // namespace Tests

// The registered name matters beyond lookup: scene files use it as "type", a singleton created on
// demand names its object after it, and the settings asset takes its file name from it.
ENGINE_REGISTER_TYPE(Tests::Persistent, "Tests.Persistent")
ENGINE_REGISTER_TYPE(Tests::Other, "Tests.Other")
ENGINE_REGISTER_TYPE(Tests::NeverCreated, "Tests.NeverCreated")
ENGINE_REGISTER_TYPE(Tests::SceneBound, "Tests.SceneBound")
ENGINE_REGISTER_TYPE(Tests::Tuning, "Tests.Tuning")

namespace {

using namespace Tests;

// Looks only at the top level of the scene, so an object that was moved under a parent is not
// counted.
int CountRoots(Engine::Scene* scene, const std::string& name) {
    int n = 0;
    for (auto& r : scene->roots()) n += r->name() == name ? 1 : 0;
    return n;
}

class SingletonTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A scene with two singleton copies, one with a persistent one placed at (3, 4).
        content.Write("scenes/Two.json", R"({"name": "Two", "objects": [
            {"name": "First", "components": [{"type": "Tests.SceneBound"}]},
            {"name": "Second", "components": [{"type": "Tests.SceneBound"}]}]})");
        content.Write("scenes/Next.json", R"({"name": "Next", "objects": [
            {"name": "Next", "components": [{"type": "Tests.SceneBound"}]}]})");
        content.Write("scenes/Placed.json", R"({"name": "Placed", "objects": [
            {"name": "Placed", "transform": {"position": [3, 4]}, "components": [{"type": "Tests.Persistent"}]}]})");
        // A persistent singleton inside a hierarchy, followed by a sibling that must still wake.
        content.Write("scenes/Nested.json", R"({"name": "Nested", "objects": [
            {"name": "Managers", "children": [
                {"name": "Audio", "components": [{"type": "Tests.Persistent"}]},
                {"name": "Bound", "components": [{"type": "Tests.SceneBound"}]}]}]})");
        // Tests load scenes by position in this list: 0 is Two, 1 is Next, 2 is Placed and 3 is
        // Nested. Add new scenes at the end, or the indices in the tests change meaning.
        SceneManager::SetBuildList({"scenes/Two", "scenes/Next", "scenes/Placed", "scenes/Nested"});
    }
    TestSupport::TempContent content;
};

TEST_F(SingletonTest, InstanceIsCreatedOnceNamedByItsTypeAndKeptUnderOneSingletonsObject) {
    size_t live = Engine::ObjectTable::LiveCount();
    EXPECT_FALSE(Persistent::hasInstance());
    EXPECT_EQ(Engine::ObjectTable::LiveCount(), live);  // asking hasInstance creates nothing

    // No copy exists yet, so this first request creates the object and parents it under
    // Singletons.
    Persistent* p = Persistent::instance();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->sceneObject()->name(), "Tests.Persistent");
    EXPECT_EQ(Persistent::instance(), p);
    EXPECT_TRUE(Persistent::hasInstance());
    EXPECT_FALSE(Persistent::isDestroyed());

    Other* o = Other::instance();
    ASSERT_NE(o, nullptr);
    Engine::Transform* singletons = p->transform()->parent();
    ASSERT_NE(singletons, nullptr);
    EXPECT_EQ(singletons->sceneObject()->name(), "Singletons");
    // Both types share the same parent object, and the root count below confirms that a second
    // Singletons object was not made for the second type.
    EXPECT_EQ(o->transform()->parent(), singletons);
    EXPECT_TRUE(p->sceneObject()->dontDestroyOnLoad());
    EXPECT_EQ(CountRoots(SceneManager::persistentScene(), "Singletons"), 1);
}

TEST_F(SingletonTest, TheFoundCopyWinsAndADuplicateDestroysItsOwnObject) {
    ASSERT_TRUE(SceneManager::LoadScene(0));
    // Both copies came with the load, but the one listed first in the scene file holds the place.
    // The other removes its whole object, which needs the Step below to finish.
    SceneBound* first = SceneBound::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->sceneObject()->name(), "First");
    Step();
    Engine::Scene* scene = SceneManager::activeScene();
    EXPECT_EQ(CountRoots(scene, "Second"), 0);
    EXPECT_EQ(SceneBound::instance(), first);
    EXPECT_TRUE(SceneBound::hasInstance());
    // The flag belongs to the type, not to one object, so it can be true while a working instance
    // exists. Use hasInstance to ask whether there is one.
    EXPECT_TRUE(SceneBound::isDestroyed());            // set by the discarded duplicate
    EXPECT_EQ(first->transform()->parent(), nullptr);  // scene-bound: not re-parented
}

TEST_F(SingletonTest, SceneBoundInstancesGoWithTheirSceneAndTheNextCopyRegisters) {
    ASSERT_TRUE(SceneManager::LoadScene(0));
    // A Ref, unlike a raw pointer, can be tested after its object is destroyed, which the check
    // after the next load relies on.
    Engine::Ref<SceneBound> first = SceneBound::instance();
    Step();
    ASSERT_TRUE(SceneManager::LoadScene(1));
    EXPECT_FALSE(first);
    SceneBound* next = SceneBound::instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->sceneObject()->name(), "Next");
    // The discarded duplicate from the first scene had set this flag, so false here shows that
    // registering a new instance clears it.
    EXPECT_FALSE(SceneBound::isDestroyed());
}

TEST_F(SingletonTest, PersistentInstancesSurviveLoadsKeepTheirPlaceAndLaterCopiesGo) {
    ASSERT_TRUE(SceneManager::LoadScene(2));
    Persistent* placed = Persistent::instance();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->sceneObject()->name(), "Placed");
    EXPECT_EQ(placed->transform()->parent()->sceneObject()->name(), "Singletons");
    // The object is moved under Singletons but keeps its world position. The file gives only x and
    // y, and z comes out as 0.
    EXPECT_EQ(placed->transform()->position(), Vector3(3, 4, 0));

    // The survivor lives outside the scene being replaced, so the copy in the freshly loaded scene
    // is the duplicate and is the one to go.
    ASSERT_TRUE(SceneManager::LoadScene(2));  // brings another copy
    Step();
    EXPECT_EQ(Persistent::instance(), placed);
    EXPECT_EQ(CountRoots(SceneManager::activeScene(), "Placed"), 0);
    EXPECT_TRUE(Persistent::isDestroyed());
    // One child means the duplicate was not left behind under Singletons either.
    EXPECT_EQ(placed->transform()->parent()->childCount(), 1);
}

TEST_F(SingletonTest, APersistentChildLeavesItsParentAndItsSiblingsStillWake) {
    ASSERT_TRUE(SceneManager::LoadScene(3));
    // Audio leaves Managers while that hierarchy is still waking, which changes the list of
    // children being walked. Bound comes right after it in the file and would be the one skipped
    // if the walk lost its place.
    ASSERT_TRUE(Persistent::hasInstance());
    EXPECT_EQ(Persistent::instance()->sceneObject()->name(), "Audio");
    EXPECT_EQ(Persistent::instance()->transform()->parent()->sceneObject()->name(), "Singletons");
    ASSERT_TRUE(SceneBound::hasInstance());  // registered by its own creation hook, not by a search
    EXPECT_EQ(SceneBound::instance()->sceneObject()->name(), "Bound");
}

TEST_F(SingletonTest, DestroyingTheInstanceEmptiesItAndTheNextRequestMakesANewOne) {
    Engine::Ref<Other> first = Other::instance();
    Engine::Object::Destroy(first->sceneObject());
    // Destroy only schedules the removal; the instance is empty after this frame.
    Step();
    EXPECT_FALSE(Other::hasInstance());
    EXPECT_TRUE(Other::isDestroyed());
    // A destroyed instance does not block the type: unlike after quitting, the next request makes
    // a fresh object and clears the flag.
    Other* second = Other::instance();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first);
    EXPECT_FALSE(Other::isDestroyed());
}

TEST_F(SingletonTest, AfterQuitInstanceAnswersNoneForThatTypeOnly) {
    Persistent::instance();
    // The pointer is fetched before shutdown because instance() already answers null while the
    // quit event is being raised. A quit listener that needs a singleton has to have kept its
    // pointer from earlier.
    AppCallbacks* app = AppCallbacks::instance();
    ASSERT_NE(app, nullptr);
    bool appNoneInside = false, persistentNoneInside = false, neverCreatedResolved = false;
    int quitCalls = 0;
    app->eventApplicationQuit += Engine::Delegate<>::Lambda([&] {
        ++quitCalls;
        appNoneInside = AppCallbacks::instance() == nullptr;
        persistentNoneInside = Persistent::instance() == nullptr;
        // A type that never received the quit hook still resolves.
        neverCreatedResolved = NeverCreated::instance() != nullptr;
    });

    Engine::Runtime::Shutdown();
    EXPECT_EQ(quitCalls, 1);
    EXPECT_TRUE(appNoneInside);
    EXPECT_TRUE(persistentNoneInside);
    EXPECT_TRUE(neverCreatedResolved);

    // Measured after shutdown, so the count compares only the two requests below, both of which
    // must return null without building a replacement.
    size_t live = Engine::ObjectTable::LiveCount();
    EXPECT_EQ(Persistent::instance(), nullptr);
    EXPECT_EQ(AppCallbacks::instance(), nullptr);
    EXPECT_EQ(Engine::ObjectTable::LiveCount(), live);  // nothing was created
    EXPECT_TRUE(Persistent::isDestroyed());
}

TEST_F(SingletonTest, SettingsAssetMissIsLookedUpAgainAndAHitIsKept) {
    // The miss must not be remembered: the file is written only after this call, and the next
    // request has to find it.
    EXPECT_EQ(Tuning::instance(), nullptr);
    content.Write("resources/Settings/Tests.Tuning.json", R"({"type": "Tests.Tuning", "_speed": 2.5})");
    Tuning* tuning = Tuning::instance();
    ASSERT_NE(tuning, nullptr);
    EXPECT_FLOAT_EQ(tuning->_speed, 2.5f);
    // Once found, the same object is returned again, so a value changed on it is seen by later
    // callers.
    EXPECT_EQ(Tuning::instance(), tuning);
    EXPECT_EQ(Tuning::SOSFolderName, "Settings");
}

// Uses no engine fixture, because this kind of singleton is an ordinary object outside any scene.
// It also keeps its value between accesses, so the 4 is still there.
TEST(PlainSingleton, IsMadeOnceOnFirstAccess) {
    Tests::Counter::Instance().value = 4;
    EXPECT_EQ(&Tests::Counter::Instance(), &Tests::Counter::Instance());
    EXPECT_EQ(Tests::Counter::Instance().value, 4);
}

using CachedComponentTest = TestSupport::EngineFixture;

TEST_F(CachedComponentTest, CachesAndWorldPlacement) {
    auto* parent = Engine::SceneObject::Create("Parent");
    parent->transform()->position(Vector3(1, 2, 0));
    parent->transform()->eulerAngles(Vector3(0, 0, 30));
    auto* child = Engine::SceneObject::Create("Child");
    child->transform()->SetParent(parent->transform(), false);
    auto* c = child->AddComponent<CachedComponent>();

    EXPECT_EQ(c->transformCached(), child->transform());
    EXPECT_EQ(c->sceneObjectCached(), child);
    // The setter takes world coordinates: the child ends up at (5, 5) although its parent is at
    // (1, 2) and turned by 30 degrees. The comparisons allow a small tolerance because the value
    // passes through the parent's rotation.
    c->position(Vector3(5, 5, 0));
    EXPECT_NEAR(c->position().x, 5, 1e-4);
    EXPECT_NEAR(c->position().y, 5, 1e-4);
    EXPECT_NEAR(child->transform()->position().x, 5, 1e-4);
    c->eulerAngles(Vector3(0, 0, 90));
    // A world angle of 90 under a parent turned by 30 is stored as a local angle of 60.
    EXPECT_NEAR(child->transform()->localEulerAngles().z, 60, 1e-3);
    EXPECT_NEAR(c->eulerAngles().z, 90, 1e-3);
}

}  // namespace
