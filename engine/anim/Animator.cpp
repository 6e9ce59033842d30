/*
 * Plays one controller state at a time. Play picks the state and resolves each curve's path to a
 * target object, Advance moves the clock, and Apply samples the curves and hands the values to
 * AnimatedProperties. Enabled animators share one list, which a system in the Update phase walks.
 * targets_ runs parallel to the playing clip's curves, so it has to be rebuilt whenever state_
 * changes.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <set>
#include "engine/anim/AnimatedProperties.h"
#include "engine/core/logging/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/runtime/Runtime.h"
#include "engine/core/time/Time.h"

namespace Engine {

namespace {
// Holds plain pointers without ownership, so an animator has to leave the list before it dies.
std::vector<Animator*>& Enabled() {
    static std::vector<Animator*> list;
    return list;
}
// Does nothing when the animator is absent, so the destructor can call it after OnDisable already
// has.
void Remove(Animator* a) {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), a), list.end());
}

// With the skeletons: after the update hooks, where states are chosen.
[[maybe_unused]] const int registered = Runtime::AddSystem(Phase::Update, 810, [] { Animator::UpdateAll(); });

// Returned by reference when there is no state or controller, so these need static lifetime.
const std::string kNone;
const std::vector<AnimationClip> kNoClips;

// The full text is the key, so a curve that fails on every frame logs one warning.
void ReportOnce(const std::string& message) {
    static std::set<std::string> reported;
    if (reported.insert(message).second) Debug::LogWarning(message);
}
}  // namespace

Animator::~Animator() {
    Remove(this);
}

// The state and targets came from the previous controller, so both go; nothing plays until Play or
// the next OnEnable.
void Animator::runtimeAnimatorController(AnimatorController* c) {
    controller_ = c;
    state_ = nullptr;
    targets_.clear();
}

const std::vector<AnimationClip>& Animator::animationClips() const {
    AnimatorController* c = controller_.get();
    return c ? c->animationClips() : kNoClips;
}

// An unknown name leaves the current state running; replaying the current state restarts it from
// zero.
void Animator::Play(std::string_view stateName) {
    AnimatorController* c = controller_.get();
    const AnimatorState* s = c ? c->FindState(stateName) : nullptr;
    if (!s) {
        ReportOnce("Animator on '" + name() + "': no state '" + std::string(stateName) + "'" +
                   (c ? " in '" + c->name() + "'" : std::string(" (no controller)")));
        return;
    }
    state_ = s;
    time_ = 0;
    const AnimationClip& clip = c->animationClips()[static_cast<size_t>(s->clip)];
    targets_.clear();
    for (const PropertyCurve& curve : clip.curves()) {
        Transform* t = curve.path.empty() ? transform() : transform()->Find(curve.path);
        if (!t)
            ReportOnce("Animator on '" + name() + "': no object '" + curve.path + "' for clip '" +
                       clip.name() + "'");
        // A missing object still takes a null slot, keeping targets_ index-aligned with the
        // curves.
        targets_.push_back(t ? t->sceneObject() : nullptr);
    }
    // Shows the pose at time zero at once instead of at the next update.
    Apply();
}

const std::string& Animator::currentStateName() const {
    return state_ ? state_->name : kNone;
}

// A looping state counts past 1: time 2.5 in a clip of length 1 gives 2.5.
float Animator::normalizedTime() const {
    if (!state_) return 0;
    float len = controller_->animationClips()[static_cast<size_t>(state_->clip)].length();
    return len > 0 ? time_ / len : 0;
}

void Animator::Advance(float dt) {
    if (!state_ || !controller_) return;
    float step = dt * speed_;
    // With zero speed or a stopped clock nothing is written, so values set elsewhere stay.
    if (step == 0) return;
    float len = controller_->animationClips()[static_cast<size_t>(state_->clip)].length();
    // Negative speed rewinds and stops at the start, even for a looping state.
    time_ = std::max(0.0f, time_ + step);
    // A held clip stops moving at its end; keep its time there.
    if (!state_->loop) time_ = std::min(time_, len);
    Apply();
}

void Animator::Apply() {
    if (!state_ || !controller_) return;
    const AnimationClip& clip = controller_->animationClips()[static_cast<size_t>(state_->clip)];
    // Looping wraps here, not in time_: 2.5 in a clip of length 1 samples at 0.5. The length check
    // keeps fmod from dividing by zero.
    float at =
        state_->loop && clip.length() > 0 ? std::fmod(time_, clip.length()) : std::min(time_, clip.length());
    for (size_t i = 0; i < clip.curves().size() && i < targets_.size(); ++i) {
        SceneObject* target = targets_[i].get();
        const PropertyCurve& curve = clip.curves()[i];
        if (target && !AnimatedProperties::Apply(curve.property, *target, curve.keys.Sample(at)))
            ReportOnce("Animator on '" + name() + "': nothing on '" + target->name() + "' takes '" +
                       curve.property + "'");
    }
}

// Disabling keeps state_ and time_, so an animator enabled again resumes where it was.
void Animator::OnEnable() {
    Enabled().push_back(this);
    // The controller's first state is its default: an animator that plays nothing starts it.
    if (AnimatorController* c = controller_.get(); c && !state_ && !c->states().empty())
        Play(c->states().front().name);
}

void Animator::OnDisable() {
    Remove(this);
}

void Animator::UpdateAll() {
    auto& list = Enabled();
    const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    // Indexing with a fresh size check survives the list growing if a setter enables another
    // animator.
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->Advance(list[i]->updateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
}

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::Animator, "Engine.Animator")
