// The network manager against the local advert network, through the facade as the game calls
// it: the start and the first loads, every notification and its handling, the close reports on
// real time, retries of failed loads, revenue, and random sequences of requests, failures and
// closes in which every callback runs exactly once and on the main thread.
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>
#include "engine/core/threads/MainThread.h"
#include "engine/core/time/Time.h"
#include "engine/services/AdNetwork.h"
#include "sdk/ads/AdsAdmob.h"
#include "sdk/ads/OrvaneAdsSdk.h"
#include "sdk/config/OrvaneConfig.h"
#include "tests/sdk/SdkFixture.h"

namespace Services = Engine::Services;
using namespace Orvane;
using Services::AdNetwork;

namespace {

// These tests drive the advert facade and its manager against a simulated network whose behaviour
// comes from a JSON settings file. Start writes that file, starts the adverts and lets the first
// loads settle. Wait then moves time on in fixed frames, while the tests show, close or skip
// adverts. Results are read from callbacks, from the log and from the network's trace file, whose
// times show when loads, failures and closes happened. The network, the facade and several
// settings are static, so they are reset around each test.
class AdmobTest : public TestSupport::SdkFixture {
protected:
    // The base set-up puts the remote configuration back to its defaults, so the pacing values
    // have to be changed after it. The fixed seed makes the network's random outcomes repeat from
    // run to run.
    void SetUp() override {
        SdkFixture::SetUp();
        AdNetwork::Reset();
        AdNetwork::SetSeed(11);
        OrvaneAdsSdk::Reset();
        // Pacing is the facade's own matter, tested there: here every request may show.
        RemoteConfig::CONFIG.timeStartToShowInterstitial = 0;
        RemoteConfig::CONFIG.timeBetweenShowInterstitial = 0;
        RemoteConfig::CONFIG.timeStartToShowBanner = 0;
        CreateLoggers({});
        OrvaneSdk::isInitialized = true;
        Step(1, frame);
    }
    // The network is left to finish before anything is reset, so no work of this test runs into
    // the cleared state. The engine goes last because the steps before it still use it.
    void TearDown() override {
        AdNetwork::WaitIdle();
        OrvaneAdsSdk::Reset();
        AdNetwork::Reset();
        // This interval and the time scale are static and outlive the fixture; a test that changed
        // them would otherwise alter the next one.
        AdsAdmob::s_reloadInterval = 5;
        Engine::Time::timeScale(1);
        SdkFixture::TearDown();
    }
    // Starts the manager with the given behaviour and lets the first loads settle.
    AdsAdmob& Start(const std::string& settings = "{}") {
        // The settings have to be in the folder before InitAds for the start and the first loads
        // to follow them.
        folder.Write(Services::AdNetworkSettings::FileName, settings);
        OrvaneAdsSdk::InitAds();
        Wait(1);
        // The cast is unchecked and holds only while the facade's manager is an AdsAdmob. The
        // reference must not be used after the facade is reset.
        return *static_cast<AdsAdmob*>(OrvaneAdsSdk::adsManager());
    }
    // Time moves in whole frames, rounded to the nearest: Wait(1) is 8 steps of 0.125 s. Adding
    // 0.5 keeps a quotient such as 4.999 from losing a step. A wait shorter than half a frame
    // makes no step at all.
    void Wait(double seconds) {
        Step(static_cast<int>(seconds / frame + 0.5), frame);
        AdNetwork::WaitIdle();
    }
    // The trace lines of one kind and type, in order.
    std::vector<nlohmann::ordered_json> Trace(const std::string& kind, const std::string& type) const {
        // The file is read anew on each call and holds the whole test so far, so the tests compare
        // totals or take the size before and after a step.
        std::vector<nlohmann::ordered_json> out;
        for (auto& line : folder.ReadJsonLines(AdNetwork::TraceFile))
            if (line.value("kind", "") == kind && line["type"] == type) out.push_back(line);
        return out;
    }
    // The first failed load of `kind` is requested again 5 s after the failure, not before.
    void ExpectRetriedFiveSecondsAfterTheFailure(const std::string& kind) {
        auto failures = Trace(kind, "load_failed");
        ASSERT_FALSE(failures.empty());
        float failedAt = failures[0]["time"];
        // The wait is counted from the failure, not from now. For a failure at 1 s with the clock
        // at 1.5 s it is 4.25 s, ending at 5.75 s with one load traced. Another 0.5 s passes the 6
        // s mark, and the second load must be there.
        Wait(failedAt + 4.75 - Engine::Time::unscaledTime());
        EXPECT_EQ(Trace(kind, "load").size(), 1u);
        Wait(0.5);
        ASSERT_EQ(Trace(kind, "load").size(), 2u);
        float retriedAt = Trace(kind, "load")[1]["time"];
        EXPECT_NEAR(retriedAt - failedAt, 5, 2 * frame) << "retried 5 s after the failure";
    }
    // Counts the log lines from index `first` on that contain the text. A test notes the log size
    // beforehand to leave out earlier lines.
    int LinesFrom(size_t first, const std::string& part) const {
        int n = 0;
        for (size_t i = first; i < log.lines.size(); ++i)
            n += log.lines[i].second.find(part) != std::string::npos;
        return n;
    }

