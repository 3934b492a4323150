// What reaches the backend: the culling rules (frustum, culling mask, per-layer distances,
// inactive objects) and batching (equal mesh and material become one instanced draw;
// see-through after solid, far to near).
#include <gtest/gtest.h>

#include "RecordingBackend.h"
#include "SceneHelpers.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

using namespace talon;
using namespace rendertest;

namespace {

// Each test builds a small scene in front of one camera, runs a frame through the shared engine
// and checks what the recording backend was asked to draw. SetUp resets the engine, installs the
// backend and aims the camera, so a test only has to add shapes, call Frame and read the recorder.
// The recorded draws and counts are those of the latest frame, which lets one test compare several
// frames in turn.
class CullingBatching : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        auto backend = std::make_unique<RecordingBackend>();
        // The raw pointer has to be taken before the move below hands ownership to the render
        // system; the fixture only observes the backend through it.
        recorder = backend.get();
        RenderSystem::Install(std::move(backend))->SetTargetSize(320, 240);
        // Looking along +z from the origin makes a shape's z its depth, so with the far plane at
        // 500 a shape at z = 120 is in range and one at z = 520 is not.
        camera = LookFrom({0, 0, 0}, {0, 0, 10});
        camera->farClipPlane = 500;
    }
    void TearDown() override { Engine::Get().Reset(); }
    void Frame() { Engine::Get().Frame(1.0f / 60.0f); }

    RecordingBackend* recorder = nullptr;
    Camera* camera = nullptr;
};

TEST_F(CullingBatching, EqualMeshAndMaterialDrawOnceWithAllInstances) {
    auto shared = std::make_shared<Material>("Painted");
    // Integer division makes a grid of 20 columns by 10 rows: i = 199 lands at x = 9, y = 4. The
    // red tint differs for every box, so the shared material is what they have in common for
    // batching.
    for (int i = 0; i < 200; ++i) Shape("box", {(i % 20) - 10.0f, (i / 20) - 5.0f, 30}, Color(i / 200.0f, 0, 0))->setSharedMaterial(shared);
    for (int i = 0; i < 50; ++i) Shape("box", {i * 0.2f - 5, 0, 20}, Color::white);  // the default material
    Frame();
    ASSERT_EQ(recorder->DrawsOf("box"), 2u) << "one draw per material, whatever the tints";
    EXPECT_EQ(recorder->InstancesOf("box"), 250u);
    EXPECT_EQ(Engine::Get().GetSystem<RenderSystem>()->lastFrameStats().drawCalls, 3) << "two box draws and the sky";
}

TEST_F(CullingBatching, CullingRules) {
    struct Case {
        const char* what;
        Vector3 position;
        int layer;
        bool active;
        bool drawn;
    } cases[] = {
        {"ahead", {0, 0, 20}, 0, true, true},
        {"behind the camera", {0, 0, -20}, 0, true, false},
        {"far off to the side", {200, 0, 20}, 0, true, false},
        {"past the far plane", {0, 0, 520}, 0, true, false},
        {"inactive object", {1, 0, 20}, 0, false, false},
        {"layer 9 inside its 100 cull distance", {0, 0, 90}, 9, true, true},
        {"layer 9 beyond its cull distance", {0, 0, 120}, 9, true, false},
        {"layer 0 at the same distance (far plane applies)", {0, 1, 120}, 0, true, true},
        {"layer 12 left out of the culling mask", {0, 0, 20}, 12, true, false},
    };
    std::vector<float> distances(32, 0.0f);
    // Layers left at 0 fall back to the far plane: at z = 120 a sphere on layer 9 is cut by its
    // limit of 100, while one on layer 0 still draws.
    distances[9] = 100;
    camera->SetLayerCullDistances(distances);
    camera->cullingMask = ~(1 << 12);
    for (const auto& c : cases) {
        MeshRenderer* r = Shape("sphere", c.position, Color::white);
        r->gameObject()->setLayer(c.layer);
        r->gameObject()->SetActive(c.active);
        Frame();
        EXPECT_EQ(recorder->InstancesOf("sphere"), c.drawn ? 1u : 0u) << c.what;
        // The sphere must be gone before the next row, since each row expects a count of exactly 1
        // or 0.
        Destroy(r->gameObject());
        Frame();
    }
}

