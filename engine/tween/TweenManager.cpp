#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <array>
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
    T& operator[](uint32_t i) { return chunks_[i / kChunk][i % kChunk]; }
    uint32_t size() const { return size_; }
    uint32_t Grow() {
        if (size_ % kChunk == 0) chunks_.push_back(std::make_unique<T[]>(kChunk));
        return size_++;
    }

private:
    std::vector<std::unique_ptr<T[]>> chunks_;
    uint32_t size_ = 0;
};

// A play list holds each tween's record beside its slot: the update pass reaches the record in
// one load instead of going through the pool's chunk table.
struct PlayEntry {
    Record* record;
    uint32_t index;
};

struct State {
    Pool<Record> records;
    Pool<ColdRecord> cold;  // same indices as records
    std::vector<uint32_t> freeSlots;
    std::array<std::vector<PlayEntry>, 4> playLists;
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
std::vector<PlayEntry>& PlayList(UpdateType type) {
    return S().playLists[static_cast<size_t>(type)];
}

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

float Increments(const Record& r) {
    return (r.loopType == LoopType::Incremental ? static_cast<float>(r.cycle) : 0.0f) + r.inheritedIncrements;
}

// Time into the curve at `position` in the current cycle: Yoyo mirrors every other cycle.
double CurveTime(const Record& r, double position) {
    const bool mirrored = r.loopType == LoopType::Yoyo && r.cycle % 2 == 1;
    return mirrored ? r.duration - position : position;
}

// The eased fraction of a single tween at `position` in its current cycle.
float EasedAt(const Record& r, double position) {
    return Eases::Evaluate(r.ease, static_cast<float>(CurveTime(r, position)), static_cast<float>(r.duration),
                           r.overshoot, r.period);
}

// EasedAt for a running float tween: its duration is a positive float (made from one), so the
// curve's check for an empty duration is left out.
float RunningFloatEasedAt(const Record& r, double position) {
    const float duration = static_cast<float>(r.duration);
    return Eases::EvaluateFraction(r.ease, static_cast<float>(CurveTime(r, position)) / duration, duration,
                                   r.overshoot, r.period);
}

float FloatValue(const Record& r, float eased) { return r.floatStart + r.floatChange * (eased + Increments(r)); }

// Places a single tween (duration > 0) at `target` seconds over all its cycles.
void PlaceSingle(Record& r, double target) {
    const int lastCycle = r.infinite() ? INT_MAX : std::max(r.loops, 1) - 1;
    double cycles = std::floor(target / r.duration);
    if (cycles > lastCycle) cycles = lastCycle;
    r.cycle = static_cast<int>(cycles);
    r.position = std::clamp(target - cycles * r.duration, 0.0, r.duration);
}

// Releases what a slot holds; the element list keeps its capacity for reuse.
void ClearCold(ColdRecord& c) {
    std::vector<Element> elements = std::move(c.elements);
    elements.clear();
    c = ColdRecord{};
    c.elements = std::move(elements);
}
}  // namespace

