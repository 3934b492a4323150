/*
 * Counts the pointers holding a control, shows the resulting state as a tint, and turns a release
 * over the control into a click that runs the button's handlers.
 */
#include "engine/ui/Button.h"

#include "engine/core/Registry.h"

namespace talon::ui {

TALON_REGISTER(Selectable, TypeBuilder<Selectable>("Selectable")
                               .field("interactable", &Selectable::interactable)
                               .field("targetGraphic", &Selectable::targetGraphic)
                               .field("normalColor", &Selectable::normalColor)
                               .field("pressedColor", &Selectable::pressedColor)
                               .field("disabledColor", &Selectable::disabledColor));
TALON_REGISTER(Button, TypeBuilder<Button>("Button").base("Selectable").field("onClick", &Button::onClick).method("Press", &Button::Press));

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

// Runs before painting. The disabled colour wins over the pressed one, so a control switched off
// while held looks disabled at once.
void Selectable::Prepare() {
    if (Graphic* g = graphic())
        g->SetStateTint(!interactable ? disabledColor : isPressed() ? pressedColor : normalColor);
}

void Selectable::OnPointerDown(const PointerHit&) {
    if (IsInteractable()) ++pressCount_;
}

void Selectable::OnPointerUp(const PointerHit& hit, bool over) {
    if (pressCount_ == 0) return;  // pressed while not interactable: no click
    // Counted down before the interactable test, so a control switched off during a press does not
    // stay pressed.
    --pressCount_;
    if (over && IsInteractable()) OnClick(hit);
}

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke(gameObject());
    return true;
}

}  // namespace talon::ui
