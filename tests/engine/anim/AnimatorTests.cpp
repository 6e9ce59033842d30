/*
 * Drives an Animator by hand and through frames, and checks what its states do to a sprite's alpha
 * and an object's scale. The fixture parses kFades into a controller and builds a root with a
 * Cover child; Play picks a state, Advance moves its time, and the curves write to the objects the
 * tests then read. Other tests look up clip lengths, load the scene transition's content and put
 * special files in an animation's place. Advance gives exact times, while RunFor goes through
 * frames and needs a wider tolerance.
 */
#include <gtest/gtest.h>
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/content/ContentLoader.h"
#include "engine/core/content/Resources.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/render/components/SpriteRenderer.h"
#include "framework/core/extensions/AnimatorExtensions.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TempContent.h"

using namespace Engine;
using KilnFramework::Runtime::AnimatorExtensions;

namespace {
// The pulse curve has no path and so moves the animator's own object, while the fade reaches the
// child named Cover. The second fade_in, 9 long, is a duplicate: lookups by name take the first,
// so the length reads 0.5.
const char* kFades = R"({
  "clips": [
    { "name": "fade_in", "length": 0.5,
      "curves": [ { "path": "Cover", "property": "alpha", "keys": [ {"time": 0, "value": 0}, {"time": 0.5, "value": 1} ] } ] },
    { "name": "pulse", "length": 1,
      "curves": [ { "property": "scale", "keys": [ {"time": 0, "value": 1}, {"time": 1, "value": 2} ] } ] },
    { "name": "fade_in", "length": 9 } ],
  "states": [ { "name": "in", "clip": "fade_in" }, { "name": "pulse", "clip": "pulse", "loop": true } ]
})";

class AnimatorTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        controller = AnimatorController::FromJson(nlohmann::json::parse(kFades), "fades.json");
        auto* root = SceneObject::Create("Transition");
        auto* cover = SceneObject::Create("Cover");
        // The curve path is looked up from the animator's object, so the sprite has to sit on a
        // child of that name.
        cover->transform()->SetParent(root->transform());
        sprite = cover->AddComponent<SpriteRenderer>();
        animator = root->AddComponent<Animator>();
        animator->runtimeAnimatorController(controller.get());
    }
    // Owns what the animator is given as a plain pointer, so it has to live as long as the
    // animator uses it.
    std::unique_ptr<AnimatorController> controller;
    Animator* animator = nullptr;
    SpriteRenderer* sprite = nullptr;
};
}  // namespace

TEST_F(AnimatorTest, StateCurvesFollowTheSpeed) {
    animator->Play("in");
    EXPECT_EQ(sprite->color().a, 0) << "playing poses at once";
    animator->speed(2);
    // At speed 2, 0.125 s covers 0.25 s of the clip, half of its 0.5, hence alpha 0.5.
    animator->Advance(0.125f);
    EXPECT_NEAR(sprite->color().a, 0.5f, 1e-5f);
    animator->Advance(1);
    EXPECT_EQ(sprite->color().a, 1) << "a non-looping state holds its end";
    EXPECT_EQ(animator->currentStateName(), "in");
    animator->Play("pulse");
    animator->speed(1);
    // 1.25 s into a clip of 1 wraps to 0.25, where the scale from 1 to 2 stands at 1.25; without
    // the wrap it would hold 2.
    animator->Advance(1.25f);
    EXPECT_NEAR(animator->transform()->localScale().x, 1.25f, 1e-5f) << "a looping state wraps";
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTheGameIsPaused) {
    animator->updateMode(AnimatorUpdateMode::UnscaledTime);
    animator->Play("in");
    // Scaled time stands still from here, so only the unscaled mode can move the fade. The scale
    // is global and goes back to 1 before the check.
    Time::timeScale(0);
    RunFor(0.25);
    Time::timeScale(1);
    EXPECT_NEAR(sprite->color().a, 0.5f, 0.05f);
}

