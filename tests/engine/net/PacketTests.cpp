/*
 * Checks the text codec of both protocol layers, the Engine.IO frame outside and the Socket.IO
 * packet inside it. Decoding reports broken input through its result and a reason, while encoding
 * is compared with exact text. EncodeEvent adds the leading Engine.IO digit itself, whereas
 * DecodeSocketPacket expects it to be removed already.
 */
#include <gtest/gtest.h>
#include "engine/net/Packet.h"

namespace Engine::Net {
namespace {

TEST(PacketTests, EventsDecodeWithNamespaceAckIdAndArguments) {
    DefaultJsonEncoder enc;
    auto plain = DecodeSocketPacket(R"(2["log",{"level":"5","state":"WIN"},3])", enc);
    ASSERT_TRUE(plain.ok) << plain.error;
    EXPECT_EQ(plain.packet.name, "log");
    EXPECT_EQ(plain.packet.nsp, "/");
    EXPECT_FALSE(plain.packet.ackId);
    ASSERT_EQ(plain.args.size(), 2u);
    EXPECT_EQ(plain.args[0].dump(), R"({"level":"5","state":"WIN"})");  // member order kept
    EXPECT_EQ(plain.args[1], 3);

    // Read from left to right: type 2, the namespace up to the comma, ack id 17, then the array.
    // Its first element becomes the event's name and is not an argument, so none remain.
    auto withNsp = DecodeSocketPacket(R"(2/admin,17["x"])", enc);
    ASSERT_TRUE(withNsp.ok) << withNsp.error;
    EXPECT_EQ(withNsp.packet.nsp, "/admin");
    EXPECT_EQ(withNsp.packet.ackId, 17u);
    EXPECT_TRUE(withNsp.args.empty());

    auto connect = DecodeSocketPacket(R"(0{"sid":"abc"})", enc);
    ASSERT_TRUE(connect.ok) << connect.error;
    EXPECT_EQ(connect.packet.type, SocketPacketType::Connect);
    EXPECT_EQ(connect.packet.sid, "abc");
}

TEST(PacketTests, BrokenPacketsAreRefusedWithAReason) {
    DefaultJsonEncoder enc;
    // The long number splits into type 2 and an ack id too large for 64 bits. The nested case puts
    // 100 arrays inside the event's own, which makes 101 levels. In the case starting with 51-, 5
    // is the type and 1 the number of attachments.
    struct Case {
        std::string data;
        std::string reason;
    } cases[] = {
        {"", "empty"},
        {"9[]", "unknown Socket.IO packet type"},
        {R"(51-["ev",{"_placeholder":true,"num":0}])", "binary attachments"},
        {R"(2["ev",{"a":)", "invalid JSON"},
        {R"(2{"not":"an array"})", "invalid JSON"},
        {"2[1,2]", "without a name"},
        {"2[]", "without a name"},
        {"299999999999999999999999[\"x\"]", "ack id out of range"},
        {"2[\"ev\"," + std::string(100, '[') + std::string(100, ']') + "]", "nested too deeply"},
        {"0", "connect packet without a session id"},
        {R"(0{"sid":5})", "connect packet without a session id"},
    };
    for (const Case& c : cases) {
        auto r = DecodeSocketPacket(c.data, enc);
        EXPECT_FALSE(r.ok) << c.data;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.data << " -> " << r.error;
    }
}

TEST(PacketTests, NestingIsCountedOutsideStringsOnly) {
    std::string deepInString = "[\"" + std::string(200, '[') + "\"]";
    EXPECT_FALSE(NestsDeeperThan(deepInString, 4));
    // The escaped quote does not end the string, so the six brackets after it stay uncounted.
    EXPECT_FALSE(NestsDeeperThan(R"(["\"[[[[[["])", 2));
    // The limit itself is allowed: five levels are deeper than 4, four are not.
    EXPECT_TRUE(NestsDeeperThan("[[[[[]]]]]", 4));
    EXPECT_FALSE(NestsDeeperThan("[[[[]]]]", 4));
}

TEST(PacketTests, EngineFramesAndTheOpenHandshake) {
    std::string error;
    auto frame = DecodeEngineFrame("4hello", error);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->type, EnginePacketType::Message);
    EXPECT_EQ(frame->data, "hello");
    EXPECT_FALSE(DecodeEngineFrame("", error));
    EXPECT_FALSE(DecodeEngineFrame("7", error));
    EXPECT_FALSE(DecodeEngineFrame("x", error));

