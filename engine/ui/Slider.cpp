/*
 * Maps a value range onto a horizontal track and back. Pointer presses and drags become a fraction
 * of the track, then a value that setValue constrains, stores and reports. Paint and follow must
 * use the same radius and span, or the handle would drift away from the pointer.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.h"
#include "engine/ui/Painter.h"

namespace talon::ui {
namespace {
// The handle's radius as a fraction of the slider's height; the track runs between the
// handle's extreme centres so the handle never leaves the rectangle.
constexpr float kHandleRadius = 0.45f;
constexpr float kTrackThickness = 0.3f;
}  // namespace

TALON_REGISTER(Slider, TypeBuilder<Slider>("Slider")
                           .base("Selectable")
                           .field("minValue", &Slider::minValue)
                           .field("maxValue", &Slider::maxValue)
                           .field("value", &Slider::value)
                           .field("wholeNumbers", &Slider::wholeNumbers)
                           .field("onValueChanged", &Slider::onValueChanged)
                           .field("trackColor", &Slider::trackColor)
                           .field("fillColor", &Slider::fillColor)
                           .field("handleColor", &Slider::handleColor)
                           .method("setValue", &Slider::setValue));

// The limits are sorted first because clamp requires low before high, and minValue may be the
// larger one. NaN would slip through the clamp, so it becomes the lower limit.
float Slider::constrain(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    float next = constrain(v);
    // An unchanged value raises no event, so a drag within one whole-number step stays silent. The
    // new value is stored before the event, so handlers read it from the slider.
    if (next == value) return;
    value = next;
    onValueChanged.Invoke(gameObject(), value);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

// With limits 0 and 8, a fraction of 0.25 asks for 2; reversed limits simply run the other way.
void Slider::setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::Paint(Painter& painter, const Vector2& size) {
    const float radius = size.y * kHandleRadius;
    const float span = std::max(size.x - 2.0f * radius, 0.0f);
    const float thickness = size.y * kTrackThickness;
    const float y = (size.y - thickness) * 0.5f;
    const Color tint = !interactable ? disabledColor : isPressed() ? pressedColor : normalColor;
    // In a 200 by 20 slider the radius is 9 and the span 182, so a half-way value puts the handle
    // at 9 + 91 = 100.
    const float handleX = radius + span * normalizedValue();
    painter.FillRect(Rect(radius - thickness * 0.5f, y, span + thickness, thickness), trackColor * tint, thickness * 0.5f);
    // The fill reaches half a thickness past the handle's centre, so its rounded end lies hidden
    // under the handle.
    painter.FillRect(Rect(radius - thickness * 0.5f, y, handleX - radius + thickness, thickness), fillColor * tint,
                     thickness * 0.5f);
    painter.FillCircle({handleX, size.y * 0.5f}, radius, Color(0.0f, 0.0f, 0.0f, 0.45f * tint.a));
    painter.FillCircle({handleX, size.y * 0.5f}, radius * 0.82f, handleColor * tint);
}

void Slider::follow(const PointerHit& hit) {
    const float radius = hit.size.y * kHandleRadius;
    const float span = hit.size.x - 2.0f * radius;
    // A slider no wider than its handle has no track to divide by, so the pointer leaves the value
    // alone.
    if (span <= 0.0f) return;
    setNormalizedValue((hit.local.x - radius) / span);
}

void Slider::OnPointerDown(const PointerHit& hit) {
    // The base call comes first because the pressed state tested next is its result. A press moves
    // the handle at once, without waiting for a drag.
    Selectable::OnPointerDown(hit);
    if (isPressed()) follow(hit);
}

void Slider::OnDrag(const PointerHit& hit) {
    // Interactability is tested again on each drag, so a slider disabled while held stops
    // following.
    if (isPressed() && IsInteractable()) follow(hit);
}

}  // namespace talon::ui
