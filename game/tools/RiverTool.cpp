/*
 * Runs the river build once per frame: control objects give positions to the spline, the spline
 * gives samples, the samples become sections, and the sections become the mesh shown by this
 * object's filter and renderer. Start has to create the spline first, which it does only with
 * UpdateMesh set. Each stage leaves its result in a member that the next one reads, so the order
 * in Update matters.
 */
#include "game/tools/RiverTool.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/render/MeshRenderer.h"
#include "game/tools/CurvePoint.h"

using talon::GameObject;
using talon::Ref;
using talon::Vector3;

void updatePointsByObjects(CubicSpline& spline, std::vector<Ref<GameObject>>& objects) {
    // Dead entries go first, so that positions, points and the list from controls() match index by
    // index.
    objects.erase(std::remove_if(objects.begin(), objects.end(), [](const Ref<GameObject>& o) { return !o; }), objects.end());
    std::vector<Vector3> positions;
    positions.reserve(objects.size());
    for (const Ref<GameObject>& o : objects)
        positions.push_back(spline.isLocal ? o->transform()->localPosition() : o->transform()->position());
    spline.setControlPositions(std::move(positions));
}

void RiverTool::Start() {
    if (!UpdateMesh) return;
    spline = std::make_unique<CubicSpline>(std::vector<Vector3>{}, segment, Smoothness, true);
    updatePointsByObjects(*spline, points);
}

void RiverTool::Update() {
    if (!UpdateMesh || points.size() < 2) return;
    // Clamped here, inside the spline's own wider range, so that sampling and section building
    // work with the same number.
    segment = std::clamp(segment, 1, 30);
    Smoothness = std::clamp(Smoothness, 0.0f, 1.0f);
    if (!spline) return;
    spline->updateSegment(segment);
    spline->updateSmoothness(Smoothness);
    updatePointsByObjects(*spline, points);
    // The two exact ends need only one kind of sample; a blend computes both and mixes them.
    if (Smoothness == 0.0f) np = spline->GetLinearPoints();
    else if (Smoothness == 1.0f) np = spline->GetCubicPoints();
    else np = spline->GetBazierPoints(Smoothness);
    // Two control points at segment 1 give two samples and no surface. This also stops the build
    // when removed objects have left fewer than two points.
    if (np.size() < 3) return;
    getPfromNP();
    // Fewer sections than control points means the walk did not cover the river, so the previous
    // mesh stays.
    if (P.size() < points.size()) return;
    makeMesh();
    if (mat) {
        auto* filter = gameObject()->GetComponent<talon::MeshFilter>();
        if (!filter) filter = gameObject()->AddComponent<talon::MeshFilter>();
        filter->setSharedMesh(mesh);
        auto* renderer = gameObject()->GetComponent<talon::MeshRenderer>();
        if (!renderer) renderer = gameObject()->AddComponent<talon::MeshRenderer>();
        renderer->setSharedMaterial(mat);
    }
}

std::vector<RiverControl> RiverTool::controls() const {
    std::vector<RiverControl> out;
    for (const Ref<GameObject>& o : points) {
        // Skipped just as updatePointsByObjects drops them, to keep widths and colours beside
        // their positions.
        if (!o) continue;
        const Vector3 s = o->transform()->localScale();
        const auto* curve = o->GetComponent<CurvePoint>();
        out.push_back({(s.x + s.y + s.z) / 3.0f, curve ? curve->color : talon::Color::white});
    }
    return out;
}

void RiverTool::getPfromNP() { RiverMeshGenerator::getPfromNP(np, controls(), segment, MeshWidth, P, tempcolors); }

void RiverTool::makeMesh() {
    RiverMeshGenerator::makeMesh(P, tempcolors, segment, meshData);
    // Created once and refilled on later builds, so whoever holds the pointer sees the new shape.
    if (!mesh) mesh = std::make_shared<talon::Mesh>(gameObject() ? gameObject()->name() + "Mesh" : "RiverMesh");
    mesh->Clear();
    mesh->dynamic = UpdateMesh;
    mesh->vertices = meshData.verts;
    mesh->triangles = meshData.tris;
    mesh->uv = meshData.uvs;
    mesh->colors = meshData.colors;
    mesh->normals = meshData.normals;
    // The bounds come from the vertices, so this has to follow their assignment.
    mesh->RecalculateBounds();
    mesh->MarkChanged();
}

TALON_REGISTER(RiverTool, talon::TypeBuilder<RiverTool>("RiverTool")
                              .field("Smoothness", &RiverTool::Smoothness)
                              .field("segment", &RiverTool::segment)
                              .field("MeshWidth", &RiverTool::MeshWidth)
                              .field("showGizmos", &RiverTool::showGizmos)
                              .field("gizmoSize", &RiverTool::gizmoSize)
                              .field("UpdateMesh", &RiverTool::UpdateMesh)
                              .field("points", &RiverTool::points)
                              .field("mat", &RiverTool::mat));
