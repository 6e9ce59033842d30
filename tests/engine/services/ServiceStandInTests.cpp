// The service stand-ins as the SDK meets them: asynchronous completions, the honoured fetch
// settings, and traces that hold what was sent but never the app token.
#include <gtest/gtest.h>
#include <future>
#include "tests/engine/services/ServiceTestFolder.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SpecialFiles.h"

namespace Services = Engine::Services;
using Services::DependencyStatus;

namespace {

// GoogleTest builds a new fixture object for each test, so both members below start afresh each
// time.
class ServiceStandIns : public TestSupport::EngineFixture {
protected:
    // Runs the dependency check and waits for its completion on the worker.
    DependencyStatus CheckDependencies() {
        // The completion captures this local promise by reference. That works because get() blocks
        // until the completion has delivered its value; a check that did not call back would hang
        // the test.
        std::promise<DependencyStatus> done;
        Services::ServiceApp::CheckAndFixDependenciesAsync([&](DependencyStatus s) { done.set_value(s); });
        return done.get_future().get();
    }
    // Returns the flag handed to the completion. True does not mean that new values were read: it
    // also comes back when the input file is missing and when the last fetch is still within the
    // minimum interval.
    bool Fetch() {
        std::promise<bool> done;
        Services::RemoteConfigService::Instance().FetchAndActivateAsync([&](bool ok) { done.set_value(ok); });
        return done.get_future().get();
    }
    // Declared before log, so it is built first and destroyed last. The service reset in its
    // constructor runs before the capture exists, and the one in its destructor after the capture
    // is gone, so neither can disturb the counts the tests check.
    TestSupport::ServiceTestFolder folder;
    TestSupport::LogCapture log;
};

// Before a successful check the services refuse in different ways: analytics drops the event
// silently, while reading a remote value throws.
TEST_F(ServiceStandIns, DependencyCheckReportsTheChosenStatusAndGatesTheServices) {
    Services::Analytics::Instance().LogEvent("early");
    EXPECT_TRUE(Services::Analytics::Instance().events().empty());
    EXPECT_THROW(Services::RemoteConfigService::Instance().GetValue("k"), std::logic_error);

    Services::ServiceApp::SetDependencyStatusForTests(DependencyStatus::UnavailableMissing);
    EXPECT_EQ(CheckDependencies(), DependencyStatus::UnavailableMissing);
    EXPECT_FALSE(Services::ServiceApp::ready());

    // The gate is not latched: after a failed check, a later one that reports Available still
    // opens the services.
    Services::ServiceApp::SetDependencyStatusForTests(DependencyStatus::Available);
    EXPECT_EQ(CheckDependencies(), DependencyStatus::Available);
    EXPECT_TRUE(Services::ServiceApp::ready());
}

TEST_F(ServiceStandIns, AnalyticsEventsAreTypedJsonLinesInOrder) {
    CheckDependencies();
    auto& analytics = Services::Analytics::Instance();
    // The explicit types choose the kind of each parameter, which the trace must keep: int64_t is
    // written as 5, double as 0.5 and std::string as a quoted value.
    analytics.LogEvent("log_play", {{"level", int64_t{5}}, {"ratio", 0.5}, {"state", std::string("WIN")}});
    analytics.LogEvent(Services::Analytics::EventLogin);

    auto lines = folder.ReadJsonLines(Services::Analytics::TraceFile);
    ASSERT_EQ(lines.size(), 2u);
    // Comparing the dumped text also checks member order, because the lines are parsed into
    // ordered_json.
    EXPECT_EQ(lines[0].dump(), R"({"event":"log_play","params":{"level":5,"ratio":0.5,"state":"WIN"}})");
    EXPECT_EQ(lines[1].dump(), R"({"event":"login","params":{}})");
    ASSERT_EQ(analytics.events().size(), 2u);
    // The in-memory list holds the same events as the trace, with the parameter still an int64_t.
    EXPECT_EQ(analytics.events()[0].parameters[0], (Services::AnalyticsParameter{"level", int64_t{5}}));
}

// A trace that cannot be written loses its records loudly: each counts among the run's failed
// writes, the first is reported, and a run of failures gives one line until the file is written
// again. A FIFO in the trace's place does not hold the game up.
TEST_F(ServiceStandIns, ATraceThatCannotBeWrittenIsReportedAndCounted) {
    CheckDependencies();
    auto& analytics = Services::Analytics::Instance();
    const auto trace = folder.path / Services::Analytics::TraceFile;
    for (TestSupport::Special kind : {TestSupport::Special::Folder, TestSupport::Special::Fifo}) {
        SCOPED_TRACE(TestSupport::SpecialName(kind));
        TestSupport::LogCapture lost;
        {
            TestSupport::SpecialFile special(kind, trace, 0);
            int failedBefore = Engine::Storage::failedWrites();
            analytics.LogEvent("one");
            analytics.LogEvent("two");
            EXPECT_EQ(Engine::Storage::failedWrites(), failedBefore + 2);
            EXPECT_EQ(lost.Count(Engine::LogType::Error), 1);
            EXPECT_TRUE(lost.Contains(trace.string()));
        }
        analytics.LogEvent("three");
        auto lines = folder.ReadJsonLines(Services::Analytics::TraceFile);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["event"], "three");
        std::filesystem::remove(trace);
    }
}

