// The data side of rendering: primitive shapes (sizes, front faces), meshes with bad
// indices, generated meshes read from resources, picture decoding limits, shared and instance materials, and components read
// from prefab JSON the way scenes author them.
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Terrain.h"
#include "engine/render/TextMesh.h"
#include "tests/support/TestPaths.h"

using namespace talon;

namespace {

TEST(PrimitiveShapes, SizesAndClockwiseFrontFaces) {
    struct Case {
        const char* name;
        // Full extents rather than half extents: the plane is 10 by 10 with no thickness, and the
        // quad is flat in z.
        Vector3 size;
    } cases[] = {
        {"box", {1, 1, 1}},      {"sphere", {1, 1, 1}}, {"cylinder", {1, 2, 1}}, {"cone", {1, 1, 1}},
        {"capsule", {1, 2, 1}},  {"plane", {10, 0, 10}}, {"quad", {1, 1, 0}},
    };
    for (const auto& c : cases) {
        auto mesh = GetPrimitive(c.name);
        ASSERT_TRUE(mesh) << c.name;
        ASSERT_TRUE(mesh->IsValid()) << c.name;
        Vector3 size = mesh->bounds().size();
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(size[i], c.size[i], 1e-3f) << c.name << " axis " << i;
        // Every face is wound clockwise seen from the side its normals face (the GL
        // backend culls the others), so the face normal agrees with the vertex normals.
        int wrong = 0, faces = 0;
        // The bound is t + 2 < size, not t < size - 2, because the size is unsigned and would wrap
        // on an empty list.
        for (size_t t = 0; t + 2 < mesh->triangles.size(); t += 3) {
            uint32_t a = mesh->triangles[t], b = mesh->triangles[t + 1], d = mesh->triangles[t + 2];
            // With this winding the cross product points to the side a face is seen from. Corners
            // (0,0,0), (0,1,0), (1,0,0) look clockwise to a viewer on the -z side with y up, and
            // the product is (0,0,-1), towards that viewer.
            Vector3 face = glm::cross(mesh->vertices[b] - mesh->vertices[a], mesh->vertices[d] - mesh->vertices[a]);
            if (glm::length(face) < 1e-8f) continue;  // pole slivers
            ++faces;
            // The three normals are summed because on curved shapes each leans its own way. Only
            // the sign of the dot product counts, so neither vector needs normalising.
            wrong += glm::dot(face, mesh->normals[a] + mesh->normals[b] + mesh->normals[d]) < 0 ? 1 : 0;
        }
        // Without this, a shape whose triangles were all skipped as slivers would pass with zero
        // wrong faces.
        EXPECT_GT(faces, 0) << c.name;
        EXPECT_EQ(wrong, 0) << c.name;
    }
    // Compares pointers, not contents: one mesh serves every user of the name, so a change made
    // through one holder shows in all of them.
    EXPECT_EQ(GetPrimitive("box"), GetPrimitive("box")) << "primitives are shared";
    EXPECT_EQ(GetPrimitive("teapot"), nullptr);
    EXPECT_LT(GetPrimitive("quad")->normals[0].z, 0.0f) << "the quad faces a camera looking along +z";
}

TEST(MeshData, OutOfRangeIndicesAreDroppedNotDrawn) {
    Mesh mesh("broken");
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Three vertices allow indices 0 to 2, so 7 is out of range. This is the only triangle, which
    // is why the list ends up empty.
    mesh.triangles = {0, 1, 7};
    EXPECT_FALSE(mesh.IsValid());
    mesh.MarkChanged();
    EXPECT_TRUE(mesh.triangles.empty()) << "a GPU would read past the vertex buffer";
    // All four indices are in range here, so the count alone makes the mesh invalid.
    mesh.triangles = {0, 2, 1, 0};
    EXPECT_FALSE(mesh.IsValid()) << "not a whole number of triangles";
}

TEST(MeshResources, LoadFacingTheirNormalsAndRefuseFaultyArrays) {
    // A destructor does the clean-up because a failed ASSERT returns from the test early. The
    // previous root is captured when the guard is built, so the guard has to stand before
    // SetAssetsRoot.
    struct AssetsRootGuard {
        std::filesystem::path previous = Resources::AssetsRoot();
        ~AssetsRootGuard() {
            Engine::Get().Reset();
            Resources::SetAssetsRoot(previous);
        }
    } restoreRoot;
    Resources::SetAssetsRoot(std::filesystem::path(kestrel_test::FixturesDir()) / "render_assets");
    // Two triangles wound alike, one with normals up and one down: each is turned to face
    // its normals (clockwise seen from that side), and keeps its colours.
    auto wedge = FindMesh("mesh/Wedge");
    ASSERT_TRUE(wedge);
    ASSERT_TRUE(wedge->IsValid());
    ASSERT_EQ(wedge->triangleCount(), 2u);
    // The fixed bound of 6 relies on the triangle count of 2 asserted just above.
    for (size_t t = 0; t < 6; t += 3) {
        const uint32_t a = wedge->triangles[t], b = wedge->triangles[t + 1], c = wedge->triangles[t + 2];
        const Vector3 face = glm::cross(wedge->vertices[b] - wedge->vertices[a], wedge->vertices[c] - wedge->vertices[a]);
        // Strictly greater than zero, so a triangle without area fails as well as one facing the
        // wrong way.
        EXPECT_GT(glm::dot(face, wedge->normals[a]), 0.0f) << "triangle " << t / 3;
    }
    // Colours are looked up by vertex, so turning a triangle must leave each vertex with its own
    // colour: 0 stays red and 3 stays blue.
    EXPECT_FLOAT_EQ(wedge->colors[0].r, 1.0f);
    EXPECT_FLOAT_EQ(wedge->colors[3].b, 1.0f);
    EXPECT_NEAR(wedge->bounds().size().x, 1.0f, 1e-5f);
    EXPECT_EQ(FindMesh("mesh/Wedge"), wedge) << "loaded once, shared";
    // Without normals they are worked out from the winding.
    auto smooth = FindMesh("mesh/Smooth");
    ASSERT_TRUE(smooth);
    // The absolute value accepts normals pointing up or down; only the axis is checked here.
    EXPECT_NEAR(std::fabs(smooth->normals[0].y), 1.0f, 1e-5f);
    // Faulty data and a missing file end alike: the caller gets null, not a partly loaded mesh, so
    // it has to check before use.
    for (const char* faulty : {"mesh/Mismatched", "mesh/OutOfRange", "mesh/NotWhole", "mesh/Absent"})
        EXPECT_EQ(FindMesh(faulty), nullptr) << faulty;
    EXPECT_EQ(FindMesh("box"), GetPrimitive("box")) << "a name without a folder is a primitive";
    // A renderer names either in data.
    Engine::Get().Reset();
    GameObject* go = SceneLoader::BuildPrefab(
        Json::parse(R"({"name": "w", "components": [{"type": "MeshRenderer", "primitive": "mesh/Wedge"}]})"), nullptr,
        "test");
    // The wedge was loaded before the engine reset, so finding the same pointer here also shows
    // that shared meshes outlast a reset.
    EXPECT_EQ(go->GetComponent<MeshRenderer>()->mesh(), wedge);
}

TEST(PictureDecoding, RejectsGarbageAndOversizedPictures) {
    Image big(64, 32, {10, 20, 30, 255});
    const std::string path = ::testing::TempDir() + "render-decode.png";
    ASSERT_TRUE(SavePng(big, path));
    Image back;
    ASSERT_TRUE(LoadPng(path, back));
    EXPECT_EQ(back.width, 64);
    // PNG is lossless, so the colour can be compared exactly.
    EXPECT_EQ(back.at(5, 5), (Color32{10, 20, 30, 255}));
    // The limit applies per side: the height of 32 just fits, and the width of 64 is what gets the
    // picture refused.
    EXPECT_FALSE(LoadPng(path, back, 32)) << "wider than allowed";
    // Starts like a real PNG and then goes wrong, so looking at the first four bytes is not enough
    // to accept it.
    const uint8_t garbage[] = {0x89, 'P', 'N', 'G', 0, 1, 2, 3};
    EXPECT_FALSE(DecodeImage(garbage, sizeof garbage, back));
    EXPECT_FALSE(DecodeImage(nullptr, 0, back));
}

TEST(ProceduralTextureSet, EveryNameMakesAMipmappablePicture) {
    for (const auto& name : ProceduralTextureNames()) {
        auto t = MakeProceduralTexture(name);
        ASSERT_TRUE(t) << name;
        EXPECT_GT(t->width(), 0) << name;
        EXPECT_EQ(t->name(), "proc/" + name);
    }
    EXPECT_EQ(MakeProceduralTexture("nothing"), nullptr);
    auto glow = MakeProceduralTexture("glow");
    // The id is copied out now because glow is null once it has been reset.
    const uint64_t id = glow->id();
    EXPECT_EQ(Texture::FindById(id), glow.get()) << "the UI's draw lists find textures by id";
    // This drops the last owner, so the lookup by id must not keep a texture alive, and neither
    // may the function that made it.
    glow.reset();
    EXPECT_EQ(Texture::FindById(id), nullptr) << "a dropped texture is no longer found";
}

// Load builds a prefab from JSON and awakens it in the engine's scene. The engine is reset after
// each test, so the raw pointers Load returns must not be kept beyond the test.
class RenderComponentData : public ::testing::Test {
protected:
    void TearDown() override { Engine::Get().Reset(); }
    static GameObject* Load(const char* json) {
        GameObject* root = SceneLoader::BuildPrefab(Json::parse(json), nullptr, "test");
        Engine::Get().scene().Awaken(root);
        return root;
    }
};

TEST_F(RenderComponentData, InstanceMaterialsLeaveTheSharedOneAlone) {
    GameObject* a = Load(R"({"name": "a", "components": [{"type": "MeshRenderer", "primitive": "box",
        "material": {"shader": "lit", "color": [0.2, 0.4, 0.6]}}]})");
    auto* r = a->GetComponent<MeshRenderer>();
    // Fetched before the first call to material(), so this is surely the material described in the
    // data and not the renderer's own instance.
    auto shared = r->sharedMaterial();
    ASSERT_TRUE(shared);
    EXPECT_FLOAT_EQ(shared->color.g, 0.4f);
    auto own = r->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(r->material(), own) << "the instance is made once";
    own->color = Color::red;
    // Red has an r of 1, so reading 0.2 here proves that the edit went to a separate object.
    EXPECT_FLOAT_EQ(shared->color.r, 0.2f);
    EXPECT_TRUE(own->isInstance());
    EXPECT_TRUE(r->mesh()) << "the primitive named in data";
}

