/*
 * Draws smooth-edged lines, outlines, discs, stars and text into an island map picture and saves
 * it as a PNG. Places are given in world coordinates and turned into pixels by the picture's
 * PixelOf; every shape is then blended straight into the pixels, so later calls paint over earlier
 * ones. Lines, rectangles, circles and discs all end in PixelLine, while stars and glyphs blend
 * their own pixels. Text needs a successful LoadFont first, since Label draws nothing while the
 * font buffer is empty.
 */
#include "tools/world_review/ReviewCanvas.h"

#include <stb_image_write.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

ReviewCanvas::ReviewCanvas(MapPicture picture) : map_(std::move(picture)) {}

// Keeps the whole file in font_, because stb_truetype reads from that memory whenever Glyphs
// draws. A file that can't be opened leaves an earlier font in place; one that is empty or not a
// font clears the buffer, which turns labels off.
bool ReviewCanvas::LoadFont(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    font_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (font_.empty() || !stbtt_InitFont(&info, font_.data(), stbtt_GetFontOffsetForIndex(font_.data(), 0))) {
        font_.clear();
        return false;
    }
    return true;
}

// Visits the pixels of the line's bounding box, widened by half, and shades each by its distance
// from the nearest point of the segment. Works in pixel coordinates, with half as half the line's
// width.
void ReviewCanvas::PixelLine(float x0, float y0, float x1, float y1, float half, Ink ink, float alpha) {
    const int ix0 = static_cast<int>(std::floor(std::min(x0, x1) - half)), ix1 = static_cast<int>(std::ceil(std::max(x0, x1) + half));
    const int iy0 = static_cast<int>(std::floor(std::min(y0, y1) - half)), iy1 = static_cast<int>(std::ceil(std::max(y0, y1) + half));
    const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            const float px = x + 0.5f - x0, py = y + 0.5f - y0;
            // Position of the nearest point along the segment, from 0 to 1. The clamp gives the
            // line round ends, and a line of no length uses 0, which avoids dividing by zero and
            // leaves a round dot.
            const float u = len2 > 0.0f ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
            const float ex = px - u * dx, ey = py - u * dy;
            const float d = std::sqrt(ex * ex + ey * ey);
            // Fades the edge over one pixel: with half = 1, a pixel centre 0.5 away is fully
            // covered, one at 1.0 half covered and one at 1.5 not at all.
            const float cover = std::clamp(half + 0.5f - d, 0.0f, 1.0f);
            if (cover > 0.0f) map_.Blend(x, y, ink.r, ink.g, ink.b, cover * alpha);
        }
}

// The ends are in world coordinates but the width is in pixels, so lines stay equally thick at any
// map scale.
void ReviewCanvas::Line(float x0, float z0, float x1, float z1, float widthPixels, Ink ink, float alpha) {
    const talon::Vector2 a = map_.PixelOf(x0, z0), b = map_.PixelOf(x1, z1);
    PixelLine(a.x, a.y, b.x, b.y, widthPixels * 0.5f, ink, alpha);
}

void ReviewCanvas::Rect(float minX, float minZ, float maxX, float maxZ, float widthPixels, Ink ink) {
    Line(minX, minZ, maxX, minZ, widthPixels, ink);
    Line(maxX, minZ, maxX, maxZ, widthPixels, ink);
    Line(maxX, maxZ, minX, maxZ, widthPixels, ink);
    Line(minX, maxZ, minX, minZ, widthPixels, ink);
}

// Drawn as 48 straight pieces of 7.5 degrees each. The radius is in world metres and grows with
// the map scale, unlike the line width.
void ReviewCanvas::Circle(float x, float z, float radiusMetres, float widthPixels, Ink ink) {
    constexpr int kSteps = 48;
    for (int i = 0; i < kSteps; ++i) {
        const float a0 = 6.2831853f * i / kSteps, a1 = 6.2831853f * (i + 1) / kSteps;
        Line(x + radiusMetres * std::cos(a0), z + radiusMetres * std::sin(a0), x + radiusMetres * std::cos(a1),
             z + radiusMetres * std::sin(a1), widthPixels, ink);
    }
}

// A line of no length, whose round ends form the disc. Its radius is in pixels, so the mark keeps
// its size at any scale.
void ReviewCanvas::Disc(float x, float z, float radiusPixels, Ink ink, float alpha) {
    const talon::Vector2 c = map_.PixelOf(x, z);
    PixelLine(c.x, c.y, c.x, c.y, radiusPixels, ink, alpha);
}

