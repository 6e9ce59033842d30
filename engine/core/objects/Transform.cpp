/*
 * Turns local placement into world placement by walking up the parents, and back again for writes
 * given in world terms. World position and rotation are worked out on the first request, then
 * answered from kept values guarded by flag bits. A local change made through a setter, SetParent
 * or CopyFrom ends in Touch, which takes a fresh version and clears the affected flags through the
 * whole subtree. Much of the arithmetic has shortcuts, each allowed only where it gives the same
 * bits as the full calculation.
 */
#include "engine/core/objects/Transform.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include "engine/core/logging/Log.h"
#include "engine/core/objects/Lifecycle.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/Scene.h"
#include "engine/core/scenes/SceneManager.h"

ENGINE_REGISTER_TYPE(Engine::Transform, "Engine.Transform")

namespace Engine {

namespace {
uint64_t& VersionCounter() {
    // One counter serves every transform, so versions of different transforms can be compared and
    // a later change has the larger number. The first change gets 1; a version of 0 means never
    // touched.
    static uint64_t v = 0;
    return v;
}
Vector3 SafeDivide(Vector3 a, Vector3 b) {
    // A zero divisor gives 0 on that axis instead of an infinity or NaN. -0 compares equal to 0,
    // so it takes the same path.
    return {b.x != 0 ? a.x / b.x : 0, b.y != 0 ? a.y / b.y : 0, b.z != 0 ? a.z / b.z : 0};
}

// Shortcuts that give the full arithmetic's bits. Turning by no turn ((+0, +0, +0, 1) or its
// inverse) and scaling by one add only zeros to each part, so a finite value without a -0 comes
// out as it went in (only -0 + +0 = +0 would change a bit, and 0 times an infinity is no zero).
constexpr uint32_t kMinusZero = 0x80000000u;
// Compares bits because == treats -0 and +0 as equal, and the shortcuts must tell them apart.
bool Bits(float v, uint32_t bits) { return std::bit_cast<uint32_t>(v) == bits; }
bool Unchanged(float v) {
    const uint32_t u = std::bit_cast<uint32_t>(v);
    return (u & 0x7f800000u) != 0x7f800000u && u != kMinusZero;  // finite, and no -0
}
bool Unchanged(Vector3 v) { return Unchanged(v.x) && Unchanged(v.y) && Unchanged(v.z); }
bool Unchanged(const Quaternion& q) { return Unchanged(q.x) && Unchanged(q.y) && Unchanged(q.z) && Unchanged(q.w); }
bool IsOrigin(Vector3 v) { return Bits(v.x, 0) && Bits(v.y, 0) && Bits(v.z, 0); }
bool IsUnit(Vector3 v) { return v.x == 1 && v.y == 1 && v.z == 1; }
bool IsStill(const Quaternion& q) { return Bits(q.x, 0) && Bits(q.y, 0) && Bits(q.z, 0) && q.w == 1; }
bool Finite(float v) { return std::isfinite(v); }
bool Finite(Vector3 v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
bool Finite(const Quaternion& q) { return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w); }
}  // namespace

// OnlyMoves: no turn and a unit scale. OriginIsPosition: the origin scaled by a finite scale and
// turned by a finite turn is made of zeros (+0 or -0), and adding the local position gives that
// position unless a part of it is -0, so what the parent makes of it is this transform's world
// position. Both follow from the local values alone, so they are worked out once per change.
uint8_t Transform::Shape() const {
    // The known bit marks the work as done even when no other bit gets set; Touch clears the whole
    // byte.
    if (!(shape_ & kShapeKnown)) {
        shape_ = kShapeKnown;
        if (IsStill(localRotation_) && IsUnit(localScale_)) shape_ |= kOnlyMoves;
        if ((shape_ & kOnlyMoves) && IsOrigin(localPosition_)) shape_ |= kIdentity;
        // Independent of kOnlyMoves: a turned and scaled transform qualifies too, as long as the
        // turn and scale are finite.
        if (Finite(localRotation_) && Finite(localScale_) && Unchanged(localPosition_)) shape_ |= kOriginIsPosition;
    }
    return shape_;
}

void Transform::Touch(uint8_t forget) {
    version_ = ++VersionCounter();
    shape_ = 0;
    // The still chain is a fact about the rotations; the identity above about every local value
    // (each change forgets the position).
    if (forget & kRotationKept) forget |= kStillChain;
    // Example: moving a transform passes 1, which grows here to 1 | 8 | 16 = 25. With position,
    // rotation and still chain kept (7), Forget leaves 7 & ~25 = 6, so the rotation and its still
    // chain survive.
    if (forget & kPositionKept) forget |= kAboveKnown | kIdentityAbove;
    if (laidOut_) RaiseLayoutGeneration();
    Forget(forget, version_);
}

// `version` is the newest of all, so it is the world version here and everywhere below.
void Transform::Forget(uint8_t kept, uint64_t version) {
    // The bits passed in are the ones to drop, not the ones to keep.
    worldKept_ &= static_cast<uint8_t>(~kept);
    worldVersion_ = version;
    if (SceneObject* o = sceneObject())
        for (auto& child : o->children()) child->transform()->Forget(kept, version);
}

void Transform::ForgetWorldPlacement() {
    worldKept_ = 0;
    shape_ = 0;
    const Transform* par = parent();
    // Reads the parent's world version, so the parent must be up to date first; the recursion
    // ensures this below the starting transform by finishing each one before its children.
    // Example: own version 5 under a parent at 9 gives 9.
    worldVersion_ = par ? std::max(version_, par->worldVersion_) : version_;
    if (SceneObject* o = sceneObject())
        for (auto& child : o->children()) child->transform()->ForgetWorldPlacement();
}

Transform* Transform::parent() const {
    SceneObject* p = sceneObject() ? sceneObject()->parent() : nullptr;
    return p ? p->transform() : nullptr;
}

// Each identity above adds +0 (or takes it away), which leaves an unchanged value as it is.
bool Transform::IdentityAbove() const {
    if (!(worldKept_ & kAboveKnown)) {
        const Transform* par = parent();
        // With no parent the answer is true. Otherwise the recursion stops at the first transform
        // that is not the identity, and each one asked keeps its own answer.
        const bool identity = !par || (par->IsIdentity() && par->IdentityAbove());
        worldKept_ |= identity ? kAboveKnown | kIdentityAbove : kAboveKnown;
    }
    return worldKept_ & kIdentityAbove;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Uses the kept position where there is one, so children sitting at the origin need no walk of
    // their own.
    if (IsOrigin(local) && OriginIsPosition()) return position();
    const bool onlyMoved = OnlyMoves() && Unchanged(local);
    // Scale, then turn, then move, giving a point in the parent's space. Example: (1, 0, 0) with
    // scale 2, no turn and position (5, 0, 0) becomes (2, 0, 0), then (7, 0, 0).
    Vector3 p = (onlyMoved ? local : localRotation_ * Vector3::Scale(localScale_, local)) + localPosition_;
    Transform* par = parent();
    return !par || (Unchanged(p) && IdentityAbove()) ? p : par->TransformPoint(p);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* par = parent();
    // The parents are undone first, from the root down, because this transform's values are
    // relative to its parent.
    Vector3 inParent = !par || (Unchanged(world) && IdentityAbove()) ? world : par->InverseTransformPoint(world);
    const Vector3 moved = inParent - localPosition_;
    if (OnlyMoves() && Unchanged(moved)) return moved;
    // Undoes the steps of TransformPoint in reverse: move, turn, scale. An axis with zero scale
    // comes back as 0, since the original value cannot be recovered.
    return SafeDivide(Quaternion::Inverse(localRotation_) * moved, localScale_);
}

// Like TransformPoint but without the positions, so moving a transform never changes the result.
Vector3 Transform::TransformVector(Vector3 local) const {
    Vector3 v = OnlyMoves() && Unchanged(local) ? local : localRotation_ * Vector3::Scale(localScale_, local);
    Transform* par = parent();
    return par ? par->TransformVector(v) : v;
}

Vector3 Transform::ComputePosition() const {
    Transform* par = parent();
    worldPosition_ = par ? par->TransformPoint(localPosition_) : localPosition_;
    worldKept_ |= kPositionKept;
    return worldPosition_;
}

void Transform::position(Vector3 world) {
    Transform* par = parent();
    localPosition(par ? par->InverseTransformPoint(world) : world);
}

Quaternion Transform::ComputeRotation() const {
    const Transform* par = parent();
    Quaternion q = localRotation_;
    bool stillChain = IsStill(localRotation_);
    constexpr uint8_t kKeptStill = kRotationKept | kStillChain;
    // With no turn anywhere above (as the parent's kept rotation found), the walk would leave q.
    if (!par || (par->worldKept_ & kKeptStill) != kKeptStill || !Unchanged(q)) {
        // Multiplies nearest parent first. The parent's kept rotation is not used as a factor,
        // because grouping the products differently can round differently and the result must
        // match the full walk to the bit.
        for (const Transform* t = par; t; t = t->parent()) {
            const bool still = IsStill(t->localRotation_);
            stillChain = stillChain && still;
            // A still turn is skipped only when q would come through unchanged; a q holding a -0
            // part is still multiplied.
            if (!still || !Unchanged(q)) q = t->localRotation_ * q;
        }
    }
    worldRotation_ = q;
    worldKept_ |= stillChain ? kKeptStill : kRotationKept;
    return q;
}

void Transform::rotation(Quaternion world) {
    Transform* par = parent();
    if (!par) return localRotation(world);
    const Quaternion above = par->rotation();
    // World rotation is above * local, so local is the inverse of above times world. Example:
    // world 90 degrees about z under a parent at 30 gives local 60.
    localRotation(IsStill(above) && Unchanged(world) ? world : Quaternion::Inverse(above) * world);
}

// Multiplies the scales axis by axis and ignores the turns between them. It is not kept, so each
// call walks to the root.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* t = parent(); t; t = t->parent()) s = Vector3::Scale(s, t->localScale_);
    return s;
}

