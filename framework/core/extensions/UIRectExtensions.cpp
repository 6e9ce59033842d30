/*
 * Sets the size and anchored position of UI rectangles one axis at a time, and can turn fixed
 * offsets into anchors. The single-axis position setters read the current value back for the other
 * axis, and the single-axis translations pass a zero for it to TranslateXY.
 */
#include "framework/core/extensions/UIRectExtensions.h"

namespace KilnFramework::Runtime {

using Engine::RectTransform;
using Engine::Vector2;

void UIRectExtensions::SetWidth(RectTransform& rect, float width) {
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
}

void UIRectExtensions::SetHeight(RectTransform& rect, float height) {
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
}

void UIRectExtensions::SetAnchoredPositionX(RectTransform& rect, float x) {
    rect.anchoredPosition({x, rect.anchoredPosition().y});
}

void UIRectExtensions::SetAnchoredPositionY(RectTransform& rect, float y) {
    rect.anchoredPosition({rect.anchoredPosition().x, y});
}

void UIRectExtensions::TranslateX(RectTransform& rect, float dx) { TranslateXY(rect, {dx, 0}); }
void UIRectExtensions::TranslateY(RectTransform& rect, float dy) { TranslateXY(rect, {0, dy}); }
void UIRectExtensions::TranslateXY(RectTransform& rect, Vector2 delta) {
    rect.anchoredPosition(rect.anchoredPosition() + delta);
}

void UIRectExtensions::AnchorToCorners(RectTransform& rect) {
    if (!dynamic_cast<RectTransform*>(rect.parent())) return;
    Vector2 parentSize = rect.parentRect().size();
    Vector2 offMin = rect.offsetMin(), offMax = rect.offsetMax();
    Vector2 aMin = rect.anchorMin(), aMax = rect.anchorMax();
    Vector2 keepMin = offMin, keepMax = offMax;
    if (parentSize.x != 0) {
        // With a parent 200 wide, anchors 0 to 1 and offsets 20 and -20, the anchors become 0.1
        // and 0.9 and the edges stay put.
        aMin.x += offMin.x / parentSize.x;
        aMax.x += offMax.x / parentSize.x;
        keepMin.x = keepMax.x = 0;
    }
    if (parentSize.y != 0) {
        aMin.y += offMin.y / parentSize.y;
        aMax.y += offMax.y / parentSize.y;
        keepMin.y = keepMax.y = 0;
    }
    rect.anchorMin(aMin);
    rect.anchorMax(aMax);
    // The offsets go last, after the anchors they are measured from; all reads were done before
    // the first write.
    rect.offsetMin(keepMin);
    rect.offsetMax(keepMax);
}

}  // namespace KilnFramework::Runtime
