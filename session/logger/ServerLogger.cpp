/*
 * Runs the player's session over the inherited connection and sends the game's analytics events
 * through it. A connect sends the init message; its reply brings the access token and triggers a
 * session report, whose reply brings the session id and releases the events that Log held until
 * then. The id outlives a disconnect while the two sent flags start afresh, so a reconnect repeats
 * the exchange without holding events again. Queries are plain sends whose replies reach the
 * Receive handlers, which raise an event and then log. Update drives delayed saves of the session
 * record; pause, quit and destroy write a pending one.
 */
#include "session/logger/ServerLogger.h"

#include <exception>
#include <stdexcept>
#include <thread>
#include "engine/core/logging/Log.h"
#include "engine/core/logging/LogText.h"
#include "engine/core/runtime/Application.h"
#include "engine/core/threads/MainThread.h"
#include "engine/core/time/Time.h"
#include "engine/services/Attribution.h"
#include "sdk/analytics/ParameterPairs.h"
#include "sdk/config/OrvaneConfig.h"
#include "sdk/config/TextConversion.h"
#include "sdk/prefs/EncryptUtils.h"
#include "session/connection/SocketHandlers.h"
#include "session/logger/ParameterMaps.h"
#include "session/message/ClientMessages.h"
#include "session/message/Events.h"
#include "session/prefs/RemotePref.h"

ENGINE_REGISTER_TYPE(ServerLogger, "ServerLogger")

namespace M = com::orvane::sdk::message;
using Orvane::ParameterList;
using Orvane::Value;

namespace {
Engine::Ref<ServerLogger> s_instance;

// Replies reach the debug log whole up to this size; a larger one is cut, with its length.
constexpr size_t kReplyLogBytes = 4096;

template <class Reply>
void LogReply(ThrottledLog& log, const Reply& reply) {
    log.Log([&] { return Engine::LogText::Excerpt(Orvane::ToCompactJsonText(reply), kReplyLogBytes); });
}

const char* kVersionFormatError = "Version Code format invalid. You murst use format: 1.1, 1.2, 1.3, ...";
}  // namespace

void ServerLogger::Reflect(Engine::TypeBuilder<ServerLogger>& t) {
    using S = ServerLogger;
    // No handler here is given its own EventIO, so each is bound through the EventIO of its
    // message parameter. A new handler stays deaf until it is listed.
    t.Base<SocketConnection>()
        .Field("appVersion", &S::appVersion)
        .Field("appId", &S::appId)
        .Field("userProperties", &S::userProperties)
        .Attribute(SocketHandlers()
                       .Method("OnInitSession", &S::OnInitSession)
                       .Method("OnGameSession", &S::OnGameSession)
                       .Method("ReceiveLeaderBoard", &S::ReceiveLeaderBoard)
                       .Method("ReceiveMyRank", &S::ReceiveMyRank)
                       .Method("ReceiveRankNotify", &S::ReceiveRankNotify)
                       .Method("ReceiveUpdateRank", &S::ReceiveUpdateRank)
                       .Method("ReceiveRangeBoard", &S::ReceiveRangeBoard)
                       .Method("ReceiveUserInfo", &S::ReceiveUserInfo));
}

// Null until a logger has run Awake and again after that logger's OnDestroy, so callers test the
// result.
ServerLogger* ServerLogger::Instance() {
    return s_instance.get();
}

// ---- start-up

void ServerLogger::Init() {
    Engine::Debug::Log("Init ServerLogger");
    ServerLogger* logger = Instance();
    if (!logger) return;
    // Both values travel in the init message, so a change made after that message was sent reaches
    // the server with the next connect.
    logger->appId = Orvane::OrvaneConfig::CONFIG.orvaneAppId;
    logger->appVersion = GetAppVersion();
}

int32_t ServerLogger::GetAppVersion() {
    return GetAppVersion(Engine::Application::version());
}

