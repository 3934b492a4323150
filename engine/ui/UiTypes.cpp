/*
 * Converts the UI's value types to and from JSON and turns texture names into handles through one
 * shared resolver. The readers leave a value as it was when the JSON has a shape they do not
 * accept, so defaults set beforehand survive. Textures and sprites are resolved while they are
 * read, so the resolver has to be installed before a layout is loaded; setting it later does not
 * update handles already read.
 */
#include "engine/ui/UiTypes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace talon {
namespace {

// A static inside the function is built on first use, so the resolver can be set even while other
// files' globals are being initialised.
TextureResolver& resolver() {
    static TextureResolver current;
    return current;
}

float number(const Json& json, float fallback) { return json.is_number() ? json.get<float>() : fallback; }

constexpr std::array<const char*, 4> kFontStyleNames{"Normal", "Bold", "Italic", "BoldAndItalic"};

template <class E, size_t N>
void readEnum(const Json& json, E& value, const std::array<const char*, N>& names) {
    if (json.is_number_integer()) {
        long long n = json.get<long long>();
        // A number outside the list changes nothing: with the four font styles, 0 to 3 are taken,
        // while -1 and 4 are ignored.
        if (n >= 0 && n < static_cast<long long>(N)) value = static_cast<E>(n);
    } else if (json.is_string()) {
        const std::string text = json.get<std::string>();
        for (size_t i = 0; i < N; ++i)
            if (EqualsIgnoreCase(text, names[i])) value = static_cast<E>(i);
    }
}

}  // namespace

// Comparing the sizes first keeps std::equal from reading past the end of b. The casts are needed
// because std::tolower is undefined for negative char values other than EOF.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

void SetTextureResolver(TextureResolver r) { resolver() = std::move(r); }

TextureRef ResolveTexture(const std::string& name) {
    TextureRef out;
    if (name.empty()) return out;
    // Calling an empty std::function would throw, so without a resolver the handle keeps id 0.
    if (resolver()) out = resolver()(name);
    // Set after the resolver has run, so the requested name is kept even for an unknown texture
    // and is written back unchanged.
    out.name = name;
    return out;
}

// Reads the anchor as a cell in rows of three: value 5 is column 2 and row 1, giving 1.0 across
// and 0.5 down.
float HorizontalFactor(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f; }
float VerticalFactor(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f; }

Json FieldCodec<Rect>::Write(const Rect& r) { return Json::array({r.x, r.y, r.width, r.height}); }

void FieldCodec<Rect>::Read(const Json& json, Rect& r, LoadContext*) {
    if (json.is_array() && json.size() == 4) {
        // Each element that is not a number keeps its old value: [10, null, 30, 40] changes
        // everything but y.
        r = Rect(number(json[0], r.x), number(json[1], r.y), number(json[2], r.width), number(json[3], r.height));
    } else if (json.is_object()) {
        // A missing key reads as null, which is no number either, so that field stays as it was.
        r = Rect(number(json.value("x", Json()), r.x), number(json.value("y", Json()), r.y),
                 number(json.value("width", Json()), r.width), number(json.value("height", Json()), r.height));
    }
}

Json FieldCodec<RectOffset>::Write(const RectOffset& o) { return Json::array({o.left, o.right, o.top, o.bottom}); }

void FieldCodec<RectOffset>::Read(const Json& json, RectOffset& o, LoadContext*) {
    // Fractions are cut towards zero: 2.9 becomes 2 and -2.9 becomes -2.
    auto whole = [](const Json& j, int fallback) { return j.is_number() ? static_cast<int>(j.get<double>()) : fallback; };
    if (json.is_number()) {
        o.left = o.right = o.top = o.bottom = whole(json, 0);
    } else if (json.is_array() && json.size() == 4) {
        o = RectOffset{whole(json[0], o.left), whole(json[1], o.right), whole(json[2], o.top), whole(json[3], o.bottom)};
    } else if (json.is_object()) {
        o = RectOffset{whole(json.value("left", Json()), o.left), whole(json.value("right", Json()), o.right),
                       whole(json.value("top", Json()), o.top), whole(json.value("bottom", Json()), o.bottom)};
    }
}


// Indexes the table directly, so the style must be one of the four named values.
Json FieldCodec<FontStyle>::Write(const FontStyle& s) { return kFontStyleNames[static_cast<size_t>(s)]; }
void FieldCodec<FontStyle>::Read(const Json& json, FontStyle& s, LoadContext*) { readEnum(json, s, kFontStyleNames); }

void FieldCodec<TextureRef>::Read(const Json& json, TextureRef& t, LoadContext*) {
    // Null clears the texture, while any other type that is not a string leaves it alone.
    if (json.is_string()) t = ResolveTexture(json.get<std::string>());
    else if (json.is_null()) t = TextureRef{};
}

Json FieldCodec<Sprite>::Write(const Sprite& s) {
    // The whole picture is written as a bare name, which Read turns back into the full rectangle.
    if (s.rect == Rect(0.0f, 0.0f, 1.0f, 1.0f)) return s.texture.name;
    return Json{{"texture", s.texture.name}, {"rect", FieldCodec<Rect>::Write(s.rect)}};
}

void FieldCodec<Sprite>::Read(const Json& json, Sprite& s, LoadContext*) {
    if (json.is_string()) {
        // A bare name also resets the rectangle, whereas the object form keeps what it does not
        // mention: {"rect": [0, 0, 0.5, 1]} changes the part and leaves the texture.
        s = Sprite{ResolveTexture(json.get<std::string>()), Rect(0.0f, 0.0f, 1.0f, 1.0f)};
    } else if (json.is_object()) {
        if (auto it = json.find("texture"); it != json.end() && it->is_string()) s.texture = ResolveTexture(it->get<std::string>());
        if (auto it = json.find("rect"); it != json.end()) FieldCodec<Rect>::Read(*it, s.rect, nullptr);
    } else if (json.is_null()) {
        s = Sprite{};
    }
}

}  // namespace talon
