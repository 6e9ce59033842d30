#pragma once
// A screen-space overlay canvas: the root of a UI tree, drawn on top of the world and laid out
// over the whole screen. A root canvas (one without a canvas above it) scales its reference
// resolution to the screen like a canvas scaler: with ScaleWithScreenSize the scale factor is
// 2^lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight), so 0 keeps the
// reference width across the screen and 1 the reference height. Its rectangle then spans
// screen / scaleFactor canvas units, and one canvas unit is scaleFactor pixels. Canvases draw and
// take pointers in ascending sortingOrder (higher on top); equal orders keep the order in which
// they were enabled. A canvas below another canvas is part of that canvas's tree.
// The canvas's own object must carry a RectTransform. Main thread.
#include <vector>
#include "engine/core/math/Vector.h"
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {

class RectTransform;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
public:
    int sortingOrder() const { return sortingOrder_; }
    void sortingOrder(int v) { sortingOrder_ = v; }
    CanvasScaleMode scaleMode() const { return scaleMode_; }
    void scaleMode(CanvasScaleMode m) { scaleMode_ = m; }
    Vector2 referenceResolution() const { return referenceResolution_; }
    void referenceResolution(Vector2 r) { referenceResolution_ = r; }
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void matchWidthOrHeight(float m) { matchWidthOrHeight_ = m; }
    // The constant factor of ConstantPixelSize.
    void constantScaleFactor(float f) { constantScaleFactor_ = f; }

    // Pixels per canvas unit for the current screen.
    float scaleFactor() const;
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;
    // Sizes and places the root canvas over the screen and lays out its tree; the tree is left
    // as it is while no rectangle and no part of the hierarchy changed since its last layout.
    void ApplyScreenLayout();

    // Enabled canvases in drawing order (root and nested alike).
    static const std::vector<Canvas*>& active();
    // Root canvases in drawing order, bottom first; `out` is cleared first.
    static void RootsInOrder(std::vector<Canvas*>& out);
    // The first enabled canvas in an active object, or null.
    static Canvas* FirstCanvas();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    bool usesFrameHooks() const override { return false; }

    static void Reflect(TypeBuilder<Canvas>& t) {
        t.Field("sortingOrder", &Canvas::sortingOrder_)
            .Field("scaleMode", &Canvas::scaleMode_)
            .Field("referenceResolution", &Canvas::referenceResolution_)
            .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight_)
            .Field("scaleFactor", &Canvas::constantScaleFactor_);
    }

private:
    int sortingOrder_ = 0;
    CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{1080, 1920};
    float matchWidthOrHeight_ = 0;
    float constantScaleFactor_ = 1;
    // The layout generation after this canvas last laid out its tree.
    uint64_t laidOutGeneration_ = ~uint64_t(0);
};

// Rewrites the local positions of every rectangle below `root` from its layout values.
void LayoutTree(Transform* root);

}  // namespace Engine

ENGINE_ENUM_NAMES(Engine::CanvasScaleMode, {Engine::CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                  {Engine::CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"})
