// Play and advert moments reaching every back end with the events and parameter orders the
// game's analytics expect.
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>
#include "sdk/analytics/AdjustManager.h"
#include "sdk/config/OrvaneConfig.h"
#include "tests/sdk/SdkFixture.h"

namespace Services = Engine::Services;
using namespace Orvane;
using Services::AnalyticsEvent;
using Services::AnalyticsParameter;

namespace {

// Drives the SDK's play, advert and purchase calls and compares what the analytics and attribution
// services recorded with exact expected lists. A call enters through OrvaneSdk, AdjustManager or
// OrvaneLogger, and OrvaneLogger passes it to its back ends one after another. The fixture starts
// the services and loggers and then clears what start-up recorded, so a test sees just its own
// events. Two extra back ends, one that records and one that throws, show the order of delivery
// and what happens on failure. The services, loggers and configuration are process-wide, so tests
// share them through the fixture.
const char* kPlayToken = "tok-play";

// A back end that writes down each call it gets, arguments included.
class RecordingLogger : public ILogger {
public:
    // Flattens the call into one text, the parameters as compact JSON, so comparing strings checks
    // the name, the values and their order together.
    void Log(const std::string& eventName, const ParameterList& parameters) override {
        calls.push_back("Log " + eventName + " " + ToCompactJson(parameters));
    }
    void LogAdRevenue(const std::string& source, double revenue, const std::string& currencyCode,
                      const ParameterList& otherParameters) override {
        calls.push_back("LogAdRevenue " + source + " " + ToText(revenue) + " " + currencyCode + " " +
                        ToCompactJson(otherParameters));
    }
    void LogIAP(const std::string& productId, double revenue, const std::string& currencyCode,
                const std::string& receipt, const ParameterList& otherParameters) override {
        // The receipt sits between two spaces, so an empty receipt shows up as two spaces in a row
        // before the JSON.
        calls.push_back("LogIAP " + productId + " " + ToText(revenue) + " " + currencyCode + " " + receipt +
                        " " + ToCompactJson(otherParameters));
    }
    // The three methods append to this one list, so it also keeps the order between different
    // kinds of call.
    std::vector<std::string> calls;
};

// A back end component whose every operation fails.
class ThrowingLogger : public Engine::Component, public ILogger {
public:
    // The type thrown matters: the tests expect std::runtime_error to arrive unchanged at the
    // caller.
    void Log(const std::string&, const ParameterList&) override { throw std::runtime_error("back end down"); }
    void LogAdRevenue(const std::string&, double, const std::string&, const ParameterList&) override {
        throw std::runtime_error("back end down");
    }
    void LogIAP(const std::string&, double, const std::string&, const std::string&,
                const ParameterList&) override {
        throw std::runtime_error("back end down");
    }
    bool usesFrameHooks() const override { return false; }
};

class AnalyticsFanOut : public TestSupport::SdkFixture {
protected:
    // The services must be running and the loggers created before a test logs anything. Clearing
    // the recorded events and log lines comes last, because the steps before it write some of
    // their own.
    void SetUp() override {
        SdkFixture::SetUp();
        AdjustManager::Init();
        StartFirebase();
        // "log_play" is the one event given an attribution token here. Events without a token,
        // such as "log_ads", therefore leave nothing in Attribution() unless a test adds one.
        CreateLoggers({{"log_play", kPlayToken}});
        // Set by hand because the log calls send nothing while this flag is false.
        OrvaneSdk::isInitialized = true;
        Services::Analytics::Instance().Reset();  // forget the login event
        // Tests that expect an empty log would otherwise fail on lines written during start-up.
        log.lines.clear();
    }
    // Returns a copy, so the result is a snapshot and later events do not appear in it.
    std::vector<AnalyticsEvent> Analytics() const { return Services::Analytics::Instance().events(); }
    std::vector<Services::AttributionEvent> Attribution() const {
        return Services::Attribution::Instance().events();
    }
    // Builds an expected attribution event. Revenue and currency keep their defaults; purchase
    // tests fill them in with SetRevenue afterwards.
    static Services::AttributionEvent Tracked(std::string token,
                                              Services::CallbackParameters parameters = {}) {
        Services::AttributionEvent e;
        e.token = std::move(token);
        e.callbackParameters = std::move(parameters);
        return e;
    }
};

TEST_F(AnalyticsFanOut, LogPlayAppendsTheStateToTheCallersPairs) {
    // The list alternates names and values. The state is added as one more pair at the end, giving
    // four elements: "level", 5, "state", "WIN".
    OrvaneSdk::LogPlay(GameLoggerLevelPlayState::WIN, {"level", 5});
    EXPECT_TRUE(log.Contains(R"(OrvaneLogger: eventName=log_play, params=["level",5,"state","WIN"])"));
    EXPECT_EQ(
        Analytics(),
        (std::vector<AnalyticsEvent>{{"log_play", {{"level", int64_t{5}}, {"state", std::string("WIN")}}}}));
    // Attribution parameters are text, so the integer 5 that analytics receives as a 64-bit number
    // is expected here as "5".
    EXPECT_EQ(
        Attribution(),
        (std::vector<Services::AttributionEvent>{Tracked(kPlayToken, {{"level", "5"}, {"state", "WIN"}})}));
}

// The caller's list and the appended state are paired up together. No list gives two elements and
// one pair; {"level"} gives three, which cannot be paired; the last list gives six, of which the
// null pair is dropped.
TEST_F(AnalyticsFanOut, ListsWithoutPairsSendEventsWithoutParameters) {
    OrvaneSdk::LogPlay(GameLoggerLevelPlayState::LOSE);             // no list of the caller's own
    OrvaneSdk::LogPlay(GameLoggerLevelPlayState::PLAY, {"level"});  // odd: three elements in all
    OrvaneSdk::LogPlay(GameLoggerLevelPlayState::PLAY, {"level", Value(), "ratio", 0.5f});

    // The debug line shows the list as it was before pairing, so odd lists and null values remain
    // visible there even though the back ends drop them.
    EXPECT_TRUE(log.Contains(R"(params=["state","LOSE"])"));
    EXPECT_TRUE(log.Contains(R"(params=["level","state","PLAY"])"));
    EXPECT_TRUE(log.Contains(R"(params=["level",null,"ratio",0.5,"state","PLAY"])"));
    EXPECT_EQ(Analytics(),
              (std::vector<AnalyticsEvent>{
                  {"log_play", {{"state", std::string("LOSE")}}},
                  {"log_play", {}},
                  // A pair with a null value is skipped; a float is widened to a floating parameter.
                  {"log_play", {{"ratio", 0.5}, {"state", std::string("PLAY")}}}}));
    // The odd list still produces an event with its token, just without parameters. The value 0.5
    // is exact in binary, so widening the float and turning it into text give no stray digits.
    EXPECT_EQ(Attribution(), (std::vector<Services::AttributionEvent>{
                                 Tracked(kPlayToken, {{"state", "LOSE"}}), Tracked(kPlayToken),
                                 Tracked(kPlayToken, {{"ratio", "0.5"}, {"state", "PLAY"}})}));
}

// One advert type and state, with the texts expected in the parameters and the extra events the
// pair should trigger.
struct AdsCase {
    // Becomes the suffix of the test's name, so it must be unique within the suite and made of
    // characters GoogleTest accepts there, such as letters and digits.
    const char* name;
    GameLoggerAdsType type;
    GameLoggerAdsState state;
    const char* typeName;
    const char* stateName;
    const char* firebaseEvent;               // null: none
    // A pointer to the field instead of its text, so the token is read from CONFIG while the test
    // runs and follows whatever configuration is loaded then.
    std::string OrvaneConfig::*adjustToken;  // null: none
};

// The base fixture is already a GoogleTest fixture, so WithParamInterface is all that is needed to
// add GetParam.
class AnalyticsFanOutAds : public AnalyticsFanOut, public ::testing::WithParamInterface<AdsCase> {};

TEST_P(AnalyticsFanOutAds, LogAdsSendsLogAdsAndTheFixedEventsOfTheCombination) {
    const AdsCase& c = GetParam();
    OrvaneSdk::LogAds(c.type, c.state, "level_fail", {"level", 2});

    std::string type = c.typeName, state = c.stateName;
    // The order is part of the check: the caller's pairs come first, then type, state and
    // placement.
    std::vector<AnalyticsEvent> expected = {{"log_ads",
                                             {{"level", int64_t{2}},
                                              {"type", type},
                                              {"state", state},
                                              {"placement", std::string("level_fail")}}}};
    // The fixed event comes after "log_ads" and carries success = 1 instead of the caller's
    // parameters.
    if (c.firebaseEvent) expected.push_back({c.firebaseEvent, {{"success", int64_t{1}}}});
    EXPECT_EQ(Analytics(), expected);
    EXPECT_TRUE(log.Contains("OrvaneLogger: eventName=log_ads, params=[\"level\",2,\"type\",\"" + type +
                             "\",\"state\",\"" + state + "\",\"placement\",\"level_fail\"]"));
    // "log_ads" has no token in the table: only the fixed attribution event, if any.
    std::vector<Services::AttributionEvent> tracked;
    // Reads the configured token through the member pointer. The fixed attribution event is
    // expected without callback parameters.
    if (c.adjustToken) tracked.push_back(Tracked(OrvaneConfig::CONFIG.*c.adjustToken));
    EXPECT_EQ(Attribution(), tracked);
}

// The first three combinations have fixed events and the other four have none. The latter guard
// against a fixed event being sent for the right type with the wrong state, or the reverse.
INSTANTIATE_TEST_SUITE_P(
    Combinations, AnalyticsFanOutAds,
    ::testing::Values(AdsCase{"InterstitialShow", GameLoggerAdsType::INTERSTITIAL, GameLoggerAdsState::SHOW,
                              "INTERSTITIAL", "SHOW", "ad_show_interstitial",
                              &OrvaneConfig::adjustEventShowInterstitial},
                      AdsCase{"RewardedShow", GameLoggerAdsType::REWARDED, GameLoggerAdsState::SHOW,
                              "REWARDED", "SHOW", "ad_show_rewarded", &OrvaneConfig::adjustEventShowRewarded},
                      AdsCase{"RewardedComplete", GameLoggerAdsType::REWARDED, GameLoggerAdsState::COMPLETE,
                              "REWARDED", "COMPLETE", "ad_complete_rewarded",
                              &OrvaneConfig::adjustEventCompleteRewarded},
                      AdsCase{"RewardedFail", GameLoggerAdsType::REWARDED, GameLoggerAdsState::FAIL,
                              "REWARDED", "FAIL", nullptr, nullptr},
                      AdsCase{"RewardedInterShow", GameLoggerAdsType::REWARDED_INTER,
                              GameLoggerAdsState::SHOW, "REWARDED_INTER", "SHOW", nullptr, nullptr},
                      AdsCase{"InterstitialComplete", GameLoggerAdsType::INTERSTITIAL,
                              GameLoggerAdsState::COMPLETE, "INTERSTITIAL", "COMPLETE", nullptr, nullptr},
                      AdsCase{"OpenAdsShow", GameLoggerAdsType::OPEN_ADS, GameLoggerAdsState::SHOW,
                              "OPEN_ADS", "SHOW", nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// This purchase path takes its token from the configuration, not from the logger's token table, so
// it works although the table holds no purchase entry.
TEST_F(AnalyticsFanOut, PurchasesAndAdvertRevenueReachAttribution) {
    OrvaneSdk::LogIAP(1.99, "EUR");
    // The amount is in millionths of the currency unit: 1234567 stands for about 1.234567 USD.
    AdjustManager::LogAdRevenueAdmob({1234567, "USD"});
    // Stops the test here if the count is wrong, since the lines below index element 0.
    ASSERT_EQ(Attribution().size(), 1u);
    EXPECT_EQ(Attribution()[0].token, OrvaneConfig::CONFIG.adjustEventTokenIAP);
    EXPECT_EQ(Attribution()[0].revenue, 1.99);
    EXPECT_EQ(Attribution()[0].currency, "EUR");
    auto revenues = Services::Attribution::Instance().adRevenues();
    ASSERT_EQ(revenues.size(), 1u);
    EXPECT_EQ(revenues[0].source, "admob_sdk");
    // The expected value repeats the float division and widens the result afterwards. Dividing in
    // double would give a slightly different number and break the exact comparison.
    EXPECT_EQ(revenues[0].revenue, static_cast<double>(1234567.0f / 1000000.0f));
    EXPECT_EQ(revenues[0].currency, "USD");
}

TEST_F(AnalyticsFanOut, AdvertRevenueAndPurchasesGoToEveryBackEndInOrder) {
    RecordingLogger recorder;
    // Added after the back ends the fixture created, so it stands at the end of the delivery
    // order.
    OrvaneLogger::Instance()->AddLogger(&recorder);
    OrvaneLogger& fanOut = *OrvaneLogger::Instance();

    fanOut.LogAdRevenue("admob_sdk", 0.25, "USD", {"placement", "level_finish"});
    fanOut.LogIAP("coins_100", 1.99, "EUR", "receipt-data", {"level", 3});  // no purchase token yet
    // The table is consulted at the time of the call: the purchase above leaves no attribution
    // event, while the two below do.
    AdjustLogger::Instance()->eventToTokens.Add("in_app_purchase", "tok-iap");
    fanOut.LogIAP("coins_100", 1.99, "EUR", "receipt-data", {"level", 3});
    fanOut.LogIAP("coins_5", 0.5, "USD", "", {"odd"});  // an odd list: no pairs

    // The analytics back end takes neither; attribution takes the revenue and, with a token, purchases.
    EXPECT_TRUE(Analytics().empty());
    Services::AttributionAdRevenue revenue;
    revenue.source = "admob_sdk";
    revenue.SetRevenue(0.25, "USD");
    revenue.AddCallbackParameter("placement", "level_finish");
    EXPECT_EQ(Services::Attribution::Instance().adRevenues(),
              std::vector<Services::AttributionAdRevenue>{revenue});
    // The product id goes in front of the caller's pairs, numbers become text, and the receipt is
    // not among the expected parameters.
    Services::AttributionEvent purchase = Tracked("tok-iap", {{"product_id", "coins_100"}, {"level", "3"}});
    purchase.SetRevenue(1.99, "EUR");
    // An odd list loses its own parameters, but the product id is still sent.
    Services::AttributionEvent oddPurchase = Tracked("tok-iap", {{"product_id", "coins_5"}});
    oddPurchase.SetRevenue(0.5, "USD");
    EXPECT_EQ(Attribution(), (std::vector<Services::AttributionEvent>{purchase, oddPurchase}));
    // The recorder gets four calls where attribution has two purchases and one revenue, because a
    // missing token concerns just the attribution back end. The odd list arrives unchanged.
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{R"(LogAdRevenue admob_sdk 0.25 USD ["placement","level_finish"])",
                                        R"(LogIAP coins_100 1.99 EUR receipt-data ["level",3])",
                                        R"(LogIAP coins_100 1.99 EUR receipt-data ["level",3])",
                                        R"(LogIAP coins_5 0.5 USD  ["odd"])"}));
    EXPECT_TRUE(log.lines.empty());  // these calls write no debug line
}

// The fan-out does not isolate back ends: the first one that fails ends the delivery, and its
// error reaches the caller.
TEST_F(AnalyticsFanOut, ABackEndThatThrowsStopsTheDeliveryAndTheErrorReachesTheCaller) {
    // The order in which the components are added is the order the test relies on: analytics, the
    // failing one, attribution, and then the recorder added below.
    auto* object = Engine::SceneObject::Create("Isolated");
    object->AddComponent<FirebaseLogger>();
    object->AddComponent<ThrowingLogger>();
    // With a token in place, an empty attribution list proves that the event never arrived.
    // Without one it would be empty in any case. The purchase token below serves the same purpose.
    object->AddComponent<AdjustLogger>()->eventToTokens.Add("log_play", kPlayToken);
    object->AddComponent<OrvaneLogger>();
    RecordingLogger after;
    OrvaneLogger::Instance()->AddLogger(&after);
    AdjustLogger::Instance()->eventToTokens.Add("in_app_purchase", "tok-iap");

    EXPECT_THROW(OrvaneSdk::LogPlay(GameLoggerLevelPlayState::WIN, {"level", 5}), std::runtime_error);
    EXPECT_THROW(OrvaneLogger::Instance()->LogAdRevenue("admob_sdk", 0.25, "USD", {}), std::runtime_error);
    EXPECT_THROW(OrvaneLogger::Instance()->LogIAP("coins", 1.0, "EUR", "", {}), std::runtime_error);

    // The back end before the failing one got the event; none after it got anything.
    EXPECT_EQ(
        Analytics(),
        (std::vector<AnalyticsEvent>{{"log_play", {{"level", int64_t{5}}, {"state", std::string("WIN")}}}}));
    EXPECT_TRUE(Attribution().empty());
    EXPECT_TRUE(Services::Attribution::Instance().adRevenues().empty());
    EXPECT_TRUE(after.calls.empty());
}

TEST_F(AnalyticsFanOut, NothingIsLoggedBeforeTheSdkIsInitialised) {
    // Everything else was started in SetUp, so the silence checked below comes from this flag
    // alone.
    OrvaneSdk::isInitialized = false;
    OrvaneSdk::LogPlay(GameLoggerLevelPlayState::PLAY, {"level", 1});
    OrvaneSdk::LogAds(GameLoggerAdsType::REWARDED, GameLoggerAdsState::SHOW, "hint");
    OrvaneSdk::LogIAP(0.99, "USD");
    EXPECT_TRUE(Analytics().empty());
    EXPECT_TRUE(Attribution().empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST(AdjustManagerConfig, IncompleteAdjustValuesRaiseTheFixedMessageWithoutStarting) {
    TestSupport::ServiceTestFolder folder;
    // CONFIG is shared by the whole process, so its values are kept here and put back at the end.
    OrvaneConfig saved = OrvaneConfig::CONFIG;
    OrvaneConfig::CONFIG = OrvaneConfig();
    OrvaneConfig::CONFIG.adjustAppToken = "app";
    OrvaneConfig::CONFIG.adjustEventShowInterstitial = "a";
    // The app token and two event tokens are set while the other fields keep their defaults, so
    // having an app token alone is not enough to pass the check.
    OrvaneConfig::CONFIG.adjustEventShowRewarded = "b";
    try {
        AdjustManager::Init();
        FAIL() << "an incomplete configuration must raise";
    } catch (const std::runtime_error& e) {
        // Compared character by character, so a change to the message text must be made in both
        // places.
        EXPECT_STREQ(e.what(), "You mush config Adjust in OrvaneConfig class");
    }
    // The values are checked before the service starts, so a refused configuration leaves nothing
    // running.
    EXPECT_FALSE(Services::Attribution::Instance().started());
    OrvaneConfig::CONFIG = saved;
}

}  // namespace
