// A retained on/off switch: a click flips it and runs its handlers with the new state. With
// a `graphic` (a check mark of its own) it shows or hides that; without, it draws a box
// with a tick on the left of its rectangle.
#pragma once

#include "engine/ui/Button.h"

namespace talon::ui {

class Toggle : public Selectable {
public:
    bool isOn = false;  // as loaded; setIsOn runs the handlers when it changes
    UiEvent<bool> onValueChanged;
    Ref<Graphic> graphic;
    Color boxColor{0.08f, 0.1f, 0.14f, 0.92f};
    Color boxBorderColor{1.0f, 1.0f, 1.0f, 0.85f};
    Color checkColor{0.35f, 0.9f, 0.4f, 1.0f};

    void setIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { isOn = value; }

    bool IsRaycastTarget() const override { return !graphic; }
    void Prepare() override;
    void Paint(Painter& painter, const Vector2& size) override;

protected:
    void OnClick(const PointerHit&) override { setIsOn(!isOn); }
};

}  // namespace talon::ui