    // Seconds per step. A test that measures short delays makes it smaller, one that covers many
    // minutes makes it larger, and both do so before Start.
    double frame = 0.125;
};

TEST_F(AdmobTest, BeforeTheStartNothingIsReadyAndNoBannerExists) {
    // InitAds is called without Start, and no frame runs before the checks, so the network has not
    // finished starting.
    OrvaneAdsSdk::InitAds();
    EXPECT_FALSE(OrvaneAdsSdk::IsInterstitialReady());
    EXPECT_FALSE(OrvaneAdsSdk::IsRewardedReady());
    EXPECT_EQ(OrvaneAdsSdk::GetBannerSize(), Engine::Vector2(0, 0));
    OrvaneAdsSdk::ShowBanner(0, 10, AdsBannerPosition::Top);
    int closed = 0;
    EXPECT_FALSE(OrvaneAdsSdk::ShowInterstitial([&] { ++closed; }, "level_fail"));
    // A refused request returns false but still runs its callback, and at once, so a caller that
    // waits for the close is never left hanging.
    EXPECT_EQ(closed, 1);

    // The banner asked for before it existed shows, where it was asked for, once it has loaded.
    Wait(1);
    // ASSERT, because the next check dereferences the banner.
    ASSERT_TRUE(AdNetwork::visibleBanner());
    EXPECT_EQ(static_cast<int>(AdNetwork::visibleBanner()->position),
              static_cast<int>(AdsBannerPosition::Top));
}

TEST_F(AdmobTest, StartLogsTheAdaptersThenLoadsInterstitialRewardedAndBanner) {
    Start();
    std::vector<std::string> admob;
    // rfind with position 0 matches only at the start of a line. The whole list is compared, so an
    // extra, missing or reordered message fails the test.
    for (auto& [type, line] : log.lines)
        if (line.rfind("Admob: ", 0) == 0) admob.push_back(line);
    const OrvaneConfig& c = OrvaneConfig::CONFIG;
    EXPECT_EQ(admob, (std::vector<std::string>{
                         "Admob: Initialization complete: LocalAdapter: Ready (local advert network)",
                         "Admob: LocalAdapter is initialized.",
                         "Admob: Requesting Interstitial Ad.",
                         "Admob: Requesting Rewarded Ad.",
                         "Admob: Requesting Banner Ad.",
                         "Admob: Interstitial loaded LocalAdapter filled " + c.admobInterstitial,
                         "Admob: Rewarded loaded LocalAdapter filled " + c.admobRewarded,
                     }));
    EXPECT_TRUE(OrvaneAdsSdk::IsInterstitialReady());
    EXPECT_TRUE(OrvaneAdsSdk::IsRewardedReady());
    EXPECT_TRUE(OrvaneAdsSdk::IsBannerLoaded());
    EXPECT_EQ(OrvaneAdsSdk::GetBannerSize(), Engine::Vector2(320, 50));
    EXPECT_FALSE(AdNetwork::visibleBanner()) << "loaded, but shown only when the game asks";
    ASSERT_EQ(Trace("banner", "load").size(), 1u);
    EXPECT_EQ(Trace("banner", "load")[0]["unit"], c.admobBanner);
}

TEST_F(AdmobTest, TheBannerShowsOnlyWhenTheFacadeAllowsItAndGoesWhenAdvertsAreRemoved) {
    Start();
    // The second argument of ShowBanner is held against this minimum: 2 is refused and 3 is
    // allowed.
    RemoteConfig::CONFIG.minLevelToShowBanner = 3;
    OrvaneAdsSdk::ShowBanner(0, 2, AdsBannerPosition::Top);
    EXPECT_FALSE(AdNetwork::visibleBanner());
    OrvaneAdsSdk::ShowBanner(0, 3, AdsBannerPosition::Top);
    ASSERT_TRUE(AdNetwork::visibleBanner());
    EXPECT_EQ(static_cast<int>(AdNetwork::visibleBanner()->position),
              static_cast<int>(AdsBannerPosition::Top));

    OrvaneAdsSdk::SetRemoveAds(true);
    EXPECT_FALSE(AdNetwork::visibleBanner()) << "bought while it shows: it goes at once";
    // Level 3 was enough a moment ago, so only the removal can be what refuses this request.
    OrvaneAdsSdk::ShowBanner(0, 3, AdsBannerPosition::Top);
    Wait(1);
    EXPECT_FALSE(AdNetwork::visibleBanner());
}

TEST_F(AdmobTest, ACloseIsReportedAfterTheDelayInRealTimeAndTheNextAdvertLoads) {
    // The delay under test is 0.1 s, and steps of 0.125 s could not tell 0.05 s from 0.15 s.
    frame = 0.01;
    Start();
    AdNetwork::SetInteractive(true);
    Engine::Time::timeScale(0);  // game time stands still; the report runs on real time
    for (bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded ? "rewarded" : "interstitial");
        std::string kind = rewarded ? "rewarded" : "interstitial";
        // A negative time means that no report has come yet.
        float reportedAt = -1;
        if (rewarded)
            OrvaneAdsSdk::ShowRewarded([&](bool) { reportedAt = Engine::Time::unscaledTime(); }, "hint");
        else
            ASSERT_TRUE(OrvaneAdsSdk::ShowInterstitial([&] { reportedAt = Engine::Time::unscaledTime(); },
                                                       "level_fail"));
        Wait(5.2);
        AdNetwork::CloseShowing();
        Wait(0.05);
        ASSERT_EQ(Trace(kind, "close").size(), 1u);
        float closedAt = Trace(kind, "close")[0]["time"];
        EXPECT_LT(reportedAt, 0) << "not yet reported 0.05 s after the close";
        // One load is the one from the start; the next may be requested only with the report. Each
        // kind is counted separately, so both passes go from 1 to 2.
        EXPECT_EQ(Trace(kind, "load").size(), 1u);
        Wait(0.1);
        // The report may not come early, apart from float rounding, and at most three frames late,
        // which is 0.13 s here.
        EXPECT_GE(reportedAt - closedAt, 0.1f - 1e-4f);
        EXPECT_LE(reportedAt - closedAt, 0.1f + 3 * frame);
        EXPECT_EQ(Trace(kind, "load").size(), 2u) << "the next advert loads after the report";
    }
}