    auto open = DecodeOpen(
        R"({"sid":"e1","upgrades":[],"pingInterval":300,"pingTimeout":200,"maxPayload":99})", error);
    ASSERT_TRUE(open) << error;
    EXPECT_EQ(open->sid, "e1");
    EXPECT_EQ(open->pingInterval.count(), 300);
    EXPECT_EQ(open->pingTimeout.count(), 200);
    EXPECT_EQ(open->maxPayload, 99u);
    // In order: no session id, a negative interval, an interval given as text, an array instead of
    // an object, and text cut off after its first brace.
    for (const char* bad :
         {R"({"pingInterval":300,"pingTimeout":200})", R"({"sid":"e1","pingInterval":-1,"pingTimeout":200})",
          R"({"sid":"e1","pingInterval":"300","pingTimeout":200})", "[]", "{"})
        EXPECT_FALSE(DecodeOpen(bad, error)) << bad;
}

TEST(PacketTests, EventsEncodeAsEngineMessagesWithTheNameFirst) {
    DefaultJsonEncoder enc;
    Json payload = Json::object();
    payload["level"] = "5";
    payload["event"] = "log_play";
    // 42 is the Engine.IO type 4, a message, followed by the Socket.IO type 2, an event. Members
    // keep their order of insertion, so level comes before event.
    EXPECT_EQ(EncodeEvent(enc, "log", {payload}), R"(42["log",{"level":"5","event":"log_play"}])");
    EXPECT_EQ(EncodeEvent(enc, "ping", {}), R"(42["ping"])");
    // Text that is not UTF-8 is replaced rather than making the emit throw.
    EXPECT_EQ(EncodeEvent(enc, "x", {Json("a\xff")}), "42[\"x\",\"a\xEF\xBF\xBD\"]");
    // Arguments of every kind follow one another, a cut-off sequence ending one of them.
    EXPECT_EQ(
        EncodeEvent(enc, "m", {Json(3), Json("a\xe2\x82"), Json::array({1.5, nullptr}), Json("\xc3\xa9")}),
        "42[\"m\",3,\"a\xEF\xBF\xBD\",[1.5,null],\"\xc3\xa9\"]");
}

// The encoder writes plain text itself and leaves the rest to the library: the same text as the
// library's dump of the whole list, whatever the values.
TEST(PacketTests, EventTextIsTheLibrarysDumpForEveryKindOfValue) {
    DefaultJsonEncoder enc;
    // Values where an encoder writing its own text could differ from the library: the smallest
    // signed and largest unsigned 64-bit integers, a negative zero, control characters, and keys
    // that need escaping.
    JsonList args = {
        Json::parse(R"({"b":[true,false,null],"a":{"x":-9223372036854775808,"y":18446744073709551615}})"),
        Json(0.1),
        Json(-0.0),
        Json(1e300),
        Json("quote \" and \\ and \n\t\x01 and \x7f"),
        Json("caf\u00e9 \u2028"),
        Json::object({{"k\"ey", "v"}, {"\u00e9", 1}}),
        Json::array()};
    Json whole = Json::array({"n\u00e4me"});
    for (auto& a : args) whole.push_back(a);
    EXPECT_EQ(EncodeEvent(enc, "n\u00e4me", args),
              "42" + whole.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace
}  // namespace Engine::Net
