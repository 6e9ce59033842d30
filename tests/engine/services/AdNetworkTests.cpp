// The local advert network: its start status, loads and shows on unscaled time, the behaviour
// file, its seed, the player's close and skip in the window, banners, the trace, and
// notifications that come from the worker thread and stop once an advert is destroyed.
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include "engine/services/AdNetwork.h"
#include "tests/engine/services/ServiceTestFolder.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SpecialFiles.h"

namespace Services = Engine::Services;
using Services::AdKind;
using Services::AdNetwork;

namespace {

constexpr double kFrame = 0.125;  // exact in binary: times land exactly on the settings' values

// What the adverts reported, and on which threads. Written by the worker, read after WaitIdle.
struct Heard {
    // Guards both vectors, since the worker may be adding while the test thread takes.
    std::mutex mutex;
    std::vector<std::string> events;
    // Take leaves this alone, so it keeps the thread of each notification heard so far, including
    // those already taken.
    std::vector<std::thread::id> threads;

    void Add(std::string event) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(event));
        threads.push_back(std::this_thread::get_id());
    }
    // The callbacks hold a pointer to this object, so it must outlive the adverts that use them.
    // The fixture owns it and the adverts are locals of the test bodies, which go first. The name
    // is copied into each callback and starts its event, as in "r reward 1 reward", so one list
    // can show the order across several adverts.
    Services::AdNotifications Notifications(const std::string& name) {
        Services::AdNotifications n;
        n.loaded = [this, name](const std::string&) { Add(name + " loaded"); };
        n.failedToLoad = [this, name](const Services::AdError& e) {
            Add(name + " failedToLoad " + e.ToString());
        };
        n.closed = [this, name] { Add(name + " closed"); };
        n.failedToShow = [this, name](const Services::AdError& e) {
            Add(name + " failedToShow " + e.ToString());
        };
        n.earnedReward = [this, name](const Services::AdReward& r) { Add(name + " reward " + r.ToString()); };
        n.paid = [this, name](const Services::AdValue& v) {
            Add(name + " paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
        };
        return n;
    }
    // Waits before locking: with the mutex held, a worker blocked in Add could not finish and the
    // wait would not end. The exchange leaves an empty list, so the next call returns just what
    // came since this one.
    std::vector<std::string> Take() {
        AdNetwork::WaitIdle();
        std::lock_guard lock(mutex);
        return std::exchange(events, {});
    }
};

class AdNetworkTest : public TestSupport::EngineFixture {
protected:
    // The network is static and outlives a test, so it is reset here as well as in TearDown. The
    // fixed seed makes the chances the same from run to run. The frame at the end starts the clock
    // and adds no time, so a test's own waits add up to the times in the trace.
    void SetUp() override {
        Engine::Debug::SetEchoToStderr(false);
        EngineFixture::SetUp();
        AdNetwork::Reset();
        AdNetwork::SetSeed(7);
        Step(1, kFrame);
    }
    // Runs before the members are destroyed, so the network is reset while the folder and the
    // listener still exist.
    void TearDown() override {
        AdNetwork::Reset();
        EngineFixture::TearDown();
    }
    // A test with its own settings file writes it before calling this. The wait lets the start
    // settle, so it takes one frame of the test's time.
    void Start() {
        AdNetwork::Initialize(nullptr);
        Wait(kFrame);
    }
    // Unscaled time passes in exact frames; what fell due is then delivered. What is answered
    // "at once" is settled by the next frame.
    void Wait(double seconds) {
        // Rounds to the nearest whole number of frames: 4.875 seconds give 39.
        Step(static_cast<int>(seconds / kFrame + 0.5), kFrame);
        AdNetwork::WaitIdle();
    }
    // Reads the whole trace again at each call, in the order written, so a result includes
    // everything since the start.
    std::vector<std::string> TraceTypes() const {
        std::vector<std::string> types;
        for (auto& line : folder.ReadJsonLines(AdNetwork::TraceFile)) types.push_back(line["type"]);
        return types;
    }

    // Holds both the settings file a test writes and the trace the network writes.
    TestSupport::ServiceTestFolder folder;
    TestSupport::LogCapture log;
    Heard heard;
};

