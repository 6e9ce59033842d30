#pragma once
// A UI rectangle: a transform whose placement is given relative to its parent rectangle.
//   anchorMin/anchorMax  fractions of the parent rectangle (coinciding: a point; apart: stretch)
//   pivot                the point of this rectangle (fractions of its size) that is placed
//   anchoredPosition     the pivot relative to the anchor reference point, which is the point
//                        inside the anchor rectangle interpolated by the pivot
//   sizeDelta            size minus the anchor rectangle's size (= the size when anchors coincide)
// rect() is the rectangle in its own local space (origin at the pivot). The transform's
// localPosition is kept in step with these values: it is rewritten whenever they change and by
// the UI layout pass (the parent may have resized). A localPosition set by other code (a tween on
// position, SetParent keeping world placement) is adopted as the new anchoredPosition at the next
// sync, so both ways of moving UI work. Main thread.
#include "engine/core/math/Rect.h"
#include "engine/core/objects/Transform.h"

namespace Engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin() const { return anchorMin_; }
    void anchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void anchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void pivot(Vector2 v);
    Vector2 anchoredPosition() const;
    void anchoredPosition(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void sizeDelta(Vector2 v);
    // Lower-left corner relative to the lower-left anchor, and upper-right corner relative to the
    // upper-right anchor.
    Vector2 offsetMin() const;
    void offsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void offsetMax(Vector2 v);

    // The rectangle in local space: position = -pivot * size.
    Rect rect() const;
    // The same, given the parent's rectangle (parentRect()) already worked out: a layout pass
    // going down a tree hands each rectangle to its children instead of each child climbing to
    // the root again.
    Rect rectWithin(const Rect& parentRect) const;
    // sizeDelta = size - parentSize * (anchorMax - anchorMin) on that axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Bottom-left, top-left, top-right, bottom-right in world space (pixels under an overlay
    // canvas once laid out).
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    // Axis-aligned screen rectangle around the world corners.
    Rect screenRect() const;
    // Whether a screen point lies inside the (possibly rotated) rectangle.
    bool ContainsScreenPoint(Vector2 point) const;

    // The parent's rectangle when the parent is a RectTransform, else a zero rectangle.
    Rect parentRect() const;
    // Rewrites localPosition from the layout values (adopting an outside change first).
    void SyncLocalPosition();
    // The same, given parentRect() already worked out.
    void SyncLocalPositionWithin(const Rect& parentRect);

    static constexpr char kKind[] = "rect";
    const char* kind() const final { return kKind; }
    // t as a RectTransform, or null: a compare of its kind, where a dynamic_cast walks the type
    // tree (the layout pass asks it of every UI rectangle each frame).
    static RectTransform* Of(Transform* t) { return t && t->kind() == kKind ? static_cast<RectTransform*>(t) : nullptr; }
    static const RectTransform* Of(const Transform* t) {
        return t && t->kind() == kKind ? static_cast<const RectTransform*>(t) : nullptr;
    }
    void CopyFrom(const Transform& other) override;

    static void Reflect(TypeBuilder<RectTransform>& t) {
        t.Base<Transform>()
            .Field("anchorMin", &RectTransform::anchorMin_)
            .Field("anchorMax", &RectTransform::anchorMax_)
            .Field("pivot", &RectTransform::pivot_)
            .Field("anchoredPosition", &RectTransform::anchoredPosition_)
            .Field("sizeDelta", &RectTransform::sizeDelta_);
    }

private:
    // The anchor reference point in the parent's local space, plus anchoredPosition: the pivot's
    // local position.
    Vector2 AnchorReference() const;
    Vector2 AnchorReferenceWithin(const Rect& parentRect) const;
    void AdoptOutsideMove();
    void AdoptOutsideMoveWithin(const Rect& parentRect);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    // What this class last wrote into localPosition, and the transform version after it: a
    // different version with a different position means someone else moved it.
    Vector3 syncedLocal_{};
    uint64_t syncedVersion_ = ~uint64_t(0);
};

}  // namespace Engine
