// Where a retained element sits in its parent: anchors (fractions of the parent's rectangle),
// a pivot, an offset and a size change, in canvas units with y up. The object's Transform
// rotation and scale turn the element about its pivot.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace talon::ui {

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};  // pivot offset from the anchors' reference point
    Vector2 sizeDelta{100.0f, 100.0f};     // size beyond the span between the anchors

    // The rectangle inside `parent` (both in the parent's canvas units, y up).
    Rect RectIn(const Rect& parent) const;

    // Fills the parent, inset by the given margins (a full-stretch element).
    void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
    // Anchored at one point of the parent with a fixed size.
    void Place(const Vector2& anchor, const Vector2& position, const Vector2& size);
};

}  // namespace talon::ui
