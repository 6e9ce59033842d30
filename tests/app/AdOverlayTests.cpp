// The adverts on the screen: a full-screen advert covers the game and takes its input until the
// player closes or skips it, and the banner strip keeps the world view clear of itself.
#include <gtest/gtest.h>
#include <atomic>
#include "app/AdOverlay.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/runtime/Application.h"
#include "engine/core/runtime/Input.h"
#include "engine/core/scenes/SceneManager.h"
#include "engine/render/backends/SoftwareBackend.h"
#include "engine/render/components/Camera.h"
#include "engine/render/queue/RenderSystem.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/graphics/Text.h"
#include "framework/presentation/scenes/SceneLoaderHelper.h"
#include "sdk/ads/OrvaneAdsSdk.h"
#include "tests/engine/services/ServiceTestFolder.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MainCamera.h"

namespace Services = Engine::Services;
using Engine::Color32;
using Engine::Input;
using Services::AdNetwork;

namespace {

// An eighth of a second is exact in binary, so adding up frames brings no rounding error: 0.5 s is
// 4 frames and 5 s is 40.
constexpr double kFrame = 0.125;

// Runs the advert network and the overlay over an otherwise empty blue scene. Tests move time on
// with Wait, press with Tap and look at the screen with Render; each of the three runs at least
// one frame, so each also adds to an advert's playing time.
class AdOverlayTest : public TestSupport::EngineFixture {
protected:
    // The pure blue background lets the pixel checks tell the world from the panel and the strip.
    // The network is reset before it starts, so no advert state passes from one test to the next,
    // and the last step gives the overlay a first frame.
    void SetUp() override {
        Engine::Debug::SetEchoToStderr(false);
        EngineFixture::SetUp();
        TestSupport::AddMainCamera(scene, Engine::Color(0, 0, 1, 1));
        AdNetwork::Reset();
        AdNetwork::Initialize(nullptr);
        App::AdOverlay::Install(true);
        Wait(kFrame);
    }
    // Undoes the set-up in reverse: the overlay goes before the network it shows, and the engine
    // goes last.
    void TearDown() override {
        App::AdOverlay::Uninstall();
        AdNetwork::Reset();
        EngineFixture::TearDown();
    }
    void Wait(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole frame: 5 / 0.125 + 0.5 = 40.5,
        // which gives 40. A time under half a frame would step no frame at all.
        Step(static_cast<int>(seconds / kFrame + 0.5), kFrame);
        AdNetwork::WaitIdle();
    }
    // One frame drawn in software (the others run without drawing, which keeps the test fast).
    std::shared_ptr<Engine::Texture> Render() {
        // The backend is installed for this one frame only, and the pixels must be read before
        // Uninstall takes it away.
        Engine::RenderSystem::Install(
            std::make_unique<Engine::SoftwareBackend>(Engine::Vector2Int{540, 960}));
        Wait(kFrame);
        auto pixels = Engine::RenderSystem::backend()->ReadPixels();
        Engine::RenderSystem::Uninstall();
        return pixels;
    }
    // Press and release are queued together and handled in one frame, so no pointer stays down
    // after a tap.
    void Tap(Engine::Vector2 at) {
        Input::QueuePointerDown(-1, at);
        Input::QueuePointerUp(-1, at);
        Wait(kFrame);
    }
    // The callbacks capture the fixture, so an advert given them must not outlive it; the tests
    // keep their adverts as locals of the test body.
    Services::AdNotifications Heard() {
        Services::AdNotifications n;
        n.closed = [this] { ++closed; };
        n.earnedReward = [this](const Services::AdReward&) { ++rewards; };
        return n;
    }

