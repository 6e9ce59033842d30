/*
 * Walks the server's byte stream as a state machine: the HTTP head, then a header and a payload
 * for each frame. Chunks may be cut anywhere, so progress is kept in members between calls. Feed
 * has CheckHeader judge a completed header, CheckPayloadByte the bytes of text and close frames,
 * and EndFrame what can only be known once the payload has run out. The first broken rule fails
 * the validator for good.
 */
#include "engine/net/desktop/FrameValidator.h"

#include <algorithm>

namespace Engine::Net {

namespace {

bool IsControl(int opcode) {
    return opcode >= 8;
}

// The codes a peer may send in a close frame (RFC 6455, section 7.4).
bool IsValidCloseCode(unsigned code) {
    if (code >= 3000 && code <= 4999) return true;
    if (code < 1000 || code > 1014) return false;
    return code != 1004 && code != 1005 && code != 1006;
}

}  // namespace

// The lead byte sets how many bytes must follow and the range of the next one. E2 82 AC goes
// through need 2, 1, 0; a nonzero need at the end of the text means a cut character.
bool FrameValidator::Utf8::Feed(unsigned char b) {
    if (need == 0) {
        if (b < 0x80) return true;
        lo = 0x80;
        hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF)
            need = 1;
        else if (b == 0xE0)
            need = 2, lo = 0xA0;  // no overlong three-byte forms
        else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF)
            need = 2;
        else if (b == 0xED)
            need = 2, hi = 0x9F;  // no surrogates
        else if (b == 0xF0)
            need = 3, lo = 0x90;  // no overlong four-byte forms
        else if (b >= 0xF1 && b <= 0xF3)
            need = 3;
        else if (b == 0xF4)
            need = 3, hi = 0x8F;  // nothing past U+10FFFF
        else
            return false;
        return true;
    }
    if (b < lo || b > hi) return false;
    // Only the byte right after the lead has a narrowed range; later ones take the full 80 to BF.
    lo = 0x80;
    hi = 0xBF;
    --need;
    return true;
}

std::size_t FrameValidator::Feed(const unsigned char* data, std::size_t size, std::string& error) {
    if (failed_) {
        error = "the connection already broke the WebSocket rules";
        return 0;
    }
    // Stays 0 for a frame begun in an earlier chunk, so if it breaks now, nothing of this chunk
    // passes. If a whole two-byte ping comes first and the next frame is broken, the answer is 2.
    std::size_t frameStart = 0;  // where the frame under way began in this chunk
    std::size_t i = 0;
    auto fail = [&](std::size_t passable) {
        failed_ = true;
        return passable;
    };
    while (i < size) {
        if (step_ == Step::HttpHead) {
            static constexpr char kEnd[] = "\r\n\r\n";
            char c = static_cast<char>(data[i++]);
            // A mismatching '\r' may itself start the blank line, so it counts as 1 rather than 0:
            // "\r\r\n\r\n" is still found.
            headEnd_ = c == kEnd[headEnd_] ? headEnd_ + 1 : (c == '\r' ? 1 : 0);
            if (headEnd_ == 4) step_ = Step::Header;
            continue;
        }
        if (step_ == Step::Header) {
            if (headerHave_ == 0) frameStart = i;
            header_[headerHave_++] = data[i++];
            if (headerHave_ == 2) {
                unsigned len7 = header_[1] & 0x7F;
                // The second byte tells the full header size: 2, 4 or 10 bytes, with no room for a
                // mask key, as masked frames are refused.
                headerNeed_ = 2 + (len7 == 126 ? 2 : len7 == 127 ? 8 : 0);
            }
            if (headerHave_ < headerNeed_) continue;
            if (!CheckHeader(error)) return fail(frameStart);
            headerHave_ = 0;
            step_ = Step::Payload;
            // An empty frame ends here; left to the payload step, it would wait for a byte of the
            // next frame.
            if (remaining_ == 0 && !EndFrame(error)) return fail(frameStart);
            continue;
        }
        // Payload: only text and close frames need their bytes looked at.
        std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(remaining_, size - i));
        // A continuation carries opcode 0, so its kind comes from the message's first frame.
        bool textual = (opcode_ == 1 || (opcode_ == 0 && textMessage_));
        if (textual || opcode_ == 8) {
            for (std::size_t k = 0; k < take; ++k)
                if (!CheckPayloadByte(data[i + k], error)) return fail(frameStart);
        }
        i += take;
        remaining_ -= take;
        if (remaining_ == 0 && !EndFrame(error)) return fail(frameStart);
    }
    return kFine;
}

