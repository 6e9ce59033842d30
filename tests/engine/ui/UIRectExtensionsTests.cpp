// UI rectangle shortcuts of the framework.
#include <gtest/gtest.h>
#include "framework/core/extensions/UIRectExtensions.h"
#include "tests/engine/ui/UIFixture.h"

using namespace Engine;
using KilnFramework::Runtime::UIRectExtensions;

namespace {

class UIRectExtensionsTest : public UITest::UIFixture {};

TEST_F(UIRectExtensionsTest, SizesAndTranslations) {
    SceneObject* parent = MakeRect(MakeCanvas()->sceneObject(), "Parent", 0, 0, 300, 90, false);
    RectTransform* rt = RT(MakeRect(parent, "Bar", 0, 0, 10, 10, false));
    rt->anchorMin({0, 0});
    rt->anchorMax({1, 0});  // stretches horizontally
    UIRectExtensions::SetWidth(*rt, 120);
    EXPECT_FLOAT_EQ(rt->rect().width, 120);
    // The size delta is the width minus the span between the anchors. These span the parent's full
    // 300, so 120 - 300 = -180.
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, -180);
    UIRectExtensions::SetHeight(*rt, 40);
    // Vertically both anchors are at 0, so the height does not depend on the parent's 90.
    EXPECT_FLOAT_EQ(rt->rect().height, 40);
    UIRectExtensions::SetAnchoredPositionX(*rt, 7);
    UIRectExtensions::SetAnchoredPositionY(*rt, 9);
    UIRectExtensions::TranslateX(*rt, 1);
    UIRectExtensions::TranslateY(*rt, -2);
    UIRectExtensions::TranslateXY(*rt, {10, 10});
    // x is 7 + 1 + 10 = 18 and y is 9 - 2 + 10 = 17: the setters replace the position, the
    // translations add to it.
    EXPECT_EQ(rt->anchoredPosition(), Vector2(18, 17));
}

TEST_F(UIRectExtensionsTest, AnchorToCornersKeepsThePlaceAndStretchesAfterwards) {
    SceneObject* parent = MakeRect(MakeCanvas()->sceneObject(), "Parent", 0, 0, 400, 200, false);
    RectTransform* rt = RT(MakeRect(parent, "Panel", 100, 50, 200, 100, false));
    Rect before = rt->screenRect();
    UIRectExtensions::AnchorToCorners(*rt);
    // The panel covers 100 to 300 of 400 and 50 to 150 of 200, so both axes give 0.25 and 0.75.
    EXPECT_NEAR(rt->anchorMin().x, 0.25f, 1e-6f);
    EXPECT_NEAR(rt->anchorMin().y, 0.25f, 1e-6f);
    EXPECT_NEAR(rt->anchorMax().x, 0.75f, 1e-6f);
    EXPECT_NEAR(rt->anchorMax().y, 0.75f, 1e-6f);
    EXPECT_EQ(rt->offsetMin(), Vector2::zero());
    EXPECT_EQ(rt->offsetMax(), Vector2::zero());
    Rect after = rt->screenRect();
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.width, before.width, 1e-3f);
    // With zero offsets the edges follow the anchors: half of the new width of 800 is 400.
    RT(parent)->sizeDelta({800, 200});
    EXPECT_NEAR(rt->rect().width, 400, 1e-3f);

    // No parent rectangle: nothing changes.
    auto lone = SceneObject::CreateDetached("Lone", "rect");
    auto* l = static_cast<RectTransform*>(lone->transform());
    l->sizeDelta({30, 30});
    UIRectExtensions::AnchorToCorners(*l);
    // Still the centred anchors it was created with.
    EXPECT_EQ(l->anchorMin(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(l->sizeDelta(), Vector2(30, 30));
}

}  // namespace
