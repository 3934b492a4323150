/*
 * Draws a string in a box given in canvas units by laying it out in real pixels. Text::Paint hands
 * its fields to PaintTextInBox, which takes the scale out of the painter's transform, multiplies
 * the box and the font size by it, draws the laid-out text and puts the transform back.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.h"
#include "engine/ui/Painter.h"

namespace talon::ui {

TALON_REGISTER(Text, TypeBuilder<Text>("Text")
                         .base("Graphic")
                         .field("text", &Text::text)
                         .field("fontSize", &Text::fontSize)
                         .field("fontStyle", &Text::fontStyle)
                         .field("alignment", &Text::alignment)
                         .field("wordWrap", &Text::wordWrap)
                         .field("outlineColor", &Text::outlineColor)
                         .field("outlineWidth", &Text::outlineWidth));

void PaintTextInBox(Painter& painter, const std::string& text, float fontSize, FontStyle style, const Rect& area,
                    TextAnchor alignment, bool wrap, const Color& color, const Color& outline, float outlineWidth) {
    // Written as a negated comparison so that a NaN size is turned away too.
    if (text.empty() || !(fontSize > 0.0f)) return;
    const float scale = painter.transform.Scale();
    if (!(scale > 0.0f)) return;
    const Affine2 box = painter.transform;
    // Cancels the scale so that one unit is one pixel. At scale 2, a 14-unit font in a 100-unit
    // box is laid out at 28 pixels in 200.
    painter.transform = box * Affine2::Scaling({1.0f / scale, 1.0f / scale});
    const Rect pixels(area.x * scale, area.y * scale, area.width * scale, area.height * scale);
    const float pixelSize = fontSize * scale;
    TextBlock block = LayoutText(text, IsBold(style) ? FontFace::Bold : FontFace::Regular, pixelSize,
                                 wrap ? pixels.width : 0.0f);
    TextEffects effects;
    if (outline.a > 0.0f && outlineWidth > 0.0f) {
        effects.outline = outline;
        // With a width of 0.08, 28 pixels give 2.24, rounded to 2; 5 pixels give 0.4, which rounds
        // to 0 and is raised to 1.
        effects.outlineWidth = std::max(1.0f, std::round(outlineWidth * pixelSize));
    }
    painter.Text(text, block, pixels, alignment, color, effects);
    // The painter is the caller's, so whatever it paints next needs the old transform.
    painter.transform = box;
}

void Text::Paint(Painter& painter, const Vector2& size) {
    PaintTextInBox(painter, text, fontSize, fontStyle, Rect(0.0f, 0.0f, size.x, size.y), alignment, wordWrap,
                   drawColor(), tinted(outlineColor), outlineWidth);
}

}  // namespace talon::ui
