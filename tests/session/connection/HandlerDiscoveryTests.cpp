// Which methods of a registered object a connection binds, how event arguments reach them, and
// what registering, unregistering and sending do, driven through the client's root socket
// without a server.
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>
#include "engine/core/objects/SceneObject.h"
#include "session/connection/SocketConnection.h"
#include "session/connection/SocketHandlers.h"
#include "session/message/ServerMessages.h"
#include "tests/session/SessionFixture.h"

using namespace com::orvane::sdk::message;
using Engine::Net::Json;
using Engine::Net::JsonList;
using Engine::Net::Packet;
using Engine::Net::SocketEventType;

namespace {

class BaseListener {
public:
    virtual ~BaseListener() = default;
    // Shared by the base and the derived handlers, so one list shows the order of calls across
    // both.
    std::vector<std::string> calls;
    void OnUpdateRank(const SCUpdateRank& sc) {
        calls.push_back("base update_rank " + std::to_string(sc.rank));
    }
    static void Reflect(Engine::TypeBuilder<BaseListener>& t) {
        // Names no event: the parameter type SCUpdateRank decides that this handler gets
        // update_rank.
        t.Attribute(SocketHandlers().Method("OnUpdateRank", &BaseListener::OnUpdateRank));
    }
};

class Listener : public BaseListener {
public:
    // A null or absent token is recorded as "-", which tells it apart from any text that was sent.
    void OnInit(const SCInitSession& sc) { calls.push_back("init " + sc.accessToken.value_or("-")); }
    // A second handler for the same event, taking its record by value: both must be called, in the
    // order they are listed.
    void OnInitAgain(SCInitSession) { calls.push_back("init again"); }
    void OnText(std::string) { calls.push_back("text"); }
    // Its parameter would fit game_session, but a method that returns a result is not bound.
    int OnCounted(const SCGameSession&) {
        calls.push_back("counted");
        return 0;
    }
    void OnTwo(const SCGameSession&, int32_t) { calls.push_back("two"); }
    // Two plain parameters name no event, so this one is given its own in Reflect. The event's
    // arguments are then handed over by position.
    void OnCustom(std::string word, int32_t n) {
        calls.push_back("custom " + word + " " + std::to_string(n));
    }
    // Takes the kind of connection event and not the event's arguments. The numbers recorded are 0
    // for connect, 1 for disconnect and 2 for error.
    void OnConnection(ConnectionEvents e) {
        calls.push_back("connection " + std::to_string(static_cast<int>(e)));
    }
    void OnFailing(const SCGameSession&) { throw std::runtime_error("the handler gave up"); }

    static void Reflect(Engine::TypeBuilder<Listener>& t) {
        using L = Listener;
        // Naming the base is what brings in the inherited OnUpdateRank; the list here holds only
        // the methods of this class.
        t.Base<BaseListener>().Attribute(SocketHandlers()
                                             .Method("OnInit", &L::OnInit)
                                             .Method("OnInitAgain", &L::OnInitAgain)
                                             .Method("OnText", &L::OnText)
                                             .Method("OnCounted", &L::OnCounted)
                                             .Method("OnTwo", &L::OnTwo)
                                             .Method("OnCustom", EventIO("custom"), &L::OnCustom)
                                             .Method("OnConnection", &L::OnConnection)
                                             .Method("OnFailing", &L::OnFailing));
    }
};

}  // namespace

ENGINE_REGISTER_TYPE(BaseListener, "Tests.BaseListener")
ENGINE_REGISTER_TYPE(Listener, "Tests.Listener")

namespace {

class HandlerDiscovery : public TestSupport::SessionFixture {
protected:
    // No frame is run here, so each test decides when the connection is set up. autoConnect is
    // cleared before that first frame, which keeps the client from looking for a server.
    void SetUp() override {
        SessionFixture::SetUp();
        connection = Engine::SceneObject::Create("Connection")->AddComponent<SocketConnection>();
        connection->autoConnect = false;
    }
    // Hands the event to the root socket as if it had arrived, so the handlers run before this
    // returns and no frame is needed.
    void Dispatch(const std::string& event, JsonList args) {
        connection->SocketManager()->GetSocket().Dispatch(event, Packet{}, args);
    }
    // The argument "x" is there to be ignored: handlers of connection events get the kind alone.
    void Dispatch(SocketEventType kind) {
        connection->SocketManager()->GetSocket().Dispatch(kind, Packet{}, {Json("x")});
    }

