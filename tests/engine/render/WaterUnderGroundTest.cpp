// A water surface leaves out the triangles a terrain's ground wholly covers, for cameras
// above that ground: from there they are always hidden, so the picture is exactly the one
// of the whole grid. A camera that is not above the ground draws all of it.
#include <algorithm>

#include "RenderFixture.h"
#include "SceneHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "engine/render/Water.h"

using namespace talon;
using namespace rendertest;

namespace {

constexpr int kGrid = 48;

class WaterUnderGround : public OffscreenRender {
protected:
    void SetUp() override {
        OffscreenRender::SetUp();
        if (IsSkipped()) return;
        // Nothing moves between the frames compared (the waves follow the clock).
        Time::timeScale = 0.0f;
        auto data = TerrainData::MakeRolling(129, Vector3(512, 40, 512), 3, 40);
        const auto [low, high] = std::minmax_element(data->heights().begin(), data->heights().end());
        waterLevel_ = *low + 0.15f * (*high - *low);
        terrain_ = GameObject::Create("Terrain")->AddComponent<Terrain>();
        terrain_->chunkCells = 32;
        terrain_->setTerrainData(data);
        GameObject* sea = GameObject::Create("Sea");
        sea->transform()->setPosition({256, waterLevel_, 256});
        water_ = sea->AddComponent<WaterSurface>();
        water_->size = {900, 900};
        water_->cells = kGrid;
        Sun({50, 30, 0});
    }
    void TearDown() override {
        Time::timeScale = 1.0f;
        OffscreenRender::TearDown();
    }
    void Eye(Vector3 at, Vector3 target) {
        if (!camera_) camera_ = LookFrom(at, target);
        camera_->farClipPlane = 2000.0f;
        camera_->transform()->setPosition(at);
        camera_->transform()->LookAt(target);
    }
    float GroundAt(float x, float z) const { return terrain_->SampleHeight({x, 0, z}); }

    Terrain* terrain_ = nullptr;
    WaterSurface* water_ = nullptr;
    Camera* camera_ = nullptr;
    float waterLevel_ = 0.0f;
};

TEST_F(WaterUnderGround, TheTrianglesLeftOutWereAlwaysHidden) {
    struct View {
        const char* what;
        Vector3 offset;  // above the ground at x, z
        float x, z;
        Vector3 target;
    };
    const View views[] = {
        {"high over the middle, looking across", {0, 60, 0}, 256, 256, {600, 0, 500}},
        {"low on the ground, looking along it", {0, 2, 0}, 120, 300, {400, 10, 300}},
        {"steeply down over a slope", {0, 25, 0}, 380, 140, {390, 0, 150}},
        {"over the edge, looking in", {0, 30, 0}, 6, 6, {256, 0, 256}},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.what);
        Eye(Vector3(v.x, GroundAt(v.x, v.z), v.z) + v.offset, v.target);
        water_->skipCoveredCells = false;
        const Image whole = Frame();
        ASSERT_TRUE(water_->lastDrawnMesh());
        const size_t all = water_->lastDrawnMesh()->triangleCount();
        water_->skipCoveredCells = true;
        const Image open = Frame(std::string("water-under-ground-") + std::to_string(&v - views));
        ASSERT_TRUE(water_->lastDrawnMesh());
        EXPECT_LT(water_->lastDrawnMesh()->triangleCount(), all) << "some of the grid lies under the hills";
        EXPECT_EQ(whole.pixels, open.pixels) << "the same picture";
    }
}

TEST_F(WaterUnderGround, ACameraNotAboveTheGroundDrawsTheWholeGrid) {
    // Below the ground (it is not drawn from underneath), where the water under it shows.
    Eye({200, GroundAt(200, 200) - 3.0f, 200}, {300, waterLevel_ - 20.0f, 300});
    Frame();
    ASSERT_TRUE(water_->lastDrawnMesh());
    EXPECT_EQ(water_->lastDrawnMesh()->triangleCount(), static_cast<size_t>(kGrid * kGrid * 2));
    // Just above it, within a near clip distance or two.
    Eye({200, GroundAt(200, 200) + 0.2f, 200}, {300, waterLevel_, 300});
    Frame();
    EXPECT_EQ(water_->lastDrawnMesh()->triangleCount(), static_cast<size_t>(kGrid * kGrid * 2));
    // Off the terrain.
    Eye({-50, 80, -50}, {256, 0, 256});
    Frame();
    EXPECT_EQ(water_->lastDrawnMesh()->triangleCount(), static_cast<size_t>(kGrid * kGrid * 2));
}

}  // namespace
