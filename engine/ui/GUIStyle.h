// How an immediate-mode control looks: font size and style, alignment, padding and margins,
// text colour per state, outline and shadow, and a background (a nine-sliced picture or a
// drawn plate). Styles live in a skin, are shared and may be changed by the game at run time.
#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiTypes.h"

namespace talon {

namespace ui {
class Painter;
}

// What a control shows: text, a picture, or both (picture left of the text).
struct GUIContent {
    std::string text;
    TextureRef image;
    std::string tooltip;

    GUIContent() = default;
    explicit GUIContent(std::string t) : text(std::move(t)) {}
    explicit GUIContent(TextureRef picture) : image(std::move(picture)) {}
    GUIContent(std::string t, TextureRef picture) : text(std::move(t)), image(std::move(picture)) {}
};

struct GUIStyleState {
    Color textColor = Color::white;
    TextureRef background;                 // nine-sliced by the style's border
    Color backgroundColor = Color::clear;  // a drawn plate, when there is no picture
    Color borderColor = Color::clear;      // the plate's rim
    float borderWidth = 0.0f;              // fraction of the rectangle's smaller side
};

class GUIStyle {
public:
    static constexpr int kDefaultFontSize = 14;

    GUIStyle() = default;
    explicit GUIStyle(std::string styleName) : name(std::move(styleName)) {}

    std::string name;
    GUIStyleState normal;
    GUIStyleState hover;
    GUIStyleState active;  // while the control is held
    RectOffset border;     // nine-slice borders of the background picture, in its pixels
    RectOffset margin;     // space kept around the control by layouts (not drawn)
    RectOffset padding;    // space between the rectangle and its content
    RectOffset overflow;   // how far the background reaches past the rectangle
    FontStyle fontStyle = FontStyle::Normal;
    int fontSize = 0;  // pixels; 0 is kDefaultFontSize
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    TextClipping clipping = TextClipping::Overflow;
    Vector2 contentOffset{0.0f, 0.0f};
    float fixedWidth = 0.0f;  // non-zero: CalcSize reports this width
    float fixedHeight = 0.0f;
    float rounding = 0.0f;  // plate corners: fraction of the rectangle's smaller side (0..0.5)
    Color outlineColor = Color::clear;
    float outlineWidth = 0.0f;  // fraction of the font size; at least one pixel when set
    Color shadowColor = Color::clear;
    Vector2 shadowOffset{0.0f, 0.0f};  // fraction of the font size, y down
    std::string symbol;                // a drawn symbol in the content area: "pause"

    int effectiveFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }
    float lineHeight() const { return static_cast<float>(effectiveFontSize()); }

    // The size a control needs for this content: text extent plus padding (fixed sizes win).
    Vector2 CalcSize(const GUIContent& content) const;
    Vector2 CalcSize(std::string_view text) const { return CalcSize(GUIContent(std::string(text))); }
    // Height of the content wrapped (when the style wraps) at `width`, padding included.
    float CalcHeight(const GUIContent& content, float width) const;
    // Where Draw puts the text block inside `position`: same lines, same advances.
    Rect TextRect(const Rect& position, const GUIContent& content) const;

    // Background, symbol, picture and text, tinted (the GUI's colour × background colour for
    // the plate, × content colour for the rest).
    void Draw(ui::Painter& painter, const Rect& position, const GUIContent& content, bool isHover, bool isActive,
              const Color& backgroundTint = Color::white, const Color& contentTint = Color::white) const;

    const GUIStyleState& StateFor(bool isHover, bool isActive) const { return isActive ? active : isHover ? hover : normal; }

    // A style that draws nothing around its content.
    static GUIStyle& none();

private:
    ui::TextBlock layout(std::string_view text, float wrapWidth) const;
    Rect contentRect(const Rect& position) const;
};

}  // namespace talon
