/*
 * Keeps an on/off state and shows it, either as a painted box with a tick or through the
 * visibility of another Graphic. A click goes through OnClick to setIsOn, which stores the state
 * and then runs the handlers. Prepare passes the state on to the graphic when there is one; Paint
 * draws only when there is none.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/ui/Painter.h"

namespace talon::ui {

TALON_REGISTER(Toggle, TypeBuilder<Toggle>("Toggle")
                           .base("Selectable")
                           .field("isOn", &Toggle::isOn)
                           .field("onValueChanged", &Toggle::onValueChanged)
                           .field("graphic", &Toggle::graphic)
                           .field("boxColor", &Toggle::boxColor)
                           .field("boxBorderColor", &Toggle::boxBorderColor)
                           .field("checkColor", &Toggle::checkColor)
                           .method("setIsOn", &Toggle::setIsOn));

void Toggle::setIsOn(bool value) {
    // Also ends the recursion when a handler sets the value it was just given.
    if (value == isOn) return;
    // Stored before the handlers run, so one that reads isOn sees the new state.
    isOn = value;
    onValueChanged.Invoke(gameObject(), isOn);
}

void Toggle::Prepare() {
    Selectable::Prepare();
    if (Graphic* mark = graphic.get()) mark->SetVisibleFraction(isOn ? 1.0f : 0.0f);
}

void Toggle::Paint(Painter& painter, const Vector2& size) {
    if (graphic) return;
    const float side = std::min(size.x, size.y);
    // A square on the left, centred vertically: a size of 20 by 40 gives a side of 20 at y 10.
    const Rect box(0.0f, (size.y - side) * 0.5f, side, side);
    const Color tint = !interactable ? disabledColor : isPressed() ? pressedColor : normalColor;
    painter.FillRect(box, boxColor * tint, side * 0.18f);
    painter.StrokeRect(box, boxBorderColor * tint, std::max(1.0f, side * 0.07f), side * 0.18f);
    if (isOn) painter.CheckMark(box, checkColor * tint, side * 0.14f);
}

}  // namespace talon::ui
