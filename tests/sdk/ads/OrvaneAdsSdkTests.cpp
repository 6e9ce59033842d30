// The advert facade: the interstitial rules and their order, pacing against the install time and
// the last close, the rewarded path and its logs, the banner rules, remove-ads, and the answers
// given while no manager is installed.
#include <gtest/gtest.h>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/events/Event.h"
#include "sdk/ads/AdsDebug.h"
#include "sdk/ads/OrvaneAdsSdk.h"
#include "sdk/config/AppUtils.h"
#include "tests/sdk/SdkFixture.h"
#include "tests/sdk/ads/FakeAds.h"

using namespace Orvane;

namespace {

using TestSupport::FakeAds;

// Today's Unix time in seconds, 100 s past a multiple of 128: single precision would put the
// install and the minute after it on the same value.
const int64_t kInstall = [] {
    // In the range of today's Unix time, floats are 128 apart. With the clock at 128k, the install
    // is 128k + 100 and the minute after it 128k + 160; both round to 128k + 128, so the 59 s and
    // 60 s cases could not be told apart.
    int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    return now / 128 * 128 + 100;
}();
constexpr double kFrame = 0.25;  // frames of exact length keep unscaled time exact

// The facade keeps its state in statics, so it is reset before and after each test. Two clocks are
// driven separately: nowMs replaces the wall clock, against which the install time is measured,
// and Step moves the engine's unscaled time, against which the last close is measured. Moving one
// leaves the other where it was.
class AdsFacade : public TestSupport::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        OrvaneAdsSdk::Reset();
        OrvaneSdk::timeInstall = kInstall;
        // An hour is well past the 60 s that interstitials and banners wait after installation, so
        // a test meets that rule only when it sets a shorter time itself.
        SetSecondsSinceInstall(3600);
        AppUtils::SetTimeSourceForTests([this] { return nowMs; });
        CreateLoggers({});
        OrvaneSdk::isInitialized = true;
        Step(1, kFrame);  // the engine clock starts: unscaled time 0
    }
    void TearDown() override {
        OrvaneAdsSdk::Reset();
        // The installed lambda holds this fixture's address, so it has to go before the fixture is
        // destroyed.
        AppUtils::SetTimeSourceForTests(nullptr);
        OrvaneSdk::timeInstall = 0;
        SdkFixture::TearDown();
    }
    FakeAds& InstallFake() {
        auto fake = std::make_unique<FakeAds>();
        // Taken before the move, since the pointer is empty afterwards. The reference holds only
        // while the facade keeps the manager, so it must not be used after a Reset.
        FakeAds& ref = *fake;
        OrvaneAdsSdk::InstallManager(std::move(fake));
        return ref;
    }
    // Milliseconds, as the time source returns them. Engine time does not move, so the pacing
    // since the last close is unaffected.
    void SetSecondsSinceInstall(int64_t seconds) { nowMs = (kInstall + seconds) * 1000; }
    // Unscaled engine time passes in exact steps.
    void Wait(double seconds) { Step(static_cast<int>(seconds / kFrame), kFrame); }
    // Counts lines, not occurrences: a line holding the text twice adds one.
    int CountLines(const std::string& part) const {
        int n = 0;
        for (auto& l : log.lines) n += l.second.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    // Ends in a space because the cases append the elapsed time directly, as in "29s".
    static constexpr const char* kPacingLine =
        "Interstitial not show: Time diff to last interstitial show time is not enough ";

    int64_t nowMs = 0;
};

// One request for an interstitial: what closed before it, how long ago, how old the install is,
// and the expected answer.
struct PacingCase {
    const char* name;
    int64_t secondsSinceInstall;
    enum Last { NoCloseYet, InterstitialClosed, RewardedClosed } last;
    // Use multiples of kFrame, since Wait drops a part of a frame: 29.5 gives 118 frames, and 29.6
    // would give 118 as well.
    double secondsSinceClose;
    bool shown;
    const char* debugLine;  // null: none
};

class AdsPacing : public AdsFacade, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(AdsPacing, InterstitialRequestFollowsTheInstallTimeAndTheLastClose) {
    const PacingCase& c = GetParam();
    FakeAds& ads = InstallFake();
    // The earlier advert is requested at the 3600 s from SetUp, so it gets through even in a case
    // that then goes back to 59 s. Closing it is what starts the pacing.
    if (c.last == PacingCase::InterstitialClosed) {
        ASSERT_TRUE(OrvaneAdsSdk::ShowInterstitial(nullptr, "level_fail"));
        ads.CloseInterstitial();
    } else if (c.last == PacingCase::RewardedClosed) {
        OrvaneAdsSdk::ShowRewarded(nullptr, "hint");
        ads.CloseRewarded(true);
    }
    Wait(c.secondsSinceClose);
    // Set only now, after the earlier advert; setting it first would refuse that advert in the 59
    // s case.
    SetSecondsSinceInstall(c.secondsSinceInstall);
    // Forget the earlier advert's calls and log lines, so that the counts below belong to the
    // second request alone.
    ads.calls.clear();
    log.lines.clear();

