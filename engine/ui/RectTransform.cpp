/*
 * Computes an element's rectangle from its parent's rectangle and the anchor fields, with two
 * helpers that set those fields for common layouts.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Registry.h"

namespace talon::ui {

TALON_REGISTER(RectTransform, TypeBuilder<RectTransform>("RectTransform")
                                  .field("anchorMin", &RectTransform::anchorMin)
                                  .field("anchorMax", &RectTransform::anchorMax)
                                  .field("pivot", &RectTransform::pivot)
                                  .field("anchoredPosition", &RectTransform::anchoredPosition)
                                  .field("sizeDelta", &RectTransform::sizeDelta));

// The pivot point is found first and the rectangle is then laid around it, so growing sizeDelta
// extends the element about its pivot.
Rect RectTransform::RectIn(const Rect& parent) const {
    Vector2 lo = parent.min() + parent.size() * anchorMin;
    Vector2 hi = parent.min() + parent.size() * anchorMax;
    Vector2 size = hi - lo + sizeDelta;
    Vector2 pivotPoint = lo + (hi - lo) * pivot + anchoredPosition;
    return Rect(pivotPoint - size * pivot, size);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    // In a parent 200 wide, margins of 10 left and 30 right give a width of 160 and a centre
    // offset of -10, so the element spans 10 to 170.
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

// The pivot is left as it was, and it decides which point of the element lands on the position.
void RectTransform::Place(const Vector2& anchor, const Vector2& position, const Vector2& size) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

}  // namespace talon::ui
