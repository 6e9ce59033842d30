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
#include "engine/core/Object.h"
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

struct Record {
    double position = 0;  // within the current cycle
    double duration = 0;  // one cycle
    float timeScale = 1;
    float delay = 0;
    float delayElapsed = 0;
    float overshoot = Eases::kDefaultOvershoot;
    float period = 0;
    float inheritedIncrements = 0;  // incremental loops of enclosing sequences
    int loops = 1;                  // -1: forever
    int cycle = 0;                  // completed cycles
    uint32_t generation = 1;
    uint32_t parent = kNone;
    ObjectTable::Handle target;
    UpdateType updateType = UpdateType::Normal;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    ValueKind value = ValueKind::None;
    bool inUse = false;
    bool killed = false;
    bool playing = false;
    bool backwards = false;
    bool started = false;
    bool complete = false;
    bool rendered = false;
    bool isSequence = false;
    bool locked = false;
    bool autoKill = true;
    bool unscaled = false;
    bool hasTarget = false;
    bool hasOnUpdate = false;
    bool cycleStartPending = true;  // callbacks at time 0 are still due in this cycle
    // Float tweens: the value is floatStart + floatChange × (eased + increments).
    float floatStart = 0;
    float floatChange = 0;
    std::function<void(float)> floatSetter;

    bool infinite() const { return loops < 0; }
    double fullDuration() const { return duration * (loops < 1 ? 1 : loops); }
    double elapsed() const { return cycle * duration + position; }
};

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