    // The fake's close is not triggered below, so a shown request leaves this at 0 and a refused
    // one must raise it to 1 by itself.
    int closed = 0;
    bool shown = OrvaneAdsSdk::ShowInterstitial([&] { ++closed; }, "level_finish");

    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(ads.calls, shown ? std::vector<std::string>{"ShowInterstitial"} : std::vector<std::string>{});
    EXPECT_EQ(closed, shown ? 0 : 1) << "a refused request is answered before it returns";
    EXPECT_EQ(CountLines("eventName=log_ads"), shown ? 1 : 0);
    if (c.debugLine)
        EXPECT_TRUE(log.Contains(std::string(kPacingLine) + c.debugLine)) << c.debugLine;
    else
        EXPECT_EQ(CountLines(kPacingLine), 0);
}

// The cases sit on both sides of each limit: 59 and 60 s for the install time, 29, 29.5 and 30 s
// for the last close. With 59 s and a close 100 s ago, the install rule alone refuses, so no
// pacing line is expected. A rewarded close paces interstitials just as an interstitial's does.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsPacing,
    ::testing::Values(
        PacingCase{"InstallTimeNotMet", 59, PacingCase::NoCloseYet, 100, false, nullptr},
        PacingCase{"InstallTimeNotMetAfterAnOldClose", 59, PacingCase::InterstitialClosed, 100, false,
                   nullptr},
        PacingCase{"FirstOfTheRunOnceTheInstallTimeIsMet", 60, PacingCase::NoCloseYet, 0, true, nullptr},
        PacingCase{"TwentyNineSecondsAfterAnInterstitial", 3600, PacingCase::InterstitialClosed, 29, false,
                   "29s"},
        PacingCase{"ThirtySecondsAfterAnInterstitial", 3600, PacingCase::InterstitialClosed, 30, true,
                   nullptr},
        PacingCase{"HalfASecondShortIsShownInTheLine", 3600, PacingCase::InterstitialClosed, 29.5, false,
                   "29.5s"},
        PacingCase{"TenSecondsAfterARewarded", 3600, PacingCase::RewardedClosed, 10, false, "10s"},
        PacingCase{"ThirtySecondsAfterARewarded", 3600, PacingCase::RewardedClosed, 30, true, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The install is 3600 s old and nothing has closed yet, so the setting alone decides: 7200 refuses
// and 0 allows, with the same manager and no new set-up in between.
TEST_F(AdsFacade, RemoteSettingsTakeEffectOnTheNextDecision) {
    InstallFake();
    RemoteConfig::CONFIG.timeStartToShowInterstitial = 7200;
    EXPECT_FALSE(OrvaneAdsSdk::IsInterstitialOKToShow());
    RemoteConfig::CONFIG.timeStartToShowInterstitial = 0;
    EXPECT_TRUE(OrvaneAdsSdk::IsInterstitialOKToShow());
}

TEST_F(AdsFacade, OnClosedRunsBeforeTheLastCloseTimeMoves) {
    FakeAds& ads = InstallFake();
    // This first close gives the second advert a last close to be measured from; without one, the
    // request inside onClosed would pass whatever the order.
    ASSERT_TRUE(OrvaneAdsSdk::ShowInterstitial(nullptr, "level_fail"));
    ads.CloseInterstitial();
    Wait(40);
    // Empty until onClosed has run, so a callback that was skipped is not mistaken for a refusal.
    std::optional<bool> shownFromInsideOnClosed;
    ASSERT_TRUE(OrvaneAdsSdk::ShowInterstitial(
        [&] { shownFromInsideOnClosed = OrvaneAdsSdk::ShowInterstitial(nullptr, "level_fail"); },
        "level_finish"));
    // The fake empties pendingClose before calling it, so the request made inside onClosed can
    // store its own callback there without being overwritten.
    ads.CloseInterstitial();
    // Inside onClosed the previous close (40 s ago) still counted; afterwards this close does.
    EXPECT_EQ(shownFromInsideOnClosed, true);
    log.lines.clear();
    EXPECT_FALSE(OrvaneAdsSdk::ShowInterstitial(nullptr, "level_fail"));
    EXPECT_TRUE(log.Contains(std::string(kPacingLine) + "0s"));
}

TEST_F(AdsFacade, RemoveAdsHidesTheBannerAndRefusesInterstitialsAndBannersButNotRewarded) {
    FakeAds& ads = InstallFake();
    OrvaneAdsSdk::ShowBanner(0, 0, AdsBannerPosition::Bottom);
    ads.calls.clear();
    OrvaneAdsSdk::SetRemoveAds(true);
    EXPECT_EQ(ads.calls, std::vector<std::string>{"HideBanner"}) << "bought while the banner shows";
    // The calls are emptied so that a second HideBanner would show.
    ads.calls.clear();
    OrvaneAdsSdk::SetRemoveAds(true);
    EXPECT_TRUE(ads.calls.empty()) << "hidden once";

    int closed = 0;
    EXPECT_FALSE(OrvaneAdsSdk::ShowInterstitial([&] { ++closed; }, "level_fail"));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ads.readyQueries, 0) << "the manager is not consulted";
    // A level of 100 rules out the minimum level as the reason for the refusal.
    EXPECT_FALSE(OrvaneAdsSdk::IsBannerOKToShow(100));
    OrvaneAdsSdk::ShowBanner(0, 100, AdsBannerPosition::Bottom);
    EXPECT_TRUE(ads.calls.empty());

    // Rewarded adverts still reach the manager and pay out after remove-ads is bought.
    std::optional<bool> rewarded;
    OrvaneAdsSdk::ShowRewarded([&](bool r) { rewarded = r; }, "hint");
    ads.CloseRewarded(true);
    EXPECT_EQ(rewarded, true);
    EXPECT_EQ(ads.calls, std::vector<std::string>{"ShowRewarded"});

    // With remove-ads off again, the request gets as far as the readiness check, which now fails.
    // The shared counter goes from 1 to 2.
    OrvaneAdsSdk::SetRemoveAds(false);
    ads.interstitialReady = false;
    EXPECT_FALSE(OrvaneAdsSdk::ShowInterstitial([&] { ++closed; }, "level_fail"));
    EXPECT_EQ(closed, 2) << "an interstitial that is not loaded is answered at once too";
}

TEST_F(AdsFacade, RewardedWithNoneLoadedAnswersFalseAndLogsNothing) {
    FakeAds& ads = InstallFake();
    ads.rewardedReady = false;
    // A list rather than a flag, so that a second answer would be noticed. Nothing is closed here,
    // so the single false must arrive within the call.
    std::vector<bool> answers;
    OrvaneAdsSdk::ShowRewarded([&](bool r) { answers.push_back(r); }, "hint");
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(ads.calls.empty());
    EXPECT_EQ(CountLines("eventName=log_ads"), 0);
}

TEST_F(AdsFacade, RewardedLogsTheShowThenTheOutcomeBeforeAnswering) {
    // Each pass needs its own fake and an empty log; otherwise the SHOW line of the first pass
    // would satisfy the check in the second.
    for (bool earned : {true, false}) {
        SCOPED_TRACE(earned ? "earned" : "closed early");
        FakeAds* ads = &InstallFake();
        log.lines.clear();
        bool logged = false;
        OrvaneAdsSdk::ShowRewarded(
            [&](bool r) {
                EXPECT_EQ(r, earned);
                // Looks at the log from inside the callback, which proves the order: a line
                // written after the answer would be missing here.
                logged = log.Contains(earned ? "\"state\",\"COMPLETE\"" : "\"state\",\"FAIL\"");
            },
            "hint_button", {"level", 4});
        // The advert is still open at this point, so SHOW is logged without waiting for the
        // outcome. The caller's own parameters come first, then type, state and placement.
        EXPECT_TRUE(log.Contains(
            R"(eventName=log_ads, params=["level",4,"type","REWARDED","state","SHOW","placement","hint_button"])"));
        ads->CloseRewarded(earned);
        EXPECT_TRUE(logged) << "the outcome is logged before onReward runs";
        EXPECT_TRUE(log.Contains(std::string(R"(params=["level",4,"type","REWARDED","state",")") +
                                 (earned ? "COMPLETE" : "FAIL") + R"(","placement","hint_button"])"));
        // A manager that is already installed makes the facade refuse another, so the next pass
        // needs this. It also ends the use of the ads pointer.
        OrvaneAdsSdk::Reset();
    }
}

// The level limit is inclusive: with a minimum of 3, level 2 is refused and level 3 is shown. The
// time limit is too, with 59 s refused and 60 s shown.
TEST_F(AdsFacade, BannerIsShownFromItsLevelOnceItsTimeHasCome) {
    FakeAds& ads = InstallFake();
    RemoteConfig::CONFIG.minLevelToShowBanner = 3;
    OrvaneAdsSdk::ShowBanner(0, 2, AdsBannerPosition::TopLeft);
    EXPECT_TRUE(ads.calls.empty());
    OrvaneAdsSdk::ShowBanner(0, 3, AdsBannerPosition::TopLeft);
    // The position goes to the manager before the show. The number is the enum's value, so
    // reordering AdsBannerPosition breaks these expectations.
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"SetBannerPosition 2", "ShowBanner"}));

    ads.calls.clear();
    SetSecondsSinceInstall(59);
    OrvaneAdsSdk::ShowBanner(0, 3, AdsBannerPosition::Top);
    EXPECT_TRUE(ads.calls.empty()) << "no banner within timeStartToShowBanner of installation";
    SetSecondsSinceInstall(60);
    OrvaneAdsSdk::ShowBanner(0, 3, AdsBannerPosition::Top);
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"SetBannerPosition 0", "ShowBanner"}));

    ads.calls.clear();
    OrvaneAdsSdk::HideBanner();
    OrvaneAdsSdk::SetBannerPosition(AdsBannerPosition::Center);
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"HideBanner", "SetBannerPosition 6"}));
    EXPECT_EQ(OrvaneAdsSdk::GetBannerSize(), Engine::Vector2(320, 50));
}

