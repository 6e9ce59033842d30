#pragma once
// Routines: C++ coroutines that yield wait instructions, resumed by the runtime at the matching
// point of the frame (see Runtime.h). A routine starts at once and runs until its first yield.
//
//   Engine::Routine Blink(Engine::SceneObject* o) {
//       co_yield Engine::Wait::Seconds(0.5f);
//       o->SetActive(false);
//   }
//
// A routine owned by a component ends when the component's object is deactivated or destroyed.
// Main thread only.
#include <coroutine>
#include <cstdint>
#include <functional>
#include "engine/core/objects/ObjectFwd.h"

namespace Engine {

struct Wait {
    enum class Kind { NextFrame, Seconds, SecondsRealtime, EndOfFrame, PhysicsStep, Until };
    Kind kind = Kind::NextFrame;
    float seconds = 0;
    std::function<bool()> until;

    static Wait NextFrame() { return {}; }
    static Wait Seconds(float s) { return {Kind::Seconds, s, {}}; }
    static Wait SecondsRealtime(float s) { return {Kind::SecondsRealtime, s, {}}; }
    static Wait EndOfFrame() { return {Kind::EndOfFrame, 0, {}}; }
    static Wait PhysicsStep() { return {Kind::PhysicsStep, 0, {}}; }
    static Wait Until(std::function<bool()> predicate) { return {Kind::Until, 0, std::move(predicate)}; }
};

class Routine {
public:
    struct promise_type {
        Wait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(Wait w) {
            wait = std::move(w);
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    std::coroutine_handle<promise_type> release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// The scheduler the runtime drives.
namespace Routines {
enum class Point { Update, PhysicsStep, EndOfFrame };
// Starts a routine; `owner` empty means it runs until it ends or is stopped.
RoutineHandle Start(ObjectHandle owner, Routine routine);
void Stop(RoutineHandle handle);
void StopOwnedBy(ObjectHandle owner);
bool IsRunning(RoutineHandle handle);
void Resume(Point point);
size_t RunningCount();
void StopAll();
}  // namespace Routines

}  // namespace Engine