TEST_F(AdNetworkTest, StartReportsOneReadyLocalAdapterFromTheWorkerThread) {
    Services::InitializationStatus status;
    std::thread::id thread;
    // The worker writes these locals; Wait ends by waiting for it to go idle, so the checks after
    // that call read finished values.
    AdNetwork::Initialize([&](const Services::InitializationStatus& s) {
        status = s;
        thread = std::this_thread::get_id();
    });
    EXPECT_TRUE(status.adapterStatusMap.empty()) << "the status is not reported during the call";
    Wait(kFrame);
    ASSERT_EQ(status.adapterStatusMap.size(), 1u);
    EXPECT_EQ(status.adapterStatusMap.begin()->first, AdNetwork::AdapterName);
    EXPECT_EQ(status.adapterStatusMap.begin()->second.initializationState,
              Services::AdapterStatus::State::Ready);
    EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_EQ(TraceTypes(), std::vector<std::string>{"start"});
}

TEST_F(AdNetworkTest, ByDefaultLoadsFillAfterHalfASecondAndAdvertsCloseAfterFiveSeconds) {
    Start();
    Services::FullScreenAd interstitial(AdKind::Interstitial, "unit-i", heard.Notifications("i"));
    Services::FullScreenAd rewarded(AdKind::Rewarded, "unit-r", heard.Notifications("r"));
    interstitial.Load();
    rewarded.Load();
    // Three frames, one short of the half second a load takes; the next wait adds the fourth.
    Wait(0.375);
    EXPECT_FALSE(interstitial.IsLoaded());
    EXPECT_TRUE(heard.Take().empty());
    Wait(0.125);
    EXPECT_TRUE(interstitial.IsLoaded());
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"i loaded", "r loaded"}));

    interstitial.Show();
    // 39 of the 40 frames an advert lasts. The payment has been reported by now although the
    // advert is still on the screen, and the close comes with the last frame.
    Wait(4.875);
    EXPECT_EQ(heard.Take(), std::vector<std::string>{"i paid 8000 USD"});
    EXPECT_TRUE(AdNetwork::showing().has_value());
    Wait(0.125);
    EXPECT_EQ(heard.Take(), std::vector<std::string>{"i closed"});
    EXPECT_FALSE(interstitial.IsLoaded()) << "a shown advert is used up";

    // Loaded along with the interstitial and still usable after that one has run its five seconds.
    // The reward is reported before the close.
    rewarded.Show();
    Wait(5);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"r paid 15000 USD", "r reward 1 reward", "r closed"}));
    EXPECT_FALSE(AdNetwork::showing().has_value());

    std::vector<std::string> trace = TraceTypes();
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "load", "load", "loaded", "loaded", "show", "paid",
                                               "close", "show", "paid", "reward", "close"}));
    auto lines = folder.ReadJsonLines(AdNetwork::TraceFile);
    EXPECT_EQ(lines[1]["kind"], "interstitial");
    EXPECT_EQ(lines[1]["unit"], "unit-i");
    // The first close: one frame for the start, 0.5 for the load and 5 for the show make 5.625.
    EXPECT_EQ(lines[7]["time"], 5.625);
}

TEST_F(AdNetworkTest, NotificationsComeFromTheWorkerThread) {
    Start();
    Services::FullScreenAd ad(AdKind::Rewarded, "unit", heard.Notifications("r"));
    ad.Load();
    Wait(0.5);
    ad.Show();
    Wait(5);
    // Loaded, paid, reward and closed. Taking them empties the events but not the thread list
    // checked next.
    EXPECT_EQ(heard.Take().size(), 4u);
    for (auto id : heard.threads) EXPECT_NE(id, std::this_thread::get_id());
}

struct SettingsCase {
    const char* name;
    const char* file;  // null: no file
    // The values expected after reading; 1, 5 and 1 are the defaults.
    float interstitialFill, interstitialLength, rewardedCompletion;
    std::vector<std::string> warnings;  // parts of each warning, in order
};