// Returns the second number of the version: "1.4" gives 4, "1.4.9" gives 4 and "3.7" gives 7. With
// three or more parts the first must be 1, so "2.4.9" raises, as does "5" with its single part.
int32_t ServerLogger::GetAppVersion(std::string_view versionText) {
    std::vector<std::string_view> parts;
    // For "1.4.9" the passes take "1" (start 0), "4" (start 2) and "9" (start 4, no further dot).
    // The last part is stored before the break, so even an empty text yields one part.
    for (size_t start = 0;;) {
        size_t dot = versionText.find('.', start);
        parts.push_back(
            versionText.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    auto number = [](std::string_view part) {
        auto n = Orvane::TextConversion::ToInt32(part);
        if (!n) throw std::runtime_error(kVersionFormatError);
        return *n;
    };
    // The order of the tests matters: the first part is converted only when there are three or
    // more, so a two-part version is judged by its second number alone.
    if (parts.size() != 2 && (parts.size() < 2 || number(parts[0]) != 1))
        throw std::runtime_error(kVersionFormatError);
    return number(parts[1]);
}

// ---- lifecycle

void ServerLogger::Awake() {
    SocketConnection::Awake();
    // The logger that woke last is the instance.
    s_instance = this;
}

void ServerLogger::Start() {
    SocketConnection::Start();
    RemotePref& pref = RemotePref::Instance();
    // Counted once per start of the component and saved at once; both the init message and the
    // session report carry it.
    pref.LaunchCount += 1;
    pref.Save();
}

void ServerLogger::Update() {
    sessionTime += Engine::Time::deltaTime();
    // Tries again each frame while a save is pending; SaveRecord itself puts it off until the
    // interval has passed.
    if (recordUnsaved) SaveRecord();
    // A new throttled log must join this list, or nothing here flushes it.
    for (ThrottledLog* log : {&initSessionLog, &gameSessionLog, &leaderBoardLog, &myRankLog, &rankNotifyLog,
                              &updateRankLog, &rangeBoardLog, &userInfoLog})
        log->Flush();
}

void ServerLogger::OnApplicationPause(bool paused) {
    if (!paused) return;
    SendGameSession();
    SaveUnsavedRecord();  // a phone may end the application in the background
}

void ServerLogger::OnApplicationFocus(bool focused) {
    // Losing focus and being paused can both happen in one switch away. The second report does no
    // harm to the totals, since time and actions are running sums that sending does not reset.
    if (!focused) SendGameSession();
}

void ServerLogger::OnApplicationQuit() {
    // The record goes to disk before the network wait, which may use up the whole of kQuitWait.
    SaveUnsavedRecord();
    SendGameSession();
    if (SocketManager() && IsConnected()) {
        auto until = std::chrono::steady_clock::now() + kQuitWait;
        // Events still held need the reply to the report; running the main-thread queue lets it
        // arrive (and be handled) before the quit goes on.
        while (HeldEvents() > 0 && IsConnected() && std::chrono::steady_clock::now() < until) {
            // The short sleep leaves the I/O thread time to work. RunPending then runs the
            // handlers on this thread: OnGameSession empties the held queue, or a disconnect ends
            // the loop.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Engine::MainThread::RunPending();
        }
        // Both waits share one deadline: had the loop used 300 ms of a 500 ms allowance, 200 ms
        // would be left for sending. Less than a whole millisecond rounds to 0 and skips the wait.
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() > 0) SocketManager()->WaitForSent(left);
    }
    // The base's quit step comes last, so the report and the released events have had their time
    // to leave.
    SocketConnection::OnApplicationQuit();
}

void ServerLogger::OnDestroy() {
    SaveUnsavedRecord();
    SocketConnection::OnDestroy();
    // If a newer logger has taken over the instance, destroying the older one must leave it in
    // place.
    if (s_instance.get() == this) s_instance.reset();
}

// ---- connection

void ServerLogger::OnServerConnect(Engine::Net::Socket* socket, const Engine::Net::Packet& packet,
                                   const Engine::Net::JsonList& args) {
    // The base goes first, so the connection's own state is up to date before the init message is
    // sent.
    SocketConnection::OnServerConnect(socket, packet, args);
    SendInitSession();
}

void ServerLogger::OnServerDisconnect(Engine::Net::Socket* socket, const Engine::Net::Packet& packet,
                                      const Engine::Net::JsonList& args) {
    SocketConnection::OnServerDisconnect(socket, packet, args);
    // Both flags describe one connection. sessionId is kept on purpose of Log's test: events
    // logged while the line is down are emitted and buffered by the client instead of being held
    // here.
    initSessionSent = false;
    sessionReportSent = false;
}

void ServerLogger::OnReconnect(Engine::Net::Socket* socket, const Engine::Net::Packet& packet,
                               const Engine::Net::JsonList& args) {
    SocketConnection::OnReconnect(socket, packet, args);
    // The client raises connect before "reconnect": that connection has its session already.
    if (!initSessionSent) SendInitSession();
}

void ServerLogger::SendInitSession() {
    RemotePref& pref = RemotePref::Instance();
    M::CSInitSession cs;
    cs.accessToken = pref.AccessToken;
    cs.platform = kPlatform;
    cs.version = appVersion;
    std::string advertId = Engine::Services::Attribution::Instance().deviceId();
    // An empty device id leaves the field unset instead of sending an empty text.
    if (!advertId.empty()) cs.advertId = advertId;
    cs.remoteConfigId = pref.RemoteConfigId;
    cs.launchCount = pref.LaunchCount;
    cs.appId = appId;
    cs.properties = userProperties;
    Send(cs);
    // Tells OnReconnect that this connection has already been introduced.
    initSessionSent = true;
}

// Until the first reply sessionId is null, and this report is what asks for one. Before the
// connection is set up, Send does nothing.
void ServerLogger::SendGameSession() {
    M::CSGameSession cs;
    cs.sessionTime = sessionTime;
    cs.launchCount = RemotePref::Instance().LaunchCount;
    cs.sessionId = sessionId;
    cs.actions = sessionActions;
    Send(cs);
}

void ServerLogger::AddGameSession(const std::vector<int32_t>& actions) {
    sessionActions.insert(sessionActions.end(), actions.begin(), actions.end());
}

// ---- handlers

void ServerLogger::OnInitSession(const SCInitSession& sc) {
    RemotePref& pref = RemotePref::Instance();
    // A repeated reply changes nothing: nothing to save.
    if (pref.AccessToken != sc.accessToken || pref.UserInfo != sc.userInfo) {
        pref.AccessToken = sc.accessToken;
        pref.UserInfo = sc.userInfo;
        SaveRecord();
    }
    // The token is already stored, so only this copy for the log has it replaced by the mark. A
    // reply without a token is shown without one.
    initSessionLog.Log([&] {
        SCInitSession shown = sc;
        if (shown.accessToken) shown.accessToken = kHiddenMark;
        return Engine::LogText::Excerpt(Orvane::ToCompactJsonText(shown), kReplyLogBytes);
    });
    // The report brings the session id, which the held events wait for; once per connection.
    if (sessionReportSent) return;
    // A repeated init reply on the same connection stops at the test above; OnServerDisconnect
    // clears the flag for the next one.
    sessionReportSent = true;
    SendGameSession();
}

// Limits how often the record is written. The first call saves at once; a later one within
// kSaveInterval only marks the record, and Update saves it when the interval is over. With an
// interval of 5, a save at 100 and a call at 102, the write comes in the first frame at 105 or
// later. Passing true skips the wait.
void ServerLogger::SaveRecord(bool now) {
    double time = Engine::Time::unscaledTimeAsDouble();
    if (!now && lastRecordSave && time - *lastRecordSave < kSaveInterval) {
        recordUnsaved = true;
        return;
    }
    // Cleared before the attempt, so a failing save is logged once and not repeated every frame;
    // the next try comes with the next changed reply.
    recordUnsaved = false;
    lastRecordSave = time;
    try {
        RemotePref::Instance().Save();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("ServerLogger: the session record could not be saved: ") +
                                e.what());
    }
}

