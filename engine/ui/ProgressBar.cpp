/*
 * Draws a track and, inset within it, a fill whose width follows the value's place between its two
 * limits. The value is stored as given and limited only when fraction reads it for painting.
 */
#include "engine/ui/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.h"
#include "engine/ui/Painter.h"

namespace talon::ui {

TALON_REGISTER(ProgressBar, TypeBuilder<ProgressBar>("ProgressBar")
                                .base("Graphic")
                                .field("value", &ProgressBar::value)
                                .field("minValue", &ProgressBar::minValue)
                                .field("maxValue", &ProgressBar::maxValue)
                                .field("fillColor", &ProgressBar::fillColor)
                                .field("rounding", &ProgressBar::rounding));

ProgressBar::ProgressBar() {
    color = Color(0.08f, 0.1f, 0.14f, 0.85f);
    raycastTarget = false;
}

// Equal limits would divide by zero and NaN would pass through the clamp, so both give an empty
// bar. Reversed limits work: from 100 to 0, a value of 25 gives -75 / -100 = 0.75.
float ProgressBar::fraction() const {
    if (maxValue == minValue || std::isnan(value)) return 0.0f;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void ProgressBar::Paint(Painter& painter, const Vector2& size) {
    const float radius = std::clamp(rounding, 0.0f, 0.5f) * std::min(size.x, size.y);
    painter.FillRect(Rect(0.0f, 0.0f, size.x, size.y), drawColor(), radius);
    // A 200 by 20 bar has an inset of 2.4, so a full fill is 195.2 wide and a half fill 97.6.
    const float inset = std::min(size.x, size.y) * 0.12f;
    const float inner = std::max(size.x - 2.0f * inset, 0.0f) * fraction();
    if (inner > 0.0f)
        painter.FillRect(Rect(inset, inset, inner, size.y - 2.0f * inset), tinted(fillColor),
                         std::max(radius - inset, 0.0f));
}

}  // namespace talon::ui
