/*
 * Holds Ref handles to objects and then destroys those objects, at once or at the end of the
 * frame, to check that the handles turn empty at the right moment.
 */
#include <gtest/gtest.h>
#include "engine/core/objects/Object.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

using ObjectTest = TestSupport::EngineFixture;

TEST_F(ObjectTest, RefReadsEmptyAfterDestructionAndSlotReuseDoesNotRevive) {
    SceneObject* a = SceneObject::Create("a");
    Ref<SceneObject> ra(a);
    // The transform is destroyed along with its object, so this handle must empty too.
    Ref<Transform> rt(a->transform());
    EXPECT_TRUE(ra);
    Object::DestroyImmediate(a);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rt);
    // The freed slot is taken by a new object; the old handle still reads empty.
    SceneObject* b = SceneObject::Create("b");
    EXPECT_FALSE(ra);
    EXPECT_EQ(ra.get(), nullptr);
    EXPECT_TRUE(Ref<SceneObject>(b));
}

TEST_F(ObjectTest, DestroyingAParentDestroysItsChildren) {
    SceneObject* p = SceneObject::Create("p");
    SceneObject* c = SceneObject::Create("c");
    c->transform()->SetParent(p->transform());
    Ref<SceneObject> rc(c);
    Object::Destroy(p);
    EXPECT_TRUE(rc);  // deferred
    Step(1);
    // Only the parent was passed to Destroy; the child goes with it once the frame has ended.
    EXPECT_FALSE(rc);
    EXPECT_TRUE(scene->roots().empty());
}