TEST_F(AdmobTest, RewardedReportsTheRewardWhenWatchedAndNoneWhenSkipped) {
    Start();
    AdNetwork::SetInteractive(true);
    for (bool watch : {true, false}) {
        SCOPED_TRACE(watch ? "watched" : "skipped");
        // Marks where this pass begins in the log, so the skipped pass does not count the lines of
        // the watched one.
        size_t from = log.lines.size();
        std::vector<bool> answers;
        OrvaneAdsSdk::ShowRewarded([&](bool r) { answers.push_back(r); }, "hint");
        Wait(watch ? 5 : 1);
        watch ? AdNetwork::CloseShowing() : AdNetwork::SkipShowing();
        Wait(1);
        // Comparing the whole list checks both the value and that there was exactly one answer.
        EXPECT_EQ(answers, std::vector<bool>{watch});
        EXPECT_EQ(LinesFrom(from, "Admob: User earned reward 1 reward"), watch ? 1 : 0);
        EXPECT_EQ(LinesFrom(from, watch ? "\"state\",\"COMPLETE\"" : "\"state\",\"FAIL\""), 1);
        EXPECT_TRUE(OrvaneAdsSdk::IsRewardedReady()) << "the next one has loaded";
    }
}

TEST_F(AdmobTest, HeadlessAdvertsCloseByThemselvesAndRewardedOnesEarnUnlessTheFileSaysOtherwise) {
    for (float completion : {1.0f, 0.0f}) {
        SCOPED_TRACE(completion);
        // The network is not interactive here, so the adverts end without a call to close them.
        // The completion rate decides the reward: 1 always earns it, 0 never does.
        Start(R"({"rewarded": {"completionRate": )" + std::to_string(completion) + "}}");
        int closed = 0;
        std::vector<bool> answers;
        ASSERT_TRUE(OrvaneAdsSdk::ShowInterstitial([&] { ++closed; }, "level_fail"));
        // The interstitial has to end by itself before the rewarded advert is asked for.
        Wait(5.5);
        OrvaneAdsSdk::ShowRewarded([&](bool r) { answers.push_back(r); }, "hint");
        Wait(5.5);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(answers, std::vector<bool>{completion == 1});
        // Both are reset so that the second pass starts afresh and takes up its own completion
        // rate.
        OrvaneAdsSdk::Reset();
        AdNetwork::Reset();
    }
}