// For the moments after which no further Update may come.
void ServerLogger::SaveUnsavedRecord() {
    if (recordUnsaved) SaveRecord(true);
}

void ServerLogger::OnGameSession(const SCGameSession& sc) {
    gameSessionLog.Log([&] { return Engine::LogText::Excerpt(sc.id.value_or("")); });
    // Set before the held events are replayed, because Log would hold them again without it.
    sessionId = sc.id;
    std::deque<EventCache> held;
    // The queue is emptied into a local first. If the reply carried no id, Log appends the events
    // to the member queue again, which would otherwise grow while being walked.
    held.swap(listEventLogOffline);
    for (const EventCache& e : held) Log(e.eventName, e.parameters);
}

void ServerLogger::ReceiveLeaderBoard(const SCLeaderBoard& sc) {
    // Listeners hear the reply before it is logged; the other Receive handlers keep the same
    // order.
    OnLeaderBoard(sc);
    LogReply(leaderBoardLog, sc);
}

void ServerLogger::ReceiveMyRank(const SCMyRank& sc) {
    OnMyRank(sc);
    LogReply(myRankLog, sc);
}

void ServerLogger::ReceiveRankNotify(const SCRankNotify& sc) {
    // Within one frame the pushes A, A, B, A raise three events: only the second A directly
    // follows its equal. Rank notifications and rank updates have separate filters, so one kind
    // does not interrupt the other.
    if (rankNotifyRepeats.Repeats(sc)) return;
    OnRankNotify(sc);
    LogReply(rankNotifyLog, sc);
}