// The settings are a time-out of 10000 and a minimum interval of 1000, and the test moves the
// clock through 0, 1001, 1500 and 5000 to land on chosen sides of the interval.
TEST_F(ServiceStandIns, RemoteValuesComeFromTheFileWithTheSettingsHonoured) {
    CheckDependencies();
    auto& remote = Services::RemoteConfigService::Instance();
    int64_t now = 0;
    // The lambda reads now by reference, so each later assignment to now moves the service's
    // clock.
    remote.SetTimeSourceForTests([&] { return now; });
    std::promise<void> set;
    remote.SetConfigSettingsAsync({10000, 1000}, [&] { set.set_value(); });
    // The settings are applied asynchronously; waiting here makes sure the first fetch already
    // runs under them.
    set.get_future().get();

    EXPECT_TRUE(Fetch());  // no file: no remote values
    EXPECT_TRUE(remote.Keys().empty());

    folder.Write(Services::RemoteConfigService::InputFile, R"({"a":"1","b":true,"c":2.5})");
    // More than 1000 after the fetch at 0, so this fetch reads the file just written.
    now = 1001;
    EXPECT_TRUE(Fetch());
    EXPECT_EQ(remote.Keys(), (std::vector<std::string>{"a", "b", "c"}));
    // JSON values of other kinds are readable as text, so the boolean true becomes "true"; the
    // number 2.5 is likewise read back through DoubleValue.
    EXPECT_EQ(remote.GetValue("b").StringValue(), "true");
    EXPECT_EQ(remote.GetValue("c").DoubleValue(), 2.5);
    EXPECT_EQ(remote.GetValue("a").source(), Services::ValueSource::RemoteValue);
    // An unknown key read as a number throws std::invalid_argument, a subclass of the
    // std::logic_error expected when the services are not ready.
    EXPECT_THROW(remote.GetValue("missing").LongValue(), std::invalid_argument);

    // Within the minimum interval the last fetch answers; the file is not read again.
    folder.Write(Services::RemoteConfigService::InputFile, R"({"a":"2"})");
    // Only 499 after the fetch at 1001, so the interval of 1000 still holds and "a" stays "1"
    // although the file now says "2".
    now = 1500;
    EXPECT_TRUE(Fetch());
    EXPECT_EQ(remote.GetValue("a").StringValue(), "1");

    // A fetch slower than the time-out fails and keeps the active values.
    now = 5000;
    // One more than the time-out of 10000. The clock is 3999 past the last good fetch, so the
    // interval cannot answer in its place.
    remote.SetFetchLatencyForTests(10001);
    EXPECT_FALSE(Fetch());
    EXPECT_EQ(remote.GetValue("a").StringValue(), "1");

    // A broken file fails the fetch with an error line and keeps the active values too.
    remote.SetFetchLatencyForTests(0);
    folder.Write(Services::RemoteConfigService::InputFile, "{broken");
    // The clock still stands at 5000, yet the file is read: the timed-out fetch did not start a
    // new minimum interval.
    EXPECT_FALSE(Fetch());
    EXPECT_EQ(remote.GetValue("a").StringValue(), "1");
    // The capture covers the whole test, so a count of one also shows that the time-out above
    // logged no error.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
}

