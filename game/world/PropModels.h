// Low-poly models of the island's props built from primitives (boxes, cylinders, cones,
// spheres and wedges) with vertex colours, and the simple shapes they collide with.
// Models stand on their base: local x across (size.x), y up, z along the yaw (size.z).
#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"
#include "game/world/Island.h"

// Triangles for one static collision mesh.
struct CollisionSoup {
    std::vector<talon::Vector3> vertices;
    std::vector<int> triangles;
    bool empty() const { return triangles.empty(); }
};

class PropModels {
public:
    // Appends the prop's model, placed and turned, to `out` (which keeps its own bounds stale:
    // call out.RecalculateBounds() once at the end).
    static void AppendModel(talon::Mesh& out, const PropPlacement& prop);
    // Appends what a vehicle hits: boxes for buildings and posts, a wedge for ramps, the
    // deck and rails of a bridge. Nothing for props a vehicle drives through (flags' cloth).
    static void AppendCollision(CollisionSoup& out, const PropPlacement& prop);
    // Props with a part that moves (windmill sails, a water wheel, flag cloth) draw that part
    // from their own object: where it turns about (world), its yaw, and its model about the
    // pivot (the turning axis is the part's own z for wheels and sails).
    static bool HasMovingPart(const PropPlacement& prop);
    static talon::Vector3 MovingPartPivot(const PropPlacement& prop);
    static float MovingPartYaw(const PropPlacement& prop);
    static void AppendMovingPart(talon::Mesh& out, const PropPlacement& prop);
    // A tree trunk, so that forests are not driven through.
    static void AppendTrunk(CollisionSoup& out, const ::TreeInstance& tree);
};
