// The base of every retained UI component: what a canvas asks of the parts it draws and of
// the parts a pointer reaches. Elements paint in a box of their own, (0, 0) at the top-left
// of their rectangle, y down, in canvas units; the canvas supplies the transform to pixels.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/ui/Affine2.h"

namespace talon::ui {

class Painter;

// A pointer as an element sees it.
struct PointerHit {
    int pointerId = -1;
    Vector2 local{0.0f, 0.0f};  // in the element's box (canvas units, y down from its top-left)
    Vector2 size{0.0f, 0.0f};   // the box's size
};

class Element : public Component {
public:
    // Before any element of the object paints (selectables tint their graphic here).
    virtual void Prepare() {}
    virtual void Paint(Painter&, const Vector2& /*size*/) {}
    // Takes part in hit tests: the topmost such element under a pointer is what it reaches.
    virtual bool IsRaycastTarget() const { return false; }
    // Receives the pointers that reach it or an element below it in the hierarchy.
    virtual bool HandlesPointer() const { return false; }
    virtual void OnPointerDown(const PointerHit&) {}
    virtual void OnDrag(const PointerHit&) {}
    // `over`: released over this element, which makes the press a click.
    virtual void OnPointerUp(const PointerHit&, bool /*over*/) {}

    // Screen pixels (top-left origin) to this element's box, as last drawn.
    PointerHit ToLocal(int pointerId, const Vector2& screenTopLeft) const {
        return PointerHit{pointerId, screenToBox_.Apply(screenTopLeft), boxSize_};
    }
    // The screen area the element covered when last drawn (pixels, top-left origin): the
    // bounds of its box, turned and scaled as drawn.
    Rect ScreenRect() const;
    // Set by the canvas each time it draws or hit-tests the element.
    void SetPlacement(const Affine2& boxToScreen, const Vector2& size) {
        boxToScreen_ = boxToScreen;
        screenToBox_ = boxToScreen.Inverse();
        boxSize_ = size;
    }

private:
    Affine2 boxToScreen_;
    Affine2 screenToBox_;
    Vector2 boxSize_{0.0f, 0.0f};
};

}  // namespace talon::ui
