// The river tool on scene objects: it builds from control-point objects each frame, drops
// removed ones, skips building with too few samples, and hands its mesh to a renderer.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/tools/CurvePoint.h"
#include "game/tools/RiverTool.h"

using namespace talon;

namespace {

// Lays out control-point objects, gives them to a river component and runs engine frames to check
// the samples and the ribbon mesh that result. Each point's transform carries its place and width,
// and the order of the list is the course of the river. The tool rebuilds during a frame, so the
// tests run Frame after a change before they read np, P or meshData. Everything lives in the one
// shared Engine, which TearDown resets between tests.
class RiverToolTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::Get().Reset(); }
    static void Frame() { Engine::Get().Frame(1.0f / 60.0f); }

    GameObject* Control(const Vector3& at, float width, Color colour = Color::white) {
        GameObject* o = Engine::Get().scene().CreateObject("Point");
        o->transform()->setLocalPosition(at);
        o->transform()->setLocalScale({width, width, width});
        o->AddComponent<CurvePoint>()->color = colour;
        return o;
    }
    RiverTool* River(std::vector<GameObject*> controls, int segment, float smoothness) {
        GameObject* o = Engine::Get().scene().CreateObject("River0");
        auto* tool = o->AddComponent<RiverTool>();
        tool->segment = segment;
        tool->Smoothness = smoothness;
        for (GameObject* c : controls) tool->points.emplace_back(c);
        return tool;
    }
};

TEST_F(RiverToolTest, TwoPointsWithOneSegmentGiveTooFewSamplesForAMesh) {
    RiverTool* tool = River({Control({0, 0, 0}, 1), Control({0, 0, 10}, 1)}, 1, 1.0f);
    Frame();
    // One segment over one span gives 1 + 1 = 2 samples, too few to build from. Three segments
    // give 4, and at two vertices per sample the ribbon has 8.
    EXPECT_EQ(tool->np.size(), 2u);
    EXPECT_TRUE(tool->meshData.empty());
    tool->segment = 3;
    Frame();
    EXPECT_EQ(tool->np.size(), 4u);
    EXPECT_EQ(tool->meshData.verts.size(), 8u);
}

TEST_F(RiverToolTest, RemovedControlPointIsDroppedOnTheNextFrame) {
    GameObject* middle = Control({5, 0, 10}, 2);
    RiverTool* tool = River({Control({0, 0, 0}, 1), middle, Control({0, 0, 20}, 1)}, 4, 0.5f);
    Frame();
    // Two spans of 4 segments share the middle sample: 2 * 4 + 1 = 9. With the middle point gone
    // one span is left, 4 + 1 = 5.
    EXPECT_EQ(tool->P.size(), 9u);
    Destroy(middle);
    Frame();
    Frame();
    EXPECT_EQ(tool->points.size(), 2u);
    EXPECT_EQ(tool->P.size(), 5u);
}

TEST_F(RiverToolTest, ControlPointsShapeTheRibbonLive) {
    GameObject* end = Control({0, 0, 10}, 1);
    RiverTool* tool = River({Control({0, 0, 0}, 1), end}, 2, 0.0f);
    tool->mat = std::make_shared<Material>("Water");
    Frame();
    ASSERT_FALSE(tool->meshData.empty());
    // Copied by value, because the next frame rebuilds meshData.
    const float before = tool->meshData.verts.back().z;
    end->transform()->setLocalPosition({0, 0, 30});
    Frame();
    EXPECT_NEAR(tool->meshData.verts.back().z, 30.0f, 1e-4f);
    EXPECT_NE(before, tool->meshData.verts.back().z);
    auto* renderer = tool->gameObject()->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterial(), tool->mat);
    auto* filter = tool->gameObject()->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->sharedMesh(), tool->mesh);
    EXPECT_EQ(tool->mesh->vertices.size(), tool->meshData.verts.size());
}

TEST_F(RiverToolTest, OutOfRangeSettingsAreClampedBeforeBuilding) {
    RiverTool* tool = River({Control({0, 0, 0}, 1), Control({0, 0, 10}, 1)}, 99, 3.0f);
    Frame();
    // The tool writes the clamped values back into its own fields, and 30 segments on one span
    // give the 31 samples below.
    EXPECT_EQ(tool->segment, 30);
    EXPECT_EQ(tool->Smoothness, 1.0f);
    EXPECT_EQ(tool->np.size(), 31u);
}

}  // namespace
