// Rectangle layout: anchors, pivot, anchored position, size delta, offsets, canvas scaling.
#include <gtest/gtest.h>
#include "engine/core/content/ContentLoader.h"
#include "engine/ui/layout/SafeArea.h"
#include "tests/engine/ui/UIFixture.h"

using namespace Engine;

namespace {

class LayoutTest : public UITest::UIFixture {
protected:
    // A 400 x 200 parent with its pivot at the centre, directly under the canvas.
    SceneObject* Parent() {
        Canvas* c = MakeCanvas();
        SceneObject* p = MakeRect(c->sceneObject(), "Parent", 0, 0, 400, 200, false);
        // With a centred pivot the parent's local space runs from -200 to 200 and from -100 to
        // 100, which is what the expected positions in these tests count from.
        RT(p)->pivot({0.5f, 0.5f});
        return p;
    }
};

// Compares the axes separately with a small tolerance, since the layout sums are done in floats.
// The label tells which table row or property failed.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// One row of the placement table: the five values to set, then what the rectangle must report.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 size;        // expected rect size
    Vector2 localPos;    // expected pivot position in the parent's local space (origin at its centre)
    // The rectangle's lower-left corner from anchorMin and its upper-right corner from anchorMax.
    // For "centre" that is 10 - 100 * 0.5 = -40 and 10 + 100 * 0.5 = 60 on x.
    Vector2 offsetMin, offsetMax;
};

// Size is the parent size times the anchor span, plus sizeDelta. For "h stretch" the width is 400
// * 1 - 16 = 384 and the height 200 * 0 + 30 = 30. Its pivot lies 8 to the right of the parent's
// left edge, at -200 + 8 = -192.
TEST_F(LayoutTest, AnchorsAndPivotPlaceTheRectangle) {
    const LayoutCase cases[] = {
        // Centre anchors: size = sizeDelta, pivot at the parent's centre plus the position.
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {100, 50}, {10, 20}, {-40, -5}, {60, 45}},
        // Bottom-left anchor, bottom-left pivot: the corner sits at the parent's corner.
        {"corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {30, 40}, {30, 40}, {-195, -95}, {5, 5}, {35, 45}},
        // Top-right anchor, top-right pivot.
        {"top right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {50, 50}, {190, 90}, {-60, -60}, {-10, -10}},
        // Full stretch: size = parent size + sizeDelta; the reference point moves with the pivot.
        {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {380, 160}, {0, 0}, {10, 20}, {-10, -20}},
        // Horizontal stretch with a left pivot: reference point is the left edge at mid height.
        {"h stretch", {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {8, 0}, {-16, 30}, {384, 30}, {-192, 0}, {8, -15}, {-8, 15}},
    };
    SceneObject* parent = Parent();
    for (const auto& c : cases) {
        // Starts as a 1 x 1 box, a size no row expects, so a setter without effect shows up as a
        // failure.
        SceneObject* o = MakeRect(parent, c.name, 0, 0, 1, 1, false);
        RectTransform* rt = RT(o);
        rt->anchorMin(c.anchorMin);
        rt->anchorMax(c.anchorMax);
        rt->pivot(c.pivot);
        rt->anchoredPosition(c.anchoredPosition);
        rt->sizeDelta(c.sizeDelta);
        ExpectNear(rt->rect().size(), c.size, c.name);
        // The rect is measured from the pivot, so its lower-left corner is minus the pivot's share
        // of the size: (-50, -25) for the "centre" row.
        ExpectNear(rt->rect().min(), -Vector2::Scale(c.pivot, c.size), c.name);
        // Read with no Step in between: setting the properties is enough to bring the local
        // position up to date.
        Vector3 lp = rt->localPosition();
        ExpectNear({lp.x, lp.y}, c.localPos, c.name);
        ExpectNear(rt->offsetMin(), c.offsetMin, c.name);
        ExpectNear(rt->offsetMax(), c.offsetMax, c.name);
    }
}

TEST_F(LayoutTest, OffsetsAndSizeWithCurrentAnchors) {
    SceneObject* o = MakeRect(Parent(), "Child", 0, 0, 1, 1, false);
    RectTransform* rt = RT(o);
    rt->anchorMin({0, 0});
    rt->anchorMax({1, 1});
    rt->pivot({0.5f, 0.5f});
    rt->offsetMin({10, 20});
    rt->offsetMax({-30, -40});
    // Inset 10 left, 30 right, 20 bottom, 40 top from 400 x 200.
    ExpectNear(rt->rect().size(), {360, 140}, "size");
    Vector3 lp = rt->localPosition();
    // The left edge is at -200 + 10 = -190 and the right at 200 - 30 = 170, so the middle is -10.
    // Vertically -80 and 60 also give -10.
    ExpectNear({lp.x, lp.y}, {-10, -10}, "centre");
    // Reading both back shows that setting offsetMax did not disturb the offsetMin set before it.
    ExpectNear(rt->offsetMin(), {10, 20}, "offsetMin");
    ExpectNear(rt->offsetMax(), {-30, -40}, "offsetMax");

    // sizeDelta = size - parentSize * (anchorMax - anchorMin).
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    // The anchors span the full parent width of 400, so a width of 100 needs a sizeDelta of -300.
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, 100 - 400);
    EXPECT_FLOAT_EQ(rt->rect().width, 100);
    // Now the anchors meet in one point horizontally and span half the height. Half of 200 is 100,
    // so a height of 120 leaves a sizeDelta of 20.
    rt->anchorMin({0.5f, 0.25f});
    rt->anchorMax({0.5f, 0.75f});
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 120);
    EXPECT_FLOAT_EQ(rt->sizeDelta().y, 120 - 200 * 0.5f);
    EXPECT_FLOAT_EQ(rt->rect().height, 120);
}

