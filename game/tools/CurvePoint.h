// Marks one control point of a river: the object's position is the centre line, the mean
// of its scale the half-width, and `color` the surface's vertex colour there.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

class CurvePoint : public talon::Component {
public:
    float GizmoSize = 0.25f;  // editor drawing only
    talon::Color color = talon::Color::white;
};