    TestSupport::ServiceTestFolder folder;
    // Atomic, so a callback may count from another thread while the test reads.
    std::atomic<int> closed{0}, rewards{0};
    // Where the panel's controls are on a 540 x 960 screen.
    const Engine::Vector2 closeButton{432, 888}, skipButton{270, 134};
};

TEST_F(AdOverlayTest, AFullScreenAdvertCoversTheGameAndTakesItsInputUntilClosed) {
    Services::FullScreenAd ad(Services::AdKind::Interstitial, "unit", Heard());
    ad.Load();
    Wait(0.5);
    Input::QueuePointerDown(7, {100, 100}, true);  // the player is touching the game
    Wait(kFrame);
    // Shows that the touch did reach the game, so the empty list after Show is the advert's doing.
    // Pointer 7 is never released by the test.
    ASSERT_EQ(Input::pointers().size(), 1u);

    ad.Show();
    auto covered = Render();
    EXPECT_TRUE(Input::pointers().empty()) << "a touch held when the advert appears is dropped";
    // The uncovered background would read 255 in blue here.
    EXPECT_LT(covered->GetPixel(270, 480).b, 60) << "the panel covers the game's blue background";
    EXPECT_LT(covered->GetPixel(352, 860).r, 60) << "no close button yet";

    // A new press and a key are tried as well, since dropping the old touch alone would not prove
    // that input is blocked. Both are released afterwards so that neither is still held when the
    // advert closes.
    Input::QueuePointerDown(-1, {270, 300});
    Input::QueueKey(Engine::KeyCode::W, true);
    Wait(kFrame);
    EXPECT_TRUE(Input::pointers().empty());
    EXPECT_FALSE(Input::GetKeyDown(Engine::KeyCode::W));
    Input::QueuePointerUp(-1, {270, 300});
    Input::QueueKey(Engine::KeyCode::W, false);

    // Only three frames, 0.375 s, have run since Show when this tap is done. The count of exactly
    // 1 further down also proves that this early tap raised no close.
    Tap(closeButton);
    EXPECT_TRUE(AdNetwork::showing()) << "no close before the advert has played its length";
    Wait(5);
    // The pixel lies 80 left of and 28 below the point that Tap presses, and it is the one that
    // was dark before the button appeared.
    EXPECT_EQ(Render()->GetPixel(352, 860), (Color32{255, 255, 255, 255})) << "the close button's corner";
    Tap(closeButton);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(AdNetwork::showing());

    Input::QueuePointerDown(-1, {270, 300});
    Wait(kFrame);
    EXPECT_EQ(Input::pointers().size(), 1u) << "the game has its input back";
}

// The skip comes 2 s in. The close is still reported, but without a reward, whereas the demo test
// plays 5 s before closing and earns it.
TEST_F(AdOverlayTest, SkippingARewardedAdvertForfeitsTheReward) {
    Services::FullScreenAd ad(Services::AdKind::Rewarded, "unit", Heard());
    ad.Load();
    Wait(0.5);
    ad.Show();
    Wait(2);
    Tap(skipButton);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdOverlayTest, TheBannerStripKeepsTheWorldViewClearAndTakesPressesOnIt) {
    Services::BannerView banner("unit", Services::AdSize::Banner(), Services::AdPosition::Bottom, {});
    banner.LoadAd();
    banner.Show();
    Wait(0.5);
    auto pixels = Render();
    Engine::Camera* camera = Engine::Camera::main();
    // Screen y runs upwards, so a strip 50 high at the bottom moves the view's start to 50 and
    // leaves 960 - 50 = 910 of height.
    EXPECT_EQ(camera->pixelRect(), Engine::Rect(0, 50, 540, 910));
    EXPECT_EQ(pixels->GetPixel(115, 5), (Color32{255, 194, 8, 255})) << "the banner";
    EXPECT_EQ(pixels->GetPixel(5, 25), (Color32{38, 51, 56, 255})) << "the strip beside it";
    EXPECT_EQ(pixels->GetPixel(270, 600), (Color32{0, 0, 255, 255})) << "the world above it";

    // One press on the strip and one above it in the same frame: the surviving id shows which of
    // them reached the game.
    Input::QueuePointerDown(1, {5, 25}, true);
    Input::QueuePointerDown(2, {5, 500}, true);
    Wait(kFrame);
    ASSERT_EQ(Input::pointers().size(), 1u);
    EXPECT_EQ(Input::pointers()[0].id, 2);

    // At the top the strip takes the same 50 from the other end, so the view starts at 0 again and
    // keeps the height of 910.
    banner.SetPosition(Services::AdPosition::Top);
    Wait(kFrame);
    EXPECT_EQ(camera->pixelRect(), Engine::Rect(0, 0, 540, 910));
    banner.SetPosition(Services::AdPosition::Center);
    Wait(kFrame);
    EXPECT_EQ(camera->pixelRect(), Engine::Rect(0, 0, 540, 960)) << "a centred banner leaves the view whole";
    banner.Hide();
    // This point lay inside the bottom strip earlier; blue means the world is drawn there again.
    EXPECT_EQ(Render()->GetPixel(270, 25), (Color32{0, 0, 255, 255}));
}

// The demo scene as a player meets it in the window: each of its three advert buttons brings up
// its advert, and the trace records it; the Game button opens the game behind the fade.
class DemoAdverts : public AdOverlayTest {
protected:
    // The settings flag and the SDK reset come before the base set-up, so the engine starts with
    // the flag in place and no advert manager is left from an earlier test. The scene loads last,
    // when network and overlay are ready for its buttons. If loading fails, the assertion keeps
    // the test body from running.
    void SetUp() override {
        loadProjectSettings = true;
        Orvane::OrvaneAdsSdk::Reset();
        AdOverlayTest::SetUp();
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Demo"));
        Wait(1);  // the buttons start the advert manager, whose first adverts load
    }
    // The network finishes its work before the SDK is reset, and the SDK goes before the base
    // tear-down resets the network under it.
    void TearDown() override {
        AdNetwork::WaitIdle();
        Orvane::OrvaneAdsSdk::Reset();
        AdOverlayTest::TearDown();
    }
    // The fallback text makes a missing label show up as such in the failed comparison.
    std::string Status() const {
        std::vector<Engine::Text*> labels;
        Engine::SceneManager::FindObjectsOfType(labels);
        for (auto* label : labels)
            if (label->sceneObject()->name() == "Advert Status") return label->text();
        return "(no status label)";
    }
    int Traced(const char* kind, const char* type) const {
        int n = 0;
        // Each comparison adds 0 or 1. A line without a kind reads as an empty text and does not
        // count, and type is looked at only when the kind matches.
        for (auto& line : folder.ReadJsonLines(AdNetwork::TraceFile))
            n += line.value("kind", "") == kind && line["type"] == type;
        return n;
    }
    // Button centres on the 540 x 960 screen (the canvas's 1080 x 1920 at half scale).
    const Engine::Vector2 interstitialButton{270, 355}, rewardedButton{270, 275}, bannerButton{270, 195};
};

TEST_F(DemoAdverts, EachButtonBringsUpItsAdvert) {
    Tap(interstitialButton);
    ASSERT_TRUE(AdNetwork::showing());
    EXPECT_EQ(AdNetwork::showing()->kind, Services::AdKind::Interstitial);
    // Playing the full 5 s makes the close button available; a tap right after Show would leave
    // the advert up and block the next demo button.
    Wait(5);
    Tap(closeButton);
    Wait(0.5);
    EXPECT_EQ(Status(), "Interstitial closed");

    Tap(rewardedButton);
    ASSERT_TRUE(AdNetwork::showing());
    EXPECT_EQ(AdNetwork::showing()->kind, Services::AdKind::Rewarded);
    Wait(5);
    Tap(closeButton);
    Wait(0.5);
    EXPECT_EQ(Status(), "Reward earned");

    Tap(bannerButton);
    EXPECT_EQ(Status(), "Banner at the top");
    Wait(kFrame);  // the view follows the banner from the next frame
    EXPECT_EQ(Engine::Camera::main()->pixelRect(), Engine::Rect(0, 0, 540, 910));

    // The full-screen adverts must be traced exactly once, so a doubled show or reward fails. The
    // banner has only a lower bound, so further paid lines are accepted.
    EXPECT_EQ(Traced("interstitial", "show"), 1);
    EXPECT_EQ(Traced("rewarded", "show"), 1);
    EXPECT_EQ(Traced("rewarded", "reward"), 1);
    EXPECT_GE(Traced("banner", "paid"), 1);
}

TEST_F(DemoAdverts, TheGameButtonOpensTheGameSceneBehindTheTransition) {
    using KilnFramework::Runtime::SceneLoader;
    using KilnFramework::Runtime::SceneLoaderHelper;
    // Kept to prove that the demo is still the active scene one frame after the tap: the change
    // waits behind the fade instead of happening at the press.
    Engine::Scene* demo = Engine::SceneManager::activeScene();
    // The Game button's centre, at canvas position 770, 190 before the half scale.
    Tap({385, 95});
    EXPECT_EQ(SceneLoaderHelper::instance()->state(), SceneLoader::State::FadeIn);
    EXPECT_EQ(Engine::SceneManager::activeScene(), demo);
    Wait(1);
    EXPECT_EQ(Engine::SceneManager::activeScene()->name(), "Game");
    EXPECT_EQ(SceneLoaderHelper::instance()->state(), SceneLoader::State::Idle);
}

}  // namespace
