/*
 * Turns rectangles, circles, images, nine-slices, text and small symbols into vertices of one
 * ImGui draw list, moving them by the current transform on the way. Shapes that ImGui tessellates
 * are emitted in local coordinates and their new vertices are moved afterwards, while images and
 * glyphs have their corners computed first and are written as ready quads. Callers set the public
 * transform before a draw or clip call, since it is read during that call. Later calls land on top
 * of earlier ones in the list.
 */
#include "engine/ui/Painter.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace talon::ui {
namespace {

ImVec2 im(const Vector2& v) { return ImVec2(v.x, v.y); }
// The id passes through uintptr_t because a reinterpret_cast to a pointer-like handle needs an
// integer of pointer width.
ImTextureID textureId(uint64_t id) { return reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(id)); }
// Written as a negated comparison so that a NaN alpha counts as invisible too; the size checks
// below use the same form.
bool invisible(const Color& c) { return !(c.a > 0.0f); }

}  // namespace

unsigned int PackColor(const Color& c) {
    Color32 b = c.ToBytes();
    return IM_COL32(b.r, b.g, b.b, b.a);
}

Painter::Painter(ImDrawList& list) : list_(list) {}

void Painter::transformVerticesFrom(int firstVertex) {
    for (int i = firstVertex; i < list_.VtxBuffer.Size; ++i) {
        ImVec2& p = list_.VtxBuffer[i].pos;
        Vector2 q = transform.Apply({p.x, p.y});
        p = ImVec2(q.x, q.y);
    }
}

void Painter::FillRect(const Rect& r, const Color& color, float rounding) {
    if (invisible(color) || !(r.width > 0.0f) || !(r.height > 0.0f)) return;
    int first = list_.VtxBuffer.Size;
    list_.AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.xMax(), r.yMax()), PackColor(color), rounding);
    transformVerticesFrom(first);
}

void Painter::StrokeRect(const Rect& r, const Color& color, float thickness, float rounding) {
    if (invisible(color) || !(thickness > 0.0f) || !(r.width > 0.0f) || !(r.height > 0.0f)) return;
    int first = list_.VtxBuffer.Size;
    // The stroke sits inside the rectangle, so a bordered plate keeps its measured size.
    float inset = thickness * 0.5f;
    // A stroke is centred on its path, hence the half-thickness inset. With thickness 4 and
    // rounding 6 the path moves in by 2 and its radius drops to 4, which keeps the outer edge at
    // radius 6.
    list_.AddRect(ImVec2(r.x + inset, r.y + inset), ImVec2(r.xMax() - inset, r.yMax() - inset), PackColor(color),
                  std::max(rounding - inset, 0.0f), 0, thickness);
    transformVerticesFrom(first);
}

void Painter::FillCircle(const Vector2& centre, float radius, const Color& color) {
    if (invisible(color) || !(radius > 0.0f)) return;
    int first = list_.VtxBuffer.Size;
    list_.AddCircleFilled(im(centre), radius, PackColor(color));
    transformVerticesFrom(first);
}

void Painter::Image(const Rect& r, const TextureRef& texture, const Rect& uv, const Color& tint) {
    if (!texture.valid() || invisible(tint)) return;
    // The texture must be current before the vertices are reserved, so that the quad falls into a
    // draw command using it. The pop afterwards gives later shapes and text their previous texture
    // back.
    list_.PushTextureID(textureId(texture.id));
    // Six indices and four vertices make the two triangles of one quad; PrimQuadUV writes exactly
    // that many, so the reservation has to match.
    list_.PrimReserve(6, 4);
    list_.PrimQuadUV(im(transform.Apply({r.x, r.y})), im(transform.Apply({r.xMax(), r.y})),
                     im(transform.Apply({r.xMax(), r.yMax()})), im(transform.Apply({r.x, r.yMax()})),
                     ImVec2(uv.x, uv.y), ImVec2(uv.xMax(), uv.y), ImVec2(uv.xMax(), uv.yMax()),
                     ImVec2(uv.x, uv.yMax()), PackColor(tint));
    list_.PopTextureID();
}

