/*
 * Turns calls on a tween or sequence handle into changes to the manager's records. Each public
 * call first looks the handle up by slot and generation, and a stale handle falls through to a
 * plain return. Settings the update pass reads often go to the hot record, the rest to the cold
 * one, while jumps, kills and added elements are passed to the manager by slot. The lookup also
 * clears the record's steady bit, so the next update step rechecks the tween's state before taking
 * its shortest path.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include "engine/core/objects/Object.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

using TweenDetail::kNone;
using TweenDetail::Record;

namespace {
// NaN would slip through the later clamps and stick in positions and durations, so non-finite
// input counts as 0.
float Sanitized(float v) { return std::isfinite(v) ? v : 0.0f; }
}  // namespace

// Indexes by slot without checking the generation, so call it only after a lookup has succeeded.
TweenDetail::ColdRecord& Tween::cold() const { return TweenManager::Cold(index_); }

bool Tween::IsActive() const { return TweenManager::Find(*this) != nullptr; }
bool Tween::IsPlaying() const {
    Record* r = TweenManager::Find(*this);
    return r && r->bits.playing;
}
bool Tween::IsComplete() const {
    Record* r = TweenManager::Find(*this);
    return r && cold().complete;
}
bool Tween::IsBackwards() const {
    Record* r = TweenManager::Find(*this);
    return r && cold().backwards;
}
float Tween::Elapsed(bool includeLoops) const {
    Record* r = TweenManager::Find(*this);
    if (!r) return 0;
    return static_cast<float>(includeLoops ? r->elapsed() : r->position);
}
float Tween::Duration(bool includeLoops) const {
    Record* r = TweenManager::Find(*this);
    if (!r) return 0;
    if (!includeLoops) return static_cast<float>(r->duration);
    return r->infinite() ? -1.0f : static_cast<float>(r->fullDuration());
}
// The cycle index stops at the last cycle: a finished tween of 3 loops has cycle 2 but answers 3.
int Tween::CompletedLoops() const {
    Record* r = TweenManager::Find(*this);
    if (!r) return 0;
    return cold().complete ? std::max(r->loops, 1) : r->cycle;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (Record* r = TweenManager::Find(*this)) {
        r->ease = ease;
        cold().overshoot = Sanitized(overshootOrAmplitude);
        cold().period = Sanitized(period);
    }
    return *this;
}
// Also works after the start: raising a passed delay of 1 to 3 holds a forward tween for 2 more
// seconds.
Tween& Tween::SetDelay(float seconds) {
    if (TweenManager::FindTopLevel(*this)) cold().delay = std::max(0.0f, Sanitized(seconds));
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    Record* r = TweenManager::Find(*this);
    if (r && !cold().started) {
        r->SetLoopCount(loops < 0 ? -1 : std::max(loops, 1));
        r->loopType = type;
    }
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenManager::Find(*this)) cold().autoKill = autoKill;
    return *this;
}
// Top level only, because a nested tween is in no play list and listing it would advance it a
// second time.
Tween& Tween::SetUpdate(UpdateType type, bool unscaledTime) {
    Record* r = TweenManager::FindTopLevel(*this);
    if (!r) return *this;
    r->bits.unscaled = unscaledTime;
    if (cold().updateType != type) {
        // Removal needs the old type to find the right list, so updateType is overwritten last.
        TweenManager::RemoveFromPlayList(index_, cold().updateType);
        TweenManager::AddToPlayList(index_, type);
        cold().updateType = type;
    }
    return *this;
}
Tween& Tween::SetTimeScale(float scale) {
    if (Record* r = TweenManager::Find(*this)) r->timeScale = std::max(0.0f, Sanitized(scale));
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    Record* r = TweenManager::Find(*this);
    // Startup works out the change from start to end once, so the flag has no effect after it.
    if (!r || cold().started) return *this;
    TweenDetail::ColdRecord& c = cold();
    if (r->value == TweenDetail::ValueKind::Driver) c.driver->SetRelative(relative);
    if (r->value == TweenDetail::ValueKind::Float) c.floatSource.relative = relative;
    return *this;
}
Tween& Tween::SetTarget(const Object* target) {
    if (Record* r = TweenManager::Find(*this)) {
        r->bits.hasTarget = target != nullptr;
        // A handle is kept instead of the pointer, so a destroyed object is noticed when the
        // handle no longer resolves.
        cold().target = target ? target->handle() : ObjectTable::Handle{};
    }
    return *this;
}

Tween& Tween::OnStart(TweenCallback callback) {
    if (TweenManager::Find(*this)) cold().onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(TweenCallback callback) {
    if (Record* r = TweenManager::Find(*this)) {
        // The update pass tests this bit instead of the callback. It is set before the move, which
        // may leave the callback empty.
        r->bits.hasOnUpdate = static_cast<bool>(callback);
        cold().onUpdate = std::move(callback);
    }
    return *this;
}
Tween& Tween::OnComplete(TweenCallback callback) {
    if (TweenManager::Find(*this)) cold().onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnRewind(TweenCallback callback) {
    if (TweenManager::Find(*this)) cold().onRewind = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(TweenCallback callback) {
    if (TweenManager::Find(*this)) cold().onKill = std::move(callback);
    return *this;
}

void Tween::Play() {
    Record* r = TweenManager::FindTopLevel(*this);
    if (!r) return;
    if (!cold().backwards && cold().complete) return;
    if (cold().backwards && r->elapsed() <= 0) return;
    r->bits.playing = true;
}
void Tween::PlayForward() {
    Record* r = TweenManager::FindTopLevel(*this);
    if (!r) return;
    cold().backwards = false;
    if (!cold().complete) r->bits.playing = true;
}
// At the start only the direction changes. Elsewhere the complete flag is cleared, or a later
// PlayForward would refuse to run.
void Tween::PlayBackwards() {
    Record* r = TweenManager::FindTopLevel(*this);
    if (!r) return;
    cold().backwards = true;
    if (r->elapsed() <= 0) return;
    cold().complete = false;
    r->bits.playing = true;
}
void Tween::Pause() {
    if (Record* r = TweenManager::FindTopLevel(*this)) r->bits.playing = false;
}
void Tween::Restart(bool includeDelay) {
    if (TweenManager::FindTopLevel(*this)) TweenManager::Restart(index_, includeDelay);
}
void Tween::Rewind(bool includeDelay) {
    if (TweenManager::FindTopLevel(*this)) TweenManager::Rewind(index_, includeDelay, true);
}
void Tween::Complete() {
    if (TweenManager::FindTopLevel(*this)) TweenManager::Complete(index_);
}
void Tween::Kill(bool complete) {
    if (!TweenManager::FindTopLevel(*this)) return;
    if (complete) TweenManager::Complete(index_);
    // Completing may already have killed the tween, through auto-kill or a callback, and its slot
    // may hold another one. Looking up the handle again keeps that tween from being killed.
    if (TweenManager::Find(*this)) TweenManager::Kill(index_, true);
}
void Tween::Goto(float time, bool andPlay) {
    if (TweenManager::FindTopLevel(*this)) TweenManager::Goto(index_, Sanitized(time), andPlay);
}

Sequence& Sequence::Append(Tween tween) {
    if (Record* s = TweenManager::Find(*this)) TweenManager::AddElement(*this, s->duration, &tween, {}, false);
    return *this;
}
// Uses the last element's start with its delay included: after a tween with delay 1 is appended at
// 5, a joined one starts at 6 plus its own delay.
Sequence& Sequence::Join(Tween tween) {
    if (TweenManager::Find(*this))
        TweenManager::AddElement(*this, cold().lastAddedStart, &tween, {}, false);
    return *this;
}
Sequence& Sequence::Insert(float atTime, Tween tween) {
    TweenManager::AddElement(*this, atTime, &tween, {}, false);
    return *this;
}
// The shift includes the tween's delay: with delay 1 and length 2, existing elements move by 3 and
// the tween starts at 1.
Sequence& Sequence::Prepend(Tween tween) {
    TweenManager::AddElement(*this, 0, &tween, {}, true);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    Record* s = TweenManager::Find(*this);
    if (!s || cold().locked) return *this;
    // Read before the duration grows: adding 3 seconds to a sequence of 2 makes Join start at 2
    // and Append at 5. The interval is no element, just extra duration.
    cold().lastAddedStart = s->duration;
    s->duration += std::max(0.0f, Sanitized(seconds));
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    Record* s = TweenManager::Find(*this);
    if (!s || cold().locked) return *this;
    const double shift = std::max(0.0f, Sanitized(seconds));
    TweenDetail::ColdRecord& contents = cold();
    for (auto& e : contents.elements) e.start += shift;
    s->duration += shift;
    contents.lastAddedStart = 0;
    return *this;
}
Sequence& Sequence::AppendCallback(TweenCallback callback) {
    if (Record* s = TweenManager::Find(*this)) TweenManager::AddElement(*this, s->duration, nullptr, std::move(callback), false);
    return *this;
}
Sequence& Sequence::InsertCallback(float atTime, TweenCallback callback) {
    TweenManager::AddElement(*this, Sanitized(atTime), nullptr, std::move(callback), false);
    return *this;
}
// A callback has no length, so nothing shifts. Among elements starting at 0 it keeps its insertion
// order.
Sequence& Sequence::PrependCallback(TweenCallback callback) {
    TweenManager::AddElement(*this, 0, nullptr, std::move(callback), true);
    return *this;
}

}  // namespace Engine
