/*
 * Writes text frames with payload lengths on both sides of the two boundaries where the length
 * field changes form, then reads each back byte by byte. The buffer is sized by ClientFrameSize
 * and filled by WriteClientTextFrame, so the two must agree on the length for a case to pass.
 */
#include <gtest/gtest.h>
#include <string>
#include "engine/net/desktop/ClientFrame.h"

namespace Engine::Net {
namespace {

// Reads a client frame back as a server would: header, length, key, unmasked payload.
std::string Unmask(const std::string& frame, std::size_t& headerBytes) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(frame.at(i)); };
    EXPECT_EQ(byte(0), 0x81);
    EXPECT_TRUE(byte(1) & 0x80);
    std::uint64_t len = byte(1) & 0x7F;
    std::size_t at = 2;
    if (len == 126) {
        len = (std::uint64_t{byte(2)} << 8) | byte(3);
        at = 4;
    } else if (len == 127) {
        len = 0;
        for (int i = 2; i < 10; ++i) len = (len << 8) | byte(i);
        at = 10;
    }
    headerBytes = at + 4;
    EXPECT_EQ(frame.size(), headerBytes + len);
    std::string payload;
    for (std::size_t i = 0; i < len; ++i)
        payload += static_cast<char>(byte(headerBytes + i) ^ byte(at + i % 4));
    return payload;
}

TEST(ClientFrameTests, EachLengthFormMasksThePayloadWithTheKey) {
    // `header` counts the two fixed bytes, then 0, 2 or 8 bytes of extended length, then the
    // 4-byte key: 126 bytes of payload need 2 + 2 + 4 = 8.
    struct Case {
        std::size_t bytes, header;
    } cases[] = {{0, 6}, {5, 6}, {125, 6}, {126, 8}, {65535, 8}, {65536, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::string payload;
        for (std::size_t i = 0; i < c.bytes; ++i) payload += static_cast<char>('a' + i % 26);
        std::string frame(ClientFrameSize(payload.size()), '\0');
        EXPECT_EQ(WriteClientTextFrame(frame.data(), payload, 0xA1B2C3D4u), frame.size());
        std::size_t header = 0;
        EXPECT_EQ(Unmask(frame, header), payload);
        EXPECT_EQ(header, c.header);
        // Without this condition the empty payload would fail, as both sides would be empty
        // strings.
        if (c.bytes >= 8) {
            EXPECT_NE(frame.substr(header, 8), payload.substr(0, 8)) << "masked";
        }
    }
}

}  // namespace
}  // namespace Engine::Net
