#pragma once
// Shortcuts for UI rectangles. Sizes are relative to the current anchors (sizeDelta = size -
// parentSize * anchor span); translations add to the anchored position.
#include "engine/ui/layout/RectTransform.h"

namespace KilnFramework::Runtime {

class UIRectExtensions {
public:
    static void SetWidth(Engine::RectTransform& rect, float width);
    static void SetHeight(Engine::RectTransform& rect, float height);
    static void SetAnchoredPositionX(Engine::RectTransform& rect, float x);
    static void SetAnchoredPositionY(Engine::RectTransform& rect, float y);
    static void TranslateX(Engine::RectTransform& rect, float dx);
    static void TranslateY(Engine::RectTransform& rect, float dy);
    static void TranslateXY(Engine::RectTransform& rect, Engine::Vector2 delta);
    // Moves the anchors onto the rectangle's corners and zeroes the offsets, so it keeps its
    // place but stretches with its parent. Without a parent rectangle nothing changes; an axis on
    // which the parent has no size keeps its anchors and offsets (no division by zero).
    static void AnchorToCorners(Engine::RectTransform& rect);
};

}  // namespace KilnFramework::Runtime