TEST_F(AdmobTest, AFailedShowIsAnsweredOnTheMainThreadAndLoadsAgain) {
    Start(R"({"interstitial": {"failedShowRate": 1}, "rewarded": {"failedShowRate": 1}})");
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> threads;
    std::vector<bool> answers;
    // An advert is loaded, so the request is accepted and returns true; the failure comes
    // afterwards and reaches the game through the same callback as a close.
    ASSERT_TRUE(
        OrvaneAdsSdk::ShowInterstitial([&] { threads.push_back(std::this_thread::get_id()); }, "level_fail"));
    OrvaneAdsSdk::ShowRewarded(
        [&](bool r) {
            answers.push_back(r);
            threads.push_back(std::this_thread::get_id());
        },
        "hint");
    Wait(1);
    // The list also proves the count and that each request got a single answer.
    EXPECT_EQ(threads, (std::vector<std::thread::id>{mainThread, mainThread}));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains("Admob: Interstitial failed to show Code 6: The advert could not be shown."));
    EXPECT_TRUE(log.Contains("Admob: Rewarded failed to show: Code 6: The advert could not be shown."));
    // The load from the start and the one that replaces the advert lost in the failed show.
    EXPECT_EQ(Trace("interstitial", "load").size(), 2u);
    EXPECT_EQ(Trace("rewarded", "load").size(), 2u);
    EXPECT_TRUE(OrvaneAdsSdk::IsInterstitialReady());
    EXPECT_TRUE(OrvaneAdsSdk::IsRewardedReady());
}

