/*
 * Describes the picture elements to the type registry, paints them, and reads their enums from
 * layout data. `Paint` narrows the target box and the sprite's source rectangle step by step,
 * first for the aspect ratio and then for the fill, and draws either the sprite or a plain plate
 * with what is left. All colours pass through the tint and visibility kept in `Graphic`.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/ui/Painter.h"

namespace talon::ui {

TALON_REGISTER(Graphic, TypeBuilder<Graphic>("Graphic")
                            .field("color", &Graphic::color)
                            .field("raycastTarget", &Graphic::raycastTarget));
TALON_REGISTER(Image, TypeBuilder<Image>("Image")
                          .base("Graphic")
                          .field("sprite", &Image::sprite)
                          .field("imageType", &Image::type)  // "type" names the component in layout data
                          .field("fillMethod", &Image::fillMethod)
                          .field("fillOrigin", &Image::fillOrigin)
                          .field("fillAmount", &Image::fillAmount)
                          .field("preserveAspect", &Image::preserveAspect)
                          .field("rounding", &Image::rounding)
                          .field("borderColor", &Image::borderColor)
                          .field("borderWidth", &Image::borderWidth));
TALON_REGISTER(Panel, TypeBuilder<Panel>("Panel").base("Image"));

void Image::Paint(Painter& painter, const Vector2& size) {
    Rect area(0.0f, 0.0f, size.x, size.y);
    Rect part = sprite.rect;
    if (preserveAspect && sprite.valid() && size.y > 0.0f) {
        float aspect = sprite.aspect();
        // The box is wider than the sprite, so the height decides. A square sprite in 200x50
        // becomes 50x50 at x = 75, centred.
        if (size.x / size.y > aspect) {
            area.width = size.y * aspect;
            area.x = (size.x - area.width) * 0.5f;
        } else {
            area.height = size.x / aspect;
            area.y = (size.y - area.height) * 0.5f;
        }
    }
    if (type == ImageType::Filled) {
        const float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (f <= 0.0f) return;
        const bool fromStart = fillOrigin == 0;
        if (fillMethod == FillMethod::Horizontal) {
            // Box and sprite are cut by the same share, so the picture is uncovered and not
            // squeezed. With a fill of 0.25 from the right, a box 100 wide starts at 75 with width
            // 25 and shows the sprite's last quarter.
            float w = area.width * f;
            if (!fromStart) area.x += area.width - w;
            area.width = w;
            if (!fromStart) part.x += part.width * (1.0f - f);
            part.width *= f;
        } else {
            // The box runs downwards while the sprite's coordinates run upwards.
            float h = area.height * f;
            // Filling from the bottom moves the box down but leaves `part.y`, which already starts
            // at the sprite's lower edge. From the top it is the other way round.
            if (fromStart) area.y += area.height - h;
            area.height = h;
            if (!fromStart) part.y += part.height * (1.0f - f);
            part.height *= f;
        }
    }
    if (sprite.valid()) {
        // The cut rectangle goes into a temporary `Sprite`, so the UVs cover just the visible part
        // and the element's own sprite is unchanged.
        painter.Image(area, sprite.texture, Sprite{sprite.texture, part}.DrawUv(), drawColor());
        return;
    }
    // Uses the whole element's size, so radius and rim stay constant while `fillAmount` changes.
    const float side = std::min(size.x, size.y);
    const float radius = std::clamp(rounding, 0.0f, 0.5f) * side;
    painter.FillRect(area, drawColor(), radius);
    painter.StrokeRect(area, tinted(borderColor), borderWidth * side, radius);
}

// Only sets inherited fields to other starting values. On a panel whose smaller side is 500 they
// give a corner radius of 20 and a rim of 3.
Panel::Panel() {
    color = Color(0.07f, 0.09f, 0.13f, 0.9f);
    rounding = 0.04f;
    borderColor = Color(1.0f, 1.0f, 1.0f, 0.35f);
    borderWidth = 0.006f;
}

}  // namespace talon::ui

namespace talon {
namespace {
// The type test comes first because `get<std::string>` throws on other JSON types.
bool named(const Json& json, const char* name) { return json.is_string() && EqualsIgnoreCase(json.get<std::string>(), name); }
}  // namespace

// The integer 3 means Filled and any other integer Simple. An unknown word or another JSON type
// leaves `t` as it was.
void FieldCodec<ui::ImageType>::Read(const Json& json, ui::ImageType& t, LoadContext*) {
    if (named(json, "Filled") || (json.is_number_integer() && json.get<int>() == 3)) t = ui::ImageType::Filled;
    else if (named(json, "Simple") || json.is_number_integer()) t = ui::ImageType::Simple;
}

// Stricter than the image type: integers other than 0 and 1 also leave the value unchanged.
void FieldCodec<ui::FillMethod>::Read(const Json& json, ui::FillMethod& m, LoadContext*) {
    if (named(json, "Vertical") || (json.is_number_integer() && json.get<int>() == 1)) m = ui::FillMethod::Vertical;
    else if (named(json, "Horizontal") || (json.is_number_integer() && json.get<int>() == 0)) m = ui::FillMethod::Horizontal;
}

}  // namespace talon
