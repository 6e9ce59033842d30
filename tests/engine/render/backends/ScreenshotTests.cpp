/*
 * Renders small scenes into memory and compares single pixels with colours worked out by hand. The
 * scene tests share a fixture that sets a 100 x 200 screen, a software backend of the same size
 * and a camera on black; they add shapes, run one frame and read the picture back. Pixel rows
 * count upwards from the bottom, like world y. The last test needs no scene and drives the backend
 * directly, from BeginFrame through Clear, DrawTriangles and EndFrame to ReadPixels.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include "engine/core/content/Resources.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/runtime/Application.h"
#include "engine/render/assets/PngFile.h"
#include "engine/render/backends/SoftwareBackend.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/LineRenderer.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/render/queue/RenderQueue.h"
#include "engine/render/queue/RenderSystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MainCamera.h"

namespace {

using Engine::Color32;

// 100 x 200 pixels, camera size 5 at the origin: 20 pixels a unit, world (0, 0) at pixel (50, 100).
class ScreenshotTest : public TestSupport::EngineFixture {
protected:
    // The base set-up comes first because the camera goes into its scene. Screen and backend get
    // the same size, or the pixel positions in the tests would not hold.
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Screen::SetSize(100, 200);
        Engine::RenderSystem::Install(
            std::make_unique<Engine::SoftwareBackend>(Engine::Vector2Int{100, 200}));
        // The size is half the view's height, so 200 pixels show 10 units. The opaque black
        // background is what the tests expect wherever nothing is drawn.
        TestSupport::AddMainCamera(scene, Engine::Color(0, 0, 0, 1))->orthographicSize(5);
    }
    void TearDown() override {
        // Backend and screen size are global, so they are put back before the base fixture closes.
        Engine::RenderSystem::Uninstall();
        Engine::Screen::SetSize(540, 960);
        EngineFixture::TearDown();
    }
    Engine::SpriteRenderer* Circle(Engine::Vector3 at, Engine::Color color, int order) {
        auto* o = Engine::SceneObject::Create("Circle", scene);
        o->transform()->position(at);
        auto* r = o->AddComponent<Engine::SpriteRenderer>();
        r->sprite(Engine::Resources::Load<Engine::Sprite>("sprites/circle"));
        r->color(color);
        r->sortingOrder(order);
        return r;
    }
    // Drawing happens inside Step(), so the pixels are read after it. The tests assert the result
    // before using it, since it can be null.
    std::shared_ptr<Engine::Texture> Frame() {
        Step();
        return Engine::RenderSystem::backend()->ReadPixels();
    }
};

TEST_F(ScreenshotTest, ShapesLandWhereTheCameraPutsThem) {
    // Green is enabled first but sorts above red.
    Circle({1, 2, 0}, Engine::Color(0, 1, 0, 1), 1);
    // At the same place as the green circle but created later: if creation order decided, red
    // would cover green at (70, 140).
    Circle({1, 2, 0}, Engine::Color(1, 0, 0, 1), 0);
    Circle({-2, 2, 0}, Engine::Color(1, 0, 0, 1), 0);
    auto* lineObj = Engine::SceneObject::Create("Line", scene);
    auto* line = lineObj->AddComponent<Engine::LineRenderer>();
    // In pixels the line runs from x = 10 to x = 90 at y = 100 - 3 * 20 = 40.
    const Engine::Vector3 pts[] = {{-2, -3, 0}, {2, -3, 0}};
    line->SetPositions(pts);
    line->widthMultiplier(5);  // 0.5 units: 10 pixels
    line->color(Engine::Color(0, 0, 1, 1));

    auto img = Frame();
    ASSERT_TRUE(img);
    ASSERT_EQ(img->width(), 100);
    ASSERT_EQ(img->height(), 200);
    const Color32 green{0, 255, 0, 255}, red{255, 0, 0, 255}, blue{0, 0, 255, 255}, black{0, 0, 0, 255};
    // World (1, 2) is pixel (50 + 1 * 20, 100 + 2 * 20) = (70, 140).
    EXPECT_EQ(img->GetPixel(70, 140), green);  // (1, 2)
    EXPECT_EQ(img->GetPixel(10, 140), red);    // (-2, 2)
    EXPECT_EQ(img->GetPixel(85, 140), black);  // beyond the circle's radius of ~9.7 pixels
    EXPECT_EQ(img->GetPixel(40, 140), black);  // between the circles
    EXPECT_EQ(img->GetPixel(50, 40), blue);    // the line at y = -3
    EXPECT_EQ(img->GetPixel(50, 47), black);   // above its half width of 5 pixels
    // A cap reaching half the width, 5 pixels, past the end would cover this pixel, so it tells a
    // flat end from a square one.
    EXPECT_EQ(img->GetPixel(5, 40), black);    // past its flat end at x = -2 (pixel 10)
    EXPECT_EQ(img->GetPixel(50, 100), black);

    std::string error;
    auto file = (std::filesystem::temp_directory_path() / "pawlo_render_test.png").string();
    ASSERT_TRUE(Engine::WritePng(*img, file, error)) << error;
    std::ifstream in(file, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    // A PNG file starts with a byte that is not text, followed by these three letters, hence the
    // offset of 1.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    std::filesystem::remove(file);
}

TEST_F(ScreenshotTest, ScreenItemsDrawOverTheWorldInPixels) {
    // The high sorting order shows that even a world item sorted far up stays below screen items.
    Circle({0, 0, 0}, Engine::Color(1, 0, 0, 1), 100);
    // The system runs during the Step() inside Frame(), when the queue is being filled for that
    // frame.
    int id = Engine::Runtime::AddSystem(Engine::Phase::Render, Engine::RenderOrder::Screen, [] {
        auto& q = Engine::RenderQueue::current();
        // The rectangle is in pixels: x 45 to 55 and y 95 to 105, centred on the circle at (50,
        // 100).
        q.SubmitQuad(Engine::DrawKey::Screen(0), nullptr, Engine::Rect(45, 95, 10, 10), {},
                     Engine::Color::white());
    });
    auto img = Frame();
    // Removed before the assertion, because a failed ASSERT leaves the test and the system would
    // stay registered.
    Engine::Runtime::RemoveSystem(id);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->GetPixel(50, 100), (Color32{255, 255, 255, 255}));
    // 8 pixels below the centre: outside the quad, whose lower edge is at 95, but inside the
    // circle's radius of about 9.7.
    EXPECT_EQ(img->GetPixel(50, 92), (Color32{255, 0, 0, 255}));  // the circle around the quad
}

TEST_F(ScreenshotTest, ScreenInsetsShrinkTheViewAndNothingOfTheWorldDrawsInThem) {
    // 40 pixels kept free at the bottom, 20 at the top: the view is 100 x 140, 14 pixels a unit,
    // world (0, 0) at pixel (50, 110).
    Engine::Camera::SetScreenInsets(40, 20);
    Engine::Camera* cam = Engine::Camera::main();
    // The rectangle starts above the bottom inset and is 200 - 40 - 20 = 140 pixels high. The
    // world's centre is then at 40 + 70 = 110.
    EXPECT_EQ(cam->pixelRect(), Engine::Rect(0, 40, 100, 140));
    EXPECT_FLOAT_EQ(cam->aspect(), 100.0f / 140.0f);
    Engine::Vector3 origin = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(origin.x, 50, 1e-3);
    EXPECT_NEAR(origin.y, 110, 1e-3);
    Engine::Vector3 back = cam->ScreenToWorldPoint({50, 40, 10});
    EXPECT_NEAR(back.y, -5, 1e-4) << "the view's bottom edge is the world's";

    Circle({0, 0, 0}, Engine::Color(1, 0, 0, 1), 0);
    // At 14 pixels a unit the radius is about 6.8 pixels. Centred on the view's edge at y = 40,
    // the circle would reach pixel 37 if it were not clipped there.
    Circle({0, -5, 0}, Engine::Color(0, 1, 0, 1), 0);  // straddles the bottom band
    Circle({0, 5, 0}, Engine::Color(0, 1, 0, 1), 0);   // straddles the top band
    auto img = Frame();
    // The insets are static state of Camera, so they are cleared before an assertion can end the
    // test.
    Engine::Camera::SetScreenInsets(0, 0);
    ASSERT_TRUE(img);
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, black{0, 0, 0, 255};
    EXPECT_EQ(img->GetPixel(50, 110), red);
    EXPECT_EQ(img->GetPixel(50, 42), green);
    EXPECT_EQ(img->GetPixel(50, 37), black);
    EXPECT_EQ(img->GetPixel(50, 178), green);
    EXPECT_EQ(img->GetPixel(50, 183), black);
}

TEST_F(ScreenshotTest, DisabledRenderersAndHiddenObjectsDrawNothing) {
    // Two separate ways to hide: one renderer is disabled itself, the other belongs to an inactive
    // object.
    auto* a = Circle({0, 0, 0}, Engine::Color(1, 0, 0, 1), 0);
    auto* b = Circle({1, 2, 0}, Engine::Color(1, 0, 0, 1), 0);
    a->enabled(false);
    b->sceneObject()->SetActive(false);
    auto img = Frame();
    ASSERT_TRUE(img);
    EXPECT_EQ(img->GetPixel(50, 100), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(img->GetPixel(70, 140), (Color32{0, 0, 0, 255}));
}

}  // namespace

namespace {

// A translucent quad split along a diagonal through pixel centres: each centre on the shared edge
// is covered by one of the two triangles, whichever way each is wound, so the quad is even.
TEST(SoftwareTriangles, ASharedEdgeIsFilledOnce) {
    const Engine::Color32 half{255, 255, 255, 128};
    auto v = [&](float x, float y) { return Engine::Vertex{{x, y}, half, {0, 0}}; };
    const std::vector<Engine::Vertex> corners{v(0, 0), v(8, 0), v(8, 8), v(0, 8)};
    // Both triangles counterclockwise, both clockwise, then one of each. Corners 0 and 2 are the
    // shared diagonal in all three.
    const std::vector<std::vector<int>> windings{{0, 1, 2, 0, 2, 3}, {0, 2, 1, 0, 3, 2}, {0, 1, 2, 0, 3, 2}};
    for (const auto& indices : windings) {
        Engine::SoftwareBackend backend({8, 8});
        ASSERT_TRUE(backend.BeginFrame({8, 8}));
        backend.Clear({0, 0, 0, 255});
        backend.DrawTriangles(nullptr, corners, indices, nullptr);
        backend.EndFrame();
        auto pixels = backend.ReadPixels();
        ASSERT_TRUE(pixels);
        const Engine::Color32 first = pixels->GetPixel(0, 0);
        // White at alpha 128 over black gives 128. Pixel (0, 0) lies on the diagonal, so filling
        // it twice would give about 192 and leaving it out 0.
        EXPECT_EQ(first.r, 128);
        int uneven = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) uneven += pixels->GetPixel(x, y).r != first.r;
        EXPECT_EQ(uneven, 0);
    }
}

}  // namespace
