/*
 * Keeps the list of enabled canvases, fits root canvases to the screen and lays out the rectangles
 * below them. OnEnable and OnDisable maintain the list that RootsInOrder and FirstCanvas search.
 * ApplyScreenLayout sets a root's own rectangle first, then runs LayoutTree only if the shared
 * transform layout generation has changed since this canvas's last pass.
 */
#include "engine/ui/layout/Canvas.h"

#include <algorithm>
#include <cmath>
#include "engine/core/logging/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/runtime/Application.h"
#include "engine/ui/layout/RectTransform.h"

ENGINE_REGISTER_TYPE(Engine::Canvas, "Engine.Canvas")

namespace Engine {

namespace {
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list;
    return list;
}
}  // namespace

float Canvas::scaleFactor() const {
    if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor_ > 0 ? constantScaleFactor_ : 1;
    float w = float(Screen::width()), h = float(Screen::height());
    // The logarithms need positive ratios, and callers divide by the result, so unusable sizes
    // give 1.
    if (w <= 0 || h <= 0 || referenceResolution_.x <= 0 || referenceResolution_.y <= 0) return 1;
    float logW = std::log2(w / referenceResolution_.x);
    float logH = std::log2(h / referenceResolution_.y);
    // Blending logarithms lets opposite ratios cancel: width ratio 2 and height ratio 0.5 at match
    // 0.5 give 2^0 = 1, where a plain average gives 1.25.
    return std::exp2(Mathf::Lerp(logW, logH, matchWidthOrHeight_));
}

bool Canvas::isRootCanvas() const {
    for (SceneObject* o = sceneObject() ? sceneObject()->parent() : nullptr; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(transform()); }

void Canvas::ApplyScreenLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (isRootCanvas()) {
        float s = scaleFactor();
        Vector2 screen{float(Screen::width()), float(Screen::height())};
        // Here and below, a value is written only when it differs, so a settled canvas is left
        // untouched.
        if (rt->anchorMin() != Vector2(0.5f, 0.5f)) rt->anchorMin({0.5f, 0.5f});
        if (rt->anchorMax() != Vector2(0.5f, 0.5f)) rt->anchorMax({0.5f, 0.5f});
        if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->pivot({0.5f, 0.5f});
        // The size is in canvas units: 1920 pixels at scale 2 make 960, which the local scale
        // enlarges back.
        if (rt->sizeDelta() != screen / s) rt->sizeDelta(screen / s);
        // An overlay ignores the placement of the objects above it.
        Transform* parent = rt->parent();
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
        // Dividing cancels the parent's scale: s = 2 under a parent scale of 4 gives 0.5. A zero
        // parent scale cannot be cancelled, so s is used as is.
        Vector3 scale(parentScale.x != 0 ? s / parentScale.x : s, parentScale.y != 0 ? s / parentScale.y : s, 1);
        if (rt->localScale() != scale) rt->localScale(scale);
        Vector3 center(screen.x * 0.5f, screen.y * 0.5f, 0);
        if (rt->position() != center) rt->position(center);
        if (parent && rt->rotation() != Quaternion()) rt->rotation(Quaternion());
    }
    if (laidOutGeneration_ == Transform::layoutGeneration()) return;
    LayoutTree(rt);
    // Read again after the pass, so changes made by the layout itself do not cause another one.
    laidOutGeneration_ = Transform::layoutGeneration();
}

namespace {
// `parentRect` is what parentRect() answers for `t`: worked out once per rectangle on the way
// down rather than again for every descendant.
void LayoutBelow(Transform* t, const Rect& parentRect) {
    // Stays empty for an object without a rect transform, and its children are then laid out
    // against that empty rectangle.
    Rect own{};
    if (auto* rt = RectTransform::Of(t)) {
        rt->SyncLocalPositionWithin(parentRect);
        own = rt->rectWithin(parentRect);
    }
    for (int i = 0, n = t->childCount(); i < n; ++i) LayoutBelow(t->GetChild(i), own);
}
}  // namespace

void LayoutTree(Transform* root) {
    auto* rt = RectTransform::Of(root);
    LayoutBelow(root, rt ? rt->parentRect() : Rect{});
}

const std::vector<Canvas*>& Canvas::active() { return Enabled(); }

void Canvas::RootsInOrder(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Enabled())
        if (c->isRootCanvas()) out.push_back(c);
    // Stable, so canvases with equal sortingOrder keep the order in which they were enabled.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder_ < b->sortingOrder_; });
}

Canvas* Canvas::FirstCanvas() {
    for (Canvas* c : Enabled())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

void Canvas::OnEnable() {
    if (!rectTransform()) Debug::LogWarning("Canvas on '" + name() + "' needs a rect transform; it is not drawn");
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    // A canvas above another makes it part of its tree, and one going lets it be a root again.
    Transform::RaiseLayoutGeneration();
}

void Canvas::OnDisable() {
    std::erase(Enabled(), this);
    Transform::RaiseLayoutGeneration();
}

}  // namespace Engine
