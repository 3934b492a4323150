// The primitive shapes models are built from, at the conventional sizes (box 1 unit, sphere
// 1 across, cylinder and capsule 2 tall, plane 10 x 10), front faces wound clockwise.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace talon {

// "box", "sphere", "cylinder", "cone", "capsule", "plane", "quad", "skydome"; shared, built
// once. nullptr for an unknown name.
std::shared_ptr<Mesh> GetPrimitive(const std::string& name);
std::vector<std::string> PrimitiveNames();

// A primitive by its name ("box"), or a generated model mesh by its resource name, which has a
// folder ("car/mesh/Car1Body": assets/resources/car/mesh/Car1Body.json). Shared; nullptr when
// there is neither.
std::shared_ptr<Mesh> FindMesh(const std::string& name);

// Registers the mesh loader. A mesh file holds flat arrays: "vertices" (x y z ...),
// "triangles" (three indices each), and optionally "normals" (else worked out, smooth where
// triangles share vertices: a generator writes flat parts with vertices of their own),
// "colors" (r g b per vertex, multiplying the material's colour) and "uv". Triangles are
// turned to face their normals; faulty arrays are refused with a warning.
void RegisterMeshLoader();

std::shared_ptr<Mesh> MakeBox(const Vector3& size = Vector3(1.0f));
std::shared_ptr<Mesh> MakeSphere(float radius = 0.5f, int segments = 16, int rings = 10);
std::shared_ptr<Mesh> MakeCylinder(float radius = 0.5f, float height = 2.0f, int segments = 12);
// Base at -height/2, tip at +height/2.
std::shared_ptr<Mesh> MakeCone(float radius = 0.5f, float height = 1.0f, int segments = 12);
std::shared_ptr<Mesh> MakeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 12, int rings = 4);
// On the xz plane facing up, `cells` quads a side.
std::shared_ptr<Mesh> MakePlane(float size = 10.0f, int cells = 10);
// On the xy plane facing -z (towards a camera looking along +z).
std::shared_ptr<Mesh> MakeQuad(float size = 1.0f);
// A sphere seen from inside, coloured from zenith to horizon to ground.
std::shared_ptr<Mesh> MakeSkyDome(const Color& zenith, const Color& horizon, const Color& ground, float radius = 500.0f);

// Turns every triangle so that it is clockwise seen from the side its vertex normals face.
void OrientTriangles(Mesh& mesh);

}  // namespace talon
