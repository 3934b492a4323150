// Retained text: a string drawn in its rectangle with a size in canvas units, so it scales
// with the canvas; wrapped at the rectangle's width unless told not to, optionally outlined.
#pragma once

#include <string>

#include "engine/ui/Image.h"

namespace talon::ui {

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 14.0f;  // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = true;
    Color outlineColor = Color::clear;
    float outlineWidth = 0.08f;  // fraction of the font size; at least one pixel

    void Paint(Painter& painter, const Vector2& size) override;
};

// Text drawn in a box of canvas units at the sharpness of the screen: laid out in pixels at
// the size the box is shown at. Shared by the retained widgets that carry labels.
void PaintTextInBox(Painter& painter, const std::string& text, float fontSize, FontStyle style, const Rect& area,
                    TextAnchor alignment, bool wrap, const Color& color, const Color& outline, float outlineWidth);

}  // namespace talon::ui
