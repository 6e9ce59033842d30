#pragma once
// A layer under the WebSocket stream that runs every byte the server sends through a
// FrameValidator before the WebSocket layer sees it. Bytes before a broken frame pass; the read
// that would carry the broken frame fails instead with an error of FrameCheckCategory() naming
// the rule, so the link ends at once instead of waiting on a close reply the server may never
// send. Writes pass straight through.
//
// Thread: the I/O thread that runs the stream. Lifetime: inside the stream it serves.
#include <boost/asio/buffer.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/role.hpp>
#include <boost/beast/websocket/teardown.hpp>
#include <string>
#include <utility>
#include "engine/net/desktop/FrameValidator.h"

namespace Engine::Net {

// The error of a read that carried a broken frame; the stream's rule() says which rule.
const boost::system::error_category& FrameCheckCategory();
boost::system::error_code FrameCheckError();

template <class Next>
class FrameCheckStream {
public:
    using executor_type = typename Next::executor_type;
    using next_layer_type = Next;

    template <class... Args>
    explicit FrameCheckStream(std::uint64_t maxMessageBytes, Args&&... args)
        : next_(std::forward<Args>(args)...), validator_(maxMessageBytes) {}

    executor_type get_executor() noexcept { return next_.get_executor(); }
    Next& next_layer() noexcept { return next_; }
    const Next& next_layer() const noexcept { return next_; }

    // The rule the server broke, once a read failed with FrameCheckError.
    const std::string& rule() const { return rule_; }

    template <class Buffers, class Handler>
    void async_read_some(const Buffers& buffers, Handler&& handler) {
        if (broken_) {
            return boost::asio::post(next_.get_executor(),
                                     boost::beast::bind_front_handler(std::forward<Handler>(handler),
                                                                      FrameCheckError(), std::size_t{0}));
        }
        next_.async_read_some(buffers, [this, buffers, h = std::forward<Handler>(handler)](
                                           boost::beast::error_code ec, std::size_t n) mutable {
            if (!ec) n = Inspect(buffers, n, ec);
            h(ec, n);
        });
    }

    template <class Buffers, class Handler>
    void async_write_some(const Buffers& buffers, Handler&& handler) {
        next_.async_write_some(buffers, std::forward<Handler>(handler));
    }

private:
    // Answers how many of the `n` bytes read may go up; on a broken frame the rest is held back,
    // and the error comes with this read if nothing may go up, else with the next one.
    template <class Buffers>
    std::size_t Inspect(const Buffers& buffers, std::size_t n, boost::beast::error_code& ec) {
        std::size_t seen = 0;
        for (auto it = boost::asio::buffer_sequence_begin(buffers);
             it != boost::asio::buffer_sequence_end(buffers) && seen < n; ++it) {
            boost::asio::mutable_buffer b(*it);
            std::size_t size = std::min(b.size(), n - seen);
            std::size_t passable = validator_.Feed(static_cast<const unsigned char*>(b.data()), size, rule_);
            if (passable != FrameValidator::kFine) {
                broken_ = true;
                if (seen + passable == 0) ec = FrameCheckError();
                return seen + passable;
            }
            seen += size;
        }
        return n;
    }

    Next next_;
    FrameValidator validator_;
    bool broken_ = false;
    std::string rule_;
};

template <class Next>
void teardown(boost::beast::role_type role, FrameCheckStream<Next>& stream, boost::beast::error_code& ec) {
    using boost::beast::websocket::teardown;
    teardown(role, stream.next_layer(), ec);
}

template <class Next, class Handler>
void async_teardown(boost::beast::role_type role, FrameCheckStream<Next>& stream, Handler&& handler) {
    using boost::beast::websocket::async_teardown;
    async_teardown(role, stream.next_layer(), std::forward<Handler>(handler));
}

}  // namespace Engine::Net
