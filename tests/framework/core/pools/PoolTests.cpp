/*
 * Pins down the contract of the pools by driving them through Get, TryGet, PreWarm, Release and
 * Clear and comparing counts, identities and action logs. The plain pool tests use RecordingPool,
 * whose numbered items make the order of actions readable as strings. The scene tests build one
 * detached template per test and let ComponentPool or TemplatePool copy it into the fixture's
 * scene. Elements are handed out as raw pointers, so many checks compare addresses to tell a
 * reused element from a new one.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/core/objects/Transform.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "framework/core/pools/CollectionPool.h"
#include "framework/core/pools/ComponentPool.h"
#include "framework/core/pools/DefaultPool.h"
#include "framework/core/pools/ObjectPool.h"
#include "framework/core/pools/TemplatePool.h"
#include "tests/support/EngineFixture.h"

using namespace KilnFramework::Runtime;

namespace {
struct Item {
    int id = 0;
};

// A pool over a fixed supply of items that records every action.
struct RecordingPool {
    // The three callbacks capture this, so the recorder must stay where it was built: a copy or a
    // move would leave them writing to the old object. The pool is declared after items and log,
    // so both exist before it is built and outlive it on destruction.
    explicit RecordingPool(uint32_t maxSize = 10000)
        : pool([this] { return Make(); }, [this](Item* i) { log.push_back("get" + std::to_string(i->id)); },
               [this](Item* i) { log.push_back("release" + std::to_string(i->id)); }, false, true,
               ObjectPool<Item>::k_UnsetCapacityValue, maxSize) {}
    Item* Make() {
        // The id is computed before push_back runs, so numbering starts at 1: with no items yet,
        // size 0 gives id 1, logged as "get1" and "release1".
        items.push_back(std::make_unique<Item>(Item{static_cast<int>(items.size()) + 1}));
        return items.back().get();
    }
    std::vector<std::unique_ptr<Item>> items;
    std::vector<std::string> log;
    ObjectPool<Item> pool;
};

class PooledThing : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<PooledThing>& t) { t.Field("tag", &PooledThing::tag); }
    // Starts at 0, so the 42 set on the template shows whether a copy carried the value over.
    int tag = 0;
};
}  // namespace
ENGINE_REGISTER_TYPE(PooledThing, "Tests.PooledThing")

TEST(ObjectPool, CountsFollowGetAndRelease) {
    RecordingPool p;
    Item* a = p.pool.Get();
    EXPECT_EQ(p.pool.CountAll(), 1);
    EXPECT_EQ(p.pool.CountInactive(), 0);
    EXPECT_EQ(p.pool.CountActive(), 1);
    p.pool.Release(a);
    EXPECT_EQ(p.pool.CountInactive(), 1);
    EXPECT_EQ(p.pool.CountActive(), 0);
    // The idle element is reused, not a new one made: same address, and CountAll stays at 1.
    EXPECT_EQ(p.pool.Get(), a);
    EXPECT_EQ(p.pool.CountAll(), 1);
    p.pool.Release(a);
    p.pool.Clear();
    // Clear also resets the total, not just the idle stack.
    EXPECT_EQ(p.pool.CountAll(), 0);
    EXPECT_EQ(p.pool.CountInactive(), 0);
}

TEST(ObjectPool, MaxSizeDropsExtraReleasesAfterTheirAction) {
    RecordingPool p(1);
    Item* a = p.pool.Get();
    Item* b = p.pool.Get();
    p.pool.Release(a);
    // The limit of 1 is already used up by a, so b is not kept. Its release action still runs, and
    // it stays in CountAll: 2 made minus 1 idle leaves CountActive at 1 although nobody should use
    // b again.
    p.pool.Release(b);
    EXPECT_EQ(p.log, (std::vector<std::string>{"get1", "get2", "release1", "release2"}));
    EXPECT_EQ(p.pool.CountInactive(), 1);
    EXPECT_EQ(p.pool.CountActive(), 1);
    EXPECT_EQ(p.pool.Get(), a);
}

TEST(ObjectPool, ElementsComeBackLastInFirstOut) {
    for (bool concurrent : {false, true}) {
        ObjectPool<Item> pool([] { return new Item; }, nullptr, nullptr, concurrent);
        Item items[3];
        // The pool accepts elements it did not make. All three are taken out again below, so it
        // holds no pointer to these local items once they go out of scope.
        for (Item& i : items) pool.Release(&i);
        EXPECT_EQ(pool.Get(), &items[2]);
        EXPECT_EQ(pool.Get(), &items[1]);
        EXPECT_EQ(pool.Get(), &items[0]);
        EXPECT_EQ(pool.CountInactive(), 0);
    }
}

TEST(ObjectPool, TryGetTakesTheFirstAcceptedFromTheTop) {
    RecordingPool p;
    Item* a = p.pool.Get();
    Item* b = p.pool.Get();
    Item* c = p.pool.Get();
    p.pool.Release(a);
    p.pool.Release(b);
    p.pool.Release(c);  // stack, top first: c, b, a
    p.log.clear();
    Item* found = nullptr;
    // The search pops c, then b, then reaches a. The rejected ones are pushed back in the order
    // they were popped, c first, which leaves b on top. Only the accepted element gets the get
    // action.
    EXPECT_TRUE(p.pool.TryGet([&](Item* i) { return i == a; }, found));
    EXPECT_EQ(found, a);
    EXPECT_EQ(p.log, std::vector<std::string>{"get1"});
    EXPECT_EQ(p.pool.CountInactive(), 2);
    EXPECT_EQ(p.pool.Get(), b);  // the rejected two swapped places
    EXPECT_EQ(p.pool.Get(), c);
    // All three are out, so the stack is empty. TryGet then reports false, sets the result to null
    // and makes nothing, unlike Get: CountAll stays at 3.
    EXPECT_FALSE(p.pool.TryGet([](Item*) { return true; }, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(p.pool.CountAll(), 3);
}

TEST(ObjectPool, PreWarmMakesAndReleasesEach) {
    RecordingPool p(2);
    p.pool.PreWarm(3);
    EXPECT_EQ(p.pool.CountAll(), 3);
    EXPECT_EQ(p.pool.CountInactive(), 2);  // the third did not fit
    // Warming up runs the release action for each new element but no get action, even for the
    // third one that the limit of 2 turns away.
    EXPECT_EQ(p.log, (std::vector<std::string>{"release1", "release2", "release3"}));
    RecordingPool q;
    q.pool.PreWarm(3);
    EXPECT_EQ(q.pool.CountInactive(), 3);
    // Zero and negative counts are accepted and do nothing.
    q.pool.PreWarm(0);
    q.pool.PreWarm(-2);
    EXPECT_EQ(q.pool.CountAll(), 3);
}

TEST(ObjectPool, PooledObjectReturnsItsElementOnce) {
    RecordingPool p;
    Item* held = nullptr;
    {
        auto lease = p.pool.Get(held);
        // A second lease on the same element and pool compares equal and hashes alike; the pool is
        // part of the comparison, so the one with a null pool differs.
        auto same = ObjectPool<Item>::PooledObject(held, &p.pool);
        EXPECT_TRUE(lease == same);
        EXPECT_EQ(lease.GetHashCode(), same.GetHashCode());
        EXPECT_FALSE(lease == ObjectPool<Item>::PooledObject(held, nullptr));
        same = ObjectPool<Item>::PooledObject();  // disposes `same`: one release
        EXPECT_EQ(p.pool.CountInactive(), 1);
        // After an explicit Dispose the end of the scope releases nothing more. The final count is
        // 2, one from each lease; a repeated release by the destructor would make it 3.
        lease.Dispose();
    }
    EXPECT_EQ(p.pool.CountInactive(), 2);  // a double release is not detected
}

TEST(ObjectPool, ConstructorArgumentErrorsInOrder) {
    auto make = [] { return new Item; };
    struct Case {
        std::function<Item*()> create;
        bool concurrent;
        int capacity;
        uint32_t maxSize;
        std::string message, param;
    } cases[] = {
        {nullptr, true, 4, 0, "Limit must be greater than 0", "maxSize"},
        {nullptr, true, 4, 1, "Concurrent pool variant can't have custom default capacity.",
         "defaultCapacity"},
        {nullptr, false, 4, 1, "Value cannot be null.", "actionCreate"},
        {nullptr, true, -1, 1, "Value cannot be null.", "actionCreate"},
    };
    // Each row breaks several rules at once, and the expected message shows which check comes
    // first: the size limit, then the capacity of a concurrent pool, then the missing create
    // function. A capacity of -1 passes the second check, so the last row reaches the third.
    for (auto& c : cases) {
        try {
            ObjectPool<Item> pool(c.create, nullptr, nullptr, c.concurrent, true, c.capacity, c.maxSize);
            ADD_FAILURE() << "no error for " << c.param;
        } catch (const InvalidPoolArgument& e) {
            EXPECT_EQ(e.what(), c.message);
            EXPECT_EQ(e.paramName(), c.param);
        }
    }
    // The loop catches this same error as InvalidPoolArgument, so MissingPoolArgument has to stay
    // derived from it.
    EXPECT_THROW(ObjectPool<Item>(nullptr), MissingPoolArgument);
    EXPECT_NO_THROW(ObjectPool<Item>(make, nullptr, nullptr, true, true, -1, 1));
}

TEST(DefaultPool, MakesDefaultElementsItOwns) {
    DefaultPool<Item> pool;
    Item* a = pool.Get();
    EXPECT_EQ(a->id, 0);
    pool.Release(a);
    EXPECT_EQ(pool.Get(), a);
}

TEST(CollectionPools, HandOutEmptyCollectionsAndClearReturnedOnes) {
    std::vector<int>* list = ListPool<int>::Get();
    EXPECT_TRUE(list->empty());
    list->assign({1, 2, 3});
    ListPool<int>::Release(list);
    // Clearing happens on release, not on the next Get. Reading the list here works because the
    // pool keeps it instead of freeing it.
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(ListPool<int>::Get(), list);
    ListPool<int>::Release(list);
    std::unordered_map<std::string, int>* dict = nullptr;
    {
        // The lease must be a named variable: its destructor returns the dictionary at the closing
        // brace, which is what empties it.
        auto lease = DictionaryPool<std::string, int>::Get(dict);
        (*dict)["a"] = 1;
    }
    EXPECT_TRUE(dict->empty());
}

class ComponentPools : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The template is detached and owned by the fixture, so it is in no scene itself, while
        // the copies made from it are expected in the active test scene.
        tmplObject = Engine::SceneObject::CreateDetached("Template");
        tmplObject->transform()->position(Engine::Vector3(1, 2, 0));
        tmpl = tmplObject->AddComponent<PooledThing>();
        tmpl->tag = 42;
    }
    std::unique_ptr<Engine::SceneObject> tmplObject;
    PooledThing* tmpl = nullptr;
};

TEST_F(ComponentPools, TemplateAndCapacityShowsAndHides) {
    ComponentPool<PooledThing> pool(tmpl, 4);
    PooledThing* e = pool.Get();
    ASSERT_NE(e, nullptr);
    EXPECT_NE(e, tmpl);
    EXPECT_EQ(e->tag, 42);
    EXPECT_EQ(e->sceneObject()->parent(), nullptr);
    EXPECT_EQ(e->sceneObject()->scene(), scene);
    EXPECT_EQ(e->transform()->position(), Engine::Vector3(1, 2, 0));
    EXPECT_TRUE(e->sceneObject()->activeSelf());
    pool.Release(e);
    EXPECT_FALSE(e->sceneObject()->activeSelf());
    EXPECT_EQ(pool.Get(), e);
    EXPECT_TRUE(e->sceneObject()->activeSelf());
}

TEST_F(ComponentPools, CallerActionsAndOnCreate) {
    int gets = 0, releases = 0, creates = 0;
    // Two actions replace the pool's own showing and hiding, while the constructor further down
    // with a single action takes it as a creation step.
    ComponentPool<PooledThing> withActions(
        tmpl, [&](PooledThing*) { ++gets; }, [&](PooledThing*) { ++releases; }, 2);
    withActions.Release(withActions.Get());
    EXPECT_EQ(gets, 1);
    EXPECT_EQ(releases, 1);

    ComponentPool<PooledThing> withCreate(
        tmpl, [&](PooledThing* t) { t->tag = ++creates; }, 2);
    PooledThing* e = withCreate.Get();
    // The creation action runs after the copy is made, so its 1 replaces the 42 from the template.
    // Reusing the element does not run it again.
    EXPECT_EQ(e->tag, 1);
    withCreate.Release(e);
    EXPECT_TRUE(e->sceneObject()->activeSelf());  // neither shown nor hidden
    EXPECT_EQ(withCreate.Get(), e);
    EXPECT_EQ(creates, 1);
}

TEST_F(ComponentPools, TemplatePoolShowsAndHidesCopies) {
    TemplatePool pool(tmplObject.get(), 1);
    Engine::SceneObject* copy = pool.Get();
    EXPECT_NE(copy, tmplObject.get());
    EXPECT_EQ(copy->GetComponent<PooledThing>()->tag, 42);
    pool.Release(copy);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(pool.Get(), copy);
    EXPECT_TRUE(copy->activeSelf());
}

// Idle copies belong to the scene: one destroyed while idle (its scene unloaded, or at once) is
// never handed out again, by Get or by TryGet; the live ones still are.
TEST_F(ComponentPools, DestroyedIdleElementsAreSkipped) {
    ComponentPool<PooledThing> pool(tmpl, 4);
    PooledThing* kept = pool.Get();
    PooledThing* gone = pool.Get();
    pool.Release(kept);
    pool.Release(gone);
    Engine::Object::DestroyImmediate(gone->sceneObject());
    // The destroyed element was released last and lies on top of the stack, so Get has to drop it
    // before it reaches kept.
    EXPECT_EQ(pool.Get(), kept);
    PooledThing* fresh = pool.Get();
    // The stack is now empty and a new copy is made. It is compared with kept and not with gone,
    // because a new object may be given the address of a destroyed one.
    EXPECT_NE(fresh, kept);
    EXPECT_TRUE(Engine::IsAlive(fresh));

    pool.Release(kept);
    pool.Release(fresh);
    Engine::Object::DestroyImmediate(fresh->sceneObject());
    PooledThing* found = nullptr;
    int asked = 0;
    // The condition accepts whatever it is shown and counts its calls. One call means the
    // destroyed element on top was discarded without being shown to the caller's condition.
    EXPECT_TRUE(pool.TryGet([&](PooledThing*) { return ++asked > 0; }, found));
    EXPECT_EQ(found, kept);
    EXPECT_EQ(asked, 1);

    TemplatePool copies(tmplObject.get(), 2);
    Engine::SceneObject* copy = copies.Get();
    copies.Release(copy);
    Engine::Object::DestroyImmediate(copy);
    Engine::SceneObject* next = copies.Get();
    EXPECT_TRUE(Engine::IsAlive(next));
    EXPECT_TRUE(next->activeSelf());
}