class AdNetworkSettingsFile : public AdNetworkTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(AdNetworkSettingsFile, GivesItsValuesAndWarnsOncePerProblem) {
    const SettingsCase& c = GetParam();
    if (c.file) folder.Write(Services::AdNetworkSettings::FileName, c.file);
    Start();
    const auto& s = AdNetwork::settings();
    EXPECT_EQ(s.interstitial.fillRate, c.interstitialFill);
    EXPECT_EQ(s.interstitial.length, c.interstitialLength);
    EXPECT_EQ(s.rewarded.completionRate, c.rewardedCompletion);
    // The same in all cases, as none gives the banner a usable value.
    EXPECT_EQ(s.banner.loadLatency, 0.5f);
    std::vector<std::string> warnings;
    for (auto& [type, line] : log.lines)
        if (type == Engine::LogType::Warning) warnings.push_back(line);
    // Stops here on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(warnings.size(), c.warnings.size()) << ::testing::PrintToString(warnings);
    for (size_t i = 0; i < warnings.size(); ++i) {
        EXPECT_NE(warnings[i].find(c.warnings[i]), std::string::npos) << warnings[i];
        EXPECT_NE(warnings[i].find(Services::AdNetworkSettings::FileName), std::string::npos) << warnings[i];
    }
}

// Broken text or a wrong top-level type gives one warning and all the defaults. In the last case
// the problems are judged member by member: a rate of 2, a text for a length, a number for the
// banner and two unknown names give five warnings, while the valid failedShowRate passes without
// one. The closing function turns the case's name into the test's name, which has to be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdNetworkSettingsFile,
    ::testing::Values(
        SettingsCase{"Missing", nullptr, 1, 5, 1, {}},
        SettingsCase{"NotJson", "{\"interstitial\": {", 1, 5, 1, {"is not a JSON object"}},
        SettingsCase{"NotAnObject", "[1, 2]", 1, 5, 1, {"is not a JSON object"}},
        SettingsCase{"Values",
                     R"({"interstitial": {"fillRate": 0.5, "length": 3}, "rewarded": {"completionRate": 0}})",
                     0.5f,
                     3,
                     0,
                     {}},
        SettingsCase{
            "BadMembersKeepTheirDefaults",
            R"({"interstitial": {"fillRate": 2, "length": "long", "failedShowRate": 0.2}, "banner": 5,
                         "rewarded": {"colour": "red"}, "sound": true})",
            1,
            5,
            1,
            {"interstitial.fillRate", "interstitial.length", "banner is not an object", "rewarded.colour",
             "sound"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that exists but cannot be read is one more broken form of the settings, not a reason to
// stop the SDK's start: the defaults and one warning naming the file. What stands in its place
// (a FIFO, /dev/zero, a file past the cap) is not read at all.
TEST_F(AdNetworkTest, AnUnreadableSettingsFileGivesTheDefaultsAndOneWarning) {
    const auto path = folder.path / Services::AdNetworkSettings::FileName;
    // Valid settings with a rate that differs from the default: had they been read, the check
    // below would find 0.25 and not 1.
    const char* settings = R"({"interstitial": {"fillRate": 0.25}})";
    std::vector<std::string> names;
    for (TestSupport::Special kind : TestSupport::AllSpecials()) names.push_back(TestSupport::SpecialName(kind));
    // Matches no special kind, so the pointer stays null in the loop and an ordinary file without
    // permissions is made instead.
    names.push_back("no permission");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::unique_ptr<TestSupport::SpecialFile> special;
        for (TestSupport::Special kind : TestSupport::AllSpecials())
            if (name == TestSupport::SpecialName(kind))
                special = std::make_unique<TestSupport::SpecialFile>(kind, path, Services::AdNetworkSettings::kMaxBytes,
                                                                     settings);
        if (!special) {
            if (::geteuid() == 0) continue;  // root reads any file
            folder.Write(Services::AdNetworkSettings::FileName, settings);
            std::filesystem::permissions(path, std::filesystem::perms::none);
        }
        // All kinds share the fixture's one log, so the count below must start from nothing.
        log.lines.clear();
        Services::AdNetworkSettings read;
        EXPECT_NO_THROW(read = Services::AdNetworkSettings::Read(path.string()));
        EXPECT_EQ(read.interstitial.fillRate, 1);
        ASSERT_EQ(log.Count(Engine::LogType::Warning), 1);
        // The space after the path makes sure the whole name is there, followed by the reason.
        EXPECT_TRUE(log.Contains(path.string() + " ")) << log.lines[0].second;
        special.reset();
        // Clears the way for the next kind. Removing a file needs rights on its folder and not on
        // the file, and a path already gone is no error.
        std::filesystem::remove(path);
    }
}

