// A retained slider: a track, its filled part and a round handle. Pressing puts the handle
// under the pointer and dragging moves it; every change of value runs the handlers.
#pragma once

#include "engine/ui/Button.h"

namespace talon::ui {

class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;  // as loaded; setValue runs the handlers when it changes
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;
    Color trackColor{0.08f, 0.1f, 0.14f, 0.92f};
    Color fillColor{0.25f, 0.62f, 0.98f, 1.0f};
    Color handleColor{1.0f, 1.0f, 1.0f, 1.0f};

    // Clamped to the range (and rounded with wholeNumbers).
    void setValue(float v);
    void SetValueWithoutNotify(float v) { value = constrain(v); }
    float normalizedValue() const;
    void setNormalizedValue(float t);

    bool IsRaycastTarget() const override { return true; }
    void Paint(Painter& painter, const Vector2& size) override;
    void OnPointerDown(const PointerHit& hit) override;
    void OnDrag(const PointerHit& hit) override;

private:
    float constrain(float v) const;
    void follow(const PointerHit& hit);
};

}  // namespace talon::ui
