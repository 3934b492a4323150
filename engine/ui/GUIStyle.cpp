/*
 * Measures and draws a control's content. Sizing, text placement and drawing share `layout` for
 * breaking text and, where a rectangle is given, `contentRect` for the padded area, so what is
 * measured matches what is drawn. `Draw` picks the state's look, then paints background, symbol,
 * picture and text in that order, each over the one before.
 */
#include "engine/ui/GUIStyle.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Painter.h"

namespace talon {
namespace {

ui::FontFace faceOf(FontStyle style) { return IsBold(style) ? ui::FontFace::Bold : ui::FontFace::Regular; }

// A picture's size in the content area: its own, shrunk to fit (never enlarged).
Vector2 fittedImageSize(const TextureRef& image, const Rect& area) {
    if (!image.valid() || image.width <= 0 || image.height <= 0) return {0.0f, 0.0f};
    float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    // The 1 in the minimum prevents enlarging. A 200x100 picture in a 100x100 area gets min(1,
    // 0.5, 1) = 0.5 and becomes 100x50. An area with no width or height scales it to nothing.
    float scale = std::min({1.0f, area.width > 0.0f ? area.width / w : 0.0f, area.height > 0.0f ? area.height / h : 0.0f});
    return {w * scale, h * scale};
}

}  // namespace

// One shared, changeable style: an edit through the reference shows wherever `none()` is used.
GUIStyle& GUIStyle::none() {
    static GUIStyle style("none");
    return style;
}

// A wrap width of 0 asks for unwrapped lines, which is what a style without `wordWrap` passes
// whatever the width.
ui::TextBlock GUIStyle::layout(std::string_view text, float wrapWidth) const {
    return ui::LayoutText(text, faceOf(fontStyle), static_cast<float>(effectiveFontSize()), wordWrap ? wrapWidth : 0.0f);
}

// The offset moves the area without resizing it, so content can leave the padded rectangle.
Rect GUIStyle::contentRect(const Rect& position) const {
    Rect r = padding.Remove(position);
    r.x += contentOffset.x;
    r.y += contentOffset.y;
    return r;
}

// Measures the text unwrapped even if the style wraps. A 16x16 picture beside text of 40x14 with
// padding 4 on each side needs 16 + 40 + 8 = 64 by 16 + 8 = 24. Fixed sizes replace the result,
// padding included.
Vector2 GUIStyle::CalcSize(const GUIContent& content) const {
    ui::TextBlock block = layout(content.text, 0.0f);
    Vector2 size{block.width, block.height()};
    if (content.image.valid()) {
        Vector2 image{static_cast<float>(content.image.width), static_cast<float>(content.image.height)};
        size = content.text.empty() ? image : Vector2{image.x + size.x, std::max(image.y, size.y)};
    }
    size += Vector2{static_cast<float>(padding.horizontal()), static_cast<float>(padding.vertical())};
    if (fixedWidth > 0.0f) size.x = fixedWidth;
    if (fixedHeight > 0.0f) size.y = fixedHeight;
    return size;
}

float GUIStyle::CalcHeight(const GUIContent& content, float width) const {
    if (fixedHeight > 0.0f) return fixedHeight;
    ui::TextBlock block = layout(content.text, width - static_cast<float>(padding.horizontal()));
    float h = block.height();
    if (content.image.valid()) h = std::max(h, static_cast<float>(content.image.height));
    return h + static_cast<float>(padding.vertical());
}

// Repeats the steps `Draw` takes to place text: the picture takes the left part and the text is
// aligned in the rest. Change the two together, or the reported rectangle drifts from the drawn
// text.
Rect GUIStyle::TextRect(const Rect& position, const GUIContent& content) const {
    Rect area = contentRect(position);
    if (!content.text.empty() && content.image.valid()) {
        float shift = fittedImageSize(content.image, area).x;
        area.x += shift;
        area.width -= shift;
    }
    ui::TextBlock block = layout(content.text, area.width);
    return Rect(area.x + (area.width - block.width) * HorizontalFactor(alignment),
                area.y + (area.height - block.height()) * VerticalFactor(alignment), block.width, block.height());
}

void GUIStyle::Draw(ui::Painter& painter, const Rect& position, const GUIContent& content, bool isHover,
                    bool isActive, const Color& backgroundTint, const Color& contentTint) const {
    const GUIStyleState& state = StateFor(isHover, isActive);
    // Taken from `position` and not from the plate, so `overflow` doesn't alter corners or rim. At
    // 200x50 the side is 50: a rounding of 0.15 gives a radius of 7.5 and a border width of 0.04 a
    // rim of 2.
    const float side = std::min(std::fabs(position.width), std::fabs(position.height));

    if (state.background.valid()) {
        painter.NineSlice(overflow.Add(position), state.background, border, backgroundTint);
    } else {
        Rect plate = overflow.Add(position);
        float radius = std::clamp(rounding, 0.0f, 0.5f) * side;
        painter.FillRect(plate, state.backgroundColor * backgroundTint, radius);
        painter.StrokeRect(plate, state.borderColor * backgroundTint, state.borderWidth * side, radius);
    }

    Rect area = contentRect(position);
    const Color ink = state.textColor * contentTint;
    if (symbol == "pause") painter.PauseSymbol(area, ink);

    if (content.image.valid()) {
        Vector2 size = fittedImageSize(content.image, area);
        // Next to text the picture stays at the left edge so the text can follow it; alone it
        // obeys the alignment.
        float hf = content.text.empty() ? HorizontalFactor(alignment) : 0.0f;
        Rect image(area.x + (area.width - size.x) * hf, area.y + (area.height - size.y) * VerticalFactor(alignment),
                   size.x, size.y);
        painter.Image(image, content.image, Rect(0, 0, 1, 1), contentTint);
        if (!content.text.empty()) {
            area.x += size.x;
            area.width -= size.x;
        }
    }
    if (content.text.empty()) return;

    ui::TextBlock block = layout(content.text, area.width);
    // Effects are sized from the font after the painter's scaling. An outline of 0.05 at size 14
    // is 0.7, rounded to 1; at scale 4 it is 2.8, rounded to 3.
    const float font = static_cast<float>(effectiveFontSize()) * painter.transform.Scale();
    ui::TextEffects effects;
    if (outlineWidth > 0.0f && outlineColor.a > 0.0f) {
        effects.outline = outlineColor;
        effects.outlineWidth = std::max(1.0f, std::round(outlineWidth * font));
    }
    if (shadowColor.a > 0.0f) {
        effects.shadow = shadowColor;
        effects.shadowOffset = shadowOffset * font;
    }
    // Clips to the full rectangle, padding included. Push and pop test the same condition and must
    // stay paired.
    if (clipping == TextClipping::Clip) painter.PushClip(position);
    painter.Text(content.text, block, area, alignment, ink, effects);
    if (clipping == TextClipping::Clip) painter.PopClip();
}

}  // namespace talon
