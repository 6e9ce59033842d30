// The development overlay in a software-rendered frame: F3 shows and hides it, KilnDebug shapes
// are kept and drawn only while it shows, and the frame time sits at the bottom left, clear of
// the top corners where the game has its buttons.
#include <gtest/gtest.h>
#include "app/DebugOverlay.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/runtime/Input.h"
#include "engine/render/backends/SoftwareBackend.h"
#include "engine/render/queue/RenderSystem.h"
#include "framework/core/debug/KilnDebug.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MainCamera.h"

using Engine::Color32;
using KilnFramework::Runtime::KilnDebug;

namespace {

class DebugOverlayTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        if constexpr (!KilnDebug::enabled) GTEST_SKIP() << "release builds have no overlay";
        EngineFixture::SetUp();
        TestSupport::AddMainCamera(scene, Engine::Color(0, 0, 1, 1));
        App::DebugOverlay::Install(false);
        Step();
    }
    void TearDown() override {
        App::DebugOverlay::Uninstall();
        EngineFixture::TearDown();
    }
    void PressF3() {
        Engine::Input::QueueKey(Engine::KeyCode::F3, true);
        Step();
        Engine::Input::QueueKey(Engine::KeyCode::F3, false);
        Step();
    }
    // A red line across the middle of the screen, kept for a second if anything keeps it.
    static void DrawMarker() { KILN_DEBUG(DrawLine({-2, 0, 0}, {2, 0, 0}, Engine::Color::red(), 1)); }
    std::shared_ptr<Engine::Texture> Render() {
        Engine::RenderSystem::Install(std::make_unique<Engine::SoftwareBackend>(Engine::Vector2Int{540, 960}));
        Step();
        auto pixels = Engine::RenderSystem::backend()->ReadPixels();
        Engine::RenderSystem::Uninstall();
        return pixels;
    }
    static bool IsBackground(Color32 c) { return c == Color32{0, 0, 255, 255}; }
};

TEST_F(DebugOverlayTest, F3ShowsAndHidesTheOverlayWithItsShapesAndTheFrameTimeAtTheBottomLeft) {
    DrawMarker();
    EXPECT_TRUE(KilnDebug::lines().empty()) << "hidden: nothing is kept";
    auto hidden = Render();
    EXPECT_TRUE(IsBackground(hidden->GetPixel(270, 480)));
    EXPECT_TRUE(IsBackground(hidden->GetPixel(30, 25)));

    PressF3();
    ASSERT_TRUE(App::DebugOverlay::visible());
    DrawMarker();
    auto shown = Render();
    Color32 marker = shown->GetPixel(270, 480);
    EXPECT_GT(marker.r, 200);
    EXPECT_LT(marker.b, 60) << "the red line over the blue background";
    EXPECT_FALSE(IsBackground(shown->GetPixel(30, 25))) << "the frame-time box";
    for (int x : {20, 100, 200, 340, 440, 520}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(IsBackground(shown->GetPixel(x, 930))) << "the top row stays clear";
    }

    PressF3();
    EXPECT_FALSE(App::DebugOverlay::visible());
    EXPECT_TRUE(KilnDebug::lines().empty()) << "hiding drops the kept shapes";
    EXPECT_TRUE(IsBackground(Render()->GetPixel(270, 480)));
}

}  // namespace
