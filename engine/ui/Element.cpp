/*
 * Computes the pixel bounds of an element's box by sending its four corners through the transform
 * stored by the last SetPlacement.
 */
#include "engine/ui/Element.h"

#include <glm/common.hpp>

namespace talon::ui {

Rect Element::ScreenRect() const {
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vector2 corner : {Vector2{0, 0}, Vector2{boxSize_.x, 0}, boxSize_, Vector2{0, boxSize_.y}}) {
        Vector2 p = boxToScreen_.Apply(corner);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

}  // namespace talon::ui
