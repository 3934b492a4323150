// The root of a retained UI tree: lays its elements out in canvas units scaled from a
// reference screen (by default the fictitious 800 × 480 one), draws them in hierarchy order
// and finds what a pointer reaches (the topmost hit element, or the handler above it).
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/math/Rect.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/Element.h"
#include "engine/ui/Pointer.h"

namespace talon::ui {

class Painter;

enum class CanvasScaleMode {
    ConstantPixelSize,    // `scaleFactor` pixels per unit
    ScaleWithScreenSize,  // width and height ratios blended by `matchWidthOrHeight` (logarithmically)
    Fictitious,           // the width ratio, or the height ratio on screens wider than `wideAspect`
};

class Canvas : public Component {
public:
    int sortingOrder = 0;  // higher draws on top
    CanvasScaleMode scaleMode = CanvasScaleMode::Fictitious;
    Vector2 referenceResolution{800.0f, 480.0f};
    float matchWidthOrHeight = 0.5f;
    float wideAspect = 1.82f;
    float scaleFactor = 1.0f;

    // Pixels per canvas unit on the current screen.
    float pixelsPerUnit() const;
    // The whole screen in canvas units, origin bottom-left.
    Rect canvasRect() const;

    void Paint(Painter& painter);
    // Places every element for the pointer (as Paint does) without drawing: nobody looks.
    void Place();
    // The topmost element taking hits under a screen point (top-left pixels), or nullptr.
    Element* Raycast(const Vector2& screenTopLeft);

    // Canvases that are not inside another canvas, active, in drawing order.
    static std::vector<Canvas*> RootCanvases();
};

// Across every canvas: the topmost element taking hits under the point.
Element* RaycastCanvases(const Vector2& screenTopLeft);
// The element that receives a pointer reaching `hit`: the first pointer handler on its
// object or the nearest ancestor within the canvas. nullptr: the pointer is only blocked.
Element* PointerHandlerFor(Element* hit);
// Whether a pointer at this screen point (bottom-left pixels, as touches report) would reach
// a retained control; game code uses it to keep drags from starting on buttons.
bool IsPointerOverControl(const Vector2& screenBottomLeft);

// Routes each frame's pointer events to the elements they reach; every finger on its own.
class CanvasInput {
public:
    void Process(const PointerFrame& frame);
    void Reset() { presses_.clear(); }
    // An element is being held by this pointer.
    bool IsPressing(int pointerId) const;

private:
    std::unordered_map<int, Ref<Element>> presses_;
};

}  // namespace talon::ui

namespace talon {
template <>
struct FieldCodec<ui::CanvasScaleMode> {
    static Json Write(const ui::CanvasScaleMode& m);
    static void Read(const Json& json, ui::CanvasScaleMode& m, LoadContext*);
};
}  // namespace talon
