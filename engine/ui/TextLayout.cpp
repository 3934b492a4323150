/*
 * Turns UTF-8 text into lines, each a byte range with its width in pixels, using glyph advances
 * from the baked ImGui fonts. LayoutText selects the font once, cuts the text at '\n' and passes
 * each paragraph through wrapParagraph when a wrap width is given. Wrapping and measuring both
 * take their advances from GlyphFor, so they agree on how wide a character is.
 */
#include "engine/ui/TextLayout.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

namespace talon::ui {

size_t DecodeUtf8(std::string_view text, size_t i, unsigned int& codepoint) {
    const char* begin = text.data() + i;
    int length = ImTextCharFromUtf8(&codepoint, begin, text.data() + text.size());
    // Callers step forward by this result, so a length of 0 would keep their loops on the same
    // byte for good.
    return length > 0 ? static_cast<size_t>(length) : 1;
}

float GlyphFor(const FontLibrary::Choice& font, unsigned int codepoint, GlyphQuad* quad, bool* visible) {
    *visible = false;
    // Line-break characters take no width, so "\r\n" text measures the same as "\n" text.
    if (codepoint == '\r' || codepoint == '\n') return 0.0f;
    int repeat = 1;
    if (codepoint == '\t') {
        codepoint = ' ';
        repeat = 4;
    }
    // Must come before the cast: a code point too large for ImWchar would be cut down to some
    // other character.
    if (codepoint > IM_UNICODE_CODEPOINT_MAX) codepoint = IM_UNICODE_CODEPOINT_INVALID;
    const ImFontGlyph* glyph = font.font->FindGlyph(static_cast<ImWchar>(codepoint));
    if (!glyph) return 0.0f;
    // Callers that need only the advance pass a null quad; visible then stays false even for a
    // glyph with pixels.
    if (glyph->Visible && quad) {
        *visible = true;
        *quad = GlyphQuad{glyph->X0 * font.scale, glyph->Y0 * font.scale, glyph->X1 * font.scale,
                          glyph->Y1 * font.scale, glyph->U0, glyph->V0, glyph->U1, glyph->V1};
    }
    return glyph->AdvanceX * font.scale * static_cast<float>(repeat);
}

float MeasureAdvance(std::string_view text, size_t begin, size_t end, const FontLibrary::Choice& font) {
    return ForEachGlyph(text, begin, end, font, [](const GlyphQuad&, float) {});
}

namespace {

// One paragraph (no '\n') into lines no wider than wrapWidth where words allow.
void wrapParagraph(std::string_view text, size_t begin, size_t end, const FontLibrary::Choice& font, float wrapWidth,
                   std::vector<TextLine>& out) {
    size_t lineStart = begin;
    size_t breakAt = std::string_view::npos;  // the space ending the last whole word on the line
    float width = 0.0f;
    for (size_t i = begin; i < end;) {
        unsigned int cp = 0;
        size_t length = DecodeUtf8(text, i, cp);
        bool visible = false;
        float advance = GlyphFor(font, cp, nullptr, &visible);
        // A space never starts a new line, and i > lineStart leaves at least one character on each
        // line, however narrow the width. With 10-pixel characters and a width of 50, "aaa bbb"
        // overflows at the second b: the line ends at the space (bytes 0 to 3, width 30) and the
        // next starts at byte 4.
        if (cp != ' ' && width + advance > wrapWidth && i > lineStart) {
            size_t lineEnd = breakAt != std::string_view::npos ? breakAt : i;
            out.push_back(TextLine{lineStart, lineEnd, MeasureAdvance(text, lineStart, lineEnd, font)});
            lineStart = lineEnd;
            while (lineStart < end && text[lineStart] == ' ') ++lineStart;
            breakAt = std::string_view::npos;
            // The characters from the new line start up to i have already been walked, so their
            // width is measured again instead of moving i back. In the example above that is one
            // b, 10 pixels.
            width = MeasureAdvance(text, lineStart, i, font);
        }
        // A space at the very start of a line is no break point, since breaking there would give
        // an empty line.
        if (cp == ' ' && i > lineStart) breakAt = i;
        width += advance;
        i += length;
    }
    out.push_back(TextLine{lineStart, end, MeasureAdvance(text, lineStart, end, font)});
}

}  // namespace

TextBlock LayoutText(std::string_view text, FontFace face, float pixelSize, float wrapWidth) {
    TextBlock block;
    block.face = face;
    block.pixelSize = std::max(pixelSize, 0.0f);
    block.lineHeight = block.pixelSize;
    FontLibrary::Choice font = FontLibrary::Get().Select(face, block.pixelSize);
    size_t start = 0;
    // Runs once more after a final '\n', so "a\n" gives two lines, the second empty.
    while (true) {
        size_t newline = text.find('\n', start);
        size_t end = newline == std::string_view::npos ? text.size() : newline;
        if (wrapWidth > 0.0f) wrapParagraph(text, start, end, font, wrapWidth, block.lines);
        else block.lines.push_back(TextLine{start, end, MeasureAdvance(text, start, end, font)});
        if (newline == std::string_view::npos) break;
        start = newline + 1;
    }
    for (const TextLine& line : block.lines) block.width = std::max(block.width, line.width);
    return block;
}

}  // namespace talon::ui