TEST_F(RenderComponentData, ComponentsReadTheirFieldsFromPrefabs) {
    GameObject* root = Load(R"({"name": "rig", "components": [
        {"type": "Camera", "fieldOfView": 50, "farClipPlane": 800, "depth": -10, "clearFlags": "SolidColor",
         "cullingMask": 256, "layerCullDistances": [0, 0, 0, 0, 0, 0, 0, 0, 120]},
        {"type": "ParticleSystem", "emit": false, "emissionRate": 30, "startColor": "#ff8000"},
        {"type": "TextMesh", "text": "Hi", "anchor": 4, "characterSize": 0.5},
        {"type": "Terrain", "treeBillboardDistance": 30, "generate": {"resolution": 33, "size": [64, 8, 64], "trees": 20}}]})");
    auto* cam = root->GetComponent<Camera>();
    ASSERT_TRUE(cam);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 50);
    EXPECT_EQ(cam->clearFlags, ClearFlags::SolidColor);
    // 256 is 1 << 8, the bit of layer 8, the same layer that gets its own cull distance.
    EXPECT_EQ(cam->cullingMask, 256);
    // The list has nine entries and the last, at index 8, is 120.
    EXPECT_FLOAT_EQ(cam->CullDistance(8), 120);
    EXPECT_FLOAT_EQ(cam->CullDistance(3), 800) << "0 means the far plane";
    auto* ps = root->GetComponent<ParticleSystem>();
    EXPECT_FALSE(ps->enableEmission());
    // Hex 80 is 128 of 255, about 0.502, hence the tolerance around one half.
    EXPECT_NEAR(ps->startColor.g, 0.5f, 0.01f);
    // The data gives the anchor as the number 4, so the order of the enum's values is part of the
    // prefab format and must not change.
    EXPECT_EQ(root->GetComponent<TextMesh>()->anchor, TextAnchor::MiddleCenter);
    auto* terrain = root->GetComponent<Terrain>();
    ASSERT_TRUE(terrain->terrainData()) << "made from the recipe at creation";
    EXPECT_EQ(terrain->terrainData()->resolution(), 33);
    EXPECT_EQ(terrain->terrainData()->treeInstances.size(), 20u);
}