void ServerLogger::ReceiveUpdateRank(const SCUpdateRank& sc) {
    if (updateRankRepeats.Repeats(sc)) return;
    OnUpdateRank(sc);
    LogReply(updateRankLog, sc);
}

void ServerLogger::ReceiveRangeBoard(const SCRangeBoard& sc) {
    OnRangeBoard(sc);
    LogReply(rangeBoardLog, sc);
}

void ServerLogger::ReceiveUserInfo(const SCUserInfo& sc) {
    OnUserInfo(sc);
    LogReply(userInfoLog, sc);
}

// ---- requests

void ServerLogger::UpdateProperty(const ParameterList& keyValues) {
    UpdateProperty(std::nullopt, keyValues);
}

void ServerLogger::UpdateProperty(const OptionalTexts& properties, const ParameterList& keyValues) {
    if (keyValues.empty()) return;
    M::CSUpdateProperty cs;
    cs.keyValues = SessionMaps::Properties(keyValues);
    // Pairs with a null key or value are dropped, so a list such as "name", null leaves nothing to
    // send, while "level", 5 goes out as "level": "5".
    if (cs.keyValues.empty()) return;
    cs.properties = properties;
    Send(cs);
}

// Only asks: the reply arrives later and carries no request id, so a caller who wants it must be
// waiting before this call, as the SDK facade's queries are.
void ServerLogger::GetLeaderBoard(int32_t leaderBoardId, int32_t from, int32_t to,
                                  const OptionalTexts& properties) {
    M::CSLeaderBoard cs;
    cs.leaderBoardId = leaderBoardId;
    cs.from = from;
    cs.to = to;
    cs.properties = properties;
    Send(cs);
}

void ServerLogger::GetMyRank(int32_t leaderBoardId, int32_t above, int32_t below,
                             const OptionalTexts& properties) {
    M::CSMyRank cs;
    cs.leaderBoardId = leaderBoardId;
    cs.above = above;
    cs.below = below;
    cs.properties = properties;
    Send(cs);
}