TEST_F(LayoutTest, ChildrenFollowAParentResizeAndOutsideMovesAreAdopted) {
    SceneObject* parent = Parent();
    SceneObject* o = MakeRect(parent, "Child", 0, 0, 1, 1, false);
    RectTransform* rt = RT(o);
    // Anchor and pivot both at the top right with no offset, so the child's local position is
    // simply the parent's corner. After the resize to 600 x 300 that corner is (300, 150).
    rt->anchorMin({1, 1});
    rt->anchorMax({1, 1});
    rt->pivot({1, 1});
    rt->anchoredPosition({0, 0});
    rt->sizeDelta({20, 20});
    RT(parent)->sizeDelta({600, 300});
    Step();  // the layout pass
    EXPECT_FLOAT_EQ(rt->localPosition().x, 300);
    EXPECT_FLOAT_EQ(rt->localPosition().y, 150);

    // Moving by world position (a tween on position) becomes the new anchored position.
    Vector3 w = rt->position();
    rt->position(w + Vector3(-5, -7, 0));
    // Checked before the Step: writing the world position updates the anchored position at once.
    ExpectNear(rt->anchoredPosition(), {-5, -7}, "adopted");
    Step();
    // The layout pass places the child from its anchored position, so a move that had not been
    // adopted would be undone here.
    ExpectNear(rt->anchoredPosition(), {-5, -7}, "kept by layout");
    EXPECT_NEAR(rt->position().x, w.x - 5, 1e-4f);
}

TEST_F(LayoutTest, ResizeReachesEveryDepthAndAPlainTransformGivesAZeroRectangle) {
    SceneObject* parent = Parent();
    // Builds a 10 x 10 rectangle pinned near its parent's top right corner, offset by (3, 4). It
    // is set up while detached, then handed over with std::move. The pointer returned is taken
    // from the attached child, as obj is empty by then.
    auto cornerOf = [](SceneObject* under, const std::string& name) {
        auto obj = SceneObject::CreateDetached(name, "rect");
        RectTransform* rt = RT(obj.get());
        rt->anchorMin({1, 1});
        rt->anchorMax({1, 1});
        rt->pivot({1, 1});
        rt->anchoredPosition({3, 4});
        rt->sizeDelta({10, 10});
        return RT(under->AttachChild(std::move(obj)));
    };
    // A middle rectangle stretched over the parent less 100 x 50, its centre at the parent's.
    SceneObject* middle = MakeRect(parent, "Middle", 0, 0, 1, 1, false);
    RT(middle)->anchorMin({0, 0});
    RT(middle)->anchorMax({1, 1});
    RT(middle)->pivot({0.5f, 0.5f});
    RT(middle)->anchoredPosition({0, 0});
    RT(middle)->sizeDelta({-100, -50});
    RectTransform* corner = cornerOf(middle, "Corner");
    // Created without the "rect" kind, so it has no size of its own to offer its children.
    SceneObject* plain = parent->AttachChild(SceneObject::CreateDetached("Plain"));
    RectTransform* underPlain = cornerOf(plain, "UnderPlain");

    const struct {
        // For a 400 x 200 parent the middle is 300 x 150, so its corner is (150, 75) from the
        // centre; adding (3, 4) gives (153, 79). The rows grow and then shrink the parent, to see
        // the layout follow both ways.
        Vector2 parentSize, cornerLocal;
    } cases[] = {{{400, 200}, {153, 79}}, {{600, 300}, {253, 129}}, {{200, 100}, {53, 29}}};
    for (const auto& c : cases) {
        RT(parent)->sizeDelta(c.parentSize);
        // One pass has to carry the change down two levels, from the parent to the middle and on
        // to the corner.
        Step();  // the layout pass
        ExpectNear(RT(middle)->rect().size(), c.parentSize - Vector2(100, 50), "middle size");
        ExpectNear({corner->localPosition().x, corner->localPosition().y}, c.cornerLocal, "corner");
        // Under a plain transform the anchors resolve against a zero rectangle, so anchor (1, 1)
        // adds nothing and the position stays (3, 4) at each parent size.
        ExpectNear({underPlain->localPosition().x, underPlain->localPosition().y}, {3, 4}, "under a plain transform");
    }
}