TEST(CameraConversions, ScreenAndWorldPointsRoundTrip) {
    Engine::Get().Reset();
    GameObject* go = GameObject::Create("cam");
    go->transform()->setPosition({10, 2, -5});
    go->transform()->setEulerAngles({0, 90, 0});  // looking along +x
    auto* cam = go->AddComponent<Camera>();
    // The target size is static, shared by all cameras, so it is put back to 0 by 0 at the end to
    // keep it from reaching later tests.
    Camera::SetTargetSize(400, 200);
    // The point lies 20 units straight ahead of the camera at x 10, so it lands in the middle of
    // the 400 by 200 target, at (200, 100).
    Vector3 ahead = cam->WorldToScreenPoint({30, 2, -5});
    EXPECT_NEAR(ahead.x, 200, 0.01f);
    EXPECT_NEAR(ahead.y, 100, 0.01f);
    EXPECT_NEAR(ahead.z, 20, 1e-3f) << "z is the distance ahead";
    EXPECT_LT(cam->WorldToScreenPoint({30, 2, 0}).x, 200) << "+z is to the left when looking along +x";
    EXPECT_GT(cam->WorldToScreenPoint({30, 6, -5}).y, 100) << "screen y grows upwards";
    // All three points are in front of the camera, 15, 40 and 1 units ahead. The way back needs
    // the z that WorldToScreenPoint stored, since x and y alone only fix a line of sight.
    for (Vector3 p : {Vector3(25, 4, -3), Vector3(50, -1, -12), Vector3(11, 2.1f, -5)}) {
        Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], p[i], 1e-2f);
    }
    // The middle of the target gives a ray along the view direction, starting at the camera's own
    // position and not at the near plane.
    Ray ray = cam->ScreenPointToRay({200, 100, 0});
    EXPECT_NEAR(ray.direction.x, 1, 1e-4f);
    EXPECT_NEAR(glm::length(ray.origin - Vector3(10, 2, -5)), 0, 1e-4f);
    Camera::SetTargetSize(0, 0);
    Engine::Get().Reset();
}

}  // namespace

