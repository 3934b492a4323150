// Breaking text into lines and measuring them with the baked fonts. Drawing walks the very
// same lines and advances, which is what makes a style's CalcSize equal to what it draws.
#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/Fonts.h"

namespace talon::ui {

struct TextLine {
    size_t begin = 0;  // byte range in the laid-out text
    size_t end = 0;
    float width = 0.0f;  // pixels
};

struct TextBlock {
    std::vector<TextLine> lines;
    FontFace face = FontFace::Regular;
    float pixelSize = 0.0f;
    float lineHeight = 0.0f;
    float width = 0.0f;  // the widest line
    float height() const { return lineHeight * static_cast<float>(lines.size()); }
};

// Lines split at '\n' and, when wrapWidth > 0, between words (a word longer than the width
// is split between characters). Spaces at a wrap point belong to no line. Empty text is one
// empty line, so an empty label keeps the height of one.
TextBlock LayoutText(std::string_view text, FontFace face, float pixelSize, float wrapWidth = 0.0f);

// Walks the glyphs of text[begin, end): visit(glyph, penX) with penX in pixels from the line
// start; returns the advance of the whole range.
struct GlyphQuad {
    float x0, y0, x1, y1;  // pixels from the pen position and the line top
    float u0, v0, u1, v1;
};
template <class Visit>
float ForEachGlyph(std::string_view text, size_t begin, size_t end, const FontLibrary::Choice& font, Visit&& visit);
float MeasureAdvance(std::string_view text, size_t begin, size_t end, const FontLibrary::Choice& font);

// Reads one UTF-8 character at text[i]; returns its length in bytes (at least 1).
size_t DecodeUtf8(std::string_view text, size_t i, unsigned int& codepoint);
// The advance of one character and, when it has pixels, its quad (scaled to the request).
float GlyphFor(const FontLibrary::Choice& font, unsigned int codepoint, GlyphQuad* quad, bool* visible);

template <class Visit>
float ForEachGlyph(std::string_view text, size_t begin, size_t end, const FontLibrary::Choice& font, Visit&& visit) {
    float pen = 0.0f;
    for (size_t i = begin; i < end;) {
        unsigned int cp = 0;
        i += DecodeUtf8(text, i, cp);
        GlyphQuad quad{};
        bool visible = false;
        float advance = GlyphFor(font, cp, &quad, &visible);
        if (visible) visit(quad, pen);
        pen += advance;
    }
    return pen;
}

}  // namespace talon::ui
