#pragma once
// Internal: the pooled state of one tween or sequence. Records live in a deque so references
// stay valid while callbacks create more tweens; a killed record is cleared and reused with a
// new generation, which turns every old handle into a dead one.
#include <cstdint>
#include <memory>
#include <vector>
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/ValueDriver.h"

namespace Engine::TweenDetail {

inline constexpr uint32_t kNone = UINT32_MAX;

// One entry of a sequence's timeline: a nested tween or sequence, or a callback.
struct Element {
    double start = 0;
    double length = 0;        // nested: duration × loops; callbacks: 0
    uint32_t child = kNone;   // record index, or kNone for a callback
    TweenCallback callback;
};

// Fields read by every update come first so a running tween touches as few cache lines as
// possible; sequence contents and the rarer callbacks follow.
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
    UpdateType updateType = UpdateType::Normal;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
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
    bool cycleStartPending = true;  // callbacks at time 0 are still due in this cycle
    std::unique_ptr<IValueDriver> driver;
    TweenCallback onUpdate;

    uint32_t parent = kNone;
    ObjectTable::Handle target;
    // Sequences.
    std::vector<Element> elements;
    double lastAddedStart = 0;

    TweenCallback onStart, onComplete, onRewind, onKill;

    bool infinite() const { return loops < 0; }
    double fullDuration() const { return duration * (loops < 1 ? 1 : loops); }
    double elapsed() const { return cycle * duration + position; }
};

}  // namespace Engine::TweenDetail