// A fill rate of 0 makes the interstitial's loads fail, and a failed-show rate of 1 makes the
// rewarded advert's show fail though it loaded. The first Show comes before any load and gets a
// different code from a show that fails by chance.
TEST_F(AdNetworkTest, FillRateAndFailedShowsComeFromTheFile) {
    folder.Write(Services::AdNetworkSettings::FileName,
                 R"({"interstitial": {"fillRate": 0}, "rewarded": {"failedShowRate": 1}})");
    Start();
    Services::FullScreenAd interstitial(AdKind::Interstitial, "unit-i", heard.Notifications("i"));
    Services::FullScreenAd rewarded(AdKind::Rewarded, "unit-r", heard.Notifications("r"));
    interstitial.Show();
    interstitial.Load();
    rewarded.Load();
    Wait(0.5);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"i failedToShow Code 4: The advert is not loaded.",
                                                      "i failedToLoad Code 3: No fill.", "r loaded"}));
    interstitial.Load();  // a failed load may be tried again
    rewarded.Show();
    Wait(0.5);
    // The load was asked for first but is listed last: a refused show is answered by the next
    // frame, a load after half a second.
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"r failedToShow Code 6: The advert could not be shown.",
                                                      "i failedToLoad Code 3: No fill."}));
    EXPECT_FALSE(rewarded.IsLoaded()) << "a failed show uses the advert up";
}

TEST_F(AdNetworkTest, ASeededRunRepeatsItsChances) {
    folder.Write(Services::AdNetworkSettings::FileName, R"({"interstitial": {"fillRate": 0.5}})");
    // Gives one letter per advert, F for filled. The pattern is read before the reset, and the
    // reset and seed at the end put the network back to where SetUp left it, so the second run
    // draws the same chances. The settings file stays in the folder for both.
    auto run = [&] {
        Start();
        std::vector<std::unique_ptr<Services::FullScreenAd>> ads;
        for (int i = 0; i < 24; ++i) {
            ads.push_back(std::make_unique<Services::FullScreenAd>(AdKind::Interstitial, "unit",
                                                                   heard.Notifications("i")));
            ads.back()->Load();
        }
        Wait(0.5);
        std::string pattern;
        for (auto& ad : ads) pattern += ad->IsLoaded() ? 'F' : '-';
        AdNetwork::Reset();
        AdNetwork::SetSeed(7);
        return pattern;
    };
    std::string first = run();
    EXPECT_EQ(run(), first);
    // Both letters must occur, or a network that ignored the rate would pass as well. At one half,
    // 24 equal results have a chance of about one in eight million, and the fixed seed keeps the
    // outcome the same.
    EXPECT_NE(first.find('F'), std::string::npos) << first;
    EXPECT_NE(first.find('-'), std::string::npos) << first;
}

TEST_F(AdNetworkTest, InTheWindowThePlayerClosesOrSkips) {
    Start();
    // From here on an advert stays after its time is up until CloseShowing or SkipShowing ends it.
    AdNetwork::SetInteractive(true);
    Services::FullScreenAd interstitial(AdKind::Interstitial, "unit-i", heard.Notifications("i"));
    Services::FullScreenAd skipped(AdKind::Rewarded, "unit-r", heard.Notifications("skipped"));
    Services::FullScreenAd watched(AdKind::Rewarded, "unit-r", heard.Notifications("watched"));
    // All three load together, so the later ones are ready when their turn comes; the loaded
    // events are then dropped.
    for (auto* ad : {&interstitial, &skipped, &watched}) ad->Load();
    Wait(0.5);
    heard.Take();

    interstitial.Show();
    Wait(1);
    auto showing = AdNetwork::showing();
    ASSERT_TRUE(showing);
    EXPECT_EQ(showing->kind, AdKind::Interstitial);
    // One of the five seconds has passed.
    EXPECT_FLOAT_EQ(showing->secondsLeft, 4);
    EXPECT_FALSE(showing->closable);
    EXPECT_FALSE(showing->skippable);
    AdNetwork::CloseShowing();  // not yet allowed
    AdNetwork::SkipShowing();   // interstitials cannot be skipped
    // Eleven seconds in total, well past the length. That the advert is still there also shows
    // that the two calls above did nothing.
    Wait(10);
    EXPECT_TRUE(AdNetwork::showing()->closable) << "it waits for the player";
    AdNetwork::CloseShowing();
    Wait(kFrame);

    skipped.Show();
    Wait(1);
    EXPECT_TRUE(AdNetwork::showing()->skippable);
    // A skip after one second still ends in a close, and the payment stands, but no reward is
    // reported.
    AdNetwork::SkipShowing();
    Wait(kFrame);

    watched.Show();
    Wait(5);
    // With the full length watched there is nothing left to skip, so the player closes it and the
    // reward counts.
    EXPECT_FALSE(AdNetwork::showing()->skippable);
    AdNetwork::CloseShowing();
    Wait(kFrame);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"i paid 8000 USD", "i closed", "skipped paid 15000 USD",
                                                      "skipped closed", "watched paid 15000 USD",
                                                      "watched reward 1 reward", "watched closed"}));
    auto lines = folder.ReadJsonLines(AdNetwork::TraceFile);
    std::vector<bool> skips;
    for (auto& l : lines)
        if (l["type"] == "close") skips.push_back(l["skipped"]);
    // One entry per close, in show order. The skip tried on the interstitial had no effect and is
    // not recorded as one.
    EXPECT_EQ(skips, (std::vector<bool>{false, true, false}));
}