TEST_F(AdmobTest, FailedLoadsAreRetriedAfterWaitsThatDoubleUpToAMinuteUntilOneSucceeds) {
    // More than 18 minutes are simulated, and coarse steps keep that to a few thousand frames.
    frame = 0.25;
    AdsAdmob& admob = Start(R"({"interstitial": {"fillRate": 0}, "rewarded": {"fillRate": 0}})");
    EXPECT_EQ(Trace("interstitial", "load").size(), 1u);
    EXPECT_TRUE(log.Contains("Admob: Interstitial failed to load Code 3: No fill."));
    EXPECT_TRUE(log.Contains("Admob: Rewarded failed to load Code 3: No fill."));
    ASSERT_NO_FATAL_FAILURE(ExpectRetriedFiveSecondsAfterTheFailure("interstitial"));

    // Long enough for more than 18 failures: the first four waits take 75 s together and each
    // later one 60 s. The time also ends while a retried load is still unanswered, so a change to
    // it can break the load count below.
    Wait(1100);
    for (const char* kind : {"interstitial", "rewarded"}) {
        SCOPED_TRACE(kind);
        auto failures = Trace(kind, "load_failed");
        auto loads = Trace(kind, "load");
        ASSERT_GT(failures.size(), 18u);
        // ASSERT, because the loop pairs failure i with load i + 1 and would otherwise read past
        // the end.
        ASSERT_EQ(loads.size(), failures.size() + 1) << "one retry pending after the last failure";
        for (size_t i = 0; i < failures.size(); ++i) {
            // The waits are 5, 10, 20 and 40 s. The next doubling would give 80, so from the fifth
            // failure on it is 60.
            float expected = i < 4 ? 5.0f * static_cast<float>(1 << i) : 60.0f;
            float wait = static_cast<float>(loads[i + 1]["time"]) - static_cast<float>(failures[i]["time"]);
            EXPECT_NEAR(wait, expected, 2 * frame) << "after failure " << i + 1;
        }
    }
    // The interstitial counter has no such bound and keeps up with each failure.
    EXPECT_EQ(admob.interstitialLoadAttempts(),
              static_cast<int32_t>(Trace("interstitial", "load_failed").size()));
    EXPECT_EQ(admob.rewardedLoadAttempts(), 18) << "the rewarded counter stops at its bound";

    Services::AdNetworkSettings fills;
    // Default settings replace the fill rate of 0, so the next retry can succeed.
    AdNetwork::SetSettingsForTests(fills);
    // Just over the longest wait, so whichever retry is pending has run and both counters are back
    // at 0.
    Wait(61);
    EXPECT_EQ(admob.interstitialLoadAttempts(), 0);
    EXPECT_EQ(admob.rewardedLoadAttempts(), 0);
    EXPECT_TRUE(OrvaneAdsSdk::IsInterstitialReady());
    size_t loads = Trace("interstitial", "load").size();
    // Twice the longest wait, enough for a forgotten retry to show up.
    Wait(120);
    EXPECT_EQ(Trace("interstitial", "load").size(), loads) << "no retry is left pending after a success";
}

