/*
 * Reads epoch milliseconds from a replaceable source, falling back to the system clock, and
 * derives seconds from that same reading.
 */
#include "sdk/config/AppUtils.h"

#include <chrono>

namespace Orvane {

namespace {
// Being local to the function, the source is built on first use, whatever the order of static
// initialisation.
std::function<int64_t()>& TimeSource() {
    static std::function<int64_t()> source;
    return source;
}
}  // namespace

int64_t AppUtils::CurrentTimeMiliseconds() {
    if (auto& source = TimeSource()) return source();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t AppUtils::CurrentTimeSeconds() {
    return CurrentTimeMiliseconds() / 1000;
}

void AppUtils::SetTimeSourceForTests(std::function<int64_t()> nowMilliseconds) {
    TimeSource() = std::move(nowMilliseconds);
}

}  // namespace Orvane