TEST_F(AdNetworkTest, OneFullScreenAdvertIsOnTheScreenAtATime) {
    Start();
    Services::FullScreenAd first(AdKind::Interstitial, "a", heard.Notifications("a"));
    Services::FullScreenAd second(AdKind::Rewarded, "b", heard.Notifications("b"));
    first.Load();
    second.Load();
    Wait(0.5);
    heard.Take();
    first.Show();
    // Asked for in the same frame as the first. The refusal has its own code and, unlike a show
    // that fails by chance, does not use the advert up.
    second.Show();
    Wait(kFrame);
    EXPECT_EQ(heard.Take(),
              (std::vector<std::string>{"a paid 8000 USD",
                                        "b failedToShow Code 5: Another advert is on the screen."}));
    EXPECT_TRUE(second.IsLoaded()) << "refused while another shows, it stays loaded";
}

TEST_F(AdNetworkTest, ADestroyedAdvertNotifiesNothing) {
    Start();
    auto ad =
        std::make_unique<Services::FullScreenAd>(AdKind::Interstitial, "unit", heard.Notifications("i"));
    ad->Load();
    Wait(0.25);
    // Halfway through the half-second load. The wait that follows goes past the time it was due,
    // and neither the listener nor the trace gets a "loaded".
    ad.reset();
    Wait(1);
    EXPECT_TRUE(heard.Take().empty());
    EXPECT_EQ(TraceTypes(), (std::vector<std::string>{"start", "load"}));
}

TEST_F(AdNetworkTest, BannerIsOnTheScreenWhileLoadedAndShownAndPaysEachTimeItAppears) {
    Start();
    Services::BannerView banner("unit-b", Services::AdSize::Banner(), Services::AdPosition::Bottom,
                                heard.Notifications("b"));
    banner.LoadAd();
    // Showing before the load is done is remembered: the banner appears by itself once loaded,
    // with no second call.
    banner.Show();
    EXPECT_FALSE(AdNetwork::visibleBanner()) << "nothing to draw before it loads";
    Wait(0.5);
    auto visible = AdNetwork::visibleBanner();
    ASSERT_TRUE(visible);
    EXPECT_EQ(visible->position, Services::AdPosition::Bottom);
    EXPECT_EQ(visible->size, Engine::Vector2Int(320, 50));
    EXPECT_EQ(banner.GetHeightInPixels(), 50);
    banner.Hide();
    // Hiding takes effect at once, without a frame in between. The position set while hidden
    // applies when the banner is shown again.
    EXPECT_FALSE(AdNetwork::visibleBanner());
    banner.SetPosition(Services::AdPosition::Top);
    banner.Show();
    Wait(kFrame);
    EXPECT_EQ(AdNetwork::visibleBanner()->position, Services::AdPosition::Top);
    // One load but two payments, as the banner appeared twice: when it loaded and after the second
    // Show.
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"b loaded", "b paid 200 USD", "b paid 200 USD"}));
}

}  // namespace
