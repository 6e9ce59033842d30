// UI tween shortcuts reach their end values and die with their element.
#include <gtest/gtest.h>
#include "engine/tween/Ease.h"
#include "engine/ui/animation/UITweens.h"
#include "engine/ui/layout/CanvasGroup.h"
#include "tests/engine/ui/UIFixture.h"

using namespace Engine;

namespace {

class UITweenTest : public UITest::UIFixture {};

TEST_F(UITweenTest, ShortcutsDriveTheirProperty) {
    SceneObject* o = MakeRect(MakeCanvas()->sceneObject(), "Box", 0, 0, 100, 100);
    auto* image = o->GetComponent<Image>();
    auto* group = o->AddComponent<CanvasGroup>();
    UITweens::AnchorPos(RT(o), {40, 80}, 0.5f).SetEase(Ease::Linear);
    UITweens::SizeDelta(RT(o), {10, 20}, 0.5f);
    UITweens::Fade(group, 0.25f, 0.5f);
    UITweens::Color(image, Color(1, 0, 0, 1), 0.5f);
    UITweens::FillAmount(image, 0.5f, 0.5f);
    RunFor(0.25);
    EXPECT_GT(RT(o)->anchoredPosition().x, 0);
    EXPECT_LT(RT(o)->anchoredPosition().x, 40);
    RunFor(0.5);
    EXPECT_EQ(RT(o)->anchoredPosition(), Vector2(40, 80));
    EXPECT_EQ(RT(o)->sizeDelta(), Vector2(10, 20));
    EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
    EXPECT_EQ(image->color(), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    // The move went through the layout: the transform's position follows.
    EXPECT_FLOAT_EQ(RT(o)->position().x, 40);
}

TEST_F(UITweenTest, DestroyingTheElementKillsItsTween) {
    SceneObject* o = MakeRect(MakeCanvas()->sceneObject(), "Box", 0, 0, 100, 100);
    auto* image = o->GetComponent<Image>();
    Tween t = UITweens::Fade(static_cast<Graphic*>(image), 0, 1);
    Step();
    Object::Destroy(o);
    RunFor(2);  // ASan catches a setter on the destroyed image
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
