#pragma once
// A layer under the WebSocket stream that gathers writes: between Gather() and Flush(), every
// write of the layer above (whole frames, control frames included) is appended to a buffer and
// completes at once; Flush sends the buffer in one write. Otherwise writes pass straight through,
// and reads always do. A burst of small messages thus costs one system call, not one each.
//
// Thread: the I/O thread that runs the stream. Lifetime: inside the stream it serves; the
// handler given to Flush must keep the stream's owner alive until it runs.
#include <boost/asio/buffer.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/role.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <functional>
#include <string>
#include <utility>

namespace Engine::Net {

template <class Next>
class GatherStream {
public:
    using executor_type = typename Next::executor_type;
    using next_layer_type = Next;

    template <class... Args>
    explicit GatherStream(Args&&... args) : next_(std::forward<Args>(args)...) {}

    executor_type get_executor() noexcept { return next_.get_executor(); }
    Next& next_layer() noexcept { return next_; }
    const Next& next_layer() const noexcept { return next_; }

    template <class Buffers, class Handler>
    void async_read_some(const Buffers& buffers, Handler&& handler) {
        next_.async_read_some(buffers, std::forward<Handler>(handler));
    }

    template <class Buffers, class Handler>
    void async_write_some(const Buffers& buffers, Handler&& handler) {
        if (!gathering_ && !flushing_) return next_.async_write_some(buffers, std::forward<Handler>(handler));
        std::size_t n = 0;
        for (auto it = boost::asio::buffer_sequence_begin(buffers);
             it != boost::asio::buffer_sequence_end(buffers); ++it) {
            boost::asio::const_buffer b(*it);
            pending_.append(static_cast<const char*>(b.data()), b.size());
            n += b.size();
        }
        boost::asio::post(
            next_.get_executor(),
            boost::beast::bind_front_handler(std::forward<Handler>(handler), boost::beast::error_code{}, n));
    }

    void Gather() { gathering_ = true; }

    // Ends gathering and writes what was gathered; `done` runs once it is written (or failed).
    void Flush(std::function<void(boost::beast::error_code)> done) {
        gathering_ = false;
        if (flushing_) {  // the running flush takes the rest with it
            done_ = Chain(std::move(done_), std::move(done));
            return;
        }
        if (pending_.empty()) {
            if (done) boost::asio::post(next_.get_executor(), [done = std::move(done)] { done({}); });
            return;
        }
        flushing_ = true;
        done_ = std::move(done);
        sending_.swap(pending_);
        boost::asio::async_write(next_, boost::asio::buffer(sending_),
                                 [this](boost::beast::error_code ec, std::size_t) { OnFlushed(ec); });
    }

private:
    static std::function<void(boost::beast::error_code)> Chain(
        std::function<void(boost::beast::error_code)> a, std::function<void(boost::beast::error_code)> b) {
        if (!a) return b;
        if (!b) return a;
        return [a = std::move(a), b = std::move(b)](boost::beast::error_code ec) {
            a(ec);
            b(ec);
        };
    }

    void OnFlushed(boost::beast::error_code ec) {
        flushing_ = false;
        sending_.clear();
        auto done = std::move(done_);
        done_ = nullptr;
        if (!ec && !pending_.empty() && !gathering_) {
            // Written while the flush ran (a control frame, or a later burst): send it too.
            return Flush(std::move(done));
        }
        if (done) done(ec);
    }

    Next next_;
    std::string pending_, sending_;
    std::function<void(boost::beast::error_code)> done_;
    bool gathering_ = false, flushing_ = false;
};

// The WebSocket close hands the connection's end to the layer below.
template <class Next>
void teardown(boost::beast::role_type role, GatherStream<Next>& stream, boost::beast::error_code& ec) {
    using boost::beast::websocket::teardown;
    teardown(role, stream.next_layer(), ec);
}

template <class Next, class Handler>
void async_teardown(boost::beast::role_type role, GatherStream<Next>& stream, Handler&& handler) {
    using boost::beast::websocket::async_teardown;
    async_teardown(role, stream.next_layer(), std::forward<Handler>(handler));
}

}  // namespace Engine::Net
