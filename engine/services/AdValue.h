#pragma once
// The value of one paid advert impression as the ad network reports it: micro-units of the
// currency (1 000 000 micros = 1 unit) and an ISO 4217 currency code.
#include <cstdint>
#include <string>

namespace Engine::Services {

struct AdValue {
    enum class Precision { Unknown, Estimated, PublisherProvided, Precise };
    int64_t valueMicros = 0;
    std::string currencyCode;
    Precision precision = Precision::Unknown;
};

}  // namespace Engine::Services
