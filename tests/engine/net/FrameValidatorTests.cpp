/*
 * Feeds streams made of an HTTP upgrade response and WebSocket frames to the validator, and checks
 * the error text and how many bytes it lets pass. Frame, Text and Join build the streams; Check
 * cuts them into chunks and stops at the first error. One validator sees all chunks of a stream in
 * order, because a header, a character or a fragmented message may be split between chunks.
 */
#include <gtest/gtest.h>
#include <vector>
#include "engine/net/desktop/FrameValidator.h"

namespace Engine::Net {
namespace {

using Bytes = std::vector<unsigned char>;

// Builds one frame with its length in the shortest form: 5 bytes of payload give the length byte
// 5, 300 give 126, 0x01, 0x2C. There is no 64-bit form here, so a payload must not exceed 65535
// bytes. `first` is the whole first byte, flags and opcode together, as 0x81 for an unfragmented
// text frame.
Bytes Frame(unsigned char first, Bytes payload, bool masked = false) {
    Bytes out{first};
    if (payload.size() < 126) {
        out.push_back(static_cast<unsigned char>((masked ? 0x80 : 0) | payload.size()));
    } else {
        // 0xFE is 126 with the mask bit 0x80 set.
        out.push_back(masked ? 0xFE : 126);
        out.push_back(static_cast<unsigned char>(payload.size() >> 8));
        out.push_back(static_cast<unsigned char>(payload.size() & 0xFF));
    }
    if (masked) out.insert(out.end(), {0, 0, 0, 0});
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}
Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
const Bytes kHttp = Text("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n\r\n");

// Feeds the stream in chunks of `chunk` bytes; answers the error and how many bytes passed.
std::pair<std::string, std::size_t> Check(const Bytes& stream, std::size_t chunk,
                                          std::uint64_t limit = 1 << 20) {
    FrameValidator v(limit);
    std::string error;
    std::size_t passed = 0;
    for (std::size_t at = 0; at < stream.size(); at += chunk) {
        std::size_t n = std::min(chunk, stream.size() - at);
        std::size_t ok = v.Feed(stream.data() + at, n, error);
        // On an error Feed answers how many bytes of this chunk may still pass, so the bytes of
        // the earlier chunks are added.
        if (ok != FrameValidator::kFine) return {error, passed + ok};
        passed += n;
    }
    return {"", passed};
}

TEST(FrameValidatorTests, WellFormedFramesPassInAnyChunking) {
    Bytes euro = {0xE2, 0x82, 0xAC};
    Bytes stream = Join({kHttp, Frame(0x81, Text("0{}")),
                         // "€" split across two fragments, with a ping between them
                         Frame(0x01, {euro[0], euro[1]}), Frame(0x89, Text("p")), Frame(0x80, {euro[2]}),
                         Frame(0x82, Bytes(300, 0xFF)),  // binary: any bytes, 16-bit length
                         Frame(0x8A, {}), Frame(0x88, Join({{0x03, 0xE8}, Text("bye")}))});
    // Single bytes split each header and length field, chunks of 3 cut at shifting places within
    // the frames, and the last size feeds everything at once.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, stream.size()}) {
        SCOPED_TRACE(chunk);
        EXPECT_EQ(Check(stream, chunk), std::make_pair(std::string(), stream.size()));
    }
}

TEST(FrameValidatorTests, EachBrokenRuleIsNamedAndTheFramesBeforeItPass) {
    struct Case {
        Bytes frame;
        const char* error;
        // Not zero where a valid frame comes first: the fragment holding "a" takes 3 bytes, two of
        // header and one of payload.
        std::size_t brokenAt = 0;  // where in `frame` the broken frame begins
    } cases[] = {
        {Frame(0x81, Text("42"), true), "a masked frame from the server"},
        {Frame(0xC1, Text("42")), "reserved bits set"},
        {Frame(0x83, Text("x")), "unknown opcode 3"},
        {Frame(0x8B, {}), "unknown opcode 11"},
        {Frame(0x80, Text("x")), "a continuation frame outside a message"},
        {Join({Frame(0x01, Text("a")), Frame(0x81, Text("b"))}), "a new message inside a fragmented one", 3},
        {Frame(0x81, {0x34, 0xFF}), "text that is not UTF-8"},
        {Frame(0x81, {0xED, 0xA0, 0x80}), "text that is not UTF-8"},  // a surrogate
        {Frame(0x81, {0xE2, 0x82}), "text that is not UTF-8"},        // cut at the message's end
        {Frame(0x88, {0x03, 0xE7}), "close code 999"},
        {Frame(0x88, {0x03, 0xED}), "close code 1005"},
        {Frame(0x88, {0x03}), "a close frame of one byte"},
        {Frame(0x88, {0x03, 0xE8, 0xC0}), "a close reason that is not UTF-8"},
        {Frame(0x89, Bytes(200, 'a')), "a control frame of 200 bytes"},
        {Frame(0x09, Text("p")), "a fragmented control frame"},
        {Join({{0x81, 126, 0, 5}, Text("hello")}), "a length not in its shortest form"},
        {Frame(0x82, Bytes(2000, 0)), "a message larger than 1000 bytes"},
    };
    // A valid upgrade and a valid frame come first, so the count shows that a later error does not
    // hold back what was already good.
    Bytes before = Join({kHttp, Frame(0x81, Text("2"))});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        Bytes stream = Join({before, c.frame, Frame(0x81, Text("after"))});
        for (std::size_t chunk : {std::size_t{1}, stream.size()}) {
            // The limit of 1000 is there for the last case, whose payload is 2000 bytes; the other
            // payloads stay below it.
            auto [error, passed] = Check(stream, chunk, 1000);
            EXPECT_EQ(error, c.error);
            // Whole chunks never split the frame before the broken one; single bytes may pass the
            // start of the broken frame, never its end.
            if (chunk == stream.size()) {
                EXPECT_EQ(passed, before.size() + c.brokenAt);
            }
            EXPECT_LT(passed, before.size() + c.frame.size());
        }
    }
}

}  // namespace
}  // namespace Engine::Net
