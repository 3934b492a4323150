/*
 * Lays out the elements under a canvas, paints them and routes pointers to them. Painting, placing
 * and hit testing share one depth-first walk that resolves each box and its transform to screen
 * pixels, so what is painted last is also what a pointer hits first. Across canvases the sorting
 * order decides, and hit tests run through it backwards. CanvasInput ties a pointer to the control
 * it went down on and sends it the later drags and the release, wherever the pointer has moved.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/ui/Painter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

namespace talon::ui {

TALON_REGISTER(Canvas, TypeBuilder<Canvas>("Canvas")
                           .field("sortingOrder", &Canvas::sortingOrder)
                           .field("scaleMode", &Canvas::scaleMode)
                           .field("referenceResolution", &Canvas::referenceResolution)
                           .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
                           .field("wideAspect", &Canvas::wideAspect)
                           .field("scaleFactor", &Canvas::scaleFactor));

namespace {

// The canvas itself is depth 0. Objects nested more than 64 levels below it are neither painted
// nor hit.
constexpr int kMaxDepth = 64;

// One element box as the walk meets it: `toScreen` maps its box (y down, canvas units) to
// screen pixels.
struct Visit {
    GameObject* object;
    Vector2 size;
    Affine2 toScreen;
};

// Depth-first in hierarchy order; inactive objects and their children are skipped. Rotation
// (about z) and scale of each Transform turn the element and its children about its pivot.
template <class F>
void walk(Transform* t, const Rect& parentRect, const Affine2& parentToCanvas, const Affine2& canvasToScreen, bool root,
          int depth, F& visit) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf() || go->destroyRequested() || depth > kMaxDepth) return;
    // The canvas object's own RectTransform, scale and rotation are ignored: its box is the one
    // passed in. A child without a RectTransform takes over its parent's whole box and turns about
    // the middle of it.
    const RectTransform* rt = root ? nullptr : go->GetComponent<RectTransform>();
    const Rect rect = rt ? rt->RectIn(parentRect) : parentRect;
    Affine2 toCanvas = parentToCanvas;
    if (!root) {
        const Vector2 pivot = rect.min() + rect.size() * (rt ? rt->pivot : Vector2{0.5f, 0.5f});
        const Vector3 scale = t->localScale();
        const float angle = t->localEulerAngles().z;
        // The rightmost factor applies first: move the pivot to the origin, scale, rotate, move
        // back. With the pivot at (50, 50) and a scale of 2, the point (60, 50) ends at (70, 50).
        // The parent's transform stands on the left, so children inherit it.
        if (angle != 0.0f || scale.x != 1.0f || scale.y != 1.0f)
            toCanvas = toCanvas * Affine2::Translation(pivot) * Affine2::Rotation(angle) *
                       Affine2::Scaling({scale.x, scale.y}) * Affine2::Translation(-pivot);
    }
    // Flips the box so that its local origin is the top left corner with y running down. For a box
    // from y 10 to 40, local y 5 is canvas y 35; at 2 pixels per unit on a screen 600 high that is
    // pixel row 530.
    const Affine2 boxToScreen =
        canvasToScreen * toCanvas * Affine2::Translation({rect.x, rect.yMax()}) * Affine2::Scaling({1.0f, -1.0f});
    // The object comes before its children, so children paint over their parent and later siblings
    // over earlier ones.
    visit(Visit{go, rect.size(), boxToScreen});
    for (Transform* child : t->children()) walk(child, rect, toCanvas, canvasToScreen, false, depth + 1, visit);
}

template <class F>
void forEachElement(GameObject* go, F&& f) {
    for (const auto& c : go->components())
        if (auto* e = dynamic_cast<Element*>(c.get()); e && e->enabled() && e->isAlive()) f(*e);
}

// Canvas y runs up from the bottom edge and screen y down from the top, hence the negative scale
// and the offset by the screen height.
Affine2 canvasToScreenFor(float ppu) {
    return Affine2{ppu, 0.0f, 0.0f, -ppu, 0.0f, static_cast<float>(Screen::height)};
}

}  // namespace

float Canvas::pixelsPerUnit() const {
    // At least 1, so that a window of size zero cannot lead to a division by zero or the logarithm
    // of zero below.
    const float w = static_cast<float>(std::max(Screen::width, 1));
    const float h = static_cast<float>(std::max(Screen::height, 1));
    const float rw = referenceResolution.x > 0.0f ? w / referenceResolution.x : 1.0f;
    const float rh = referenceResolution.y > 0.0f ? h / referenceResolution.y : 1.0f;
    switch (scaleMode) {
        case CanvasScaleMode::ConstantPixelSize: return scaleFactor > 0.0f ? scaleFactor : 1.0f;
        case CanvasScaleMode::ScaleWithScreenSize: {
            float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // Blends the two ratios on a logarithmic scale, so doubling and halving cancel out:
            // ratios of 2 and 0.5 at an even mix give 1, where a plain average would give 1.25.
            return std::exp2(std::log2(rw) * (1.0f - t) + std::log2(rh) * t);
        }
        // With a reference of 1000 by 500 and wideAspect 2, a 3000 by 1000 screen is too wide: the
        // scale is 1000 / 500 = 2 and the canvas measures 1500 by 500.
        case CanvasScaleMode::Fictitious:
        default: {
            // The fictitious screen keeps the reference width, or the reference height on
            // screens too wide for it; either way it has the real aspect ratio.
            return w / h > wideAspect ? rh : rw;
        }
    }
}

Rect Canvas::canvasRect() const {
    const float ppu = pixelsPerUnit();
    return Rect(0.0f, 0.0f, static_cast<float>(Screen::width) / ppu, static_cast<float>(Screen::height) / ppu);
}

void Canvas::Paint(Painter& painter) {
    const Affine2 toScreen = canvasToScreenFor(pixelsPerUnit());
    auto paint = [&](const Visit& v) {
        // A separate pass over the object's elements: a Selectable tints its graphic in Prepare,
        // and that graphic may come earlier in the component list.
        forEachElement(v.object, [](Element& e) { e.Prepare(); });
        forEachElement(v.object, [&](Element& e) {
            e.SetPlacement(v.toScreen, v.size);
            painter.transform = v.toScreen;
            e.Paint(painter, v.size);
        });
    };
    walk(transform(), canvasRect(), Affine2{}, toScreen, true, 0, paint);
}

// Does what Paint does short of drawing, which gives the elements current placements without a
// painter.
void Canvas::Place() {
    const Affine2 toScreen = canvasToScreenFor(pixelsPerUnit());
    auto place = [&](const Visit& v) {
        forEachElement(v.object, [](Element& e) { e.Prepare(); });
        forEachElement(v.object, [&](Element& e) { e.SetPlacement(v.toScreen, v.size); });
    };
    walk(transform(), canvasRect(), Affine2{}, toScreen, true, 0, place);
}

Element* Canvas::Raycast(const Vector2& screenTopLeft) {
    Element* top = nullptr;
    const Affine2 toScreen = canvasToScreenFor(pixelsPerUnit());
    auto hit = [&](const Visit& v) {
        forEachElement(v.object, [&](Element& e) {
            // Refreshes the placement first, because ToLocal has to work with the present layout
            // even if nothing has been painted yet.
            e.SetPlacement(v.toScreen, v.size);
            if (!e.IsRaycastTarget()) return;
            // In canvas terms (y up) the left and bottom edges belong to the element, the
            // right and top edges do not; the box runs downwards, hence (0, h] for y.
            const Vector2 p = e.ToLocal(-1, screenTopLeft).local;
            // No early exit: later visits lie on top, so the last match wins. Of two boxes 100
            // wide side by side, a point at x = 100 hits only the right one.
            if (p.x >= 0.0f && p.x < v.size.x && p.y > 0.0f && p.y <= v.size.y) top = &e;
        });
    };
    walk(transform(), canvasRect(), Affine2{}, toScreen, true, 0, hit);
    return top;
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Engine::Get().scene().FindObjectsOfType<Canvas>()) {
        if (!c->isActiveAndEnabled()) continue;
        Transform* parent = c->transform()->parent();
        // A nested canvas is reached by the walk of the canvas above it, as an ordinary child;
        // listing it too would paint it twice.
        if (parent && parent->gameObject()->GetComponentInParent<Canvas>()) continue;
        roots.push_back(c);
    }
    // Stable, so canvases of equal order keep the order in which they were found.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

// The frontmost canvas with a hit ends the search, even if nothing there handles pointers.
Element* RaycastCanvases(const Vector2& screenTopLeft) {
    auto roots = Canvas::RootCanvases();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (Element* e = (*it)->Raycast(screenTopLeft)) return e;
    return nullptr;
}

// Climbs from the hit towards the canvas, so a press on a label reaches the button around it. A
// Selectable that is not interactable still counts as a handler and keeps the press from going
// further up.
Element* PointerHandlerFor(Element* hit) {
    if (!hit) return nullptr;
    for (Transform* t = hit->transform(); t; t = t->parent()) {
        Element* handler = nullptr;
        forEachElement(t->gameObject(), [&](Element& e) {
            if (!handler && e.HandlesPointer()) handler = &e;
        });
        if (handler) return handler;
        // Tested after the handlers, so elements on the canvas object itself still get their turn.
        if (t->gameObject()->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

bool IsPointerOverControl(const Vector2& screenBottomLeft) {
    const Vector2 topLeft{screenBottomLeft.x, static_cast<float>(Screen::height) - screenBottomLeft.y};
    return PointerHandlerFor(RaycastCanvases(topLeft)) != nullptr;
}

// ---- pointer routing ----------------------------------------------------------------------

bool CanvasInput::IsPressing(int pointerId) const {
    auto it = presses_.find(pointerId);
    return it != presses_.end() && it->second;
}

void CanvasInput::Process(const PointerFrame& frame) {
    for (const PointerEvent& ev : frame) {
        const Vector2 p = ev.topLeft();
        switch (ev.phase) {
            case PointerPhase::Began: {
                // Drops a press left under the same id if its end never arrived.
                presses_.erase(ev.id);
                if (Element* target = PointerHandlerFor(RaycastCanvases(p))) {
                    presses_[ev.id] = target;
                    target->OnPointerDown(target->ToLocal(ev.id, p));
                }
                break;
            }
            case PointerPhase::Moved:
            case PointerPhase::Stationary:
                if (auto it = presses_.find(ev.id); it != presses_.end())
                    if (Element* target = it->second.get()) target->OnDrag(target->ToLocal(ev.id, p));
                break;
            case PointerPhase::Ended:
            case PointerPhase::Canceled: {
                auto it = presses_.find(ev.id);
                if (it == presses_.end()) break;
                // Copied out and erased before the call, so handlers run by the release already
                // see this pointer as no longer pressing.
                Ref<Element> held = it->second;
                presses_.erase(it);
                if (Element* target = held.get()) {
                    // A cancelled pointer is still reported, with over false: the control lets go
                    // of its press without a click.
                    const bool over = ev.phase == PointerPhase::Ended && PointerHandlerFor(RaycastCanvases(p)) == target;
                    target->OnPointerUp(target->ToLocal(ev.id, p), over);
                }
                break;
            }
            case PointerPhase::Hover:
                break;
        }
    }
}

}  // namespace talon::ui

namespace talon {

Json FieldCodec<ui::CanvasScaleMode>::Write(const ui::CanvasScaleMode& m) {
    switch (m) {
        case ui::CanvasScaleMode::ConstantPixelSize: return "ConstantPixelSize";
        case ui::CanvasScaleMode::ScaleWithScreenSize: return "ScaleWithScreenSize";
        default: return "Fictitious";
    }
}

void FieldCodec<ui::CanvasScaleMode>::Read(const Json& json, ui::CanvasScaleMode& m, LoadContext*) {
    // Anything but a known name leaves the mode as it was.
    if (!json.is_string()) return;
    const std::string name = json.get<std::string>();
    if (EqualsIgnoreCase(name, "ConstantPixelSize")) m = ui::CanvasScaleMode::ConstantPixelSize;
    else if (EqualsIgnoreCase(name, "ScaleWithScreenSize")) m = ui::CanvasScaleMode::ScaleWithScreenSize;
    else if (EqualsIgnoreCase(name, "Fictitious")) m = ui::CanvasScaleMode::Fictitious;
}

}  // namespace talon