TEST_F(CullingBatching, DisabledRendererAndRemovedObjectStopDrawing) {
    MeshRenderer* r = Shape("capsule", {0, 0, 10}, Color::white);
    Frame();
    EXPECT_EQ(recorder->InstancesOf("capsule"), 1u);
    r->setEnabled(false);
    Frame();
    EXPECT_EQ(recorder->InstancesOf("capsule"), 0u) << "disabled renderer";
    // Enabled again first, so that the zero below can only come from the removal and not from the
    // disabled renderer.
    r->setEnabled(true);
    Destroy(r->gameObject());
    Frame();
    EXPECT_EQ(recorder->InstancesOf("capsule"), 0u) << "removal requested: out at once";
}

TEST_F(CullingBatching, SeeThroughDrawsAfterSolidFarToNear) {
    auto glass = std::make_shared<Material>("Glass");
    glass->blend = BlendMode::Transparent;
    // Created in neither rising nor falling depth, so creation order cannot pass for sorting. The
    // box is added last for the same reason.
    for (float z : {10.0f, 40.0f, 25.0f}) Shape("sphere", {0, 0, z}, Color::white)->setSharedMaterial(glass);
    Shape("box", {3, 0, 30}, Color::white);
    Frame();
    std::vector<float> order;
    bool solidAfterGlass = false, seenGlass = false;
    for (const auto& d : recorder->draws) {
        if (d.material == "Glass") {
            seenGlass = true;
            // The fourth column of the model matrix holds the position. Gathering instances across
            // draws checks the order whether the spheres share one draw or take several.
            for (const auto& i : d.instances) order.push_back(i.model[3].z);
        } else if (seenGlass && d.shader != ShaderKind::Sky) {
            solidAfterGlass = true;
        }
    }
    EXPECT_FALSE(solidAfterGlass);
    EXPECT_EQ(order, (std::vector<float>{40, 25, 10}));
}

TEST_F(CullingBatching, TheGroundDrawsAfterTheSolidThingsOnIt) {
    // The ground is most of the picture: whatever stands or lies on it goes first, so the
    // depth test drops the ground pixels it covers before they are shaded, even where the
    // ground is nearer the camera than the thing.
    auto ground = std::make_shared<Material>("Ground", ShaderKind::Terrain);
    auto leaves = std::make_shared<Material>("Leaves");
    leaves->blend = BlendMode::Cutout;
    auto glass = std::make_shared<Material>("Glass");
    glass->blend = BlendMode::Transparent;
    Shape("plane", {0, -1, 5}, Color::green)->setSharedMaterial(ground);
    // The box is centred at z = 60 and the ground at z = 5, so a plain near-to-far sort would put
    // the ground first and fail the expected order.
    Shape("box", {0, 0, 60}, Color::white);
    Shape("sphere", {1, 0, 30}, Color::white)->setSharedMaterial(leaves);
    Shape("capsule", {-1, 0, 20}, Color::white)->setSharedMaterial(glass);
    Frame();
    std::vector<std::string> order;
    for (const auto& d : recorder->draws) order.push_back(d.shader == ShaderKind::Sky ? "sky" : d.material);
    EXPECT_EQ(order, (std::vector<std::string>{"Default", "Ground", "Leaves", "sky", "Glass"}))
        << "solid, then the ground, cut-out, the sky, see-through";
}

TEST_F(CullingBatching, CameraDepthOrdersViewsAndMasksSplitTheLayers) {
    Camera* sky = LookFrom({0, 0, 0}, {0, 0, 10}, "Sky camera");
    sky->gameObject()->setTag("Untagged");
    sky->depth = -10;
    sky->cullingMask = 1 << 8;
    camera->clearFlags = ClearFlags::Depth;
    // The exact complement of the other camera's mask, so each layer is seen by one camera only;
    // an overlap on layer 8 would count the dome twice.
    camera->cullingMask = ~(1 << 8);
    EXPECT_EQ(Camera::main(), camera) << "the main camera is the one tagged so";
    auto all = Camera::allCameras();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], sky) << "lower depth draws first";
    MeshRenderer* dome = Shape("sphere", {0, 0, 20}, Color::blue);
    dome->gameObject()->setLayer(8);
    Frame();
    EXPECT_EQ(recorder->lastFrameStats().views, 2);
    EXPECT_EQ(recorder->InstancesOf("sphere"), 1u) << "only the sky camera sees layer 8";
}

}  // namespace
