// Retained controls a pointer operates: Selectable (interactable flag, pressed state shown as
// a tint on its graphic) and Button, which runs its handlers when a press that began on it
// is released over it.
#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/UiEvent.h"

namespace talon::ui {

class Selectable : public Element {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // unset: the graphic on the same object
    Color normalColor = Color::white;
    Color pressedColor{0.72f, 0.72f, 0.72f, 1.0f};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};

    bool HandlesPointer() const override { return true; }
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return pressCount_ > 0; }

    void Prepare() override;
    void OnPointerDown(const PointerHit& hit) override;
    void OnPointerUp(const PointerHit& hit, bool over) override;
    void OnDisable() override { pressCount_ = 0; }

protected:
    virtual void OnClick(const PointerHit&) {}
    Graphic* graphic() const;

private:
    int pressCount_ = 0;  // pointers holding it (two fingers may)
};

class Button : public Selectable {
public:
    UiEvent<> onClick;

    // A click without a pointer (scripts, the scenario runner): runs the handlers when the
    // button could be clicked at all. Returns whether it ran them.
    bool Press();

protected:
    void OnClick(const PointerHit&) override { Press(); }
};

}  // namespace talon::ui
