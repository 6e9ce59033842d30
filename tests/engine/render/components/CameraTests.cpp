/*
 * Checks how a camera maps screen pixels to world points and back, where its aspect comes from and
 * which camera counts as the main one. Tests create cameras in the fixture's scene and change the
 * global screen size, which the camera follows until an aspect is set on it. The fixture restores
 * that size after each test.
 */
#include <gtest/gtest.h>
#include "engine/core/objects/Transform.h"
#include "engine/core/runtime/Application.h"
#include "engine/render/components/Camera.h"
#include "tests/support/EngineFixture.h"

namespace {

class CameraTest : public TestSupport::EngineFixture {
protected:
    void TearDown() override {
        Engine::Screen::SetSize(540, 960);
        EngineFixture::TearDown();
    }
    Engine::Camera* MakeCamera(const char* name, Engine::Vector3 position, const char* tag = "") {
        auto* o = Engine::SceneObject::Create(name, scene);
        o->tag(tag);
        o->transform()->position(position);
        return o->AddComponent<Engine::Camera>();
    }
};

TEST_F(CameraTest, ConversionsAtSeveralAspects) {
    // A portrait, a landscape and a square screen, with cameras off the origin so that a forgotten
    // offset shows.
    struct Case {
        int w, h;
        float size;
        Engine::Vector3 camPos;
    } cases[] = {{540, 960, 5, {0, 0, -10}}, {960, 540, 3, {2, -1, -10}}, {800, 800, 7.5f, {-4, 6, -5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Engine::Screen::SetSize(c.w, c.h);
        auto* cam = MakeCamera("Cam", c.camPos);
        cam->orthographicSize(c.size);
        float aspect = float(c.w) / float(c.h);
        EXPECT_FLOAT_EQ(cam->aspect(), aspect);
        // The screen's corners are the view's corners; its centre is the camera position.
        Engine::Vector3 bl = cam->ScreenToWorldPoint({0, 0, 10});
        Engine::Vector3 tr = cam->ScreenToWorldPoint({float(c.w), float(c.h), 10});
        // The size is half the height. For 540 x 960 and size 5 the view is 10 units high and 10 *
        // 0.5625 = 5.625 wide.
        EXPECT_NEAR(tr.x - bl.x, 2 * c.size * aspect, 1e-4);
        EXPECT_NEAR(tr.y - bl.y, 2 * c.size, 1e-4);
        Engine::Vector3 mid = cam->ScreenToWorldPoint({c.w * 0.5f, c.h * 0.5f, 10});
        EXPECT_NEAR(mid.x, c.camPos.x, 1e-4);
        EXPECT_NEAR(mid.y, c.camPos.y, 1e-4);
        // The z of a screen point is the distance in front of the camera: a camera at -10 and a z
        // of 10 give world z 0.
        EXPECT_NEAR(mid.z, c.camPos.z + 10, 1e-4);
        for (Engine::Vector3 p : {Engine::Vector3(13, 77, 10), Engine::Vector3(float(c.w) - 1, 5, 3)}) {
            Engine::Vector3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(p));
            // The tolerance is in pixels here: at 96 pixels a unit, 0.01 pixels is about 0.0001
            // units, as strict as the world checks.
            EXPECT_NEAR(back.x, p.x, 1e-2);
            EXPECT_NEAR(back.y, p.y, 1e-2);
            EXPECT_NEAR(back.z, p.z, 1e-4);
        }
        // Destroyed at once, so the next case starts without this camera.
        Engine::Object::DestroyImmediate(cam->sceneObject());
    }
}

TEST_F(CameraTest, AspectFollowsScreenUntilSet) {
    auto* cam = MakeCamera("Cam", {0, 0, -10});
    Engine::Screen::SetSize(500, 1000);
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
    cam->aspect(2);
    Engine::Screen::SetSize(1000, 500);
    EXPECT_FLOAT_EQ(cam->aspect(), 2);
    Engine::Vector3 tr = cam->ScreenToWorldPoint({1000, 500, 0});
    EXPECT_NEAR(tr.x, 2 * cam->orthographicSize() * 0.5f * 2, 1e-4);  // half width = size * aspect
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 2);  // the screen is 2:1 now too
    // A new shape of screen shows that the aspect follows again after the reset.
    Engine::Screen::SetSize(300, 600);
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndSkipsDisabled) {
    EXPECT_EQ(Engine::Camera::main(), nullptr);
    auto* first = MakeCamera("First", {});
    EXPECT_EQ(Engine::Camera::main(), first);
    // Created second, so it is the tag and not the age that makes it the main camera.
    auto* tagged = MakeCamera("Tagged", {}, "MainCamera");
    EXPECT_EQ(Engine::Camera::main(), tagged);
    tagged->enabled(false);
    EXPECT_EQ(Engine::Camera::main(), first);
}

}  // namespace
