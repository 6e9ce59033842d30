#pragma once
// Position, rotation and scale of a scene object, relative to its parent. The hierarchy itself
// (parent, children in sibling order) lives on the scene objects; the transform is its view.
// World values are computed on request by walking up the parents. The world position and
// rotation are kept once computed, until this transform, one above it or the hierarchy changes:
// a change forgets them here and in every descendant, so a kept value is always the one the walk
// would give, to the last bit (a move or a scale forgets only the positions). Main thread.
#include <string_view>
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector.h"
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {

enum class Space { Self, World };

class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void localPosition(Vector3 v) {
        localPosition_ = v;
        Touch(kPositionKept);  // rotations here and below do not depend on it
    }
    Quaternion localRotation() const { return localRotation_; }
    void localRotation(Quaternion q) { localRotation_ = q.normalized(); Touch(); }
    Vector3 localScale() const { return localScale_; }
    void localScale(Vector3 v) {
        localScale_ = v;
        Touch(kPositionKept);
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void localEulerAngles(Vector3 e) { localRotation(Quaternion::Euler(e)); }

    Vector3 position() const { return (worldKept_ & kPositionKept) ? worldPosition_ : ComputePosition(); }
    void position(Vector3 world);
    Quaternion rotation() const { return (worldKept_ & kRotationKept) ? worldRotation_ : ComputeRotation(); }
    void rotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void eulerAngles(Vector3 e) { rotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q) { position(p); rotation(q); }

    Vector3 up() const { return rotation() * Vector3::up(); }
    void up(Vector3 direction);
    Vector3 right() const { return rotation() * Vector3::right(); }
    void right(Vector3 direction);
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    Transform* parent() const;
    void parent(Transform* p) { SetParent(p, true); }
    // Re-parents under `p` (null: the scene root). With worldPositionStays the world placement is
    // kept; otherwise the local values are kept.
    void SetParent(Transform* p, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Child by name, or a path "a/b/c" below this transform.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    Vector3 TransformVector(Vector3 local) const;

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulers, Space space = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);

    // Counts changes of this transform's local values; with its parents' it tells whether the
    // world placement may have moved since last looked at (physics and rendering sync).
    uint64_t localVersion() const { return version_; }
    // The newest local version here and above, kept up to date by every change and re-parenting.
    uint64_t worldVersion() const { return worldVersion_; }
    // Raised by every change to a UI rectangle (its placement or layout values), by every new
    // rectangle and by every change of the hierarchy: while it stays the same, a layout pass
    // would write nothing.
    static uint64_t layoutGeneration() { return layoutGeneration_; }
    static void RaiseLayoutGeneration() { ++layoutGeneration_; }
    // Forgets the kept world values here and below and works out the world versions again: the
    // hierarchy above changed.
    void ForgetWorldPlacement();

    // The transform kind name registered with the content loader ("" for the plain transform).
    virtual const char* kind() const { return ""; }
    // Copies the placement (and, for subclasses, their layout values) from another transform.
    virtual void CopyFrom(const Transform& other);

    bool usesFrameHooks() const override { return false; }
    bool allowMultiple() const override { return false; }

    // Content files give the local values: "position", "rotation" (degrees; a number is z) and
    // "scale".
    static void Reflect(TypeBuilder<Transform>& t) {
        t.Field("position", &Transform::localPosition_)
            .Field("rotation", &Transform::localRotation_)
            .Field("scale", &Transform::localScale_);
    }

protected:
    // worldKept_: which world values are kept, and whether this transform and every one above it
    // have no turn (kept and forgotten with the rotation). Whether every transform above is the
    // identity is worked out on request and forgotten with the position.
    static constexpr uint8_t kPositionKept = 1, kRotationKept = 2, kStillChain = 4, kAboveKnown = 8,
                             kIdentityAbove = 16;
    // A change of the local values; `forget` names the world values it changes here and below.
    void Touch(uint8_t forget = kPositionKept | kRotationKept);
    // Set by UI rectangles, whose every touch raises the layout generation.
    bool laidOut_ = false;

private:
    void Forget(uint8_t kept, uint64_t version);
    // What the local values allow the world arithmetic to skip, to the bit (see Transform.cpp):
    // no turn and a unit scale (the local values only move); TransformPoint of the origin gives
    // exactly this transform's world position; the identity (only moves, and by +0).
    static constexpr uint8_t kShapeKnown = 1, kOnlyMoves = 2, kOriginIsPosition = 4, kIdentity = 8;
    uint8_t Shape() const;
    bool OnlyMoves() const { return Shape() & kOnlyMoves; }
    bool OriginIsPosition() const { return Shape() & kOriginIsPosition; }
    bool IsIdentity() const { return Shape() & kIdentity; }
    // Every transform above is the identity: a point without -0, infinities or NaNs comes out of
    // the walk up (and down) the parents as it went in.
    bool IdentityAbove() const;
    Vector3 ComputePosition() const;
    Quaternion ComputeRotation() const;

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    uint64_t version_ = 0;
    uint64_t worldVersion_ = 0;  // the largest version_ here and above
    mutable Vector3 worldPosition_{};
    mutable Quaternion worldRotation_{};
    mutable uint8_t worldKept_ = 0;
    mutable uint8_t shape_ = 0;  // worked out on request, forgotten by every change
    static inline uint64_t layoutGeneration_ = 0;
};

}  // namespace Engine
