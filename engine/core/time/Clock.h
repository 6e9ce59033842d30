#pragma once
// The time source of the runtime. The window uses the steady clock; tests and the headless
// runner use a manual clock they advance themselves, so every timing rule runs exactly.
#include <chrono>

namespace Engine {

class IClock {
public:
    virtual ~IClock() = default;
    virtual double Now() const = 0;  // seconds, monotonic
};

class SteadyClock final : public IClock {
public:
    double Now() const override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
};

class ManualClock final : public IClock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Set(double seconds) { now_ = seconds; }

private:
    double now_ = 0;
};

}  // namespace Engine
