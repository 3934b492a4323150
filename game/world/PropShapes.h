// Flat-shaded shapes the prop and tree models are built from, beyond the engine's
// primitives: each face keeps its own normal, so low-poly models read as facets. Every
// shape is made once and shared. Shapes stand on their base (y = 0) unless told otherwise.
#pragma once

#include <cstdint>

#include "engine/render/Mesh.h"

class PropShapes {
public:
    // Rising along +z: low edge at z = -0.5, high edge (height 1) at z = +0.5, 1 wide.
    static const talon::Mesh& Wedge();
    // The triangle of a gable end: base 1 wide on y = 0 from x = -0.5 to 0.5, apex at
    // (0, 1), a thin plate facing ±z (both sides drawn).
    static const talon::Mesh& Gable();
    // A square pyramid, base 1 × 1, apex 1 above its centre.
    static const talon::Mesh& Pyramid();
    // A hipped roof over a 1 × 1 base, 1 high, its ridge along z over the middle fifth.
    static const talon::Mesh& HipRoof();
    // A half cylinder lying along z (an arched hangar roof): 1 wide, 0.5 high, 1 long.
    static const talon::Mesh& Vault();
    // A lumpy stone about 1 across and 1 high, centred on its base; `variant` picks one of
    // a few shapes.
    static const talon::Mesh& Rock(uint32_t variant);
    static constexpr uint32_t kRockVariants = 4;
    // A rounded lump (a faceted ball of radius 0.5 about its centre), for crowns and bushes;
    // `variant` picks one of a few slightly different ones.
    static const talon::Mesh& Blob(uint32_t variant);
    static constexpr uint32_t kBlobVariants = 3;
};
