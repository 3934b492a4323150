// Builds a river's surface mesh from a chain of control-point objects and, with UpdateMesh
// set, rebuilds it every frame from their current positions, so a river can be shaped live.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/tools/CubicSpline.h"
#include "game/tools/RiverMesh.h"

class RiverTool : public talon::Component {
public:
    float Smoothness = 1.0f;   // 0 = polyline, 1 = Bezier curve, between: blend
    int segment = 2;           // samples per control span
    float MeshWidth = 1.0f;    // added to every half-width
    bool showGizmos = true;    // editor drawing only
    float gizmoSize = 1.0f;
    bool UpdateMesh = true;
    std::vector<talon::Ref<talon::GameObject>> points;  // control points in river order

    std::vector<Point> P;
    std::unique_ptr<CubicSpline> spline;
    std::vector<talon::Vector3> np;
    std::vector<talon::Color> tempcolors;
    RiverMeshData meshData;  // verts, tris, uvs, colors of the last build
    std::shared_ptr<talon::Mesh> mesh;
    std::shared_ptr<talon::Material> mat;

    // Cross-sections of the current samples (half-widths and colours from the control points).
    void getPfromNP();
    // The ribbon over P into meshData and, when set, `mesh`.
    void makeMesh();

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<RiverControl> controls() const;
};

// The control positions of `objects` (local or world), dropping the entries whose object
// no longer exists from the list itself.
void updatePointsByObjects(CubicSpline& spline, std::vector<talon::Ref<talon::GameObject>>& objects);