void Painter::NineSlice(const Rect& r, const TextureRef& texture, const RectOffset& border, const Color& tint) {
    // The texture size is a divisor for the border coordinates below, so a zero size has to stop
    // here.
    if (!texture.valid() || texture.width <= 0 || texture.height <= 0) return;
    if (border == RectOffset{}) {
        Image(r, texture, Rect(0, 0, 1, 1), tint);
        return;
    }
    // Borders larger than the rectangle shrink evenly so the corners never cross.
    float sx = std::min(1.0f, r.width / std::max(1.0f, static_cast<float>(border.horizontal())));
    // The lower bound of 1 on the divisor avoids dividing by zero when this axis has no border.
    // With top and bottom borders of 20 in a rectangle 20 high, sy is 20 / 40 = 0.5 and each
    // border is drawn 10 high.
    float sy = std::min(1.0f, r.height / std::max(1.0f, static_cast<float>(border.vertical())));
    std::array<float, 4> xs{r.x, r.x + border.left * sx, r.xMax() - border.right * sx, r.xMax()};
    std::array<float, 4> ys{r.y, r.y + border.top * sy, r.yMax() - border.bottom * sy, r.yMax()};
    float tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
    // Texture coordinates use the unscaled borders, so a shrunken corner still shows its whole
    // corner picture, only smaller. A left border of 16 in a texture 64 wide ends at u = 0.25.
    std::array<float, 4> us{0.0f, border.left / tw, 1.0f - border.right / tw, 1.0f};
    std::array<float, 4> vs{0.0f, border.top / th, 1.0f - border.bottom / th, 1.0f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            Rect cell = Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]);
            // Cells collapse when a border is zero or when the borders use up the whole side,
            // leaving nothing to stretch between them.
            if (cell.width <= 0.0f || cell.height <= 0.0f) continue;
            Image(cell, texture, Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]), tint);
        }
}

// Emits one line as a quad per glyph. The origin is already in screen pixels, so only the linear
// part of the transform applies to the glyph corners, and shift stays a screen offset that neither
// rotates nor scales. No texture is pushed here, so the list's current one must hold the glyphs.
void Painter::glyphs(std::string_view text, const TextLine& line, const FontLibrary::Choice& font, Vector2 origin,
                     Vector2 shift, unsigned int color) {
    Vector2 base = origin + shift;
    ForEachGlyph(text, line.begin, line.end, font, [&](const GlyphQuad& q, float pen) {
        Vector2 a = base + transform.ApplyLinear({pen + q.x0, q.y0});
        Vector2 b = base + transform.ApplyLinear({pen + q.x1, q.y0});
        Vector2 c = base + transform.ApplyLinear({pen + q.x1, q.y1});
        Vector2 d = base + transform.ApplyLinear({pen + q.x0, q.y1});
        list_.PrimReserve(6, 4);
        list_.PrimQuadUV(im(a), im(b), im(c), im(d), ImVec2(q.u0, q.v0), ImVec2(q.u1, q.v0), ImVec2(q.u1, q.v1),
                         ImVec2(q.u0, q.v1), color);
    });
}

