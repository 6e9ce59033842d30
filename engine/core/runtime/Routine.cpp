/*
 * Runs coroutines as scheduled entries that are resumed at set points of the frame. Start runs a
 * routine to its first yield and stores it with the wait it yielded; Resume then checks each
 * entry's wait, continues those that are due and rearms them. Stopping only marks an entry, and
 * Compact later destroys the marked coroutines once no resume is in progress.
 */
#include "engine/core/runtime/Routine.h"

#include <exception>
#include <vector>
#include "engine/core/logging/Log.h"
#include "engine/core/objects/Object.h"
#include "engine/core/time/Time.h"

namespace Engine {

// Rethrows to learn the exception's type. Once logged, the coroutine goes to its final suspend, so
// the scheduler sees it as done and removes it.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogException(e.what());
    } catch (...) {
        Debug::LogException("unknown exception in a routine");
    }
}

// The coroutine already held is destroyed first, since a Routine is the sole owner of its handle.
Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace Routines {
namespace {
using Handle = std::coroutine_handle<Routine::promise_type>;
struct Entry {
    uint64_t id;
    ObjectHandle owner;
    bool owned;
    Handle coroutine;
    int yieldFrame;
    double resumeAt;
    bool stopped;
};
struct State {
    std::vector<Entry> entries;
    uint64_t nextId = 1;
    int depth = 0;  // > 0 while resuming: removals are deferred
};
State& S() {
    static State s;
    return s;
}

// Seconds(0.5) yielded at time 10.0 gives a resumeAt of 10.5. The scaled and unscaled clocks must
// match the ones Due compares with.
void Arm(Entry& e) {
    const Wait& w = e.coroutine.promise().wait;
    e.yieldFrame = Time::frameCount();
    if (w.kind == Wait::Kind::Seconds) e.resumeAt = Time::timeAsDouble() + w.seconds;
    if (w.kind == Wait::Kind::SecondsRealtime) e.resumeAt = Time::unscaledTimeAsDouble() + w.seconds;
}

// The yieldFrame test makes even Seconds(0) wait for a later frame. Until has no such test, and an
// empty predicate counts as true.
bool Due(const Entry& e, Point point) {
    const Wait& w = e.coroutine.promise().wait;
    switch (w.kind) {
        case Wait::Kind::PhysicsStep: return point == Point::PhysicsStep;
        case Wait::Kind::EndOfFrame: return point == Point::EndOfFrame;
        case Wait::Kind::NextFrame: return point == Point::Update && Time::frameCount() > e.yieldFrame;
        case Wait::Kind::Seconds:
            return point == Point::Update && Time::frameCount() > e.yieldFrame && Time::timeAsDouble() >= e.resumeAt;
        case Wait::Kind::SecondsRealtime:
            return point == Point::Update && Time::frameCount() > e.yieldFrame &&
                   Time::unscaledTimeAsDouble() >= e.resumeAt;
        case Wait::Kind::Until: return point == Point::Update && (!w.until || w.until());
    }
    return false;
}

// Destroying a coroutine that is still executing is undefined, so nothing is erased until the
// outermost resume has returned.
void Compact() {
    State& s = S();
    if (s.depth > 0) return;
    std::erase_if(s.entries, [](Entry& e) {
        if (!e.stopped) return false;
        e.coroutine.destroy();
        return true;
    });
}
}  // namespace

RoutineHandle Start(ObjectHandle owner, Routine routine) {
    State& s = S();
    // From here the scheduler owns the coroutine and must destroy it, as the Routine argument no
    // longer will.
    Handle h = routine.release();
    if (!h) return {};
    uint64_t id = s.nextId++;
    ++s.depth;
    h.resume();  // runs to its first yield
    --s.depth;
    // A routine that never yields still returns a non-empty handle, but IsRunning answers false
    // for it.
    if (h.done()) {
        h.destroy();
        return {id};
    }
    Entry e{id, owner, owner.index != 0, h, 0, 0, false};
    Arm(e);
    s.entries.push_back(e);
    return {id};
}

void Stop(RoutineHandle handle) {
    for (Entry& e : S().entries)
        if (e.id == handle.id) e.stopped = true;
    Compact();
}

void StopOwnedBy(ObjectHandle owner) {
    for (Entry& e : S().entries)
        if (e.owned && e.owner == owner) e.stopped = true;
    Compact();
}

bool IsRunning(RoutineHandle handle) {
    for (const Entry& e : S().entries)
        if (e.id == handle.id && !e.stopped) return true;
    return false;
}

void Resume(Point point) {
    State& s = S();
    ++s.depth;
    // Index loop: routines started while resuming append entries and wait for a later point.
    size_t count = s.entries.size();
    for (size_t i = 0; i < count && i < s.entries.size(); ++i) {
        if (s.entries[i].stopped) continue;
        // Catches owners that vanished without a StopOwnedBy call, before the routine can touch
        // them.
        if (s.entries[i].owned && !ObjectTable::Resolve(s.entries[i].owner)) {
            s.entries[i].stopped = true;
            continue;
        }
        if (!Due(s.entries[i], point)) continue;
        Handle h = s.entries[i].coroutine;
        h.resume();
        // `entries` may have grown; re-index.
        Entry& e = s.entries[i];
        // A routine that stopped itself while running keeps its mark and isn't armed again.
        if (h.done()) e.stopped = true;
        else if (!e.stopped) Arm(e);
    }
    --s.depth;
    Compact();
}

// Entries marked but not yet compacted are left out.
size_t RunningCount() {
    size_t n = 0;
    for (const Entry& e : S().entries) n += e.stopped ? 0 : 1;
    return n;
}

void StopAll() {
    for (Entry& e : S().entries) e.stopped = true;
    Compact();
}
}  // namespace Routines

}  // namespace Engine