bool FrameValidator::CheckHeader(std::string& error) {
    fin_ = (header_[0] & 0x80) != 0;
    opcode_ = header_[0] & 0x0F;
    if (header_[0] & 0x70) return error = "reserved bits set", false;
    if ((opcode_ >= 3 && opcode_ <= 7) || opcode_ >= 11)
        return error = "unknown opcode " + std::to_string(opcode_), false;
    if (header_[1] & 0x80) return error = "a masked frame from the server", false;
    std::uint64_t len = header_[1] & 0x7F;
    if (len == 126) {
        len = (std::uint64_t{header_[2]} << 8) | header_[3];
        if (len < 126) return error = "a length not in its shortest form", false;
    } else if (len == 127) {
        len = 0;
        for (int k = 2; k < 10; ++k) len = (len << 8) | header_[k];
        if (len >> 63) return error = "a length beyond 63 bits", false;
        if (len <= 0xFFFF) return error = "a length not in its shortest form", false;
    }
    remaining_ = len;
    // Control frames return before the message state is touched, so a ping between two fragments
    // disturbs neither the size count nor a half-read UTF-8 character.
    if (IsControl(opcode_)) {
        if (!fin_) return error = "a fragmented control frame", false;
        if (len > 125) return error = "a control frame of " + std::to_string(len) + " bytes", false;
        closeHave_ = 0;
        return true;
    }
    if (opcode_ == 0 && !inMessage_) return error = "a continuation frame outside a message", false;
    if (opcode_ != 0 && inMessage_) return error = "a new message inside a fragmented one", false;
    if (opcode_ != 0) {
        textMessage_ = opcode_ == 1;
        messageBytes_ = 0;
        text_ = Utf8{};
    }
    // Compared by subtraction so that the sum cannot overflow. With a limit of 1000 and 900 bytes
    // counted, a frame of 100 passes and one of 101 is refused, before its payload arrives.
    if (len > maxMessage_ - std::min(maxMessage_, messageBytes_))
        return error = "a message larger than " + std::to_string(maxMessage_) + " bytes", false;
    messageBytes_ += len;
    inMessage_ = !fin_;
    return true;
}

bool FrameValidator::CheckPayloadByte(unsigned char b, std::string& error) {
    if (opcode_ == 8) {
        // Cannot overrun close_: CheckHeader refused control frames above 125 bytes and reset
        // closeHave_.
        close_[closeHave_++] = b;
        return true;
    }
    if (!text_.Feed(b)) return error = "text that is not UTF-8", false;
    return true;
}

bool FrameValidator::EndFrame(std::string& error) {
    step_ = Step::Header;
    headerNeed_ = 2;
    if (opcode_ == 8) {
        // The code takes two bytes; an empty close frame is allowed and has none.
        if (closeHave_ == 1) return error = "a close frame of one byte", false;
        if (closeHave_ >= 2) {
            unsigned code = (unsigned{close_[0]} << 8) | close_[1];
            if (!IsValidCloseCode(code)) return error = "close code " + std::to_string(code), false;
            Utf8 reason;
            for (std::size_t k = 2; k < closeHave_; ++k)
                if (!reason.Feed(close_[k])) return error = "a close reason that is not UTF-8", false;
            if (reason.need) return error = "a close reason that is not UTF-8", false;
        }
        return true;
    }
    // A character may be split between fragments, so it must be complete only at the final one.
    // Control frames are left out because text_ may rightly be halfway through a character when
    // they arrive.
    if (!IsControl(opcode_) && fin_ && textMessage_ && text_.need)
        return error = "text that is not UTF-8", false;
    return true;
}

}  // namespace Engine::Net
