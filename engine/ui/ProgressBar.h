// A retained progress bar: a rounded track (the graphic's colour) filled from the left in
// proportion to its value, for ratings in percent and loading bars.
#pragma once

#include "engine/ui/Image.h"

namespace talon::ui {

class ProgressBar : public Graphic {
public:
    ProgressBar();

    float value = 0.0f;
    float minValue = 0.0f;
    float maxValue = 100.0f;
    Color fillColor{0.35f, 0.85f, 0.35f, 1.0f};
    float rounding = 0.5f;  // fraction of the bar's height

    float fraction() const;
    void Paint(Painter& painter, const Vector2& size) override;
};

}  // namespace talon::ui