TEST_F(AdmobTest, AFailedBannerLoadIsRetriedOnTheSameBannerUntilOneFills) {
    Start(R"({"banner": {"fillRate": 0}})");
    EXPECT_TRUE(log.Contains("Admob: Banner failed to load Code 3: No fill."));
    EXPECT_FALSE(OrvaneAdsSdk::IsBannerLoaded());
    Engine::Time::timeScale(0);  // game time stands still; retries run on real time
    ASSERT_NO_FATAL_FAILURE(ExpectRetriedFiveSecondsAfterTheFailure("banner"));
    // The request line appears once for the start and once for the retry.
    EXPECT_EQ(LinesFrom(0, "Admob: Requesting Banner Ad."), 2);

    // Moved and hidden by the game while it fails: the banner that fills stays so.
    OrvaneAdsSdk::SetBannerPosition(AdsBannerPosition::Top);
    OrvaneAdsSdk::HideBanner();
    // From here on a load can fill, but the banner has already been moved and hidden.
    AdNetwork::SetSettingsForTests(Services::AdNetworkSettings{});
    Wait(11);  // the second retry waits twice as long as the first
    EXPECT_TRUE(OrvaneAdsSdk::IsBannerLoaded());
    EXPECT_FALSE(AdNetwork::visibleBanner());
    // The manager is asked directly, without the facade's checks, and the position chosen during
    // the failures has to hold.
    OrvaneAdsSdk::adsManager()->ShowBanner();
    ASSERT_TRUE(AdNetwork::visibleBanner());
    EXPECT_EQ(static_cast<int>(AdNetwork::visibleBanner()->position),
              static_cast<int>(AdsBannerPosition::Top));
    size_t loads = Trace("banner", "load").size();
    Wait(20);
    EXPECT_EQ(Trace("banner", "load").size(), loads) << "no retry is left pending after a success";
}

TEST_F(AdmobTest, PaidImpressionsReachAttributionAsAdvertRevenue) {
    // Attribution is started before the adverts so that it is running when the first impression is
    // paid.
    Services::Attribution::Instance().Start({"app-token", "sandbox"});
    Start(R"({"interstitial": {"revenueMicros": 12500}, "currencyCode": "EUR"})");
    std::vector<std::string> micros;
    // The callback gets the raw amount in millionths of the currency, while attribution gets whole
    // units.
    OrvaneAdsSdk::adsManager()->ConstructPaidCallback([&](int64_t value, const std::string& currency) {
        micros.push_back(std::to_string(value) + currency);
    });
    ASSERT_TRUE(OrvaneAdsSdk::ShowInterstitial(nullptr, "level_finish"));
    Wait(1);
    OrvaneAdsSdk::ShowBanner(0, 0, AdsBannerPosition::Bottom);
    Wait(1);
    auto revenues = Services::Attribution::Instance().adRevenues();
    ASSERT_EQ(revenues.size(), 2u);  // the interstitial's impression, then the banner's
    EXPECT_EQ(revenues[0].source, "admob_sdk");
    // 12500 micros are 0.0125. The comparison is exact, so the expected value is divided as float
    // and then widened; the double literal 0.0125 would differ in its last digits.
    EXPECT_EQ(revenues[0].revenue, static_cast<double>(12500.0f / 1000000.0f));
    EXPECT_EQ(revenues[0].currency, "EUR");
    // The settings give no revenue for the banner, so this is the network's default of 200 micros,
    // reported in the same currency.
    EXPECT_EQ(revenues[1].revenue, static_cast<double>(200.0f / 1000000.0f));
    EXPECT_EQ(micros, (std::vector<std::string>{"12500EUR", "200EUR"}));
    int traced = 0;
    for (auto& line : folder.ReadJsonLines(Services::Attribution::TraceFile))
        traced += line["type"] == "ad_revenue";
    EXPECT_EQ(traced, 2);
}