void ReviewCanvas::Star(float x, float z, float radiusPixels, Ink ink) {
    const talon::Vector2 c = map_.PixelOf(x, z);
    // Five points: alternate outer and inner radii, filled by testing each pixel's angle.
    const int r = static_cast<int>(std::ceil(radiusPixels)) + 1;
    for (int y = -r; y <= r; ++y)
        for (int xx = -r; xx <= r; ++xx) {
            const float px = xx + 0.5f, py = y + 0.5f;
            const float d = std::sqrt(px * px + py * py);
            // Pixel rows count downwards, so negating py makes angle 0 point up, where the first
            // tip is.
            float a = std::atan2(px, -py);
            if (a < 0) a += 6.2831853f;
            const float sector = std::fmod(a, 6.2831853f / 5.0f) / (6.2831853f / 5.0f);
            // Sector runs from 0 to 1 across each fifth of the turn. Both ends give the full
            // radius and the middle 0.45 of it: a star of radius 9 has tips at 9 and notches at
            // 4.05.
            const float edge = radiusPixels * (0.45f + 0.55f * std::fabs(sector * 2.0f - 1.0f));
            // A dark rim 1.2 pixels wide; the ink that follows covers its inner part, so the order
            // matters.
            if (d <= edge + 1.2f) map_.Blend(static_cast<int>(c.x) + xx, static_cast<int>(c.y) + y, 30, 20, 0, 1.0f);
            if (d <= edge) map_.Blend(static_cast<int>(c.x) + xx, static_cast<int>(c.y) + y, ink.r, ink.g, ink.b, 1.0f);
        }
}

// Draws text centred on a pixel position. The font buffer must hold a valid font, which Label
// makes sure of. An outline above 0 spreads each glyph pixel over its neighbours; 0 draws the
// glyph itself.
void ReviewCanvas::Glyphs(float cx, float cy, const std::string& text, float pixelHeight, Ink ink, int outline) {
    stbtt_fontinfo info;
    stbtt_InitFont(&info, font_.data(), stbtt_GetFontOffsetForIndex(font_.data(), 0));
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // A first pass adds up the advances, because the pen can't start at the left edge before the
    // full width is known.
    float width = 0.0f;
    for (char ch : text) {
        int advance, bearing;
        stbtt_GetCodepointHMetrics(&info, static_cast<unsigned char>(ch), &advance, &bearing);
        width += advance * scale;
    }
    float pen = cx - width * 0.5f;
    // stb_truetype gives descent as a negative number, so the sum centres the text vertically.
    // With ascent 1900, descent -500 and scale 0.01 the baseline lies 7 pixels below cy.
    const float baseline = cy + (ascent + descent) * 0.5f * scale;
    for (char ch : text) {
        // Each byte is taken as one code point, and the cast keeps bytes above 127 from turning
        // negative.
        const int code = static_cast<unsigned char>(ch);
        int w, h, xoff, yoff;
        unsigned char* bitmap = stbtt_GetCodepointBitmap(&info, 0, scale, code, &w, &h, &xoff, &yoff);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float cover = bitmap[y * w + x] / 255.0f;
                if (cover <= 0.0f) continue;
                // Only the drawing position is cut to whole pixels; pen keeps its fraction, so the
                // rounding doesn't add up along the text.
                const int px = static_cast<int>(pen) + xoff + x, py = static_cast<int>(baseline) + yoff + y;
                if (outline > 0) {
                    // With outline 1 every covered pixel darkens a 3 by 3 block around it, which
                    // leaves a border one pixel wide once the text is drawn on top.
                    for (int oy = -outline; oy <= outline; ++oy)
                        for (int ox = -outline; ox <= outline; ++ox) map_.Blend(px + ox, py + oy, ink.r, ink.g, ink.b, cover * 0.8f);
                } else {
                    map_.Blend(px, py, ink.r, ink.g, ink.b, cover);
                }
            }
        stbtt_FreeBitmap(bitmap, nullptr);
        int advance, bearing;
        stbtt_GetCodepointHMetrics(&info, code, &advance, &bearing);
        pen += advance * scale;
    }
}

// The dark pass has to come before the coloured one, or it would cover the letters.
void ReviewCanvas::Label(float x, float z, const std::string& text, float pixelHeight, Ink ink) {
    if (font_.empty()) return;
    const talon::Vector2 c = map_.PixelOf(x, z);
    Glyphs(c.x, c.y, text, pixelHeight, {20, 20, 20}, 1);
    Glyphs(c.x, c.y, text, pixelHeight, ink, 0);
}

// Four bytes per pixel, with rows packed without gaps, hence the stride of width * 4.
bool ReviewCanvas::WritePng(const std::string& path) const {
    return stbi_write_png(path.c_str(), map_.width, map_.height, 4, map_.rgba.data(), map_.width * 4) != 0;
}
