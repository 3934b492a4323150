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
    // A tree trunk, so that forests are not driven through.
    static void AppendTrunk(CollisionSoup& out, const TreeInstance& tree);
};
