// The UI's shared vocabulary: texture handles the renderer maps to its own textures,
// text anchors, font styles, rect offsets, and how each of them reads from layout data.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/FieldCodec.h"
#include "engine/core/TextAnchor.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace talon {

// A picture the renderer knows. Its id goes into the draw lists as the ImTextureID; the
// renderer maps it back to its own texture. Texture coordinates in the draw lists follow
// ImGui's convention: (0, 0) is the first row of the image as stored (its top).
struct TextureRef {
    uint64_t id = 0;  // 0: nothing to draw with
    int width = 0;
    int height = 0;
    std::string name;  // the resource it came from, when it came from one

    bool valid() const { return id != 0; }
    bool operator==(const TextureRef& other) const { return id == other.id && name == other.name; }
};

// The handle of any texture object that tells its id, size and name (the renderer's Texture),
// without this module depending on the renderer.
template <class TextureLike>
TextureRef MakeTextureRef(const TextureLike& texture) {
    return TextureRef{texture.id(), texture.width(), texture.height(), texture.name()};
}

// Name -> texture, installed by whoever owns textures (the renderer or the app). The
// default resolver knows no texture, which leaves pictures undrawn but layouts intact.
using TextureResolver = std::function<TextureRef(const std::string& name)>;
void SetTextureResolver(TextureResolver resolver);
TextureRef ResolveTexture(const std::string& name);

// A part of a texture shown by retained images: `rect` is normalised with its origin at the
// picture's bottom-left (the whole picture by default).
struct Sprite {
    TextureRef texture;
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};

    bool valid() const { return texture.valid(); }
    // The same part in the draw lists' top-left texture coordinates.
    Rect DrawUv() const { return Rect(rect.x, 1.0f - rect.yMax(), rect.width, rect.height); }
    // Pixel aspect (width / height) of the part; 1 when unknown.
    float aspect() const {
        float w = rect.width * static_cast<float>(texture.width), h = rect.height * static_cast<float>(texture.height);
        return h > 0.0f && w > 0.0f ? w / h : 1.0f;
    }
    bool operator==(const Sprite& other) const { return texture == other.texture && rect == other.rect; }
};

// Layout data names enumerations without regard to case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Where text sits inside its rectangle (the order matches the usual engine numbering).
// Fractions (0, 0.5, 1) of the free space left of and above the text.
float HorizontalFactor(TextAnchor anchor);
float VerticalFactor(TextAnchor anchor);

// Only regular and bold faces are baked; italic styles draw with the upright face.
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
inline bool IsBold(FontStyle style) { return style == FontStyle::Bold || style == FontStyle::BoldAndItalic; }

enum class TextClipping { Overflow, Clip };

// How DrawTexture fits a picture into a rectangle of another shape.
enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

// Insets of a rectangle in whole pixels (padding, margins, nine-slice borders).
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }
    // GUI space (y down): shrinks or grows a rectangle by the offsets.
    constexpr Rect Remove(const Rect& r) const {
        return Rect(r.x + left, r.y + top, r.width - horizontal(), r.height - vertical());
    }
    constexpr Rect Add(const Rect& r) const {
        return Rect(r.x - left, r.y - top, r.width + horizontal(), r.height + vertical());
    }
    constexpr bool operator==(const RectOffset&) const = default;
};

// ---- layout data -------------------------------------------------------------------------

// Rectangles read as [x, y, width, height] or {"x":, "y":, "width":, "height":}.
template <>
struct FieldCodec<Rect> {
    static Json Write(const Rect& r);
    static void Read(const Json& json, Rect& r, LoadContext*);
};

// One number for all four sides, [left, right, top, bottom], or {"left":, ...}.
template <>
struct FieldCodec<RectOffset> {
    static Json Write(const RectOffset& o);
    static void Read(const Json& json, RectOffset& o, LoadContext*);
};

// "Normal", "Bold", "Italic", "BoldAndItalic" (any case) or a number.
template <>
struct FieldCodec<FontStyle> {
    static Json Write(const FontStyle& s);
    static void Read(const Json& json, FontStyle& s, LoadContext*);
};

// A texture by resource name, resolved when read; written back as its name.
template <>
struct FieldCodec<TextureRef> {
    static Json Write(const TextureRef& t) { return t.name; }
    static void Read(const Json& json, TextureRef& t, LoadContext*);
};

// A texture name (the whole picture) or {"texture": name, "rect": [x, y, w, h]}.
template <>
struct FieldCodec<Sprite> {
    static Json Write(const Sprite& s);
    static void Read(const Json& json, Sprite& s, LoadContext*);
};

}  // namespace talon
