#pragma once
// Internal: the pooled state of one tween or sequence, split in two by how often it is read.
// Record holds what a running tween reads on every update, float values and setter included, so
// the update pass walks small records laid out together; ColdRecord (same slot index, separate
// pool) holds the controls' state, sequence contents, callbacks and what start-up reads once.
// Records live in fixed chunks so references stay valid while callbacks create more tweens; a
// killed slot is cleared and reused with a new generation, which turns every old handle into a
// dead one.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include "engine/core/objects/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/FloatSetter.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/ValueDriver.h"

namespace Engine::TweenDetail {

inline constexpr uint32_t kNone = UINT32_MAX;

// What a tween animates: nothing (sequences), a float kept in the record, or another type
// through a value driver.
enum class ValueKind : uint8_t { None, Float, Driver };

// One entry of a sequence's timeline: a nested tween or sequence, or a callback.
struct Element {
    double start = 0;
    double length = 0;        // nested: duration × loops; callbacks: 0
    uint32_t child = kNone;   // record index, or kNone for a callback
    TweenCallback callback;
};

// One cache line: everything a running float tween reads on each step, its setter included, so
// the update pass walks 64-byte records laid out together. What the other paths read is in the
// ColdRecord of the same slot.
struct alignas(64) Record {
    double position = 0;  // within the current cycle
    double duration = 0;  // one cycle
    FloatSetter floatSetter;
    // Float tweens: the value is floatStart + floatChange × (eased + increments).
    float floatStart = 0;
    float floatChange = 0;
    float timeScale = 1;
    int loops = 1;   // -1: forever; set through SetLoopCount
    int cycle = 0;   // completed cycles
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    // The bits a step checks, in one byte so that the usual case is told by one compare.
    struct Bits {
        bool playing : 1 = false;
        bool killed : 1 = false;
        // Set by the running float step once it has seen a started float tween playing forward
        // past its delay; cleared by every handle lookup and by the general update, the only ways
        // any of that changes. Spares the step those checks.
        bool steady : 1 = false;
        bool unscaled : 1 = false;
        bool hasTarget : 1 = false;
        bool hasOnUpdate : 1 = false;
        bool rendered : 1 = false;
        bool infiniteLoops : 1 = false;  // loops < 0
    } bits;
    ValueKind value = ValueKind::None;

    bool infinite() const { return bits.infiniteLoops; }
    void SetLoopCount(int count) {
        loops = count;
        bits.infiniteLoops = count < 0;
    }
    double fullDuration() const { return duration * (loops < 1 ? 1 : loops); }
    double elapsed() const { return cycle * duration + position; }
};
static_assert(sizeof(Record) == 64, "one cache line");
static_assert(sizeof(Record::Bits) == 1);

// How a float tween works out its start and change at start-up.
struct FloatSource {
    std::function<float()> getter;
    float end = 0;
    bool hasStart = false;
    bool relative = false;
    ChangeRule rule = ChangeRule::Direct;
};

struct ColdRecord {
    uint32_t generation = 1;  // kept when the slot is cleared
    float delay = 0;
    float delayElapsed = 0;
    float inheritedIncrements = 0;  // incremental loops of enclosing sequences (nested tweens only)
    float overshoot = Eases::kDefaultOvershoot;
    float period = 0;
    ObjectTable::Handle target;
    uint32_t parent = kNone;
    UpdateType updateType = UpdateType::Normal;
    bool backwards = false;
    bool started = false;
    bool inUse = false;
    bool complete = false;
    bool isSequence = false;
    bool locked = false;
    bool autoKill = true;
    bool cycleStartPending = true;  // callbacks at time 0 are still due in this cycle

    std::unique_ptr<IValueDriver> driver;
    FloatSetter::Release releaseSetter = nullptr;  // frees a float setter kept on the heap
    FloatSource floatSource;
    TweenCallback onStart, onUpdate, onComplete, onRewind, onKill;
    // Sequences.
    std::vector<Element> elements;
    double lastAddedStart = 0;
};

}  // namespace Engine::TweenDetail
