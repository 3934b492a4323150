// Per-layer cull distances from LimitRenderDistance (named layers, the far plane of its
// own camera, faulty data left harmless) and DetailShow's removal of detail objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "game/world/DetailShow.h"
#include "game/world/LimitRenderDistance.h"
#include "game/world/WorldLayers.h"

using namespace talon;

namespace {

// Checks how a camera's far plane and its 32 per-layer cull distances are set when
// LimitRenderDistance starts, and what DetailShow removes. The fixture gives each test one camera
// object and collects log lines; Limit attaches the component and fills its fields, and the first
// engine frame then applies them. In the distance array 0 means that a layer has no limit of its
// own, and CullDistance then answers with the far plane.
class DrawDistance : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed. It does so first, which also keeps lines logged during the reset out of log_.
        Log::SetSink([this](const std::string& line) { log_.push_back(line); });
        eye_ = GameObject::Create("Main Camera");
        camera_ = eye_->AddComponent<Camera>();
        // Different from the 800 that the component sets, so a test can see the change.
        camera_->farClipPlane = 1500;
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        Engine::Get().Reset();
        QualitySettings::Reset();
    }
    // The fields must be filled before the next engine frame, since that is when the component
    // reads them.
    LimitRenderDistance* Limit(std::vector<LayerRenderLimitData> data, std::vector<float> renderDist, float midle) {
        auto* limit = eye_->AddComponent<LimitRenderDistance>();
        limit->SelfCamera = camera_;
        limit->RenderLimitData = std::move(data);
        limit->renderDist = std::move(renderDist);
        limit->midleCull = midle;
        return limit;
    }
    bool Logged(const std::string& part) const {
        for (const std::string& l : log_)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    GameObject* eye_ = nullptr;
    Camera* camera_ = nullptr;
    std::vector<std::string> log_;
};

// The first named layer takes renderDist[0], 250, and the second takes midleCull, 600. Neither the
// 200 in the layer data nor the second entry, 400, appears in the result.
TEST_F(DrawDistance, TwoNamedLayersGetTheirDistancesAndTheRestTheFarPlane) {
    Limit({{"Props", 200}, {"Ground", 200}}, {250, 400}, 600);
    Engine::Get().Frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(camera_->farClipPlane, 800.0f);
    const std::vector<float> d = camera_->GetLayerCullDistances();
    ASSERT_EQ(d.size(), 32u);
    for (int layer = 0; layer < 32; ++layer) {
        const float want = layer == WorldLayers::kProps ? 250.0f : layer == WorldLayers::kGround ? 600.0f : 0.0f;
        EXPECT_FLOAT_EQ(d[layer], want) << "layer " << layer;
    }
    // A later change reaches the first layer only; the second keeps its 600.
    eye_->GetComponent<LimitRenderDistance>()->ChangeValue(120);
    EXPECT_FLOAT_EQ(camera_->CullDistance(WorldLayers::kProps), 120.0f);
    EXPECT_FLOAT_EQ(camera_->CullDistance(WorldLayers::kGround), 600.0f);
}

// The two entries are handled independently: a bad name or a missing distance for the first leaves
// the second limited, and a missing second entry leaves the first limited. All 32 layers are
// compared, so a value written to a wrong index would show.
TEST_F(DrawDistance, FaultyDataLeavesTheFarPlaneInsteadOfWritingAnywhere) {
    struct Case {
        const char* what;
        std::vector<LayerRenderLimitData> data;
        std::vector<float> renderDist;
        int layer;  // the one layer expected to be limited, or -1
    } cases[] = {
        {"unknown first name", {{"Nowhere", 0}, {"Ground", 0}}, {250}, WorldLayers::kGround},
        {"one element only", {{"Props", 0}}, {250}, WorldLayers::kProps},
        {"no elements", {}, {250}, -1},
        {"no first distance", {{"Props", 0}, {"Ground", 0}}, {}, WorldLayers::kGround},
    };
    for (const Case& c : cases) {
        // The reset destroys the previous camera, so eye_ and camera_ must be set again before
        // Limit uses them.
        Engine::Get().Reset();
        eye_ = GameObject::Create("Main Camera");
        camera_ = eye_->AddComponent<Camera>();
        Limit(c.data, c.renderDist, 600);
        Engine::Get().Frame(1.0f / 60.0f);
        const std::vector<float> d = camera_->GetLayerCullDistances();
        for (int layer = 0; layer < 32; ++layer) EXPECT_EQ(d[layer] > 0.0f, layer == c.layer) << c.what << ", layer " << layer;
    }
    // log_ is not cleared between cases, so the line from the first case is still there.
    EXPECT_TRUE(Logged("Nowhere"));
}

TEST_F(DrawDistance, WithoutACameraItSaysSoAndChangesNothing) {
    auto* limit = Limit({{"Props", 0}, {"Ground", 0}}, {250}, 600);
    // Empties the reference after Limit has set it but before the first frame, when the component
    // looks at it.
    limit->SelfCamera = Ref<Camera>();
    Engine::Get().Frame(1.0f / 60.0f);
    EXPECT_TRUE(Logged("LimitRenderDistance was not attached to a camera!"));
    EXPECT_FLOAT_EQ(camera_->farClipPlane, 800.0f) << "its own object's camera still gets the far plane";
    EXPECT_FLOAT_EQ(camera_->CullDistance(WorldLayers::kProps), 800.0f) << "no layer limit: the far plane";
}

TEST_F(DrawDistance, DetailShowRemovesItsListAndPerPixelLights) {
    GameObject* bush = GameObject::Create("bush");
    GameObject* kept = GameObject::Create("kept");
    GameObject* holder = GameObject::Create("Detail");
    // Inactive while the component is added and its list filled, so DetailShow cannot start with
    // an empty list.
    holder->SetActive(false);
    auto* detail = holder->AddComponent<DetailShow>();
    // The second reference is empty on purpose: the removal has to pass over it.
    detail->detailObjects = {Ref<GameObject>(bush), Ref<GameObject>()};
    holder->SetActive(true);
    Engine::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(GameObject::Find("bush"), nullptr);
    EXPECT_EQ(GameObject::Find("kept"), kept);
    // This is a global setting, which is why TearDown resets QualitySettings.
    EXPECT_EQ(QualitySettings::pixelLightCount, 0);
}

}  // namespace
