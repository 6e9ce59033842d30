/*
 * Supplies the one error code, value 1 in a category of its own, that marks a read stopped by a
 * broken frame.
 */
#include "engine/net/desktop/FrameCheckStream.h"

namespace Engine::Net {

namespace {
class FrameCheckErrors : public boost::system::error_category {
public:
    const char* name() const noexcept override { return "websocket frame check"; }
    std::string message(int) const override { return "the server broke the WebSocket rules"; }
};
}  // namespace

const boost::system::error_category& FrameCheckCategory() {
    // One shared instance, because error categories are compared by address.
    static const FrameCheckErrors category;
    return category;
}

boost::system::error_code FrameCheckError() {
    return {1, FrameCheckCategory()};
}

}  // namespace Engine::Net