TEST_F(AdsFacade, BannerLoadedNotificationSetsIsBannerLoaded) {
    FakeAds& ads = InstallFake();
    EXPECT_FALSE(OrvaneAdsSdk::IsBannerLoaded());
    // Raised on the fake's own event, so this passes only if installing the manager also
    // subscribed the facade to it.
    ads.bannerLoaded.Invoke();
    EXPECT_TRUE(OrvaneAdsSdk::IsBannerLoaded());
}

// SetUp has reset the facade, so no manager is installed. Callers still get their callbacks, which
// keeps a game from waiting for an advert that cannot come; the several calls together add one
// warning, not one each.
TEST_F(AdsFacade, WithoutAManagerRequestsAreAnsweredAtOnceWithOneWarning) {
    int closed = 0;
    std::vector<bool> rewards;
    EXPECT_FALSE(OrvaneAdsSdk::ShowInterstitial([&] { ++closed; }, "level_fail"));
    OrvaneAdsSdk::ShowRewarded([&](bool r) { rewards.push_back(r); }, "hint");
    OrvaneAdsSdk::ShowBanner(0, 10, AdsBannerPosition::Bottom);
    OrvaneAdsSdk::HideBanner();
    EXPECT_FALSE(OrvaneAdsSdk::IsInterstitialReady());
    EXPECT_FALSE(OrvaneAdsSdk::IsRewardedReady());
    EXPECT_EQ(OrvaneAdsSdk::GetBannerSize(), Engine::Vector2(0, 0));

    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewards, std::vector<bool>{false});
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1);
    EXPECT_EQ(CountLines("eventName=log_ads"), 0);
}

