#pragma once
// Checks the WebSocket frames a server sends, byte by byte as they arrive, against the rules a
// client must enforce: no mask, no reserved bits (no extension is negotiated), known opcodes
// only, continuations only inside a fragmented message and no new message inside one, control
// frames unfragmented and at most 125 bytes, minimal length encodings, text that is valid UTF-8
// across fragments, close frames with a valid code and a UTF-8 reason, and messages no longer
// than the limit. The WebSocket library checks most of these too, but answers a broken frame
// with a close handshake that waits for the peer's reply, which a broken server may never send;
// stopping the bytes here ends the link at once with the reason.
//
// The stream starts with the server's HTTP answer to the upgrade, which is passed over up to its
// blank line; frames follow. Pure state over the byte stream: one instance per connection, one
// thread at a time.
#include <cstddef>
#include <cstdint>
#include <string>

namespace Engine::Net {

class FrameValidator {
public:
    explicit FrameValidator(std::uint64_t maxMessageBytes) : maxMessage_(maxMessageBytes) {}

    static constexpr std::size_t kFine = static_cast<std::size_t>(-1);

    // Checks the next `size` bytes of the stream. Answers kFine, or the number of leading bytes
    // that may still be passed on (those before the broken frame began, in this chunk) and sets
    // `error`. After an error the validator stays failed.
    std::size_t Feed(const unsigned char* data, std::size_t size, std::string& error);

private:
    enum class Step { HttpHead, Header, Payload };
    bool CheckHeader(std::string& error);
    bool CheckPayloadByte(unsigned char b, std::string& error);
    bool EndFrame(std::string& error);

    // An incremental UTF-8 check: the bytes still expected and the range of the next one.
    struct Utf8 {
        int need = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        bool Feed(unsigned char b);
    };

    const std::uint64_t maxMessage_;
    bool failed_ = false;
    Step step_ = Step::HttpHead;
    int headEnd_ = 0;  // how much of "\r\n\r\n" has been seen
    unsigned char header_[14];
    std::size_t headerHave_ = 0, headerNeed_ = 2;
    int opcode_ = 0;
    bool fin_ = false;
    std::uint64_t remaining_ = 0;
    bool inMessage_ = false;  // a fragmented data message is under way
    bool textMessage_ = false;
    std::uint64_t messageBytes_ = 0;
    Utf8 text_;
    // A close frame's payload, checked whole at its end.
    unsigned char close_[125];
    std::size_t closeHave_ = 0;
};

}  // namespace Engine::Net