void Transform::up(Vector3 direction) { rotation(Quaternion::FromToRotation(Vector3::up(), direction)); }
void Transform::right(Vector3 direction) { rotation(Quaternion::FromToRotation(Vector3::right(), direction)); }

void Transform::Translate(Vector3 delta, Space space) {
    // TransformDirection turns the delta without scaling it, so a Self move covers the same world
    // distance whatever the scale.
    position(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes; multiplying the world rotation
    // on the left turns about the world's axes.
    if (space == Space::Self) localRotation(localRotation_ * q);
    else rotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (space == Space::Self) localRotation(localRotation_ * q);
    else rotation(q * rotation());
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

int Transform::childCount() const { return static_cast<int>(sceneObject()->children().size()); }

Transform* Transform::GetChild(int index) const {
    auto& ch = sceneObject()->children();
    if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
    return ch[static_cast<size_t>(index)]->transform();
}

namespace {
// The owning list that holds this object: the parent's children, or the scene's roots. Null for an
// object with neither. The const is cast away so that SetSiblingIndex can reorder it.
std::vector<std::unique_ptr<SceneObject>>* SiblingList(SceneObject* o) {
    if (o->parent()) return const_cast<std::vector<std::unique_ptr<SceneObject>>*>(&o->parent()->children());
    if (o->scene()) return const_cast<std::vector<std::unique_ptr<SceneObject>>*>(&o->scene()->roots());
    return nullptr;
}
}  // namespace

int Transform::GetSiblingIndex() const {
    auto* list = SiblingList(sceneObject());
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == sceneObject()) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto* list = SiblingList(sceneObject());
    if (!list || list->empty()) return;
    int from = GetSiblingIndex();
    // Clamped against the size before removal, so after the erase the largest value is exactly the
    // end, a valid place to insert. Example: moving B from 1 to 3 in A B C D leaves A C D, then
    // gives A C D B.
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    // The list owns the object, so ownership must be taken out before the erase or the object
    // would be destroyed.
    auto owned = std::move((*list)[static_cast<size_t>(from)]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(owned));
}

void Transform::SetAsLastSibling() {
    auto* list = SiblingList(sceneObject());
    if (list) SetSiblingIndex(static_cast<int>(list->size()) - 1);
}

// Takes one name per step and goes down into the first child that matches, without trying later
// siblings of the same name. Empty parts and "." are skipped, so "a//b" equals "a/b" and an empty
// path gives this transform. A missing name ends the loop with null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const Transform* found = nullptr;
        for (auto& child : t->sceneObject()->children())
            if (child->name() == part) {
                found = child->transform();
                break;
            }
        t = found;
    }
    return const_cast<Transform*>(t);
}

