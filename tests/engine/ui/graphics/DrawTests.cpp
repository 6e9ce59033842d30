// Drawing: fill geometry, what reaches the backend, group alpha and canvas order.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include "engine/render/backends/NullBackend.h"
#include "engine/render/backends/SoftwareBackend.h"
#include "engine/render/queue/RenderSystem.h"
#include "engine/ui/graphics/ImageFill.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/CanvasGroup.h"
#include "tests/engine/ui/UIFixture.h"

using namespace Engine;

namespace {

// Area of a fan (centre plus rim polygon), by the shoelace formula.
float FanArea(const FillGeometry& g) {
    // The walk starts at the centre, follows the rim and takes one extra step back to the centre,
    // which closes the polygon. The sum's sign depends on the winding, so the absolute value lets
    // clockwise and anticlockwise fans compare alike.
    float area = 0;
    Vector2 prev = g.center;
    for (int i = 0; i <= g.count; ++i) {
        Vector2 p = i < g.count ? g.rim[i] : g.center;
        area += prev.x * p.y - p.x * prev.y;
        prev = p;
    }
    return std::fabs(area) * 0.5f;
}

TEST(ImageFill, CutsTheRectangleByMethodOriginAndAmount) {
    const Rect r{0, 0, 200, 100}, uv{0, 0, 1, 1};
    // The uv rectangle must be cut in the same proportion as the rectangle, or the picture would
    // be squeezed instead of cropped. Origin 1 fills from the far side: a quarter of 200 is 50
    // wide, starting at 150, with uv starting at 0.75.
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Rect rect, uv;
    } cases[] = {
        {FillMethod::Horizontal, 0, 0.5f, {0, 0, 100, 100}, {0, 0, 0.5f, 1}},
        {FillMethod::Horizontal, 1, 0.25f, {150, 0, 50, 100}, {0.75f, 0, 0.25f, 1}},
        {FillMethod::Vertical, 0, 0.3f, {0, 0, 200, 30}, {0, 0, 1, 0.3f}},
        {FillMethod::Vertical, 1, 0.5f, {0, 50, 200, 50}, {0, 0.5f, 1, 0.5f}},
        {FillMethod::Horizontal, 0, 7, {0, 0, 200, 100}, {0, 0, 1, 1}},  // clamped to 1
    };
    for (const auto& c : cases) {
        FillGeometry g = ComputeFill(r, uv, c.method, c.origin, true, c.amount);
        ASSERT_EQ(g.kind, FillGeometry::Kind::Quad);
        EXPECT_NEAR(g.rect.x, c.rect.x, 1e-4f);
        EXPECT_NEAR(g.rect.y, c.rect.y, 1e-4f);
        EXPECT_NEAR(g.rect.width, c.rect.width, 1e-4f);
        EXPECT_NEAR(g.rect.height, c.rect.height, 1e-4f);
        EXPECT_NEAR(g.uv.x, c.uv.x, 1e-6f);
        EXPECT_NEAR(g.uv.width, c.uv.width, 1e-6f);
        EXPECT_NEAR(g.uv.y, c.uv.y, 1e-6f);
        EXPECT_NEAR(g.uv.height, c.uv.height, 1e-6f);
    }
    // Nothing is left to draw at zero, and a negative amount is treated the same way.
    EXPECT_EQ(ComputeFill(r, uv, FillMethod::Horizontal, 0, true, 0).kind, FillGeometry::Kind::None);
    EXPECT_EQ(ComputeFill(r, uv, FillMethod::Radial360, 0, true, -1).kind, FillGeometry::Kind::None);

    // Radial fills sweep an angle; each eighth of a turn covers an eighth of a square, from any
    // origin in either direction.
    for (int eighths = 1; eighths < 8; ++eighths) {
        for (int origin = 0; origin < 4; ++origin) {
            for (bool clockwise : {true, false}) {
                FillGeometry g =
                    ComputeFill({0, 0, 100, 100}, uv, FillMethod::Radial360, origin, clockwise, eighths / 8.0f);
                ASSERT_EQ(g.kind, FillGeometry::Kind::Fan);
                // From the middle of a side, an eighth of a turn reaches the corner, a triangle of
                // 50 * 50 / 2 = 1250, which is an eighth of 10000. Equal angles match equal areas
                // here because the rectangle is square and the steps are eighths.
                EXPECT_NEAR(FanArea(g), 10000 * eighths / 8.0f, 0.5f) << eighths << " " << origin;
            }
        }
    }
    // Clockwise from the bottom: a quarter covers the bottom-left quadrant's wedge towards the left.
    FillGeometry q = ComputeFill({0, 0, 100, 100}, uv, FillMethod::Radial360, 0, true, 0.25f);
    // The rim runs from the bottom middle to the left middle. The area of 2500 shows that it takes
    // in the corner between them; a straight cut would leave 1250.
    EXPECT_NEAR(FanArea(q), 2500, 1e-2f);
    EXPECT_NEAR(q.rim[0].x, 50, 1e-4f);
    EXPECT_NEAR(q.rim[0].y, 0, 1e-4f);
    EXPECT_NEAR(q.rim[q.count - 1].x, 0, 1e-4f);
    EXPECT_NEAR(q.rim[q.count - 1].y, 50, 1e-4f);
}