TEST_F(AdmobTest, ClosesOfBothKindsWithinTheDelayAreEachReported) {
    // Both closes have to fall within the 0.1 s delay, so a step must be well below it.
    frame = 0.02;
    Start();
    AdNetwork::SetInteractive(true);
    int closed = 0;
    std::vector<bool> answers;
    ASSERT_TRUE(OrvaneAdsSdk::ShowInterstitial([&] { ++closed; }, "level_fail"));
    Wait(5.2);
    AdNetwork::CloseShowing();
    // One frame later the first close is still unreported, and a rewarded advert is requested on
    // top of it. Each report must keep its own callback instead of replacing the other's.
    Wait(frame);
    OrvaneAdsSdk::ShowRewarded([&](bool r) { answers.push_back(r); }, "hint");
    Wait(frame);
    AdNetwork::SkipShowing();  // the second close, 0.04 s after the first
    Wait(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

// Random requests (through the facade, and straight to the manager), closes and skips under a
// network that fails half its loads and a third of its shows.
class AdmobSequences : public AdmobTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(AdmobSequences, EveryCallbackRunsExactlyOnceOnTheMainThread) {
    frame = 0.05;
    unsigned seed = GetParam();
    // With even seeds adverts wait to be closed or skipped; with odd seeds they also end by
    // themselves.
    bool interactive = seed % 2 == 0;
    AdNetwork::SetSeed(seed);
    Start(R"({"interstitial": {"fillRate": 0.5, "failedShowRate": 0.33, "length": 0.4, "loadLatency": 0.2},
              "rewarded": {"fillRate": 0.5, "failedShowRate": 0.33, "length": 0.4, "loadLatency": 0.2,
                           "completionRate": 0.5},
              "banner": {"fillRate": 0.5}})");
    AdNetwork::SetInteractive(interactive);
    // Short retries let failed loads recover many times within the sequence; TearDown restores the
    // usual interval.
    AdsAdmob::s_reloadInterval = 0.3f;
    // A little pacing makes the facade refuse some requests as well, and a refused one also owes
    // its callback.
    RemoteConfig::CONFIG.timeBetweenShowInterstitial = 0.5f;

    const auto mainThread = std::this_thread::get_id();
    std::map<int, int> calls;  // request id -> callbacks
    int offThread = 0, next = 0;
    auto answered = [&](int id) {
        ++calls[id];
        offThread += std::this_thread::get_id() != mainThread;
    };
    std::mt19937 random(seed);
    for (int step = 0; step < 400; ++step) {
        // The id is copied into the callback, since next has moved on by the time the answer
        // comes.
        int id = next;
        switch (random() % 8) {
            case 0:
            case 1:
                // Indexing creates the entry with a count of 0 before the request is made. A
                // request that is never answered thus stays in the map and is found at the end.
                calls[next++];
                OrvaneAdsSdk::ShowInterstitial([&, id] { answered(id); }, "level_fail");
                break;
            case 2:
            case 3:
                calls[next++];
                OrvaneAdsSdk::ShowRewarded([&, id](bool) { answered(id); }, "hint");
                break;
            case 4:
                calls[next++];
                // Skips the facade's checks, so the manager itself has to answer when it is not
                // ready or is already showing.
                OrvaneAdsSdk::adsManager()->ShowInterstitial([&, id] { answered(id); });
                break;
            case 5:
                calls[next++];
                OrvaneAdsSdk::adsManager()->ShowRewarded([&, id](bool) { answered(id); });
                break;
            case 6:
                AdNetwork::CloseShowing();
                break;
            case 7:
                AdNetwork::SkipShowing();
                break;
        }
        // Pauses of 0.05 to 0.2 s are shorter than the 0.4 s length of an advert, so requests
        // often meet one that is still showing.
        Wait(frame * static_cast<double>(1 + random() % 4));
    }
    // Closes what is still open, with a limit so that a stuck advert fails the test instead of
    // hanging it. The last wait covers the delayed reports.
    for (int i = 0; i < 10 && AdNetwork::showing(); ++i) {
        Wait(1);
        AdNetwork::CloseShowing();
    }
    Wait(1);

    std::vector<int> wrong;
    // Catches both errors, 0 for a lost callback and 2 or more for a repeated one.
    for (auto& [id, n] : calls)
        if (n != 1) wrong.push_back(id);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << calls.size()
                               << " requests not answered exactly once";
    EXPECT_EQ(offThread, 0);
    // The sequence went through every path.
    for (const char* type : {"show", "show_failed", "load_failed", "close"})
        for (const char* kind : {"interstitial", "rewarded"})
            EXPECT_FALSE(Trace(kind, type).empty()) << kind << " " << type;
}

// Three odd and three even seeds, so both ways of closing get the same share.
INSTANTIATE_TEST_SUITE_P(Seeds, AdmobSequences, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace
