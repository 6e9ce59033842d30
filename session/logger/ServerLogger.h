#pragma once
// The game's client of the publisher's session server: a SocketConnection (one Socket.IO
// connection, handlers bound by their parameter types) and an analytics back end (ILogger) of the
// fan-out, so every analytics event of the game reaches the server too.
//
// Over the connection it
// - opens a session on every connection: one init_session per connection (connect or
//   reconnect), whose reply's access token and user record go to RemotePref;
// - reports play time and launch count (game_session) when the first init_session reply of a
//   connection arrives, when the application pauses or loses focus, and at quit; the totals grow
//   from the component's start and are never reset; the reply gives the session id;
// - sends analytics events on "log" as string maps, holding them, in order, until a session id
//   is known; the first reply with a non-empty id sends the held ones, once. At most as many are
//   held as the client buffers emits (SocketOptions::maxBufferedEmits): past that the oldest are
//   dropped, with one warning;
// - updates player properties and asks for leaderboards, ranks and user records; every reply or
//   push raises the public event of its kind (and answers the SDK's waiting queries).
// A server that floods replies costs little: RemotePref is saved only when a reply changes it,
// at most once per kSaveInterval (a change in between is saved when the interval has passed, at
// a pause, at quit or when the component goes); each kind of reply reaches the debug log at most
// once a second (ThrottledLog); identical update_rank or rank_notify pushes within a frame raise
// their event once.
// At quit the last report goes out before the connection closes: while connected, the quit hook
// waits at most kQuitWait for the session id of events still held and for the client's send
// buffer to empty (running the main-thread queue meanwhile, so the reply can arrive).
//
// Instance is the most recently created logger (null when none or destroyed). The application
// id and version come from Init(), which the SDK start-up calls before the first connection
// completes. Main thread.
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/events/Event.h"
#include "sdk/analytics/ILogger.h"
#include "session/connection/SocketConnection.h"
#include "session/logger/RepeatFilter.h"
#include "session/logger/ReplyWaiters.h"
#include "session/logger/ThrottledLog.h"
#include "session/message/ServerMessages.h"

// An analytics event held until the session id is known: the list as the caller gave it.
class EventCache {
public:
    std::string eventName;
    Orvane::ParameterList parameters;
};

class ServerLogger : public SocketConnection, public Orvane::ILogger {
public:
    using OptionalText = com::orvane::sdk::message::OptionalText;
    using OptionalTexts = com::orvane::sdk::message::OptionalTexts;
    using SCLeaderBoard = com::orvane::sdk::message::SCLeaderBoard;
    using SCMyRank = com::orvane::sdk::message::SCMyRank;
    using SCRangeBoard = com::orvane::sdk::message::SCRangeBoard;
    using SCRankNotify = com::orvane::sdk::message::SCRankNotify;
    using SCUpdateRank = com::orvane::sdk::message::SCUpdateRank;
    using SCUserInfo = com::orvane::sdk::message::SCUserInfo;
    using SCInitSession = com::orvane::sdk::message::SCInitSession;
    using SCGameSession = com::orvane::sdk::message::SCGameSession;

    static constexpr int32_t kPlatform = 4;
    static constexpr std::chrono::milliseconds kQuitWait{500};
    static constexpr double kSaveInterval = 5;  // seconds of unscaled time between record saves
    // The access token's stand-in in the log.
    static constexpr const char* kHiddenMark = "(hidden)";

    static ServerLogger* Instance();

    int32_t appVersion = 1;
    int32_t appId = 1;
    OptionalTexts userProperties;

    Engine::Event<const SCLeaderBoard&> OnLeaderBoard;
    Engine::Event<const SCMyRank&> OnMyRank;
    Engine::Event<const SCRangeBoard&> OnRangeBoard;
    Engine::Event<const SCRankNotify&> OnRankNotify;
    Engine::Event<const SCUpdateRank&> OnUpdateRank;
    Engine::Event<const SCUserInfo&> OnUserInfo;

    // The SDK's queries waiting for their reply (after the events they listen to).
    ReplyWaiters<SCLeaderBoard> leaderBoardWaiters{OnLeaderBoard};
    ReplyWaiters<SCMyRank> myRankWaiters{OnMyRank};
    ReplyWaiters<SCUserInfo> userInfoWaiters{OnUserInfo};

