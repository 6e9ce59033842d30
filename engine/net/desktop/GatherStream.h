#pragma once
// A layer under the WebSocket stream through which every byte goes out in order, in as few
// writes as possible. Writes of the layer above (the upgrade request, control frames, the close
// frame) are appended to a buffer whole and complete at once, so they are never cut by other
// bytes; the transport appends its own ready-made frames the same way (Extend). One write to the
// next layer runs at a time and takes everything appended until it started; Flush's `done` runs
// once every byte appended before the call has been written (or the write failed). Reads pass
// straight through.
//
// Thread: the I/O thread that runs the stream. Lifetime: inside the stream it serves; the
// handlers given to Flush must keep the stream's owner alive until they run.
#include <boost/asio/buffer.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/role.hpp>
#include <boost/beast/websocket/teardown.hpp>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Net {

template <class Next>
class GatherStream {
public:
    using executor_type = typename Next::executor_type;
    using next_layer_type = Next;
    using Done = std::function<void(boost::beast::error_code)>;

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
        std::size_t n = 0;
        for (auto it = boost::asio::buffer_sequence_begin(buffers);
             it != boost::asio::buffer_sequence_end(buffers); ++it) {
            boost::asio::const_buffer b(*it);
            pending_.append(static_cast<const char*>(b.data()), b.size());
            n += b.size();
        }
        Write();
        boost::asio::post(
            next_.get_executor(),
            boost::beast::bind_front_handler(std::forward<Handler>(handler), boost::beast::error_code{}, n));
    }

    // Room for `n` more bytes at the end of what waits; valid until the next call on the stream.
    char* Extend(std::size_t n) {
        std::size_t at = pending_.size();
        pending_.resize(at + n);
        return pending_.data() + at;
    }

    // Starts writing what waits (if no write runs); `done` follows once it is all written.
    void Flush(Done done) {
        if (pending_.empty()) {
            // Everything appended so far is in the write under way, or already written.
            if (writing_) return carried_.push_back(std::move(done));
            return boost::asio::post(next_.get_executor(), [done = std::move(done)] { done({}); });
        }
        waiting_.push_back(std::move(done));
        Write();
    }

private:
    void Write() {
        if (writing_ || pending_.empty()) return;
        writing_ = true;
        sending_.swap(pending_);
        carried_.swap(waiting_);
        boost::asio::async_write(next_, boost::asio::buffer(sending_),
                                 [this](boost::beast::error_code ec, std::size_t) { OnWritten(ec); });
    }

    void OnWritten(boost::beast::error_code ec) {
        writing_ = false;
        sending_.clear();
        std::vector<Done> done;
        done.swap(carried_);
        if (!ec) Write();  // what was appended meanwhile
        for (Done& d : done)
            if (d) d(ec);
    }

    Next next_;
    std::string pending_, sending_;
    std::vector<Done> waiting_, carried_;  // for the bytes in pending_, and in sending_
    bool writing_ = false;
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