    SocketConnection* connection = nullptr;
};

TEST_F(HandlerDiscovery, BindsByParameterTypeByTheMethodsOwnEventAndByConnectionEvents) {
    Step();  // the first frame sets up the connection
    Listener listener;
    connection->Register(&listener);

    Dispatch("init_session", {Json::parse(R"({"accessToken":"t1"})")});
    Dispatch("custom", {Json("bee"), Json(3)});
    Dispatch("update_rank", {Json::parse(R"({"rank":4})")});
    // Three methods take an SCGameSession first, but only OnFailing is bound. It throws before
    // recording anything, so this event leaves no entry in calls.
    Dispatch("game_session", {Json::parse(R"({"id":"s1"})")});
    Dispatch(SocketEventType::Connect);
    Dispatch(SocketEventType::Disconnect);
    Dispatch(SocketEventType::Error);

    // Skipped: a string parameter (no event), a result, two parameters without an event.
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"init t1", "init again", "custom bee 3", "base update_rank 4",
                                        "connection 0", "connection 1", "connection 2"}));
    // The exception is caught and logged with type, method and event. The three connection events
    // dispatched after it still arrive.
    EXPECT_TRUE(
        log.Contains("SocketConnection: Tests.Listener.OnFailing (game_session): the handler gave up"));
}

TEST_F(HandlerDiscovery, ArgumentsThatAreMissingOrDoNotFitAreLoggedAndLaterEventsStillArrive) {
    Step();
    Listener listener;
    connection->Register(&listener);

    // Three ways not to fit: no argument at all, a number where the token must be a string, and
    // one argument for a handler that needs two.
    Dispatch("init_session", {});
    Dispatch("init_session", {Json::parse(R"({"accessToken":5})")});
    Dispatch("custom", {Json("bee")});
    // A handler is called with all its arguments or not at all; OnCustom does not run with "bee"
    // alone.
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_TRUE(log.Contains("Tests.Listener.OnInit (init_session): the event has no argument 0"));
    // The message gives the path to the bad member: argument 0, counted from zero, then
    // accessToken.
    EXPECT_TRUE(
        log.Contains("Tests.Listener.OnInit (init_session): argument 0.accessToken: expected a string"));
    EXPECT_TRUE(log.Contains("Tests.Listener.OnCustom (custom): the event has no argument 1"));

    // Null is a valid value for the optional token, unlike the number 5 above. Its delivery also
    // shows that the earlier failures did not unbind the handlers.
    Dispatch("init_session", {Json::parse(R"({"accessToken":null})")});
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"init -", "init again"}));
}

TEST_F(HandlerDiscovery, RegistersOnceOnlyAfterSetUpAndUnregistersOneObjectAlone) {
    Listener early, twice, other;
    connection->Register(&early);  // no connection yet: nothing
    Step();
    connection->Register(&twice);
    // A repeated registration adds nothing. If it bound again, the one event below would give four
    // entries and not two.
    connection->Register(&twice);
    connection->Register(&other);
    // A null listener is passed over without an exception.
    connection->Register(static_cast<Listener*>(nullptr));

    Dispatch("init_session", {Json::parse("{}")});
    // Registering before set-up is not remembered for later, so early stays unbound even after the
    // frame has run.
    EXPECT_TRUE(early.calls.empty());
    EXPECT_EQ(twice.calls, (std::vector<std::string>{"init -", "init again"}));

    connection->UnRegister(&twice);
    Dispatch("init_session", {Json::parse("{}")});
    Dispatch(SocketEventType::Connect);
    // Still the two entries from before: neither the second init_session nor the connect event
    // reached the removed object.
    EXPECT_EQ(twice.calls.size(), 2u);
    // Two entries for each of the two init_session events, then the connect event. Removing twice
    // did not touch the handlers that other has for the same events.
    EXPECT_EQ(other.calls,
              (std::vector<std::string>{"init -", "init again", "init -", "init again", "connection 0"}));
    connection->Register(&twice);  // forgotten by UnRegister: binds again
    Dispatch("init_session", {Json::parse("{}")});
    // Two earlier entries and two new ones; a double binding would make it six.
    EXPECT_EQ(twice.calls.size(), 4u);
    // The listeners are locals and end with this test body, while the connection lasts until the
    // fixture is torn down.
    connection->UnRegister(&twice);
    connection->UnRegister(&other);
}

TEST_F(HandlerDiscovery, SendNeedsARecordWithItsEventAndTheConnection) {
    CSFetchRank fetch;
    // Dropped and not queued, which is why the count after the first frame is 0.
    connection->Send(fetch);  // not set up yet: nothing
    Step();
    ASSERT_NE(connection->SocketManager(), nullptr);
    EXPECT_EQ(connection->SocketManager()->PendingEmits(), 0u);

    // The event name comes from the record's type here and is given by the caller in the next
    // line. Both ways add one waiting message, which makes 2.
    connection->Send(fetch);
    connection->Send("fetch_rank", &fetch);
    EXPECT_EQ(connection->SocketManager()->PendingEmits(), 2u) << "kept until connected";

    // A registered record type that has no event of its own, so there is no name to send it under.
    // It is reported, and the count stays at 2.
    UserInfo notAMessage;
    connection->Send(notAMessage);
    // A null record is not queued either.
    connection->Send(static_cast<const CSFetchRank*>(nullptr));
    EXPECT_TRUE(log.Contains("Emit unknown event: com.orvane.sdk.message.UserInfo"));
    EXPECT_EQ(connection->SocketManager()->PendingEmits(), 2u);
}

}  // namespace