    // Writes "Init ServerLogger"; gives the instance, if any, the configured application id and
    // the version number of the application's version text (raising GetAppVersion's error).
    static void Init();
    // "1.7" gives 7, "1.7.2" gives 7; any other form (a single part, three or more parts not
    // starting with 1, parts that are not whole numbers) raises std::runtime_error with
    // "Version Code format invalid. You murst use format: 1.1, 1.2, 1.3, ...".
    static int32_t GetAppVersion();
    static int32_t GetAppVersion(std::string_view versionText);

    void AddGameSession(const std::vector<int32_t>& actions);
    // Sends the pairs as player properties; nothing for an empty list (or one of null pairs only).
    void UpdateProperty(const Orvane::ParameterList& keyValues);
    void UpdateProperty(const OptionalTexts& properties, const Orvane::ParameterList& keyValues);
    void GetLeaderBoard(int32_t leaderBoardId, int32_t from, int32_t to, const OptionalTexts& properties);
    void GetMyRank(int32_t leaderBoardId, int32_t above, int32_t below, const OptionalTexts& properties);
    // Answered by a my_rank reply; no user id: the player's own rank.
    void FetchRank(int32_t leaderBoardId, const OptionalText& userId);
    void GetRangeBoard(int32_t leaderBoardId, double startScore, bool startScoreInclusive, double endScore,
                       bool endScoreInclusive, int32_t offset, int32_t count,
                       const OptionalTexts& properties);
    void GetUserInfo(const OptionalText& userId, const OptionalTexts& properties);

    // ILogger. Log sends nothing and holds nothing for a list without pairs (empty or odd) or
    // before the connection is set up.
    void Log(const std::string& eventName, const Orvane::ParameterList& parameters) override;
    void LogAdRevenue(const std::string& source, double revenue, const std::string& currencyCode,
                      const Orvane::ParameterList& otherParameters) override;
    void LogIAP(const std::string& productId, double revenue, const std::string& currencyCode,
                const std::string& receipt, const Orvane::ParameterList& otherParameters) override;

    // Handlers bound by their parameter types.
    void OnInitSession(const SCInitSession& sc);
    void OnGameSession(const SCGameSession& sc);
    void ReceiveLeaderBoard(const SCLeaderBoard& sc);
    void ReceiveMyRank(const SCMyRank& sc);
    void ReceiveRankNotify(const SCRankNotify& sc);
    void ReceiveUpdateRank(const SCUpdateRank& sc);
    void ReceiveRangeBoard(const SCRangeBoard& sc);
    void ReceiveUserInfo(const SCUserInfo& sc);

    // What the session has gathered so far.
    float SessionTime() const { return sessionTime; }
    const OptionalText& SessionId() const { return sessionId; }
    size_t HeldEvents() const { return listEventLogOffline.size(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    void OnServerConnect(Engine::Net::Socket* socket, const Engine::Net::Packet& packet,
                         const Engine::Net::JsonList& args) override;
    void OnServerDisconnect(Engine::Net::Socket* socket, const Engine::Net::Packet& packet,
                            const Engine::Net::JsonList& args) override;
    void OnReconnect(Engine::Net::Socket* socket, const Engine::Net::Packet& packet,
                     const Engine::Net::JsonList& args) override;

    static void Reflect(Engine::TypeBuilder<ServerLogger>& t);

private:
    void SendInitSession();
    void SendGameSession();
    // Saves RemotePref now, or, within kSaveInterval of the last save, once the interval has
    // passed (`now`: at once whatever the interval).
    void SaveRecord(bool now = false);
    void SaveUnsavedRecord();

    std::vector<int32_t> sessionActions;
    float sessionTime = 0;
    OptionalText sessionId;
    std::deque<EventCache> listEventLogOffline;
    bool heldEventsDropped = false;  // the warning about dropped held events has been given
    bool initSessionSent = false;    // this connection has opened its session
    bool sessionReportSent = false;  // this connection's first init_session reply was answered
    std::optional<double> lastRecordSave;
    bool recordUnsaved = false;
    RepeatFilter<SCUpdateRank> updateRankRepeats;
    RepeatFilter<SCRankNotify> rankNotifyRepeats;
    ThrottledLog initSessionLog{"OnInitSession: "};
    ThrottledLog gameSessionLog{"ServerLogger: OnGameSession, sessionId="};
    ThrottledLog leaderBoardLog{"ReceiveLeaderBoard: "};
    ThrottledLog myRankLog{"ReceiveMyRank: "};
    ThrottledLog rankNotifyLog{"ReceiveRankNotify: "};
    ThrottledLog updateRankLog{"ReceiveUpdateRank: "};
    ThrottledLog rangeBoardLog{"ReceiveRangeBoard: "};
    ThrottledLog userInfoLog{"ReceiveUserInfo: "};
};