// The lines index into text, so it must be the string the block was laid out from. Fully
// transparent text returns early and draws no shadow or outline either.
void Painter::Text(std::string_view text, const TextBlock& block, const Rect& area, TextAnchor anchor,
                   const Color& color, const TextEffects& effects) {
    if (invisible(color) || block.lines.empty() || !(block.pixelSize > 0.0f)) return;
    FontLibrary::Choice font = FontLibrary::Get().Select(block.face, block.pixelSize);
    const float hf = HorizontalFactor(anchor), vf = VerticalFactor(anchor);
    // A block 40 high in an area 100 high with a vertical factor of 0.5 starts 30 below the area's
    // top. A block taller than the area gets a negative offset and spills over both ends at that
    // factor.
    const float top = area.y + (area.height - block.height()) * vf;

    // Line origins in screen pixels; whole pixels when nothing rotates, for crisp glyphs.
    std::vector<Vector2> origins;
    origins.reserve(block.lines.size());
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const TextLine& line = block.lines[i];
        Vector2 o = transform.Apply({area.x + (area.width - line.width) * hf, top + block.lineHeight * i});
        // Rounding happens once per line, before the passes, so shadow, outline and text share the
        // same origins and keep their exact offsets from each other.
        if (transform.IsAxisAligned()) o = {std::round(o.x), std::round(o.y)};
        origins.push_back(o);
    }

    auto pass = [&](Vector2 shift, const Color& c) {
        unsigned int packed = PackColor(c);
        for (size_t i = 0; i < block.lines.size(); ++i) glyphs(text, block.lines[i], font, origins[i], shift, packed);
    };
    // Shadow, outline and text go out in this order because later quads cover earlier ones. The
    // effect alphas are multiplied by the text's alpha so that they fade together with it.
    if (!invisible(effects.shadow)) pass(effects.shadowOffset, Color(effects.shadow.r, effects.shadow.g, effects.shadow.b, effects.shadow.a * color.a));
    if (!invisible(effects.outline) && effects.outlineWidth > 0.0f) {
        // The diagonal copies move by about 0.7071 of the width on each axis, so they lie as far
        // out as the straight ones: a width of 2 gives 1.414 by 1.414, a distance of 2.
        const float w = effects.outlineWidth, diag = w * 0.7071f;
        const Color oc(effects.outline.r, effects.outline.g, effects.outline.b, effects.outline.a * color.a);
        for (Vector2 shift : {Vector2{w, 0}, Vector2{-w, 0}, Vector2{0, w}, Vector2{0, -w}, Vector2{diag, diag},
                              Vector2{-diag, diag}, Vector2{diag, -diag}, Vector2{-diag, -diag}})
            pass(shift, oc);
    }
    pass({0.0f, 0.0f}, color);
}

void Painter::PauseSymbol(const Rect& r, const Color& color) {
    float side = std::min(r.width, r.height);
    // For a square of side 100 the bars are 16 wide and 48 high with a gap of 14, so they cover 27
    // to 43 and 57 to 73, symmetric about the centre at 50.
    float barW = side * 0.16f, gap = side * 0.14f, barH = side * 0.48f;
    Vector2 c = r.center();
    float y = c.y - barH * 0.5f;
    FillRect(Rect(c.x - gap * 0.5f - barW, y, barW, barH), color, barW * 0.3f);
    FillRect(Rect(c.x + gap * 0.5f, y, barW, barH), color, barW * 0.3f);
}

void Painter::CheckMark(const Rect& r, const Color& color, float thickness) {
    if (invisible(color)) return;
    int first = list_.VtxBuffer.Size;
    ImVec2 points[3] = {ImVec2(r.x + r.width * 0.18f, r.y + r.height * 0.52f),
                        ImVec2(r.x + r.width * 0.42f, r.y + r.height * 0.76f),
                        ImVec2(r.x + r.width * 0.82f, r.y + r.height * 0.26f)};
    // Zero flags leave the polyline open; a closed one would join the tick's two ends into a
    // triangle.
    list_.AddPolyline(points, 3, PackColor(color), 0, thickness);
    transformVerticesFrom(first);
}

// Clips to the screen bounding box of the transformed corners, taking minimum and maximum because
// a rotation or mirroring can change which corner is lowest. The box is fixed at this call and
// does not follow later transform changes. Each push needs a matching PopClip.
void Painter::PushClip(const Rect& r) {
    Vector2 corners[4] = {transform.Apply({r.x, r.y}), transform.Apply({r.xMax(), r.y}),
                          transform.Apply({r.xMax(), r.yMax()}), transform.Apply({r.x, r.yMax()})};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& p : corners) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The last argument intersects the box with the clip already in force, so a nested clip can
    // only narrow it.
    list_.PushClipRect(im(lo), im(hi), true);
}

void Painter::PopClip() { list_.PopClipRect(); }

}  // namespace talon::ui