// A null userId asks for the player's own rank, as the facade's GetMyRank does; that query waits
// among the my_rank replies.
void ServerLogger::FetchRank(int32_t leaderBoardId, const OptionalText& userId) {
    M::CSFetchRank cs;
    cs.leaderBoardId = leaderBoardId;
    cs.userId = userId;
    Send(cs);
}

// Bounds, offset and count go out as given, with no check here that startScore lies below
// endScore.
void ServerLogger::GetRangeBoard(int32_t leaderBoardId, double startScore, bool startScoreInclusive,
                                 double endScore, bool endScoreInclusive, int32_t offset, int32_t count,
                                 const OptionalTexts& properties) {
    M::CSRangeBoard cs;
    cs.leaderBoardId = leaderBoardId;
    cs.startScore = startScore;
    cs.startScoreInclusive = startScoreInclusive;
    cs.endScore = endScore;
    cs.endScoreInclusive = endScoreInclusive;
    cs.offset = offset;
    cs.count = count;
    cs.properties = properties;
    Send(cs);
}

// A null userId asks for the player's own record, as GetMyUserInfo does.
void ServerLogger::GetUserInfo(const OptionalText& userId, const OptionalTexts& properties) {
    M::CSUserInfo cs;
    cs.userId = userId;
    cs.properties = properties;
    Send(cs);
}

// ---- analytics

void ServerLogger::Log(const std::string& eventName, const ParameterList& parameters) {
    // An empty or odd list is dropped without a word, and so is an event logged before the
    // connection is set up; such events are not held.
    if (!Orvane::HasPairs(parameters) || !SocketManager()) return;
    if (Orvane::Core::Pref::EncryptUtils::IsNullOrEmpty(sessionId)) {
        // Bounded as the client's own buffer of emits is: past it the oldest go, with one warning.
        size_t bound = SocketManager()->Options().maxBufferedEmits;
        // With a bound of 3 and a, b, c held, logging d leaves b, c, d. The empty test covers a
        // bound of 0, where there is nothing to remove and the newest event is still kept.
        if (listEventLogOffline.size() >= bound && !listEventLogOffline.empty()) {
            listEventLogOffline.pop_front();
            if (!heldEventsDropped) {
                heldEventsDropped = true;
                Engine::Debug::LogWarning("ServerLogger: more than " + std::to_string(bound) +
                                          " analytics events wait for a session id; the oldest are dropped");
            }
        }
        // The raw parameters are held; the payload is built when OnGameSession replays the event
        // through Log.
        listEventLogOffline.push_back({eventName, parameters});
        return;
    }
    Orvane::StringMap payload = SessionMaps::LogPayload(eventName, parameters);
    // The map has no EventIO, so the event is named here. Send turns it into JSON before
    // returning, so a local is enough.
    Send(M::Events::LOG, &payload);
}

void ServerLogger::LogAdRevenue(const std::string& source, double revenue, const std::string& currencyCode,
                                const ParameterList& otherParameters) {
    ParameterList list = {Value("source"), Value(source),     Value("revenue"),
                          Value(revenue),  Value("currency"), Value(currencyCode)};
    // The caller's pairs come last, and a repeated key keeps its first value, so an extra
    // "revenue" cannot replace the real one. An odd number of extras makes the whole list odd, for
    // example 6 + 3 = 9, and Log drops the event.
    list.insert(list.end(), otherParameters.begin(), otherParameters.end());
    Log("ad_revenue", list);
}

void ServerLogger::LogIAP(const std::string& productId, double revenue, const std::string& currencyCode,
                          const std::string& receipt, const ParameterList& otherParameters) {
    ParameterList list = {Value("product_id"), Value(productId), Value("receipt"),  Value(receipt),
                          Value("revenue"),    Value(revenue),   Value("currency"), Value(currencyCode)};
    // Same order and same parity rule as in LogAdRevenue, here after eight fixed elements.
    list.insert(list.end(), otherParameters.begin(), otherParameters.end());
    Log("in_app_purchase", list);
}
