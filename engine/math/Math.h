// Everything of the engine's maths module in one include: vector types and helpers,
// rotations, scalar helpers, rectangles, colours and curves.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/math/VectorMath.h"