class DrawTest : public UITest::UIFixture {
protected:
    // The backend is installed in the render system, not held by the fixture, so it is removed
    // here, before the engine is torn down.
    void TearDown() override {
        RenderSystem::Uninstall();
        UIFixture::TearDown();
    }
};

TEST_F(DrawTest, HalfHorizontalFillSubmitsHalfTheWidth) {
    RenderSystem::Install(std::make_unique<NullBackend>(Vector2Int{540, 960}));
    // The render system owns the backend after the move, so this pointer is borrowed and valid
    // only until Uninstall.
    auto* backend = static_cast<NullBackend*>(RenderSystem::backend());
    SceneObject* bar = MakeRect(MakeCanvas()->sceneObject(), "Bar", 20, 40, 400, 30);
    auto* image = bar->GetComponent<Image>();
    image->type(ImageType::Filled);
    image->fillMethod(FillMethod::Horizontal);
    image->fillAmount(0.5f);
    Step();
    ASSERT_EQ(backend->calls.size(), 1u);
    // The bounds start inverted and far outside the screen, so the first vertex replaces all four.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const Vertex& v : backend->calls[0].vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    EXPECT_FLOAT_EQ(x0, 20);
    // 20 + 400 * 0.5 = 220: the canvas works in pixels, so vertices compare directly with the
    // rectangle.
    EXPECT_FLOAT_EQ(x1, 220);
    EXPECT_FLOAT_EQ(y0, 40);
    EXPECT_FLOAT_EQ(y1, 70);

    image->fillAmount(0);
    Step();
    // The list holds the latest frame's calls only, so the one from the first frame is gone and an
    // empty fill submits nothing.
    EXPECT_TRUE(backend->calls.empty());
    image->type(ImageType::Simple);  // fill amount matters only for filled images
    Step();
    EXPECT_EQ(backend->calls.size(), 1u);
}

TEST_F(DrawTest, PixelsOfAFilledImageGroupAlphaAndSiblingOrder) {
    RenderSystem::Install(std::make_unique<SoftwareBackend>(Vector2Int{540, 960}));
    auto* backend = static_cast<SoftwareBackend*>(RenderSystem::backend());
    SceneObject* root = MakeCanvas()->sceneObject();
    SceneObject* back = MakeRect(root, "Back", 0, 0, 200, 100);
    back->GetComponent<Image>()->color(Color::blue());
    SceneObject* fill = MakeRect(root, "Fill", 0, 0, 200, 100);
    auto* image = fill->GetComponent<Image>();
    image->color(Color::red());
    image->type(ImageType::Filled);
    // The fill method and origin are left at their defaults, which the pixels below show to fill
    // from the left.
    image->fillAmount(0.5f);
    Step();
    // A reference to the render target, not a copy, so the reads after the next step see the new
    // frame.
    const Texture& t = backend->target();
    EXPECT_EQ(t.GetPixel(50, 50), (Color32{255, 0, 0, 255}));   // filled half, drawn over Back
    EXPECT_EQ(t.GetPixel(150, 50), (Color32{0, 0, 255, 255}));  // the rest shows Back

    // Groups multiply their alphas: 0.5 × 0.5 blends a quarter of red over the background.
    auto* outer = root->AddComponent<CanvasGroup>();
    outer->alpha(0.5f);
    fill->AddComponent<CanvasGroup>()->alpha(0.5f);
    // With Back hidden, the red blends over the plain background, which is sampled next.
    back->SetActive(false);
    Step();
    // Well outside the 200 x 100 rectangle, so this is the background alone.
    Color32 bg = t.GetPixel(400, 500);
    Color32 p = t.GetPixel(30, 60);  // off the quad's diagonal
    // The tolerance of 3 leaves room for rounding to whole bytes while blending.
    EXPECT_NEAR(p.r, 255 * 0.25 + bg.r * 0.75, 3);
    EXPECT_NEAR(p.b, bg.b * 0.75, 3);
}

TEST_F(DrawTest, TextWithoutAFontAssetUsesTheDefaultAndNeverCrashes) {
    RenderSystem::Install(std::make_unique<NullBackend>(Vector2Int{540, 960}));
    SceneObject* label = MakeRect(MakeCanvas()->sceneObject(), "Label", 0, 0, 300, 80, false);
    auto* text = label->AddComponent<Text>();
    text->text("12\n3");
    text->fontSize(32);
    text->alignment(TextAnchor::MiddleCenter);
    // font() reports the assigned font and stays null here; the font used for drawing is asked for
    // separately below, after two frames.
    EXPECT_EQ(text->font(), nullptr);
    Step(2);
    EXPECT_NE(text->drawFont(), nullptr);
}

}  // namespace