TEST_F(ServiceStandIns, AttributionTraceNamesTokensByFingerprintAndKeepsTheDeviceId) {
    auto& attribution = Services::Attribution::Instance();
    Services::AttributionEvent dropped;
    dropped.token = "tok-early";
    attribution.TrackEvent(dropped);  // before start: dropped
    attribution.Start({"app-token-secret", "sandbox"});
    std::string deviceId = attribution.deviceId();
    // 36 characters is the length of a UUID in text form: 32 hex digits and four hyphens.
    EXPECT_EQ(deviceId.size(), 36u);

    Services::AttributionEvent event;
    event.token = "tok-show";
    event.AddCallbackParameter("level", "5");
    event.SetRevenue(0.99, "EUR");
    attribution.TrackEvent(event);
    Services::AttributionAdRevenue revenue;
    revenue.source = "admob_sdk";
    revenue.SetRevenue(0.25, "USD");
    attribution.TrackAdRevenue(revenue);

    std::string trace = folder.Read(Services::Attribution::TraceFile);
    EXPECT_EQ(trace.find("app-token-secret"), std::string::npos);
    // The shared prefix "tok-" covers both the dropped token and the tracked one, so neither may
    // appear in plain text.
    EXPECT_EQ(trace.find("tok-"), std::string::npos);
    auto lines = folder.ReadJsonLines(Services::Attribution::TraceFile);
    // Start, event and ad revenue make three lines; the event tracked before Start left none.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].dump(),
              R"({"type":"start","environment":"sandbox","deviceId":")" + deviceId + R"("})");
    // The expected fingerprint comes from the service itself, since the key behind it differs
    // between installations. The next test checks the algorithm against fixed values.
    EXPECT_EQ(lines[1].dump(),
              R"({"type":"event","token":")" + attribution.TokenFingerprint("tok-show") +
                  R"(","callbackParameters":{"level":"5"},"revenue":0.99,"currency":"EUR"})");
    EXPECT_EQ(lines[2].dump(), R"({"type":"ad_revenue","source":"admob_sdk","revenue":0.25,"currency":"USD",)"
                               R"("callbackParameters":{}})");
    // In memory the event keeps its original token; only the trace replaces it. Neither the
    // dropped event nor the ad revenue is in this list.
    EXPECT_EQ(attribution.events(), std::vector<Services::AttributionEvent>{event});

    // A later start on the same device keeps the id from the preference store.
    attribution.Reset();
    attribution.Start({"app-token-secret", "sandbox"});
    EXPECT_EQ(attribution.deviceId(), deviceId);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Services::Attribution::DeviceIdKey), deviceId);
    EXPECT_FALSE(log.Contains("app-token-secret"));
}

TEST_F(ServiceStandIns, TokenFingerprintsAreHmacSha256UnderAKeyMadeOncePerInstallation) {
    auto& attribution = Services::Attribution::Instance();
    using Services::Attribution;

    // A known key gives the standard HMAC-SHA-256.
    Engine::PlayerPrefs::SetString(Attribution::TraceKeyPref,
                                   "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    // The key stored above is the hex text of the 32 bytes 00 to 1f. The result is the 32-byte
    // digest, written as 64 lowercase hex digits.
    EXPECT_EQ(attribution.TokenFingerprint("tok-show"),
              "fd1fe6d84595d0148f50876de9c076960f452d31e0b58121497ab9bc4099face");
    // An empty token is hashed like any other and still gives a full-length fingerprint.
    EXPECT_EQ(attribution.TokenFingerprint(""),
              "d38b42096d80f45f826b44a9d5607de72496a415d3f4a1a8c88e3bb9da8dc1cb");

    // A fresh installation makes its own key once and keeps it.
    Engine::PlayerPrefs::DeleteKey(Attribution::TraceKeyPref);
    // Reset follows the change to the stored key, so the next fingerprint goes by the preference
    // store, which no longer holds one.
    attribution.Reset();
    std::string first = attribution.TokenFingerprint("tok-show");
    std::string key = Engine::PlayerPrefs::GetString(Attribution::TraceKeyPref);
    // 64 hex digits stand for a 32-byte key, the same form as the known key above.
    EXPECT_EQ(key.size(), 64u);
    EXPECT_NE(first, "fd1fe6d84595d0148f50876de9c076960f452d31e0b58121497ab9bc4099face");
    attribution.Reset();
    // The same fingerprint after another Reset shows that the generated key was read back rather
    // than made anew.
    EXPECT_EQ(attribution.TokenFingerprint("tok-show"), first);
    EXPECT_NE(attribution.TokenFingerprint("tok-hide"), first);

    // A damaged key is replaced, with a warning.
    Engine::PlayerPrefs::SetString(Attribution::TraceKeyPref, "not a key");
    attribution.Reset();
    // The damaged text does not stop the call: a full fingerprint comes back, and a key of the
    // proper length has overwritten the bad one in the store.
    EXPECT_EQ(attribution.TokenFingerprint("tok-show").size(), 64u);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Attribution::TraceKeyPref).size(), 64u);
    EXPECT_TRUE(log.Contains("the stored trace key is damaged"));
}

}  // namespace
