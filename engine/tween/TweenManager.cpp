#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <exception>
#include <string>
#include <vector>
#include "engine/core/logging/Log.h"

namespace Engine {

using TweenDetail::ColdRecord;
using TweenDetail::Element;
using TweenDetail::kNone;
using TweenDetail::Record;
using TweenDetail::ValueKind;

namespace {
// Records in fixed chunks: growing never moves a record, so references stay valid while callbacks
// add tweens, and tweens made together sit together in memory for the update pass.
template <class T>
class Pool {
public:
    static constexpr uint32_t kChunk = 256;
    // Slot 300 is entry 44 of chunk 1. The index is not checked, so it must be below size().
    T& operator[](uint32_t i) { return chunks_[i / kChunk][i % kChunk]; }
    uint32_t size() const { return size_; }
    uint32_t Grow() {
        // A new chunk is made whenever the existing ones are full, which includes the very first
        // call. Only the table of chunk pointers may be reallocated, not the records.
        if (size_ % kChunk == 0) chunks_.push_back(std::make_unique<T[]>(kChunk));
        return size_++;
    }

private:
    std::vector<std::unique_ptr<T[]>> chunks_;
    uint32_t size_ = 0;
};

// The tweens one update type plays, in the order they were made: their records, for the pass
// to stream through, and beside them their slots. While a pass walks the list it neither grows
// nor moves: tweens made meanwhile wait in `pending` and removed ones leave a hole, both settled
// when the last pass ends. A hole points at a record that is never played, so the pass needs no
// check of its own for it.
struct PlayList {
    std::vector<Record*> records;
    std::vector<uint32_t> slots;
    std::vector<uint32_t> pending;
    int passes = 0;
    bool holes = false;
};

struct State {
    Pool<Record> records;
    Pool<ColdRecord> cold;  // same indices as records
    std::vector<uint32_t> freeSlots;
    std::array<PlayList, 4> playLists;
    int depth = 0;  // update passes and callbacks in progress: releasing waits until it is 0
    bool pendingFlush = false;
};
#if defined(__cpp_lib_constexpr_vector)
// Constant-initialised, so it is usable from any static initialiser and costs no guard check on
// the hot path.
constinit State s_state;
State& S() { return s_state; }
#else
// A standard library whose vectors cannot be made at compile time (the web build's): made on
// first use instead, which any static initialiser may be.
State& S() {
    static State s;
    return s;
}
#endif
PlayList& PlayListOf(UpdateType type) { return S().playLists[static_cast<size_t>(type)]; }

Record* Hole() {
    static Record hole = [] {
        Record r;
        r.bits.killed = true;
        return r;
    }();
    return &hole;
}

// Drops the entries whose record `drop` answers true for, keeping the two columns together.
template <class Drop>
void Compact(PlayList& list, Drop drop) {
    size_t kept = 0;
    for (size_t i = 0; i < list.records.size(); ++i) {
        if (drop(list.records[i])) continue;
        list.records[kept] = list.records[i];
        list.slots[kept] = list.slots[i];
        ++kept;
    }
    list.records.resize(kept);
    list.slots.resize(kept);
}

// Exceptions stop here, so depth is lowered again on every path and one failing callback does not
// end the pass. The raised depth keeps a tween killed by its own callback from being released
// while that callback runs.
void Fire(const TweenCallback& callback) {
    if (!callback) return;
    ++S().depth;
    try {
        callback();
    } catch (const std::exception& e) {
        Debug::LogException(std::string("Tween callback: ") + e.what());
    } catch (...) {
        Debug::LogException("Tween callback: unknown exception");
    }
    --S().depth;
}

// `inherited`: the incremental loops of enclosing sequences, none for a tween at top level.
float Increments(const Record& r, float inherited) {
    return (r.loopType == LoopType::Incremental ? static_cast<float>(r.cycle) : 0.0f) + inherited;
}

// Time into the curve at `position` in the current cycle: Yoyo mirrors every other cycle.
double CurveTime(const Record& r, double position) {
    // With duration 2, position 0.5 of cycle 1 reads the curve at 1.5.
    const bool mirrored = r.loopType == LoopType::Yoyo && r.cycle % 2 == 1;
    return mirrored ? r.duration - position : position;
}

// The eased fraction of a single tween at `position` in its current cycle.
float EasedAt(const Record& r, const ColdRecord& rc, double position) {
    return Eases::Evaluate(r.ease, static_cast<float>(CurveTime(r, position)), static_cast<float>(r.duration),
                           rc.overshoot, rc.period);
}

// EasedAt for a running float tween: its duration is a positive float (made from one), so the
// curve's check for an empty duration is left out.
// cold() answers the tween's cold record, where the curve's shape is; only the curves that use
// the shape call it.
template <class ColdOf>
float RunningFloatEasedAt(const Record& r, ColdOf cold, double position) {
    const float duration = static_cast<float>(r.duration);
    return Eases::EvaluateFractionWith(r.ease, static_cast<float>(CurveTime(r, position)) / duration, duration,
                                       [&cold]() -> Eases::Shape {
                                           const ColdRecord& rc = cold();
                                           return {rc.overshoot, rc.period};
                                       });
}

float FloatValue(const Record& r, float eased, float inherited) {
    return r.floatStart + r.floatChange * (eased + Increments(r, inherited));
}

// const, not constexpr: clang before 16 cannot bit-cast bit-fields at compile time (the web
// build's, the fuzz build's); GCC still folds them.
const uint8_t kUnscaledBit = std::bit_cast<uint8_t>(Record::Bits{.unscaled = true});
// Playing, steady, already rendered, looping forever; not killed, no target, no update callback.
const uint8_t kPlainSteadyBits =
    std::bit_cast<uint8_t>(Record::Bits{.playing = true, .steady = true, .rendered = true, .infiniteLoops = true});

// Places a single tween (duration > 0) at `target` seconds over all its cycles.
void PlaceSingle(Record& r, double target) {
    const int lastCycle = r.infinite() ? INT_MAX : std::max(r.loops, 1) - 1;
    double cycles = std::floor(target / r.duration);
    // Limited while still a double, so a huge count cannot overflow the int. With 3 cycles of 2
    // seconds, target 5 gives cycle 2 at position 1, and target 6 gives cycle 2 at position 2: the
    // end stays in the last cycle instead of opening a fourth.
    if (cycles > lastCycle) cycles = lastCycle;
    r.cycle = static_cast<int>(cycles);
    r.position = std::clamp(target - cycles * r.duration, 0.0, r.duration);
}

// Releases what a slot holds; the element list keeps its capacity for reuse.
void ClearCold(ColdRecord& c) {
    std::vector<Element> elements = std::move(c.elements);
    elements.clear();
    const uint32_t generation = c.generation;
    c = ColdRecord{};
    c.generation = generation;
    c.elements = std::move(elements);
}
}  // namespace

// Holds releases back while a pass or a control runs, then releases what it killed.
struct TweenManager::Scope {
    Scope() { ++S().depth; }
    ~Scope() {
        // Scopes nest, for instance when a callback inside a pass calls Complete; only the
        // outermost one releases.
        if (--S().depth == 0 && S().pendingFlush) Flush();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

void TweenManager::AddToPlayList(uint32_t index, UpdateType type) {
    PlayList& list = PlayListOf(type);
    if (list.passes > 0) {
        list.pending.push_back(index);
        return;
    }
    list.records.push_back(&At(index));
    list.slots.push_back(index);
}
void TweenManager::RemoveFromPlayList(uint32_t index, UpdateType type) {
    PlayList& list = PlayListOf(type);
    std::erase(list.pending, index);
    Record* const record = &At(index);
    if (list.passes == 0) {
        Compact(list, [record](const Record* r) { return r == record; });
        return;
    }
    for (Record*& r : list.records) {
        if (r != record) continue;
        r = Hole();
        list.holes = true;
    }
}

Record& TweenManager::At(uint32_t index) { return S().records[index]; }
ColdRecord& TweenManager::Cold(uint32_t index) { return S().cold[index]; }

Record* TweenManager::Find(const Tween& handle) {
    auto& records = S().records;
    if (handle.generation_ == 0 || handle.index_ >= records.size()) return nullptr;
    Record& r = records[handle.index_];
    const ColdRecord& rc = Cold(handle.index_);
    if (!rc.inUse || r.bits.killed || rc.generation != handle.generation_) return nullptr;
    r.bits.steady = false;  // the caller may change what the step relies on
    return &r;
}

Record* TweenManager::FindTopLevel(const Tween& handle) {
    Record* r = Find(handle);
    return r && Cold(handle.index_).parent == kNone ? r : nullptr;
}

bool TweenManager::Alive(uint32_t index, uint32_t generation) {
    const Record& r = At(index);
    const ColdRecord& rc = Cold(index);
    return rc.inUse && !r.bits.killed && rc.generation == generation;
}

bool TweenManager::TargetGone(uint32_t index, const Record& r) {
    return r.bits.hasTarget && !ObjectTable::Resolve(Cold(index).target);
}

uint32_t TweenManager::Acquire() {
    State& s = S();
    uint32_t index;
    if (!s.freeSlots.empty()) {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        index = s.records.Grow();
        s.cold.Grow();
    }
    Record& r = s.records[index];
    r = Record{};
    ColdRecord& rc = s.cold[index];
    ClearCold(rc);
    rc.inUse = true;
    r.bits.playing = true;
    rc.autoKill = defaultAutoKill;
    return index;
}

Tween TweenManager::CreateTween(std::unique_ptr<IValueDriver> driver, float duration) {
    uint32_t index = Acquire();
    Record& r = At(index);
    r.value = driver ? ValueKind::Driver : ValueKind::None;
    Cold(index).driver = std::move(driver);
    r.duration = std::isfinite(duration) && duration > 0 ? duration : 0;
    r.ease = defaultEase;
    AddToPlayList(index, UpdateType::Normal);
    return Tween(index, Cold(index).generation);
}

Tween TweenManager::CreateFloatTween(std::function<float()> getter, TweenDetail::FloatSetter setter,
                                     TweenDetail::FloatSetter::Release releaseSetter, float end, float duration,
                                     ChangeRule rule, std::optional<float> start) {
    Tween t = CreateTween(nullptr, duration);
    Record& r = At(t.index_);
    r.value = ValueKind::Float;
    r.floatSetter = setter;
    r.floatStart = start.value_or(0.0f);
    ColdRecord& c = Cold(t.index_);
    c.releaseSetter = releaseSetter;
    c.floatSource = {std::move(getter), end, start.has_value(), false, rule};
    return t;
}

Sequence TweenManager::CreateSequence() {
    uint32_t index = Acquire();
    Record& r = At(index);
    ColdRecord& rc = Cold(index);
    rc.isSequence = true;
    r.ease = Ease::Linear;
    AddToPlayList(index, UpdateType::Normal);
    return Sequence(index, rc.generation);
}

// The usual step of a float tween already running forward that does not complete in it: the
// part of Advance such a step uses, without the sequence and start-up machinery. Answers false,
// having done nothing, for every other case. Within a cycle the position moves by the step
// itself; crossing into another cycle places it from the elapsed time as Advance does. The
// position is never negative, so staying within a cycle implies a positive duration and only
// the crossing needs to check it. The caller has checked the target.
[[gnu::always_inline]] inline bool TweenManager::AdvanceRunningFloat(uint32_t index, Record& r, float dt) {
    const ColdRecord& rc = Cold(index);
    if (!r.bits.steady) {
        if (rc.backwards || !rc.started || r.value != ValueKind::Float || rc.delayElapsed < rc.delay)
            return false;
        r.bits.steady = true;
    }
    if (!(dt >= 0)) return false;
    const double moved = r.position + dt;
    if (moved < r.duration) [[likely]] {
        if (!r.infinite() && r.cycle * r.duration + moved >= r.fullDuration()) return false;
        r.position = moved;
    } else {
        if (r.duration <= 0) return false;
        const double target = r.elapsed() + dt;
        if (!r.infinite() && target >= r.fullDuration()) return false;
        PlaceSingle(r, target);
    }
    if (!r.bits.rendered) r.bits.rendered = true;  // stored once, not on every step
    // A tween at top level (as every played one is) inherits no incremental loops.
    r.floatSetter(FloatValue(r, RunningFloatEasedAt(r, [&rc]() -> const ColdRecord& { return rc; }, r.position), 0.0f));
    // Slots are released only after the pass, so the setter may have killed the tween but not
    // handed its slot to another.
    if (r.bits.hasOnUpdate && !r.bits.killed) Fire(rc.onUpdate);
    return true;
}

void TweenManager::Update(UpdateType type, float dt, float unscaledDt) {
    Scope scope;
    PlayList& list = PlayListOf(type);
    // Settles what the pass left waiting, once the last pass over the list ends (before the
    // scope releases the killed tweens).
    struct Pass {
        PlayList& list;
        explicit Pass(PlayList& l) : list(l) { ++list.passes; }
        ~Pass() {
            if (--list.passes > 0) return;
            if (list.holes) Compact(list, [](const Record* r) { return r == Hole(); });
            list.holes = false;
            for (uint32_t index : list.pending) {
                list.records.push_back(&At(index));
                list.slots.push_back(index);
            }
            list.pending.clear();
        }
    } pass(list);
    // Tweens made during the pass first advance on the next one.
    Record* const* const records = list.records.data();
    const uint32_t* const slots = list.slots.data();
    const size_t count = list.records.size();
    for (size_t i = 0; i < count; ++i) {
        Record& r = *records[i];
        const uint8_t bits = std::bit_cast<uint8_t>(r.bits);
        if ((bits & ~kUnscaledBit) == kPlainSteadyBits) [[likely]] {
            // The usual step, told by one compare: a steady float tween looping forever, without
            // target or update callback, staying within its cycle. The same arithmetic as
            // AdvanceRunningFloat, which the general path below falls back on.
            const float step = ((bits & kUnscaledBit) ? unscaledDt : dt) * timeScale * r.timeScale;
            const double moved = r.position + step;
            if (step >= 0 && moved < r.duration) {
                r.position = moved;
                const auto cold = [slots, i]() -> const ColdRecord& { return Cold(slots[i]); };
                r.floatSetter(FloatValue(r, RunningFloatEasedAt(r, cold, moved), 0.0f));
                continue;
            }
        }
        if (!r.bits.playing || r.bits.killed) continue;
        const uint32_t index = slots[i];
        // Before the step is worked out, so that no float of it has to outlive the lookup's call.
        if (TargetGone(index, r)) {
            Kill(index, true);
            continue;
        }
        const float step = (r.bits.unscaled ? unscaledDt : dt) * timeScale * r.timeScale;
        if (!AdvanceRunningFloat(index, r, step)) Advance(index, step);
    }
}

// The usual step of a looping sequence (an animated sprite's frames): started, past its delay,
// playing forward on a linear timeline, and staying within its cycle, whose start has been
// dealt with. The part of Advance and GotoElapsed such a step takes, to the same arithmetic:
// the position moves within the cycle, and the contents are driven between the two timeline
// points (mirrored on a yoyo's way back). Answers false, having done nothing, for every other
// case. Advance asks it first, so the update pass's own loop stays as small as it was.
bool TweenManager::AdvanceSequenceWithinCycle(uint32_t index, Record& r, float dt) {
    ColdRecord& rc = Cold(index);
    if (!rc.isSequence || !r.infinite() || r.ease != Ease::Linear || rc.backwards || !rc.started ||
        rc.cycleStartPending || rc.delayElapsed < rc.delay || !(dt >= 0) || !(r.duration > 0))
        return false;
    const double dur = r.duration;
    const double target = r.elapsed() + dt;
    const double cycleStart = r.cycle * dur;
    if (!(target < cycleStart + dur)) return false;
    r.bits.steady = false;
    const uint32_t gen = rc.generation;
    const double from = r.position;
    const double to = std::min(target - cycleStart, dur);
    r.position = to;
    r.bits.rendered = true;
    const bool mirrored = r.loopType == LoopType::Yoyo && r.cycle % 2 == 1;
    DriveContents(index, mirrored ? dur - from : from, mirrored ? dur - to : to, true);
    if (Alive(index, gen)) Fire(rc.onUpdate);
    return true;
}

// For a tween whose target, if any, is alive (Update checks it first).
void TweenManager::Advance(uint32_t index, float dt) {
    Record& r = At(index);
    if (AdvanceSequenceWithinCycle(index, r, dt)) return;
    ColdRecord& rc = Cold(index);
    r.bits.steady = false;
    const uint32_t gen = rc.generation;
    if (!rc.backwards) {
        if (rc.delayElapsed < rc.delay) {
            rc.delayElapsed += dt;
            if (rc.delayElapsed < rc.delay) return;
            dt = rc.delayElapsed - rc.delay;
            rc.delayElapsed = rc.delay;
        }
        if (!rc.started) {
            Startup(index);
            if (!Alive(index, gen)) return;
        }
        const bool finite = !r.infinite();
        double target = r.elapsed() + dt;
        if (finite && target >= r.fullDuration()) target = r.fullDuration();
        GotoElapsed(index, target, true);
        if (!Alive(index, gen)) return;
        Fire(rc.onUpdate);
        if (!Alive(index, gen) || !finite || target < r.fullDuration()) return;
        rc.complete = true;
        r.bits.playing = false;
        Fire(rc.onComplete);
        if (Alive(index, gen) && rc.autoKill && rc.complete) Kill(index, true);
    } else {
        double target = std::max(0.0, r.elapsed() - dt);
        GotoElapsed(index, target, true);
        if (!Alive(index, gen)) return;
        Fire(rc.onUpdate);
        if (!Alive(index, gen) || target > 0) return;
        r.bits.playing = false;
        Fire(rc.onRewind);
    }
}

void TweenManager::Startup(uint32_t index) {
    Record& r = At(index);
    ColdRecord& rc = Cold(index);
    rc.started = true;
    if (rc.isSequence) {
        Lock(index);
    } else if (!TargetGone(index, r)) {
        ColdRecord& c = rc;
        if (r.value == ValueKind::Driver) c.driver->Capture();
        if (r.value == ValueKind::Float) {
            const TweenDetail::FloatSource& f = c.floatSource;
            if (!f.hasStart) r.floatStart = f.getter();
            r.floatChange = TweenValues::Change(r.floatStart, f.end, f.relative, f.rule);
        }
    }
    Fire(Cold(index).onStart);
}

void TweenManager::Lock(uint32_t index) {
    Record& r = At(index);
    ColdRecord& rc = Cold(index);
    if (rc.locked) return;
    rc.locked = true;
    auto& els = rc.elements;
    for (Element& e : els) {
        if (e.child == kNone) continue;
        Lock(e.child);
        e.length = At(e.child).fullDuration();
        r.duration = std::max(r.duration, e.start + e.length);
    }
    // Stable insertion sort by start: ties keep insertion order, and nothing is allocated.
    for (size_t i = 1; i < els.size(); ++i)
        for (size_t j = i; j > 0 && els[j - 1].start > els[j].start; --j) std::swap(els[j - 1], els[j]);
}

double TweenManager::TimelinePoint(uint32_t index, double position) {
    const Record& r = At(index);
    const ColdRecord& rc = Cold(index);
    double p = (r.loopType == LoopType::Yoyo && r.cycle % 2 == 1) ? r.duration - position : position;
    if (r.ease == Ease::Linear || r.duration <= 0) return p;
    return r.duration * Eases::Evaluate(r.ease, static_cast<float>(p), static_cast<float>(r.duration), rc.overshoot,
                                        rc.period);
}

void TweenManager::GotoElapsed(uint32_t index, double target, bool fire) {
    Record& r = At(index);
    ColdRecord& rc = Cold(index);
    const uint32_t gen = rc.generation;
    const double dur = r.duration;
    const int lastCycle = r.infinite() ? INT_MAX : std::max(r.loops, 1) - 1;
    if (dur <= 0) {
        // Every cycle of an empty timeline passes at once.
        if (!rc.backwards || !r.bits.rendered) {
            r.cycle = lastCycle == INT_MAX ? 0 : lastCycle;
            r.position = 0;
            RenderCycle(index, 0, 0, fire);
        }
        return;
    }
    if (!rc.isSequence) {
        PlaceSingle(r, target);
        RenderCycle(index, 0, r.position, fire);
        return;
    }
    if (target >= r.elapsed()) {
        while (true) {
            double cycleStart = r.cycle * dur;
            if (target < cycleStart + dur || r.cycle >= lastCycle) {
                double to = std::min(target - cycleStart, dur);
                double from = r.position;
                r.position = to;
                RenderCycle(index, from, to, fire);
                return;
            }
            double from = r.position;
            r.position = dur;
            RenderCycle(index, from, dur, fire);
            if (!Alive(index, gen)) return;
            ++r.cycle;
            r.position = 0;
            if (r.loopType != LoopType::Yoyo) {
                DriveContents(index, dur, 0, false);  // back to the start for the next cycle
                rc.cycleStartPending = true;
            }
        }
    }
    while (true) {
        double cycleStart = r.cycle * dur;
        if (target >= cycleStart || r.cycle == 0) {
            double to = std::max(target - cycleStart, 0.0);
            double from = r.position;
            r.position = to;
            RenderCycle(index, from, to, fire);
            if (to <= 0 && r.cycle == 0) rc.cycleStartPending = true;
            return;
        }
        double from = r.position;
        r.position = 0;
        RenderCycle(index, from, 0, fire);
        if (!Alive(index, gen)) return;
        --r.cycle;
        r.position = dur;
        if (r.loopType != LoopType::Yoyo) DriveContents(index, 0, dur, false);
    }
}

void TweenManager::RenderCycle(uint32_t index, double from, double to, bool fire) {
    Record& r = At(index);
    ColdRecord& rc = Cold(index);
    r.bits.rendered = true;
    if (rc.isSequence) {
        DriveContents(index, TimelinePoint(index, from), TimelinePoint(index, to), fire);
        return;
    }
    if (r.value == ValueKind::None || TargetGone(index, r)) return;
    const float eased = EasedAt(r, rc, to);
    if (r.value == ValueKind::Float)
        r.floatSetter(FloatValue(r, eased, rc.inheritedIncrements));
    else
        rc.driver->Apply(eased, Increments(r, rc.inheritedIncrements));
}

void TweenManager::DriveContents(uint32_t index, double a, double b, bool fire) {
    Record& r = At(index);
    ColdRecord& rc = Cold(index);
    const uint32_t gen = rc.generation;
    const bool forward = b >= a;
    const bool cycleStart = fire && forward && rc.cycleStartPending;
    if (fire && forward) rc.cycleStartPending = false;
    const float increments = Increments(r, rc.inheritedIncrements);
    const auto& elements = rc.elements;
    const size_t n = elements.size();
    for (size_t k = 0; k < n; ++k) {
        const Element& e = elements[forward ? k : n - 1 - k];
        if (e.child == kNone) {
            if (!fire) continue;
            const double p = e.start;
            const bool crossed = forward ? ((p > a && p <= b) || (cycleStart && p == a)) : (p >= b && p < a);
            if (!crossed) continue;
            Fire(e.callback);
            if (!Alive(index, gen)) return;
            continue;
        }
        Record& c = At(e.child);
        ColdRecord& cc = Cold(e.child);
        if (c.bits.killed) continue;
        if (!cc.started) {
            if (b < e.start) continue;  // the playhead has not reached it yet
            Startup(e.child);
            if (!Alive(index, gen)) return;
        }
        const double local = std::clamp(b - e.start, 0.0, e.length);
        const float inherited = increments * (c.loopType == LoopType::Incremental ? std::max(c.loops, 1) : 1);
        if (c.bits.rendered && local == c.elapsed() && inherited == cc.inheritedIncrements) continue;
        cc.inheritedIncrements = inherited;
        const bool wasComplete = cc.complete;
        const uint32_t childGen = cc.generation;
        cc.backwards = local < c.elapsed();
        GotoElapsed(e.child, local, fire);
        if (!Alive(index, gen)) return;
        if (!Alive(e.child, childGen)) continue;
        cc.complete = local >= e.length;
        Fire(cc.onUpdate);
        if (fire && cc.complete && !wasComplete) Fire(cc.onComplete);
        if (!Alive(index, gen)) return;
    }
}

void TweenManager::Kill(uint32_t index, bool fireCallback) {
    Record& r = At(index);
    if (!Cold(index).inUse || r.bits.killed) return;
    r.bits.killed = true;
    r.bits.playing = false;
    for (const Element& e : Cold(index).elements)
        if (e.child != kNone) Kill(e.child, false);
    if (fireCallback) Fire(Cold(index).onKill);
    S().pendingFlush = true;
    if (S().depth == 0) Flush();
}

void TweenManager::Flush() {
    State& s = S();
    if (!s.pendingFlush || s.depth > 0) return;
    s.pendingFlush = false;
    for (PlayList& list : s.playLists) Compact(list, [](const Record* r) { return r->bits.killed; });
    for (uint32_t i = 0; i < s.records.size(); ++i) {
        Record& r = s.records[i];
        ColdRecord& rc = s.cold[i];
        if (!rc.inUse || !r.bits.killed) continue;
        rc.inUse = false;
        ++rc.generation;
        if (s.cold[i].releaseSetter) s.cold[i].releaseSetter(r.floatSetter.data);
        r.floatSetter = {};
        ClearCold(s.cold[i]);
        s.freeSlots.push_back(i);
    }
}

void TweenManager::KillAll(bool complete) {
    Scope scope;
    auto& records = S().records;
    for (uint32_t i = 0; i < records.size(); ++i) {
        Record& r = records[i];
        const ColdRecord& rc = Cold(i);
        if (!rc.inUse || r.bits.killed || rc.parent != kNone) continue;
        if (complete) Complete(i);
        Kill(i, true);
    }
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    Scope scope;
    const ObjectTable::Handle handle = target->handle();
    auto& records = S().records;
    int killed = 0;
    for (uint32_t i = 0; i < records.size(); ++i) {
        Record& r = records[i];
        const ColdRecord& rc = Cold(i);
        if (!rc.inUse || r.bits.killed || rc.parent != kNone || !r.bits.hasTarget || !(rc.target == handle)) continue;
        if (complete) Complete(i);
        Kill(i, true);
        ++killed;
    }
    return killed;
}

size_t TweenManager::ActiveCount() {
    size_t n = 0;
    auto& records = S().records;
    for (uint32_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        const ColdRecord& rc = Cold(i);
        n += rc.inUse && !r.bits.killed && rc.parent == kNone ? 1 : 0;
    }
    return n;
}

void TweenManager::Complete(uint32_t index) {
    Scope scope;
    Record& r = At(index);
    ColdRecord& rc = Cold(index);
    const uint32_t gen = rc.generation;
    if (r.infinite()) return;
    if (!rc.started) {
        Startup(index);
        if (!Alive(index, gen)) return;
    }
    rc.delayElapsed = rc.delay;
    rc.backwards = false;
    GotoElapsed(index, r.fullDuration(), false);
    if (!Alive(index, gen)) return;
    rc.complete = true;
    r.bits.playing = false;
    Fire(Cold(index).onUpdate);
    if (!Alive(index, gen)) return;
    Fire(Cold(index).onComplete);
    if (Alive(index, gen) && rc.autoKill && rc.complete) Kill(index, true);
}

void TweenManager::Rewind(uint32_t index, bool includeDelay, bool fireCallback) {
    Scope scope;
    Record& r = At(index);
    ColdRecord& rc = Cold(index);
    const bool changed = r.elapsed() > 0 || rc.complete || (includeDelay && rc.delayElapsed > 0);
    if (rc.started && (r.elapsed() > 0 || rc.complete || r.cycle > 0)) {
        const double from = TimelinePoint(index, r.position);
        r.cycle = 0;
        r.position = 0;
        if (rc.isSequence)
            DriveContents(index, from, 0, false);
        else
            RenderCycle(index, 0, 0, false);
    }
    rc.cycleStartPending = true;
    rc.complete = false;
    r.bits.playing = false;
    rc.delayElapsed = includeDelay ? 0 : rc.delay;
    if (changed && fireCallback) Fire(Cold(index).onRewind);
}

void TweenManager::Restart(uint32_t index, bool includeDelay) {
    Scope scope;
    Rewind(index, includeDelay, false);
    Record& r = At(index);
    ColdRecord& rc = Cold(index);
    rc.backwards = false;
    r.bits.playing = true;
    // With no delay left the start values apply at once (a restarted tween shows its start).
    if (!rc.started && rc.delayElapsed >= rc.delay) {
        const uint32_t gen = rc.generation;
        Startup(index);
        if (!Alive(index, gen)) return;
        RenderCycle(index, 0, 0, false);
    }
}

void TweenManager::Goto(uint32_t index, double time, bool andPlay) {
    Scope scope;
    Record& r = At(index);
    ColdRecord& rc = Cold(index);
    const uint32_t gen = rc.generation;
    if (!rc.started) {
        Startup(index);
        if (!Alive(index, gen)) return;
    }
    rc.delayElapsed = rc.delay;
    time = std::max(0.0, time);
    if (!r.infinite()) time = std::min(time, r.fullDuration());
    GotoElapsed(index, time, false);
    if (!Alive(index, gen)) return;
    rc.complete = !r.infinite() && time >= r.fullDuration();
    r.bits.playing = andPlay && !rc.complete;
    Fire(Cold(index).onUpdate);
}

bool TweenManager::AddElement(const Sequence& seq, double at, const Tween* tween, TweenCallback callback,
                              bool prepend) {
    Record* s = Find(seq);
    if (!s || !Cold(seq.index_).isSequence) return false;
    ColdRecord& sc = Cold(seq.index_);
    if (sc.locked) {
        Debug::LogWarning("Tween: a sequence's contents are fixed once it has started; the addition is ignored");
        return false;
    }
    at = std::isfinite(at) ? std::max(0.0, at) : 0.0;
    ColdRecord& contents = Cold(seq.index_);
    if (!tween) {
        if (prepend) at = 0;
        contents.elements.push_back(Element{at, 0, kNone, std::move(callback)});
        s->duration = std::max(s->duration, at);
        contents.lastAddedStart = at;
        return true;
    }
    Record* c = Find(*tween);
    bool nestedInChild = false;
    for (uint32_t p = seq.index_; p != kNone; p = Cold(p).parent) nestedInChild |= c && p == tween->index_;
    if (!c || Cold(tween->index_).parent != kNone || Cold(tween->index_).started || nestedInChild) {
        Debug::LogWarning("Tween: only a live, unstarted tween that is in no sequence can be added to a sequence");
        return false;
    }
    if (c->infinite()) {
        Debug::LogWarning("Tween: infinite loops inside a sequence play once");
        c->SetLoopCount(1);
    }
    ColdRecord& cc = Cold(tween->index_);
    RemoveFromPlayList(tween->index_, cc.updateType);
    cc.parent = seq.index_;
    c->bits.playing = false;
    const double length = c->fullDuration();
    const double start = (prepend ? 0 : at) + cc.delay;
    if (prepend) {
        const double shift = start + length;
        for (Element& e : contents.elements) e.start += shift;
        s->duration += shift;
    }
    cc.delay = 0;
    cc.delayElapsed = 0;
    contents.elements.push_back(Element{start, length, tween->index_, {}});
    s->duration = std::max(s->duration, start + length);
    contents.lastAddedStart = start;
    return true;
}

}  // namespace Engine
