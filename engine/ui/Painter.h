// The one 2D drawing path of the UI: plates, pictures, nine-slices, text with outlines and a
// few drawn symbols, emitted into an ImGui draw list through an affine transform. Local
// coordinates are y-down with whole units meant to be pixels when the transform is identity.
#pragma once

#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiTypes.h"

struct ImDrawList;

namespace talon::ui {

struct TextEffects {
    Color outline = Color::clear;
    float outlineWidth = 0.0f;  // screen pixels
    Color shadow = Color::clear;
    Vector2 shadowOffset{0.0f, 0.0f};  // screen pixels, y down
};

class Painter {
public:
    explicit Painter(ImDrawList& list);

    Affine2 transform;  // local -> screen pixels (top-left origin)

    void FillRect(const Rect& r, const Color& color, float rounding = 0.0f);
    void StrokeRect(const Rect& r, const Color& color, float thickness, float rounding = 0.0f);
    void FillCircle(const Vector2& centre, float radius, const Color& color);
    // uv in the draw-list convention (min corner = top-left of the picture as stored).
    void Image(const Rect& r, const TextureRef& texture, const Rect& uv, const Color& tint);
    // Corners keep the texture's pixels at the border sizes; edges and middle stretch.
    void NineSlice(const Rect& r, const TextureRef& texture, const RectOffset& border, const Color& tint);
    // Draws a laid-out block inside `area`, placed by `anchor`; lines align one by one.
    void Text(std::string_view text, const TextBlock& block, const Rect& area, TextAnchor anchor, const Color& color,
              const TextEffects& effects = {});
    // Two upright bars, the pause symbol, centred in r.
    void PauseSymbol(const Rect& r, const Color& color);
    // A tick mark in r.
    void CheckMark(const Rect& r, const Color& color, float thickness);

    // Scissor to a local rectangle (exact only while the transform is axis-aligned).
    void PushClip(const Rect& r);
    void PopClip();

    ImDrawList& list() { return list_; }

private:
    void transformVerticesFrom(int firstVertex);
    void glyphs(std::string_view text, const TextLine& line, const FontLibrary::Choice& font, Vector2 origin,
                Vector2 shift, unsigned int color);

    ImDrawList& list_;
};

unsigned int PackColor(const Color& c);

}  // namespace talon::ui
