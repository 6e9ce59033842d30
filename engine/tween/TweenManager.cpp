#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <exception>
#include <string>
#include "engine/core/Log.h"

namespace Engine {

using TweenDetail::Element;
using TweenDetail::kNone;
using TweenDetail::Record;

namespace {
// Records in fixed chunks: growing never moves a record, so references stay valid while callbacks
// add tweens, and tweens made together sit together in memory for the update pass.
class RecordPool {
public:
    static constexpr uint32_t kChunk = 256;
    Record& operator[](uint32_t i) { return chunks_[i / kChunk][i % kChunk]; }
    uint32_t size() const { return size_; }
    uint32_t Grow() {
        if (size_ % kChunk == 0) chunks_.push_back(std::make_unique<Record[]>(kChunk));
        return size_++;
    }

private:
    std::vector<std::unique_ptr<Record[]>> chunks_;
    uint32_t size_ = 0;
};

struct State {
    RecordPool records;
    std::vector<uint32_t> freeSlots;
    std::array<std::vector<uint32_t>, 4> playLists;
    int depth = 0;  // update passes and callbacks in progress: releasing waits until it is 0
    bool pendingFlush = false;
};
State& S() {
    static State s;
    return s;
}
std::vector<uint32_t>& PlayList(UpdateType type) { return S().playLists[static_cast<size_t>(type)]; }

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

std::vector<uint32_t>& TweenManager::PlayListFor(UpdateType type) { return PlayList(type); }

Record& TweenManager::At(uint32_t index) { return S().records[index]; }

Record* TweenManager::Find(const Tween& handle) {
    auto& records = S().records;
    if (handle.generation_ == 0 || handle.index_ >= records.size()) return nullptr;
    Record& r = records[handle.index_];
    return r.inUse && !r.killed && r.generation == handle.generation_ ? &r : nullptr;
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
    }
    Record& r = s.records[index];
    uint32_t generation = r.generation;
    std::vector<Element> elements = std::move(r.elements);  // keeps its capacity for reuse
    elements.clear();
    r = Record{};
    r.generation = generation;
    r.elements = std::move(elements);
    r.inUse = true;
    r.playing = true;
    r.autoKill = defaultAutoKill;
    return index;
}

Tween TweenManager::CreateTween(std::unique_ptr<IValueDriver> driver, float duration) {
    uint32_t index = Acquire();
    Record& r = At(index);
    r.driver = std::move(driver);
    r.duration = std::isfinite(duration) && duration > 0 ? duration : 0;
    r.ease = defaultEase;
    PlayList(UpdateType::Normal).push_back(index);
    return Tween(index, r.generation);
}

Sequence TweenManager::CreateSequence() {
    uint32_t index = Acquire();
    Record& r = At(index);
    r.isSequence = true;
    r.ease = Ease::Linear;
    PlayList(UpdateType::Normal).push_back(index);
    return Sequence(index, r.generation);
}

void TweenManager::Update(UpdateType type, float dt, float unscaledDt) {
    Scope scope;
    auto& list = PlayList(type);
    const size_t count = list.size();  // tweens made during the pass first advance on the next one
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        uint32_t index = list[i];
        const Record& r = At(index);
        if (!r.playing || r.killed) continue;
        Advance(index, (r.unscaled ? unscaledDt : dt) * timeScale * r.timeScale);
    }
}

void TweenManager::Advance(uint32_t index, float dt) {
    Record& r = At(index);
    const uint32_t gen = r.generation;
    if (TargetGone(r)) {
        Kill(index, true);
        return;
    }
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
        Fire(r.onUpdate);
        if (!Alive(index, gen) || !finite || target < r.fullDuration()) return;
        r.complete = true;
        r.playing = false;
        Fire(r.onComplete);
        if (Alive(index, gen) && r.autoKill && r.complete) Kill(index, true);
    } else {
        double target = std::max(0.0, r.elapsed() - dt);
        GotoElapsed(index, target, true);
        if (!Alive(index, gen)) return;
        Fire(r.onUpdate);
        if (!Alive(index, gen) || target > 0) return;
        r.playing = false;
        Fire(r.onRewind);
    }
}