TEST_F(AnimatorTest, UnknownStateIsReportedOnceAndTheStateKeepsPlaying) {
    TestSupport::LogCapture log;
    animator->Play("in");
    animator->Play("out");
    animator->Play("out");
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_EQ(animator->currentStateName(), "in");
}

TEST_F(AnimatorTest, ClipListAndLengthByExactName) {
    const auto& clips = animator->animationClips();
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[1].name(), "pulse");
    EXPECT_FLOAT_EQ(clips[1].length(), 1);
    // Names match whole and with their case; one that matches nothing gives 0.
    struct Case {
        const char* name;
        float length;
    } cases[] = {{"fade_in", 0.5f}, {"pulse", 1}, {"Fade_In", 0}, {"fade", 0}, {"", 0}};
    for (auto& c : cases)
        EXPECT_FLOAT_EQ(AnimatorExtensions::GetLength(*animator, c.name), c.length) << c.name;
    animator->runtimeAnimatorController(nullptr);
    EXPECT_EQ(AnimatorExtensions::GetLength(*animator, "fade_in"), 0);
}

TEST_F(AnimatorTest, SceneTransitionContentHasBothFades) {
    TestSupport::LogCapture log;
    auto* transition = Resources::Load<AnimatorController>("anim/scene_transition");
    ASSERT_NE(transition, nullptr);
    EXPECT_TRUE(log.lines.empty());
    for (const char* name : {"scene_transition_fade_in", "scene_transition_fade_out"}) {
        EXPECT_NE(transition->FindState(name), nullptr) << name;
        animator->runtimeAnimatorController(transition);
        EXPECT_GT(AnimatorExtensions::GetLength(*animator, name), 0) << name;
    }
}

TEST_F(AnimatorTest, AnEnabledAnimatorStartsItsControllersFirstState) {
    auto* object = SceneObject::Create("Pulse");
    // Inactive before the component is added, so the animator isn't enabled until SetActive(true)
    // and has no state yet.
    object->SetActive(false);
    auto* idle = object->AddComponent<Animator>();
    idle->runtimeAnimatorController(controller.get());
    EXPECT_EQ(idle->currentStateName(), "");
    object->SetActive(true);
    EXPECT_EQ(idle->currentStateName(), "in");
    idle->Play("pulse");
    // Enabling starts the first state only when none is set, so going off and on doesn't replace
    // pulse with "in".
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(idle->currentStateName(), "pulse") << "a state already playing goes on";
}

// What stands in an animation file's place (a FIFO, /dev/zero, a folder, a file past the cap) is
// refused before it is read, with one line naming the file; the controller or skeleton is empty.
TEST_F(AnimatorTest, ASpecialFileInPlaceOfAnAnimationIsRefusedNamingIt) {
    TestSupport::TempContent content;
    for (TestSupport::Special kind : TestSupport::AllSpecials()) {
        for (std::string folder : {"controller", "skeleton"}) {
            std::string name = "anim/" + folder + "-" + TestSupport::SpecialName(kind);
            SCOPED_TRACE(name);
            // The text describes a skeleton with a root bone, so an empty bones() below shows that
            // it wasn't taken as content.
            TestSupport::SpecialFile special(kind, Resources::ContentPath(name + ".json"),
                                             ContentLoader::kMaxFileBytes, R"({"bones": [{"name": "root"}]})");
            TestSupport::LogCapture log;
            if (folder == "controller") {
                ASSERT_NE(Resources::Load<AnimatorController>(name), nullptr);
            } else {
                auto* skeleton = Resources::Load<Skeleton>(name);
                ASSERT_NE(skeleton, nullptr);
                EXPECT_TRUE(skeleton->bones().empty());
            }
            EXPECT_EQ(log.Count(LogType::Error), 1);
            EXPECT_TRUE(log.Contains(special.path().string()));
        }
    }
}
