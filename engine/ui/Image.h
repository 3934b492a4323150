// Retained pictures: the Graphic base (a colour, a hit-test flag and the tint a selectable
// lays over it), Image (a sprite or a drawn plate, stretched or filled horizontally or
// vertically) and Panel (an Image with a dialog plate's look).
#pragma once

#include "engine/math/Color.h"
#include "engine/ui/Element.h"
#include "engine/ui/UiTypes.h"

namespace talon::ui {

class Graphic : public Element {
public:
    Color color = Color::white;
    bool raycastTarget = true;

    bool IsRaycastTarget() const override { return raycastTarget; }

    // Laid over `color` by a selectable showing its state, and by a toggle hiding its mark.
    void SetStateTint(const Color& tint) { stateTint_ = tint; }
    void SetVisibleFraction(float alpha) { visible_ = alpha; }
    Color drawColor() const { return tinted(color); }
    Color tinted(const Color& base) const {
        Color c = base * stateTint_;
        c.a *= visible_;
        return c;
    }

private:
    Color stateTint_ = Color::white;
    float visible_ = 1.0f;
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical };

class Image : public Graphic {
public:
    Sprite sprite;  // none: a plate of `color`
    ImageType type = ImageType::Simple;  // "imageType" in layout data
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // 0: from the left (bottom), 1: from the right (top)
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    // Drawn plates only: corner radius and rim width as fractions of the smaller side.
    float rounding = 0.0f;
    Color borderColor = Color::clear;
    float borderWidth = 0.0f;

    void Paint(Painter& painter, const Vector2& size) override;
};

class Panel : public Image {
public:
    Panel();
};

}  // namespace talon::ui

namespace talon {
template <>
struct FieldCodec<ui::ImageType> {
    static Json Write(const ui::ImageType& t) { return t == ui::ImageType::Filled ? "Filled" : "Simple"; }
    static void Read(const Json& json, ui::ImageType& t, LoadContext*);
};
template <>
struct FieldCodec<ui::FillMethod> {
    static Json Write(const ui::FillMethod& m) { return m == ui::FillMethod::Vertical ? "Vertical" : "Horizontal"; }
    static void Read(const Json& json, ui::FillMethod& m, LoadContext*);
};
}  // namespace talon
