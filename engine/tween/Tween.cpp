/*
 * Implements the handle side of tweens and sequences: each call looks its record up through
 * TweenManager::Find and does nothing when that fails. Setters write to the record or its cold
 * part, while controls that move time go on to the manager. Most controls also pass through
 * TopLevel, so they leave nested tweens to their sequence. Sequence methods work out a start time
 * and let AddElement do the placing, except intervals, which change the timeline directly.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include "engine/core/objects/Object.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

using TweenDetail::kNone;
using TweenDetail::Record;

namespace {
// Controls act on top-level tweens only: a sequence drives what it holds.
Record* TopLevel(Record* r) { return r && r->parent == kNone ? r : nullptr; }
// NaN and infinity become 0 so that they cannot spread into positions, where later comparisons
// would fail.
float Sanitized(float v) { return std::isfinite(v) ? v : 0.0f; }
}  // namespace

bool Tween::IsActive() const { return TweenManager::Find(*this) != nullptr; }
bool Tween::IsPlaying() const {
    Record* r = TweenManager::Find(*this);
    return r && r->playing;
}
bool Tween::IsComplete() const {
    Record* r = TweenManager::Find(*this);
    return r && r->complete;
}
bool Tween::IsBackwards() const {
    Record* r = TweenManager::Find(*this);
    return r && r->backwards;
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
int Tween::CompletedLoops() const {
    Record* r = TweenManager::Find(*this);
    if (!r) return 0;
    // The cycle index stays on the last cycle at the end: a finished tween of 3 loops has cycle 2
    // but reports 3.
    return r->complete ? std::max(r->loops, 1) : r->cycle;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (Record* r = TweenManager::Find(*this)) {
        r->ease = ease;
        r->overshoot = Sanitized(overshootOrAmplitude);
        r->period = Sanitized(period);
    }
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // A nested tween is refused because AddElement has already turned its delay into part of its
    // start time.
    if (Record* r = TopLevel(TweenManager::Find(*this))) r->delay = std::max(0.0f, Sanitized(seconds));
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    Record* r = TweenManager::Find(*this);
    // Ignored once started, when cycles are already being counted. Before that, -5 is stored as -1
    // and 0 as 1.
    if (r && !r->started) {
        r->loops = loops < 0 ? -1 : std::max(loops, 1);
        r->loopType = type;
    }
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (Record* r = TweenManager::Find(*this)) r->autoKill = autoKill;
    return *this;
}
Tween& Tween::SetUpdate(UpdateType type, bool unscaledTime) {
    Record* r = TopLevel(TweenManager::Find(*this));
    if (!r) return *this;
    r->unscaled = unscaledTime;
    // The list and updateType must change together, since later removal searches only the list
    // that updateType names.
    if (r->updateType != type) {
        TweenManager::RemoveFromPlayList(index_, r->updateType);
        TweenManager::AddToPlayList(index_, type);
        r->updateType = type;
    }
    return *this;
}
Tween& Tween::SetTimeScale(float scale) {
    if (Record* r = TweenManager::Find(*this)) r->timeScale = std::max(0.0f, Sanitized(scale));
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    Record* r = TweenManager::Find(*this);
    // The change in value is worked out once, at start-up, so setting this later would have no
    // effect on it.
    if (!r || r->started) return *this;
    TweenDetail::ColdRecord& c = TweenManager::Cold(index_);
    if (r->value == TweenDetail::ValueKind::Driver) c.driver->SetRelative(relative);
    if (r->value == TweenDetail::ValueKind::Float) c.floatSource.relative = relative;
    return *this;
}
Tween& Tween::SetTarget(const Object* target) {
    if (Record* r = TweenManager::Find(*this)) {
        r->hasTarget = target != nullptr;
        // Keeps a handle, not the pointer, so that the manager can tell when the object is gone.
        // Null removes the tie.
        r->target = target ? target->handle() : ObjectTable::Handle{};
    }
    return *this;
}

Tween& Tween::OnStart(TweenCallback callback) {
    if (TweenManager::Find(*this)) TweenManager::Cold(index_).onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(TweenCallback callback) {
    if (Record* r = TweenManager::Find(*this)) {
        // The flag lets the fast update step skip the cold record when there is no callback. It
        // must be read before the callback is moved away.
        r->hasOnUpdate = static_cast<bool>(callback);
        TweenManager::Cold(index_).onUpdate = std::move(callback);
    }
    return *this;
}
Tween& Tween::OnComplete(TweenCallback callback) {
    if (TweenManager::Find(*this)) TweenManager::Cold(index_).onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnRewind(TweenCallback callback) {
    if (TweenManager::Find(*this)) TweenManager::Cold(index_).onRewind = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(TweenCallback callback) {
    if (TweenManager::Find(*this)) TweenManager::Cold(index_).onKill = std::move(callback);
    return *this;
}

void Tween::Play() {
    Record* r = TopLevel(TweenManager::Find(*this));
    if (!r) return;
    // Nothing is left to play at the end when going forward, or at the start when going backwards.
    if (!r->backwards && r->complete) return;
    if (r->backwards && r->elapsed() <= 0) return;
    r->playing = true;
}
void Tween::PlayForward() {
    Record* r = TopLevel(TweenManager::Find(*this));
    if (!r) return;
    r->backwards = false;
    if (!r->complete) r->playing = true;
}
void Tween::PlayBackwards() {
    Record* r = TopLevel(TweenManager::Find(*this));
    if (!r) return;
    r->backwards = true;
    // At the start only the direction changes; there is nothing to play back.
    if (r->elapsed() <= 0) return;
    // Leaving the end means the tween is no longer complete, so Play and PlayForward can run it
    // again later.
    r->complete = false;
    r->playing = true;
}
void Tween::Pause() {
    if (Record* r = TopLevel(TweenManager::Find(*this))) r->playing = false;
}
void Tween::Restart(bool includeDelay) {
    if (TopLevel(TweenManager::Find(*this))) TweenManager::Restart(index_, includeDelay);
}
void Tween::Rewind(bool includeDelay) {
    if (TopLevel(TweenManager::Find(*this))) TweenManager::Rewind(index_, includeDelay, true);
}
void Tween::Complete() {
    if (TopLevel(TweenManager::Find(*this))) TweenManager::Complete(index_);
}
void Tween::Kill(bool complete) {
    if (!TopLevel(TweenManager::Find(*this))) return;
    if (complete) TweenManager::Complete(index_);
    // Looked up again because completing an auto-kill tween, or a callback it fires, may already
    // have killed it.
    if (TweenManager::Find(*this)) TweenManager::Kill(index_, true);
}
void Tween::Goto(float time, bool andPlay) {
    if (TopLevel(TweenManager::Find(*this))) TweenManager::Goto(index_, Sanitized(time), andPlay);
}

Sequence& Sequence::Append(Tween tween) {
    // The current duration is the end of the timeline: after a 1 second tween, a 2 second one
    // starts at 1 and the duration becomes 3.
    if (Record* s = TweenManager::Find(*this)) TweenManager::AddElement(*this, s->duration, &tween, {}, false);
    return *this;
}
Sequence& Sequence::Join(Tween tween) {
    if (TweenManager::Find(*this))
        TweenManager::AddElement(*this, TweenManager::Cold(index_).lastAddedStart, &tween, {}, false);
    return *this;
}
Sequence& Sequence::Insert(float atTime, Tween tween) {
    TweenManager::AddElement(*this, atTime, &tween, {}, false);
    return *this;
}
Sequence& Sequence::Prepend(Tween tween) {
    TweenManager::AddElement(*this, 0, &tween, {}, true);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    Record* s = TweenManager::Find(*this);
    if (!s || s->locked) return *this;
    // Recorded before the duration grows, so a following Join lands at the interval's start. The
    // interval is no element, only extra duration.
    TweenManager::Cold(index_).lastAddedStart = s->duration;
    s->duration += std::max(0.0f, Sanitized(seconds));
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    Record* s = TweenManager::Find(*this);
    if (!s || s->locked) return *this;
    const double shift = std::max(0.0f, Sanitized(seconds));
    TweenDetail::ColdRecord& contents = TweenManager::Cold(index_);
    // Every element moves by the same amount, so their order and the gaps between them stay as
    // they were.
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
    // The time is made finite here and AddElement raises negative values to 0. A callback past the
    // end lengthens the sequence.
    TweenManager::AddElement(*this, Sanitized(atTime), nullptr, std::move(callback), false);
    return *this;
}
Sequence& Sequence::PrependCallback(TweenCallback callback) {
    TweenManager::AddElement(*this, 0, nullptr, std::move(callback), true);
    return *this;
}

}  // namespace Engine
