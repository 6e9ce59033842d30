/*
 * Runs the transform and scene object helpers on real objects in the fixture's scene. The tests
 * build small hierarchies, call a helper and read back world or local values; parents are moved or
 * turned, so a helper that mixes up the two spaces gives a different number. Marker reports its
 * destruction into a list owned by the test, which makes the order visible. Templates for copying
 * are detached objects owned by the test, so they must live until the last copy is made.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/core/objects/SceneObject.h"
#include "engine/ui/layout/RectTransform.h"
#include "framework/core/extensions/SceneObjectExtensions.h"
#include "framework/core/extensions/TransformExtensions.h"
#include "framework/core/singletons/CachedComponent.h"
#include "tests/support/EngineFixture.h"

using namespace KilnFramework::Runtime;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;

namespace {

// Values pass through parent transforms and rotations, so they are compared with a tolerance and
// not exactly.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

class Marker : public CachedComponent {
public:
    // Borrowed from the test and null by default, so markers whose end is of no interest report
    // nothing.
    std::vector<std::string>* destroyed = nullptr;
    void OnDestroy() override {
        if (destroyed) destroyed->push_back(sceneObject()->name());
    }
};

ENGINE_REGISTER_TYPE(Marker, "Tests.Marker")

class SceneExtensionsTest : public TestSupport::EngineFixture {
protected:
    SceneObject* Make(const std::string& name, Transform* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name);
        // With false the child keeps its local values, so a new one starts at its parent's place.
        if (parent) o->transform()->SetParent(parent, false);
        return o;
    }
};

TEST_F(SceneExtensionsTest, ComponentSettersKeepTheOtherComponents) {
    SceneObject* parent = Make("Parent");
    parent->transform()->position(Vector3(10, 0, 0));
    Transform* t = Make("Child", parent->transform())->transform();
    t->localPosition(Vector3(1, 2, 3));

    // World x 20 under a parent at x = 10 means local x 10, which the check after the next call
    // shows.
    TransformExtensions::SetX(t, 20);
    ExpectNear(t->position(), {20, 2, 3});
    TransformExtensions::SetLocalYZ(t, 5, 6);
    ExpectNear(t->localPosition(), {10, 5, 6});
    // Moves in world space, adding 1 to x and z: 20 + 1 and 6 + 1.
    TransformExtensions::TranslateXZ(t, 1, 1);
    ExpectNear(t->position(), {21, 5, 7});
    // Only local y changes, 5 - 5 = 0; the local x of 11 is the world's 21 less the parent's 10.
    TransformExtensions::TranslateLocalY(t, -5);
    ExpectNear(t->localPosition(), {11, 0, 7});

    t->localScale(Vector3(2, 3, 4));
    // Set replaces the named axes with one value, while ScaleBy below multiplies them: 5 * 2 = 10
    // and 4 * 2 = 8, with y untouched.
    TransformExtensions::SetScaleXY(t, 5);
    ExpectNear(t->localScale(), {5, 5, 4});
    TransformExtensions::ScaleByXZ(t, 2);
    ExpectNear(t->localScale(), {10, 5, 8});
    TransformExtensions::ScaleByY(t, 3);
    ExpectNear(t->localScale(), {10, 15, 8});
    TransformExtensions::SetScale(t, 0.5f);
    ExpectNear(t->localScale(), {0.5f, 0.5f, 0.5f});

    // Turning the parent separates world from local angles: 90 in the world is 90 - 30 = 60
    // locally.
    parent->transform()->eulerAngles(Vector3(0, 0, 30));
    TransformExtensions::SetRotationZ(t, 90);
    EXPECT_NEAR(t->eulerAngles().z, 90, 1e-3);
    EXPECT_NEAR(t->localEulerAngles().z, 60, 1e-3);
    TransformExtensions::SetLocalRotationZ(t, 10);
    // Adds to the angle already there: 10 + 15 = 25.
    TransformExtensions::RotateAroundZ(t, 15);
    EXPECT_NEAR(t->localEulerAngles().z, 25, 1e-3);
}

TEST_F(SceneExtensionsTest, ChildrenSortRecurseAndGoLastFirst) {
    SceneObject* root = Make("Root");
    std::vector<std::string> destroyed;
    // Created out of order, so that sorting has something to do and age cannot pass for name.
    for (const char* name : {"c", "a", "b"}) {
        SceneObject* child = Make(name, root->transform());
        child->AddComponent<Marker>()->destroyed = &destroyed;
    }
    // Child 1 is "a" only before the sort; afterwards the same index would give "b".
    Make("a2", root->transform()->GetChild(1));

    TransformExtensions::SortAlphabetically(root->transform());
    std::vector<std::string> order;
    for (Transform* c : TransformExtensions::GetChildren(root->transform()))
        order.push_back(c->sceneObject()->name());
    // Only direct children are listed, so "a2" is absent.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));

    order.clear();
    TransformExtensions::RecursiveAction(root->transform(),
                                         [&](Transform* t) { order.push_back(t->sceneObject()->name()); });
    // The starting transform is visited too, and each parent comes before its children, so "a2"
    // follows "a" and precedes "b".
    EXPECT_EQ(order, (std::vector<std::string>{"Root", "a", "a2", "b", "c"}));

    SceneObjectExtensions::SetActiveChildren(root, false);
    EXPECT_FALSE(root->transform()->GetChild(0)->sceneObject()->activeSelf());
    SceneObjectExtensions::SetActiveChildren(root, true);
    SceneObjectExtensions::DestroyChildrenImmediate(root);
    // Children go from last to first in the sorted order. "a2" has no marker, so its end leaves no
    // entry.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST_F(SceneExtensionsTest, LayersSkipHiddenBranches) {
    SceneObject* root = Make("Root");
    SceneObject* shown = Make("Shown", root->transform());
    SceneObject* hidden = Make("Hidden", root->transform());
    // Active itself, but below an inactive object: the walk stops at the hidden parent and does
    // not reach it.
    SceneObject* belowHidden = Make("Below", hidden->transform());
    hidden->SetActive(false);
    SceneObjectExtensions::SetLayerRecursively(root, 5);
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(shown->layer(), 5);
    EXPECT_EQ(hidden->layer(), 0);
    EXPECT_EQ(belowHidden->layer(), 0);
    // These bare objects have no components added to give them an extent, so the result is the
    // default Bounds.
    Engine::Bounds none = SceneObjectExtensions::CalculateBounds(root);
    EXPECT_EQ(none, Engine::Bounds());

    shown->AddComponent<Marker>();
    SceneObjectExtensions::RemoveComponent<Marker>(shown);
    // The check waits for a step, so it holds whether the component goes at once or at the end of
    // the frame.
    Step();
    EXPECT_EQ(shown->GetComponent<Marker>(), nullptr);
}

TEST_F(SceneExtensionsTest, CreateFamilyPlacesCopies) {
    auto owned = SceneObject::CreateDetached("Hive");
    SceneObject* tpl = owned.get();
    // Position, rotation and scale all differ from the defaults, so each check can tell a kept
    // value from a reset one.
    tpl->transform()->localPosition(Vector3(1, 2, 0));
    tpl->transform()->localEulerAngles(Vector3(0, 0, 10));
    tpl->transform()->localScale(Vector3(2, 2, 1));
    Marker* tplMarker = tpl->AddComponent<Marker>();
    SceneObject* parent = Make("Parent");
    parent->transform()->position(Vector3(10, 0, 0));

    SceneObject* atRoot = SceneObjectExtensions::Create(tpl);
    ASSERT_NE(atRoot, nullptr);
    EXPECT_EQ(atRoot->transform()->parent(), nullptr);
    ExpectNear(atRoot->transform()->position(), {1, 2, 0});

    // The template's position is taken as local to the parent: 10 + 1 = 11.
    SceneObject* local = SceneObjectExtensions::Create(tpl, parent->transform());
    EXPECT_EQ(local->transform()->parent(), parent->transform());
    ExpectNear(local->transform()->position(), {11, 2, 0});
    // With true the template's position counts as a world position, so the parent's offset is not
    // added.
    SceneObject* kept = SceneObjectExtensions::Create(tpl, parent->transform(), true);
    ExpectNear(kept->transform()->position(), {1, 2, 0});

    SceneObject* placed = SceneObjectExtensions::Create(tpl, Vector3(5, 5, 0));
    ExpectNear(placed->transform()->position(), {5, 5, 0});
    // A given position comes with no rotation: the template's 10 degrees are not taken over.
    EXPECT_NEAR(placed->transform()->eulerAngles().z, 0, 1e-3);

    Transform* target = Make("Target")->transform();
    target->position(Vector3(3, 3, 0));
    target->eulerAngles(Vector3(0, 0, 20));
    // Position and rotation are added to the target's: 3 + 1 and 3 + 2, and 20 + 10 = 30 degrees.
    // The offset is not turned by the target's 20 degrees.
    SceneObject* relative = SceneObjectExtensions::CreateRelative(tpl, target);
    ExpectNear(relative->transform()->position(), {4, 5, 0});
    EXPECT_NEAR(relative->transform()->eulerAngles().z, 30, 1e-3);
    // A null target adds nothing, so the template's own placement is used. The cast selects the
    // Transform overload.
    SceneObject* untargeted =
        SceneObjectExtensions::CreateRelative(tpl, static_cast<const Transform*>(nullptr));
    ExpectNear(untargeted->transform()->position(), {1, 2, 0});
    // The offset is added to the template's position, (1, 2) + (1, 1) = (2, 3), and here its
    // rotation is kept.
    SceneObject* offset = SceneObjectExtensions::CreateRelative(tpl, Vector3(1, 1, 0));
    ExpectNear(offset->transform()->position(), {2, 3, 0});
    EXPECT_NEAR(offset->transform()->eulerAngles().z, 10, 1e-3);

    SceneObject* relLocal = SceneObjectExtensions::CreateRelativeLocal(tpl, parent->transform());
    ExpectNear(relLocal->transform()->localPosition(), {1, 2, 0});
    ExpectNear(relLocal->transform()->localScale(), {2, 2, 1});

    // A component template answers the copy's component.
    Marker* copyMarker =
        SceneObjectExtensions::Create(static_cast<const Marker*>(tplMarker), Vector3(7, 0, 0));
    ASSERT_NE(copyMarker, nullptr);
    EXPECT_NE(copyMarker, tplMarker);
    ExpectNear(copyMarker->position(), {7, 0, 0});
    // A null template gives null instead of failing; the cast says which kind of template is
    // meant.
    EXPECT_EQ(SceneObjectExtensions::Create(static_cast<const SceneObject*>(nullptr)), nullptr);
}

TEST_F(SceneExtensionsTest, CreateFitUIFillsTheParentWhateverTheTemplateAnchors) {
    auto panelOwned = SceneObject::CreateDetached("Panel", "rect");
    // The scene takes over ownership and panelOwned is empty afterwards; the raw pointer taken
    // before stays in use.
    SceneObject* panel = scene->Adopt(std::move(panelOwned));
    auto tplOwned = SceneObject::CreateDetached("Popup", "rect");
    auto* tplRect = dynamic_cast<Engine::RectTransform*>(tplOwned->transform());
    ASSERT_NE(tplRect, nullptr);
    // Both anchors on one point, a fixed size and a scale of 3: each would keep the copy from
    // filling its parent if it were carried over.
    tplRect->anchorMin({0.2f, 0.3f});
    tplRect->anchorMax({0.2f, 0.3f});
    tplRect->sizeDelta({50, 40});
    tplRect->localScale(Vector3(3, 3, 3));

    SceneObject* copy =
        SceneObjectExtensions::CreateFitUI(static_cast<const SceneObject*>(tplOwned.get()),
                                           dynamic_cast<Engine::RectTransform*>(panel->transform()));
    ASSERT_NE(copy, nullptr);
    auto* rect = dynamic_cast<Engine::RectTransform*>(copy->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->transform()->parent(), panel->transform());
    // Anchors at opposite corners with zero offsets put the copy's edges exactly on the parent's,
    // whatever size that has.
    EXPECT_EQ(rect->anchorMin(), Engine::Vector2(0, 0));
    EXPECT_EQ(rect->anchorMax(), Engine::Vector2(1, 1));
    EXPECT_EQ(rect->offsetMin(), Engine::Vector2(0, 0));
    EXPECT_EQ(rect->offsetMax(), Engine::Vector2(0, 0));
    EXPECT_EQ(rect->localScale(), Vector3(1, 1, 1));
}

}  // namespace