// Holds releases back while a pass or a control runs, then releases what it killed.
struct TweenManager::Scope {
    Scope() { ++S().depth; }
    ~Scope() {
        if (--S().depth == 0 && S().pendingFlush) Flush();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

void TweenManager::AddToPlayList(uint32_t index, UpdateType type) {
    PlayList(type).push_back({&At(index), index});
}
void TweenManager::RemoveFromPlayList(uint32_t index, UpdateType type) {
    std::erase_if(PlayList(type), [index](const PlayEntry& e) { return e.index == index; });
}

Record& TweenManager::At(uint32_t index) { return S().records[index]; }
ColdRecord& TweenManager::Cold(uint32_t index) { return S().cold[index]; }

Record* TweenManager::Find(const Tween& handle) {
    auto& records = S().records;
    if (handle.generation_ == 0 || handle.index_ >= records.size()) return nullptr;
    Record& r = records[handle.index_];
    if (!r.inUse || r.killed || r.generation != handle.generation_) return nullptr;
    r.steady = false;  // the caller may change what the step relies on
    return &r;
}

bool TweenManager::Alive(uint32_t index, uint32_t generation) {
    const Record& r = At(index);
    return r.inUse && !r.killed && r.generation == generation;
}

bool TweenManager::TargetGone(const Record& r) { return r.hasTarget && !ObjectTable::Resolve(r.target); }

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
    uint32_t generation = r.generation;
    r = Record{};
    r.generation = generation;
    ClearCold(s.cold[index]);
    r.inUse = true;
    r.playing = true;
    r.autoKill = defaultAutoKill;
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
    return Tween(index, r.generation);
}

Tween TweenManager::CreateFloatTween(std::function<float()> getter, std::function<void(float)> setter, float end,
                                     float duration, ChangeRule rule, std::optional<float> start) {
    Tween t = CreateTween(nullptr, duration);
    Record& r = At(t.index_);
    r.value = ValueKind::Float;
    r.floatSetter = std::move(setter);
    r.floatStart = start.value_or(0.0f);
    Cold(t.index_).floatSource = {std::move(getter), end, start.has_value(), false, rule};
    return t;
}

Sequence TweenManager::CreateSequence() {
    uint32_t index = Acquire();
    Record& r = At(index);
    r.isSequence = true;
    r.ease = Ease::Linear;
    AddToPlayList(index, UpdateType::Normal);
    return Sequence(index, r.generation);
}

// The usual step of a float tween already running forward that does not complete in it: the
// part of Advance such a step uses, without the sequence and start-up machinery. Answers false,
// having done nothing, for every other case. Within a cycle the position moves by the step
// itself; crossing into another cycle places it from the elapsed time as Advance does. The
// position is never negative, so staying within a cycle implies a positive duration and only
// the crossing needs to check it. The caller has checked the target.
[[gnu::always_inline]] inline bool TweenManager::AdvanceRunningFloat(uint32_t index, Record& r, float dt) {
    if (!r.steady) {
        if (r.backwards || !r.started || r.value != ValueKind::Float || r.delayElapsed < r.delay)
            return false;
        r.steady = true;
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
    if (!r.rendered) r.rendered = true;  // stored once, not on every step
    r.floatSetter(FloatValue(r, RunningFloatEasedAt(r, r.position)));
    // Slots are released only after the pass, so the setter may have killed the tween but not
    // handed its slot to another.
    if (r.hasOnUpdate && !r.killed) Fire(Cold(index).onUpdate);
    return true;
}

void TweenManager::Update(UpdateType type, float dt, float unscaledDt) {
    Scope scope;
    auto& list = PlayList(type);
    const size_t count = list.size();  // tweens made during the pass first advance on the next one
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        const uint32_t index = list[i].index;
        Record& r = *list[i].record;
        if (!r.playing || r.killed) continue;
        // Before the step is worked out, so that no float of it has to outlive the lookup's call.
        if (TargetGone(r)) {
            Kill(index, true);
            continue;
        }
        const float step = (r.unscaled ? unscaledDt : dt) * timeScale * r.timeScale;
        if (!AdvanceRunningFloat(index, r, step)) Advance(index, step);
    }
}

// For a tween whose target, if any, is alive (Update checks it first).
void TweenManager::Advance(uint32_t index, float dt) {
    Record& r = At(index);
    r.steady = false;
    const uint32_t gen = r.generation;
    if (!r.backwards) {
        if (r.delayElapsed < r.delay) {
            r.delayElapsed += dt;
            if (r.delayElapsed < r.delay) return;
            dt = r.delayElapsed - r.delay;
            r.delayElapsed = r.delay;
        }
        if (!r.started) {
            Startup(index);
            if (!Alive(index, gen)) return;
        }
        const bool finite = !r.infinite();
        double target = r.elapsed() + dt;
        if (finite && target >= r.fullDuration()) target = r.fullDuration();
        GotoElapsed(index, target, true);
        if (!Alive(index, gen)) return;
        Fire(Cold(index).onUpdate);
        if (!Alive(index, gen) || !finite || target < r.fullDuration()) return;
        r.complete = true;
        r.playing = false;
        Fire(Cold(index).onComplete);
        if (Alive(index, gen) && r.autoKill && r.complete) Kill(index, true);
    } else {
        double target = std::max(0.0, r.elapsed() - dt);
        GotoElapsed(index, target, true);
        if (!Alive(index, gen)) return;
        Fire(Cold(index).onUpdate);
        if (!Alive(index, gen) || target > 0) return;
        r.playing = false;
        Fire(Cold(index).onRewind);
    }
}

void TweenManager::Startup(uint32_t index) {
    Record& r = At(index);
    r.started = true;
    if (r.isSequence) {
        Lock(index);
    } else if (!TargetGone(r)) {
        ColdRecord& c = Cold(index);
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
    if (r.locked) return;
    r.locked = true;
    auto& els = Cold(index).elements;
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

double TweenManager::TimelinePoint(const Record& r, double position) {
    double p = (r.loopType == LoopType::Yoyo && r.cycle % 2 == 1) ? r.duration - position : position;
    if (r.ease == Ease::Linear || r.duration <= 0) return p;
    return r.duration * Eases::Evaluate(r.ease, static_cast<float>(p), static_cast<float>(r.duration), r.overshoot,
                                        r.period);
}

void TweenManager::GotoElapsed(uint32_t index, double target, bool fire) {
    Record& r = At(index);
    const uint32_t gen = r.generation;
    const double dur = r.duration;
    const int lastCycle = r.infinite() ? INT_MAX : std::max(r.loops, 1) - 1;
    if (dur <= 0) {
        // Every cycle of an empty timeline passes at once.
        if (!r.backwards || !r.rendered) {
            r.cycle = lastCycle == INT_MAX ? 0 : lastCycle;
            r.position = 0;
            RenderCycle(index, 0, 0, fire);
        }
        return;
    }
    if (!r.isSequence) {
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
                r.cycleStartPending = true;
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
            if (to <= 0 && r.cycle == 0) r.cycleStartPending = true;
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
    r.rendered = true;
    if (r.isSequence) {
        DriveContents(index, TimelinePoint(r, from), TimelinePoint(r, to), fire);
        return;
    }
    if (r.value == ValueKind::None || TargetGone(r)) return;
    const float eased = EasedAt(r, to);
    if (r.value == ValueKind::Float)
        r.floatSetter(FloatValue(r, eased));
    else
        Cold(index).driver->Apply(eased, Increments(r));
}

void TweenManager::DriveContents(uint32_t index, double a, double b, bool fire) {
    Record& r = At(index);
    const uint32_t gen = r.generation;
    const bool forward = b >= a;
    const bool cycleStart = fire && forward && r.cycleStartPending;
    if (fire && forward) r.cycleStartPending = false;
    const float increments = Increments(r);
    const auto& elements = Cold(index).elements;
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
        if (c.killed) continue;
        if (!c.started) {
            if (b < e.start) continue;  // the playhead has not reached it yet
            Startup(e.child);
            if (!Alive(index, gen)) return;
        }
        const double local = std::clamp(b - e.start, 0.0, e.length);
        const float inherited = increments * (c.loopType == LoopType::Incremental ? std::max(c.loops, 1) : 1);
        if (c.rendered && local == c.elapsed() && inherited == c.inheritedIncrements) continue;
        c.inheritedIncrements = inherited;
        const bool wasComplete = c.complete;
        const uint32_t childGen = c.generation;
        c.backwards = local < c.elapsed();
        GotoElapsed(e.child, local, fire);
        if (!Alive(index, gen)) return;
        if (!Alive(e.child, childGen)) continue;
        c.complete = local >= e.length;
        Fire(Cold(e.child).onUpdate);
        if (fire && c.complete && !wasComplete) Fire(Cold(e.child).onComplete);
        if (!Alive(index, gen)) return;
    }
}

void TweenManager::Kill(uint32_t index, bool fireCallback) {
    Record& r = At(index);
    if (!r.inUse || r.killed) return;
    r.killed = true;
    r.playing = false;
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
    for (auto& list : s.playLists) std::erase_if(list, [](const PlayEntry& e) { return e.record->killed; });
    for (uint32_t i = 0; i < s.records.size(); ++i) {
        Record& r = s.records[i];
        if (!r.inUse || !r.killed) continue;
        r.inUse = false;
        ++r.generation;
        r.floatSetter = nullptr;
        ClearCold(s.cold[i]);
        s.freeSlots.push_back(i);
    }
}

void TweenManager::KillAll(bool complete) {
    Scope scope;
    auto& records = S().records;
    for (uint32_t i = 0; i < records.size(); ++i) {
        Record& r = records[i];
        if (!r.inUse || r.killed || r.parent != kNone) continue;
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
        if (!r.inUse || r.killed || r.parent != kNone || !r.hasTarget || !(r.target == handle)) continue;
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
        n += r.inUse && !r.killed && r.parent == kNone ? 1 : 0;
    }
    return n;
}

void TweenManager::Complete(uint32_t index) {
    Scope scope;
    Record& r = At(index);
    const uint32_t gen = r.generation;
    if (r.infinite()) return;
    if (!r.started) {
        Startup(index);
        if (!Alive(index, gen)) return;
    }
    r.delayElapsed = r.delay;
    r.backwards = false;
    GotoElapsed(index, r.fullDuration(), false);
    if (!Alive(index, gen)) return;
    r.complete = true;
    r.playing = false;
    Fire(Cold(index).onUpdate);
    if (!Alive(index, gen)) return;
    Fire(Cold(index).onComplete);
    if (Alive(index, gen) && r.autoKill && r.complete) Kill(index, true);
}

void TweenManager::Rewind(uint32_t index, bool includeDelay, bool fireCallback) {
    Scope scope;
    Record& r = At(index);
    const bool changed = r.elapsed() > 0 || r.complete || (includeDelay && r.delayElapsed > 0);
    if (r.started && (r.elapsed() > 0 || r.complete || r.cycle > 0)) {
        const double from = TimelinePoint(r, r.position);
        r.cycle = 0;
        r.position = 0;
        if (r.isSequence)
            DriveContents(index, from, 0, false);
        else
            RenderCycle(index, 0, 0, false);
    }
    r.cycleStartPending = true;
    r.complete = false;
    r.playing = false;
    r.delayElapsed = includeDelay ? 0 : r.delay;
    if (changed && fireCallback) Fire(Cold(index).onRewind);
}

void TweenManager::Restart(uint32_t index, bool includeDelay) {
    Scope scope;
    Rewind(index, includeDelay, false);
    Record& r = At(index);
    r.backwards = false;
    r.playing = true;
    // With no delay left the start values apply at once (a restarted tween shows its start).
    if (!r.started && r.delayElapsed >= r.delay) {
        const uint32_t gen = r.generation;
        Startup(index);
        if (!Alive(index, gen)) return;
        RenderCycle(index, 0, 0, false);
    }
}

void TweenManager::Goto(uint32_t index, double time, bool andPlay) {
    Scope scope;
    Record& r = At(index);
    const uint32_t gen = r.generation;
    if (!r.started) {
        Startup(index);
        if (!Alive(index, gen)) return;
    }
    r.delayElapsed = r.delay;
    time = std::max(0.0, time);
    if (!r.infinite()) time = std::min(time, r.fullDuration());
    GotoElapsed(index, time, false);
    if (!Alive(index, gen)) return;
    r.complete = !r.infinite() && time >= r.fullDuration();
    r.playing = andPlay && !r.complete;
    Fire(Cold(index).onUpdate);
}

bool TweenManager::AddElement(const Sequence& seq, double at, const Tween* tween, TweenCallback callback,
                              bool prepend) {
    Record* s = Find(seq);
    if (!s || !s->isSequence) return false;
    if (s->locked) {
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
    for (uint32_t p = seq.index_; p != kNone; p = At(p).parent) nestedInChild |= c && p == tween->index_;
    if (!c || c->parent != kNone || c->started || nestedInChild) {
        Debug::LogWarning("Tween: only a live, unstarted tween that is in no sequence can be added to a sequence");
        return false;
    }
    if (c->infinite()) {
        Debug::LogWarning("Tween: infinite loops inside a sequence play once");
        c->loops = 1;
    }
    RemoveFromPlayList(tween->index_, c->updateType);
    c->parent = seq.index_;
    c->playing = false;
    const double length = c->fullDuration();
    const double start = (prepend ? 0 : at) + c->delay;
    if (prepend) {
        const double shift = start + length;
        for (Element& e : contents.elements) e.start += shift;
        s->duration += shift;
    }
    c->delay = 0;
    c->delayElapsed = 0;
    contents.elements.push_back(Element{start, length, tween->index_, {}});
    s->duration = std::max(s->duration, start + length);
    contents.lastAddedStart = start;
    return true;
}

}  // namespace Engine