TEST_F(AdsFacade, ASecondManagerIsRefused) {
    FakeAds& first = InstallFake();
    OrvaneAdsSdk::InstallManager(std::make_unique<AdsDebug>());
    // Compared by address: the first manager stays in place and the newcomer does not replace it.
    EXPECT_EQ(OrvaneAdsSdk::adsManager(), &first);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1);
}

// No close is triggered here, so both callbacks must run from within the manager's own show calls.
// The rewarded advert follows the interstitial with no time between them, as pacing does not apply
// to it.
TEST_F(AdsFacade, DebugManagerShowsEverythingAtOnce) {
    OrvaneAdsSdk::InstallManager(std::make_unique<AdsDebug>());
    int closed = 0;
    std::optional<bool> rewarded;
    EXPECT_TRUE(OrvaneAdsSdk::ShowInterstitial([&] { ++closed; }, "level_fail"));
    OrvaneAdsSdk::ShowRewarded([&](bool r) { rewarded = r; }, "hint");
    OrvaneAdsSdk::ShowBanner(0, 0, AdsBannerPosition::Bottom);
    OrvaneAdsSdk::HideBanner();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewarded, true);
    for (const char* line : {"Ads: Show interstitial called", "Ads: Show reward called",
                             "Ads: Show banner called", "Ads: Hide banner called"})
        EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_EQ(OrvaneAdsSdk::GetBannerSize(), Engine::Vector2(0, 0));
}

}  // namespace
