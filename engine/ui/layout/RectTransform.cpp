/*
 * Turns anchors, pivot and size delta into a rectangle and a local position, and turns a local
 * position moved by other code back into an anchored position. Layout setters run in a fixed
 * order: adopt any outside move, store the new value, then sync localPosition. The pair
 * syncedLocal_ and syncedVersion_ records the last sync, which is how a foreign move is told from
 * the class's own write. Corner and hit queries compute the pivot afresh, so they do not wait for
 * a sync.
 */
#include "engine/ui/layout/RectTransform.h"

#include <algorithm>
#include <cmath>
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/TransformKinds.h"

ENGINE_REGISTER_TYPE(Engine::RectTransform, "Engine.RectTransform")

namespace Engine {

namespace {
const bool s_kindRegistered = [] {
    TransformKinds::Register("rect", [] { return std::make_unique<RectTransform>(); });
    return true;
}();
// Equals the header's initial syncedVersion_. While it is set, localPosition is never adopted and
// the layout values win.
constexpr uint64_t NeverSynced = ~uint64_t(0);

Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

// Climbs through rect() until a parent is not a RectTransform; the zero rectangle there leaves
// sizeDelta as the whole size.
Rect RectTransform::parentRect() const {
    auto* p = RectTransform::Of(parent());
    return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const { return rectWithin(parentRect()); }

Rect RectTransform::rectWithin(const Rect& pr) const {
    // Parent 1000x600, anchors (0, 0.5) to (1, 0.5) and sizeDelta (-40, 100) give 960x100; a
    // centred pivot puts the origin at (-480, -50).
    Vector2 size = Vector2::Scale(pr.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    Vector2 origin = -Vector2::Scale(pivot_, size);
    return {origin.x, origin.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const { return AnchorReferenceWithin(parentRect()); }

Vector2 RectTransform::AnchorReferenceWithin(const Rect& pr) const {
    return pr.min() + Vector2::Scale(pr.size(), Lerp2(anchorMin_, anchorMax_, pivot_));
}

void RectTransform::AdoptOutsideMove() {
    // Repeats the check of the Within variant so that an unchanged rectangle skips the climb in
    // parentRect().
    if (syncedVersion_ == NeverSynced || localVersion() == syncedVersion_) return;
    AdoptOutsideMoveWithin(parentRect());
}

void RectTransform::AdoptOutsideMoveWithin(const Rect& pr) {
    if (syncedVersion_ == NeverSynced || localVersion() == syncedVersion_) return;
    Vector3 local = localPosition();
    // A new version alone is not a move: x and y must differ too. Depth is outside the layout and
    // is ignored.
    if (local.x != syncedLocal_.x || local.y != syncedLocal_.y)
        anchoredPosition_ = Vector2(local.x, local.y) - AnchorReferenceWithin(pr);
    syncedLocal_ = local;
    syncedVersion_ = localVersion();
}

void RectTransform::SyncLocalPosition() { SyncLocalPositionWithin(parentRect()); }

void RectTransform::SyncLocalPositionWithin(const Rect& pr) {
    // Must precede the write below, which would otherwise overwrite an outside move before it was
    // adopted.
    AdoptOutsideMoveWithin(pr);
    Vector2 p = AnchorReferenceWithin(pr) + anchoredPosition_;
    Vector3 local = localPosition();
    if (local.x != p.x || local.y != p.y) localPosition(Vector3(p.x, p.y, local.z));
    syncedLocal_ = localPosition();
    // Read after the write, so the class's own change does not look foreign next time.
    syncedVersion_ = localVersion();
}

// Gives the value adoption would store, without storing it.
Vector2 RectTransform::anchoredPosition() const {
    if (syncedVersion_ == NeverSynced || localVersion() == syncedVersion_) return anchoredPosition_;
    Vector3 local = localPosition();
    if (local.x == syncedLocal_.x && local.y == syncedLocal_.y) return anchoredPosition_;
    return Vector2(local.x, local.y) - AnchorReference();
}

void RectTransform::anchoredPosition(Vector2 v) {
    // Adopting after the assignment would let the pending outside move replace v inside
    // SyncLocalPosition().
    AdoptOutsideMove();
    anchoredPosition_ = v;
    SyncLocalPosition();
}

void RectTransform::anchorMin(Vector2 v) {
    // The outside move must be converted against the old anchors. anchoredPosition_ then stays, so
    // the rectangle follows its anchor.
    AdoptOutsideMove();
    anchorMin_ = v;
    SyncLocalPosition();
}

void RectTransform::anchorMax(Vector2 v) {
    AdoptOutsideMove();
    anchorMax_ = v;
    SyncLocalPosition();
}

void RectTransform::pivot(Vector2 v) {
    AdoptOutsideMove();
    pivot_ = v;
    SyncLocalPosition();
}

void RectTransform::sizeDelta(Vector2 v) {
    AdoptOutsideMove();
    sizeDelta_ = v;
    SyncLocalPosition();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::offsetMin(Vector2 v) {
    AdoptOutsideMove();
    Vector2 change = v - offsetMin();
    sizeDelta_ -= change;
    // Keeps the upper-right corner fixed. With width 100, pivot 0.25 and position 0, the offsets
    // are -25 and 75; setting the minimum to -5 gives width 80 and position 15, and the maximum is
    // still 75.
    anchoredPosition_ += Vector2::Scale(change, Vector2::one() - pivot_);
    SyncLocalPosition();
}

void RectTransform::offsetMax(Vector2 v) {
    AdoptOutsideMove();
    Vector2 change = v - offsetMax();
    sizeDelta_ += change;
    // The mirror case: moving the pivot by its share of the growth keeps offsetMin unchanged.
    anchoredPosition_ += Vector2::Scale(change, pivot_);
    SyncLocalPosition();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 parentSize = parentRect().size();
    Vector2 d = sizeDelta_;
    // A negative result is normal for stretched anchors: size 300 in a parent 1000 wide with
    // anchors 0.25 to 0.75 gives -200.
    if (axis == Axis::Horizontal) d.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else d.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    sizeDelta(d);
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    Rect r = rect();
    // The pivot's local position may be stale when the parent resized since the last layout
    // pass; compute it rather than trusting localPosition.
    Vector2 p = AnchorReference() + anchoredPosition();
    Vector3 offset(p.x - localPosition().x, p.y - localPosition().y, 0);
    const Vector3 local[4] = {{r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0},
                              {r.xMax(), r.yMin(), 0}};
    Transform* par = parent();
    for (int i = 0; i < 4; ++i) {
        // Scale and rotation act about the pivot, which is the origin of local[i]. The offset
        // corrects this rectangle only; ancestors are used as their transforms stand.
        Vector3 inParent = localRotation() * Vector3::Scale(localScale(), local[i]) + localPosition() + offset;
        corners[i] = par ? par->TransformPoint(inParent) : inParent;
    }
}

Rect RectTransform::screenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& v : c) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vector2 point) const {
    Vector3 c[4];
    GetWorldCorners(c);
    // Inside a convex quad: the point is on the same side of every edge.
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        Vector3 a = c[i], b = c[(i + 1) % 4];
        float cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        // A point on an edge's line does not decide a side, so borders count as inside.
        if (cross == 0) continue;
        int s = cross > 0 ? 1 : -1;
        // The first non-zero sign sets the expected side, so mirrored rectangles with reversed
        // winding work too.
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    return sign != 0 || screenRect().width > 0;
}

void RectTransform::CopyFrom(const Transform& other) {
    Transform::CopyFrom(other);
    if (auto* o = dynamic_cast<const RectTransform*>(&other)) {
        anchorMin_ = o->anchorMin_;
        anchorMax_ = o->anchorMax_;
        pivot_ = o->pivot_;
        // Read through the getter, so a move the source has not adopted yet is copied as well.
        anchoredPosition_ = o->anchoredPosition();
        sizeDelta_ = o->sizeDelta_;
        // Makes the next sync place this transform from the copied layout values instead of
        // adopting its current localPosition as an outside move.
        syncedVersion_ = NeverSynced;
    }
}

}  // namespace Engine