// The layout pass leaves a tree alone while nothing in it changed; a rectangle made before the
// last pass and attached after it still gets its place at the next one.
TEST_F(LayoutTest, ARectangleAttachedToASettledTreeIsLaidOut) {
    SceneObject* parent = Parent();
    auto detached = SceneObject::CreateDetached("Late", "rect");
    RectTransform* late = RT(detached.get());
    late->anchorMin({1, 1});
    late->anchorMax({1, 1});
    late->pivot({1, 1});
    late->anchoredPosition({3, 4});
    Step();
    Step();  // settled: nothing left to write
    parent->AttachChild(std::move(detached));
    Step();
    ExpectNear({late->localPosition().x, late->localPosition().y}, {203, 104}, "attached after the pass");
}

TEST_F(LayoutTest, CanvasScalesTheReferenceResolutionToTheScreen) {
    struct Case {
        int w, h;
        // A match of 0 takes the scale from the width and 1 from the height. At 720 x 960 that is
        // 720 / 1080 = 0.667 against 960 / 1920 = 0.5, so these two rows tell the modes apart.
        float match, scale;
    } cases[] = {{540, 960, 0, 0.5f}, {540, 960, 1, 0.5f}, {1080, 1920, 0.5f, 1}, {720, 960, 0, 720.0f / 1080},
                 {720, 960, 1, 0.5f}};
    Canvas* canvas = MakeCanvas();
    canvas->scaleMode(CanvasScaleMode::ScaleWithScreenSize);
    SceneObject* box = MakeRect(canvas->sceneObject(), "Box", 0, 0, 100, 200);
    // Anchored to the bottom-left corner, the box stays at the screen origin while the canvas
    // changes size, so its screen rectangle shows the scale alone.
    RT(box)->anchorMin({0, 0});
    RT(box)->anchorMax({0, 0});
    for (const auto& c : cases) {
        Screen::SetSize(c.w, c.h);
        canvas->matchWidthOrHeight(c.match);
        Step();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        Rect canvasRect = canvas->rectTransform()->rect();
        // The canvas is measured in its own units: 720 pixels at scale 0.5 make it 1440 wide. The
        // tolerance is looser because the numbers are larger.
        EXPECT_NEAR(canvasRect.width, c.w / c.scale, 1e-2f);
        Rect r = RT(box)->screenRect();
        EXPECT_NEAR(r.x, 0, 1e-3f);
        EXPECT_NEAR(r.y, 0, 1e-3f);
        EXPECT_NEAR(r.width, 100 * c.scale, 1e-3f);
        EXPECT_NEAR(r.height, 200 * c.scale, 1e-3f);
    }
    EXPECT_EQ(Canvas::FirstCanvas(), canvas);
}

TEST_F(LayoutTest, ContentBuildsRectTransformsAndUIComponents) {
    auto json = nlohmann::json::parse(R"({
        "name": "Canvas", "transform": {"kind": "rect"},
        "components": [{"type": "Engine.Canvas", "sortingOrder": 3, "matchWidthOrHeight": 1}],
        "children": [{
            "name": "Bar",
            "transform": {"kind": "rect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                          "anchoredPosition": [0, -10], "sizeDelta": [-40, 30]},
            "components": [{"type": "Engine.Image", "imageType": "Filled", "fillAmount": 1.5}]
        }]
    })");
    auto tree = ContentLoader::BuildTemplate(json, "inline");
    // ASSERT rather than EXPECT here and below, since the lines that follow dereference the
    // result.
    ASSERT_TRUE(tree);
    auto* canvas = tree->GetComponent<Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->sortingOrder(), 3);
    // Find gives a transform of the general kind. The cast proves that "kind": "rect" in the JSON
    // produced a RectTransform.
    auto* bar = dynamic_cast<RectTransform*>(tree->transform()->Find("Bar"));
    ASSERT_TRUE(bar);
    ExpectNear(bar->anchorMin(), {0, 1}, "anchorMin");
    ExpectNear(bar->sizeDelta(), {-40, 30}, "sizeDelta");
    auto* image = bar->sceneObject()->GetComponent<Image>();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->type(), ImageType::Filled);
    // The scene takes over ownership of the tree, but the objects stay where they are, so image
    // remains valid. The fill amount of 1.5 is checked after this step, when it must have become
    // 1.
    scene->Adopt(std::move(tree));
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);  // clamped when created
}

TEST_F(LayoutTest, SafeAreaInCanvasUnits) {
    Screen::SetSafeArea({0, 60, 540, 840});
    Canvas* canvas = MakeCanvas();
    canvas->scaleMode(CanvasScaleMode::ScaleWithScreenSize);
    // The canvas scale is 540 / 1080 = 0.5, so 60 pixels become 60 / 0.5 = 120 units and 840
    // become 1680.
    Rect r = SafeArea::InCanvasUnits(*canvas);
    EXPECT_FLOAT_EQ(r.y, 120);
    EXPECT_FLOAT_EQ(r.height, 1680);
    // The same area as a fraction of the screen, without a canvas: 60 / 960 = 0.0625 and 840 / 960
    // = 0.875.
    Rect n = SafeArea::normalized();
    EXPECT_FLOAT_EQ(n.y, 60.0f / 960);
    EXPECT_FLOAT_EQ(n.height, 840.0f / 960);
}

}  // namespace