// A transform counts as a child of itself, which lets SetParent refuse itself as parent with the
// same test.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    SceneObject* self = sceneObject();
    SceneObject* newParent = p ? p->sceneObject() : nullptr;
    if (newParent == self->parent()) return;
    if (p && p->IsChildOf(this)) {
        Debug::LogError("Transform::SetParent: cannot parent an object under its own descendant");
        return;
    }
    // Read before relinking: afterwards the walk would go through the new parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    bool wasActive = self->activeInHierarchy();

    std::unique_ptr<SceneObject> owned;
    if (SceneObject* old = self->parent()) {
        auto& ch = old->children_;
        auto it = std::find_if(ch.begin(), ch.end(), [&](auto& c) { return c.get() == self; });
        owned = std::move(*it);
        ch.erase(it);
    } else if (self->scene()) {
        owned = self->scene()->TakeRoot(self);
    } else {
        Debug::LogError("Transform::SetParent: a detached root is owned by its holder; attach it instead");
        return;
    }

    Scene* target = newParent ? newParent->scene() : self->scene();
    // Reached when a child of a tree that is in no scene is moved to the root.
    if (!target && !newParent) target = SceneManager::activeScene();
    if (newParent) {
        self->parent_ = newParent;
        newParent->children_.push_back(std::move(owned));
    } else {
        self->parent_ = nullptr;
        target->roots_.push_back(std::move(owned));
    }
    if (target != self->scene()) self->SetSceneRecursive(target);
    RaiseLayoutGeneration();

    if (worldPositionStays) {
        Transform* par = parent();
        // The fields are written directly so that one Touch below covers all three. The parent is
        // outside this subtree, so its kept values still hold. Example: world scale 6 under a
        // parent whose lossy scale is 3 gives local 2.
        localPosition_ = par ? par->InverseTransformPoint(wp) : wp;
        localRotation_ = par ? Quaternion::Inverse(par->rotation()) * wr : wr;
        localScale_ = par ? SafeDivide(ws, par->lossyScale()) : ws;
    }
    // Needed even when the local values stay as they were, because the transforms above have
    // changed for the whole subtree.
    Touch();

    // Activation comes last, once the parent, scene and placement are all set, and runs only if
    // the new place changed the active state.
    bool nowActive = self->activeInHierarchy();
    if (self->scene() && wasActive != nowActive) {
        if (nowActive) Lifecycle::ActivateTree(self);
        else Lifecycle::DeactivateTree(self);
    }
}

void Transform::CopyFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    // Takes a fresh version instead of the other's, so anything comparing versions sees the
    // change.
    Touch();
}

}  // namespace Engine
