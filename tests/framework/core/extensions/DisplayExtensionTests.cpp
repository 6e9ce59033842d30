// The sprite and camera shortcuts on real engine objects: a 2 x 1 sprite fitted into boxes, and
// an orthographic camera's size and edges.
#include <gtest/gtest.h>
#include <memory>
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/render/assets/Sprite.h"
#include "engine/render/assets/Texture.h"
#include "engine/render/components/Camera.h"
#include "framework/core/extensions/CameraExtensions.h"
#include "framework/core/extensions/SpriteExtensions.h"
#include "tests/support/EngineFixture.h"

using namespace KilnFramework::Runtime;
using Engine::Vector2;
using Engine::Vector3;

namespace {
// 200 x 100 pixels at 100 pixels per unit: 2 x 1 world units.
std::unique_ptr<Engine::Sprite> TwoByOne() {
    // The rectangle covers the whole texture, and dividing its pixels by 100 gives the world size:
    // 200 / 100 = 2 and 100 / 100 = 1.
    return Engine::Sprite::Create(std::make_shared<Engine::Texture>(200, 100), {0, 0, 200, 100}, {0.5f, 0.5f},
                                  100);
}
}  // namespace

TEST(SpriteExtensions, ATwoByOneSpriteScalesIntoABoxPerAxisOrCoveringIt) {
    auto sprite = TwoByOne();
    EXPECT_EQ(SpriteExtensions::GetWidth(sprite.get()), 2.0f);
    EXPECT_EQ(SpriteExtensions::GetHeight(sprite.get()), 1.0f);
    // Each axis gets its own factor, 4 / 2 = 2 and 4 / 1 = 4, which fills the box but distorts the
    // picture.
    EXPECT_EQ(SpriteExtensions::GetScale(sprite.get(), Vector2(4, 4), false), Vector3(2, 4, 1));
    // The larger of the two factors is used for both axes: the sprite becomes 8 x 4, covering the
    // box and reaching past it in width.
    EXPECT_EQ(SpriteExtensions::GetScale(sprite.get(), Vector2(4, 4), true), Vector3(4, 4, 1));
    EXPECT_EQ(SpriteExtensions::GetScale(sprite.get(), 1, 3, false), Vector3(0.5f, 3, 1));
    // The argument is the wanted width: at 2 to 1, width 6 goes with height 3. The next call does
    // the reverse.
    EXPECT_EQ(SpriteExtensions::GetFixedHeight(sprite.get(), 6), 3.0f);
    EXPECT_EQ(SpriteExtensions::GetFixedWidth(sprite.get(), 3), 6.0f);
}

using CameraExtensionsTest = TestSupport::EngineFixture;

TEST_F(CameraExtensionsTest, EdgesFollowThePositionAndSizeAndSettersKeepTheAspect) {
    auto* camera = Engine::SceneObject::Create("Camera")->AddComponent<Engine::Camera>();
    camera->aspect(0.5f);
    camera->orthographicSize(4);
    camera->transform()->position({10, -2, -10});
    // The orthographic size is half the height, so 4 gives 8, and the width is 8 * 0.5 = 4.
    EXPECT_EQ(CameraExtensions::GetHeight(*camera), 8.0f);
    EXPECT_EQ(CameraExtensions::GetWidth(*camera), 4.0f);
    // The edges lie half the extent from the position: -2 + 4 = 2 for the top and 10 + 2 = 12 for
    // the right.
    EXPECT_EQ(CameraExtensions::Top(*camera), 2.0f);
    EXPECT_EQ(CameraExtensions::Bottom(*camera), -6.0f);
    EXPECT_EQ(CameraExtensions::Right(*camera), 12.0f);
    EXPECT_EQ(CameraExtensions::Left(*camera), 8.0f);

    CameraExtensions::SetHeight(*camera, 5);
    EXPECT_EQ(camera->orthographicSize(), 2.5f);
    EXPECT_EQ(CameraExtensions::Top(*camera), 0.5f);
    EXPECT_EQ(CameraExtensions::GetWidth(*camera), 2.5f);
    CameraExtensions::SetWidth(*camera, 6);
    // Width 6 at aspect 0.5 needs height 12, so the size becomes 6 and the left edge 10 - 3 = 7.
    EXPECT_EQ(camera->orthographicSize(), 6.0f);
    EXPECT_EQ(CameraExtensions::Left(*camera), 7.0f);
}
