#include "framework/core/events/EventBus.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

namespace KilnFramework::Runtime::detail {

namespace {
std::vector<BusPurge>& Purges() {
    static std::vector<BusPurge> purges;
    return purges;
}
struct Numbers {
    uint32_t next = 0;
    std::vector<uint32_t> free;  // a min-heap, so tables stay as short as the live buses allow
    std::unordered_map<const IReadOnlyEventBus*, uint32_t> live;
};
Numbers& BusNumbers() {
    static Numbers numbers;
    return numbers;
}
}  // namespace

void RegisterBusPurge(BusPurge purge) {
    Purges().push_back(purge);
}

void PurgeBus(uint32_t busNumber) {
    for (BusPurge purge : Purges()) purge(busNumber);
}

uint32_t AcquireBusNumber(const IReadOnlyEventBus* bus) {
    Numbers& n = BusNumbers();
    uint32_t number = n.next;
    if (n.free.empty()) {
        ++n.next;
    } else {
        std::pop_heap(n.free.begin(), n.free.end(), std::greater<>());
        number = n.free.back();
        n.free.pop_back();
    }
    n.live[bus] = number;
    return number;
}

void ReleaseBusNumber(const IReadOnlyEventBus* bus, uint32_t busNumber) {
    Numbers& n = BusNumbers();
    n.live.erase(bus);
    n.free.push_back(busNumber);
    std::push_heap(n.free.begin(), n.free.end(), std::greater<>());
}

bool FindBusNumber(const IReadOnlyEventBus* bus, uint32_t& busNumber) {
    const Numbers& n = BusNumbers();
    auto it = n.live.find(bus);
    if (it == n.live.end()) return false;
    busNumber = it->second;
    return true;
}

}  // namespace KilnFramework::Runtime::detail