// A drawn terrain lends its heights to the ground's collider: an edit afterwards must not
// reach the grid it lent.
TEST(TerrainHeights, AGridLentOutStaysAsItWasWhenTheTerrainIsEdited) {
    TerrainData data(3, Vector3(2, 1, 2));
    data.setHeight(1, 1, 5.0f);
    const std::shared_ptr<const std::vector<float>> lent = data.SharedHeights();
    // as_const selects the read-only heights(); the other overload hands out heights that can be
    // written, which is an edit as far as sharing goes.
    EXPECT_EQ(lent.get(), &std::as_const(data).heights()) << "shared, not copied, until edited";
    // Both ways of editing are tried, by cell and through the writable grid.
    data.setHeight(1, 1, 7.0f);
    data.heights()[0] = 2.0f;
    // Cell (1,1) of a grid 3 wide is index 1 * 3 + 1 = 4.
    EXPECT_EQ((*lent)[4], 5.0f);
    EXPECT_EQ((*lent)[0], 0.0f);
    EXPECT_EQ(data.height(1, 1), 7.0f);
    EXPECT_EQ(data.height(0, 0), 2.0f);
}

// The generated ground hands the drawn terrain its own grid: read through, never written.
TEST(TerrainHeights, AGridTakenFromItsOwnerIsReadThroughAndCopiedOnTheFirstEdit) {
    TerrainData data(2, Vector3(1, 1, 1));
    auto owners = std::make_shared<const std::vector<float>>(std::vector<float>{1, 2, 3, 4});
    // Resolution 2 needs 2 * 2 = 4 heights, so a grid of 9 is turned down and the caller has to
    // look at the result.
    EXPECT_FALSE(data.ShareHeights(std::make_shared<const std::vector<float>>(9, 0.0f))) << "a grid of another size";
    const uint64_t before = data.version();
    ASSERT_TRUE(data.ShareHeights(owners));
    EXPECT_NE(data.version(), before) << "the drawn ground is rebuilt";
    // The same address, so taking the grid over copied nothing.
    EXPECT_EQ(&std::as_const(data).heights(), owners.get());
    EXPECT_EQ(data.height(1, 1), 4.0f);
    data.setHeight(0, 0, 8.0f);
    EXPECT_EQ((*owners)[0], 1.0f) << "the owner's grid is left as it was";
    EXPECT_EQ(data.height(0, 0), 8.0f);
    // The copy made by the edit carries over the heights that were not touched.
    EXPECT_EQ(data.height(1, 1), 4.0f);
}
