/*
 * Registers CurvePoint under its name, with its two fields, in the engine's type registry.
 */
#include "game/tools/CurvePoint.h"

#include "engine/core/Registry.h"

TALON_REGISTER(CurvePoint, talon::TypeBuilder<CurvePoint>("CurvePoint")
                               .field("GizmoSize", &CurvePoint::GizmoSize)
                               .field("color", &CurvePoint::color));
