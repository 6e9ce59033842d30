#pragma once
// Internal: the pooled state of one tween or sequence, split in two by how often it is read.
// Record holds what a running tween reads on every update, float values included, so the update
// pass walks small records laid out together; ColdRecord (same slot index, separate pool) holds
// sequence contents, callbacks and what start-up reads once. Records live in fixed chunks so
// references stay valid while callbacks create more tweens; a killed slot is cleared and reused
// with a new generation, which turns every old handle into a dead one.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include "engine/core/objects/Object.h"
#include "engine/tween/Ease.h"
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

// The first cache line holds everything a running float tween reads on each step but its
// setter, which opens the second; the rest of the second line is read by the other paths.
struct alignas(64) Record {
    double position = 0;  // within the current cycle
    double duration = 0;  // one cycle
    float timeScale = 1;
    float delay = 0;
    float delayElapsed = 0;
    // Float tweens: the value is floatStart + floatChange × (eased + increments).
    float floatStart = 0;
    float floatChange = 0;
    float inheritedIncrements = 0;  // incremental loops of enclosing sequences
    int loops = 1;                  // -1: forever
    int cycle = 0;                  // completed cycles
    uint32_t generation = 1;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    ValueKind value = ValueKind::None;
    // Bits. The ones a steady step checks first share the first byte, read in one load.
    bool playing : 1 = false;
    bool killed : 1 = false;
    // Set by the running float step once it has seen a started float tween playing forward past
    // its delay; cleared by every handle lookup and by the general update, the only ways any of
    // that changes. Spares the step those checks.
    bool steady : 1 = false;
    bool unscaled : 1 = false;
    bool hasTarget : 1 = false;
    bool hasOnUpdate : 1 = false;
    bool backwards : 1 = false;
    bool started : 1 = false;
    bool rendered : 1 = false;

    std::function<void(float)> floatSetter;
    float overshoot = Eases::kDefaultOvershoot;
    float period = 0;
    ObjectTable::Handle target;
    uint32_t parent = kNone;
    UpdateType updateType = UpdateType::Normal;
    bool inUse = false;
    bool complete = false;
    bool isSequence = false;
    bool locked = false;
    bool autoKill = true;
    bool cycleStartPending = true;  // callbacks at time 0 are still due in this cycle

    bool infinite() const { return loops < 0; }
    double fullDuration() const { return duration * (loops < 1 ? 1 : loops); }
    double elapsed() const { return cycle * duration + position; }
};
static_assert(sizeof(Record) == 128, "two cache lines: the step's fields, then the setter and the rest");

// How a float tween works out its start and change at start-up.
struct FloatSource {
    std::function<float()> getter;
    float end = 0;
    bool hasStart = false;
    bool relative = false;
    ChangeRule rule = ChangeRule::Direct;
};

struct ColdRecord {
    std::unique_ptr<IValueDriver> driver;
    FloatSource floatSource;
    TweenCallback onStart, onUpdate, onComplete, onRewind, onKill;
    // Sequences.
    std::vector<Element> elements;
    double lastAddedStart = 0;
};

}  // namespace Engine::TweenDetail