void TweenManager::Startup(uint32_t index) {
    Record& r = At(index);
    r.started = true;
    if (r.isSequence) {
        Lock(index);
    } else if (r.driver && !TargetGone(r)) {
        r.driver->Capture();
    }
    Fire(r.onStart);
}

void TweenManager::Lock(uint32_t index) {
    Record& r = At(index);
    if (r.locked) return;
    r.locked = true;
    for (Element& e : r.elements) {
        if (e.child == kNone) continue;
        Lock(e.child);
        e.length = At(e.child).fullDuration();
        r.duration = std::max(r.duration, e.start + e.length);
    }
    // Stable insertion sort by start: ties keep insertion order, and nothing is allocated.
    auto& els = r.elements;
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
        double cycles = std::floor(target / dur);
        if (cycles > lastCycle) cycles = lastCycle;
        r.cycle = static_cast<int>(cycles);
        r.position = std::clamp(target - cycles * dur, 0.0, dur);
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
    if (!r.driver || TargetGone(r)) return;
    const bool mirrored = r.loopType == LoopType::Yoyo && r.cycle % 2 == 1;
    const double t = mirrored ? r.duration - to : to;
    const float eased = Eases::Evaluate(r.ease, static_cast<float>(t), static_cast<float>(r.duration), r.overshoot,
                                        r.period);
    r.driver->Apply(eased, Increments(r));
}

void TweenManager::DriveContents(uint32_t index, double a, double b, bool fire) {
    Record& r = At(index);
    const uint32_t gen = r.generation;
    const bool forward = b >= a;
    const bool cycleStart = fire && forward && r.cycleStartPending;
    if (fire && forward) r.cycleStartPending = false;
    const float increments = Increments(r);
    const size_t n = r.elements.size();
    for (size_t k = 0; k < n; ++k) {
        const Element& e = r.elements[forward ? k : n - 1 - k];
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
        Fire(c.onUpdate);
        if (fire && c.complete && !wasComplete) Fire(c.onComplete);
        if (!Alive(index, gen)) return;
    }
}

void TweenManager::Kill(uint32_t index, bool fireCallback) {
    Record& r = At(index);
    if (!r.inUse || r.killed) return;
    r.killed = true;
    r.playing = false;
    for (const Element& e : r.elements)
        if (e.child != kNone) Kill(e.child, false);
    if (fireCallback) Fire(r.onKill);
    S().pendingFlush = true;
    if (S().depth == 0) Flush();
}

void TweenManager::Flush() {
    State& s = S();
    if (!s.pendingFlush || s.depth > 0) return;
    s.pendingFlush = false;
    for (auto& list : s.playLists) std::erase_if(list, [](uint32_t i) { return S().records[i].killed; });
    for (uint32_t i = 0; i < s.records.size(); ++i) {
        Record& r = s.records[i];
        if (!r.inUse || !r.killed) continue;
        r.inUse = false;
        ++r.generation;
        r.driver.reset();
        r.elements.clear();
        r.onStart = r.onUpdate = r.onComplete = r.onRewind = r.onKill = nullptr;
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
    Fire(r.onUpdate);
    if (!Alive(index, gen)) return;
    Fire(r.onComplete);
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
    if (changed && fireCallback) Fire(r.onRewind);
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
    Fire(r.onUpdate);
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
    if (!tween) {
        if (prepend) at = 0;
        s->elements.push_back(Element{at, 0, kNone, std::move(callback)});
        s->duration = std::max(s->duration, at);
        s->lastAddedStart = at;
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
    std::erase(PlayList(c->updateType), tween->index_);
    c->parent = seq.index_;
    c->playing = false;
    const double length = c->fullDuration();
    const double start = (prepend ? 0 : at) + c->delay;
    if (prepend) {
        const double shift = start + length;
        for (Element& e : s->elements) e.start += shift;
        s->duration += shift;
    }
    c->delay = 0;
    c->delayElapsed = 0;
    s->elements.push_back(Element{start, length, tween->index_, {}});
    s->duration = std::max(s->duration, start + length);
    s->lastAddedStart = start;
    return true;
}

}  // namespace Engine
