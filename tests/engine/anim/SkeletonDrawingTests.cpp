/*
 * Renders the shipped dog skeleton with the software backend and judges the picture by counting
 * painted pixels in the two halves of the frame. The fixture installs a 200 by 200 backend, a
 * white camera background and the dog, and a test must Step or RunFor before Painted, which reads
 * the last frame drawn. The counts stand in for an image comparison: they show size, facing and
 * mirroring without fixing exact pixels.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/content/Resources.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/render/assets/PngFile.h"
#include "engine/render/backends/SoftwareBackend.h"
#include "engine/render/components/Camera.h"
#include "engine/render/queue/RenderSystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MainCamera.h"

using namespace Engine;

namespace {
class SkeletonDrawingTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto b = std::make_unique<SoftwareBackend>(Vector2Int{200, 200});
        // Ownership moves to RenderSystem on the next line, so the raw pointer is taken first. It
        // is good until Uninstall in TearDown.
        backend = b.get();
        RenderSystem::Install(std::move(b));
        Camera* camera = TestSupport::AddMainCamera(scene, Color(1, 1, 1, 1), {0, 0.5f, -10});
        camera->orthographicSize(1);
        camera->aspect(1);
        dog = SceneObject::Create("Dog")->AddComponent<SkeletonAnimation>();
        dog->skeleton(Resources::Load<Skeleton>("anim/pawlo"));
    }
    void TearDown() override {
        RenderSystem::Uninstall();
        EngineFixture::TearDown();
    }
    // Painted pixels in the left and right halves of the frame.
    std::pair<int, int> Painted() {
        auto frame = backend->ReadPixels();
        int left = 0, right = 0;
        for (int y = 0; y < frame->height(); ++y)
            for (int x = 0; x < frame->width(); ++x) {
                Color32 p = frame->GetPixel(x, y);
                // The background is pure white at 255. A pixel counts as painted when at least one
                // channel is below 250, so near-white pixels are left out.
                if (p.r < 250 || p.g < 250 || p.b < 250) (x < frame->width() / 2 ? left : right)++;
            }
        // PAWLO_SHOT=dir keeps the frames for a look.
        if (const char* dir = std::getenv("PAWLO_SHOT")) {
            std::string error;
            WritePng(*frame, std::string(dir) + "/dog-" + std::to_string(shots++) + ".png", error);
        }
        return {left, right};
    }
    SoftwareBackend* backend = nullptr;
    SkeletonAnimation* dog = nullptr;
    // Numbers the saved frames within one test: two facing shots and three clips give dog-0.png to
    // dog-4.png.
    int shots = 0;
};
}  // namespace

TEST_F(SkeletonDrawingTest, DogDrawsFacingRightAndFlipsToTheLeft) {
    Step();
    auto [left, right] = Painted();
    EXPECT_GT(left + right, 4000) << "the dog covers a good part of the frame";
    EXPECT_GT(right, left) << "the head is on the right";
    dog->flipX(true);
    Step();
    auto [fl, fr] = Painted();
    EXPECT_GT(fl, fr);
    // Flipping swaps the halves, so the new left count is held against the old right one, within a
    // tenth.
    EXPECT_NEAR(fl, right, right / 10) << "a mirror image";
    dog->flipX(false);
    for (const char* clip : {"idle", "die", "win"}) {
        dog->SetAnimation(0, clip, true);
        RunFor(0.4);
        // Clips may move the body across the middle, so the total alone is checked: more than 4000
        // of the 40000 pixels.
        auto [l, r] = Painted();
        EXPECT_GT(l + r, 4000) << clip;
    }
}
