/*
 * Holds one process-wide list of purge callbacks and runs them in registration order.
 */
#include "framework/core/events/EventBus.h"

#include <vector>

namespace KilnFramework::Runtime::detail {

namespace {
std::vector<BusPurge>& Purges() {
    // Built on first use, so registration needs no initialisation order.
    static std::vector<BusPurge> purges;
    return purges;
}
}  // namespace

void RegisterBusPurge(BusPurge purge) {
    Purges().push_back(purge);
}

void PurgeBus(const IReadOnlyEventBus* bus) {
    for (BusPurge purge : Purges()) purge(bus);
}

}  // namespace KilnFramework::Runtime::detail
