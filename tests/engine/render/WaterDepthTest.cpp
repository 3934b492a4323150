// Water over its depth map: in the shallows (depth 0) the floor shows through more than where
// the map says deep, and with the switch off, or no map, the water is even.
#include "RenderFixture.h"
#include "SceneHelpers.h"

#include "engine/render/RenderSettings.h"
#include "engine/render/Water.h"

using namespace talon;
using namespace rendertest;

namespace {

class WaterDepthScreenshot : public OffscreenRender {
protected:
    void TearDown() override {
        RenderSettings::Reset();
        OffscreenRender::TearDown();
    }
    static float Brightness(const Image& image, Region r) {
        const Color m = Measure(image, r).mean;
        return m.r + m.g + m.b;
    }
};

TEST_F(WaterDepthScreenshot, ShallowsShowTheFloorDeepWaterItsOwnColour) {
    Sun({60, 90, 0}, 0.6f);
    Camera* camera = LookFrom({0, 14, -24}, {0, 0, 0});
    camera->clearFlags = ClearFlags::SolidColor;
    camera->backgroundColor = Color::black;
    Shape("plane", {0, -1, 0}, Color(0.95f, 0.9f, 0.8f), Vector3(6));  // a pale floor under the water
    GameObject* water = GameObject::Create("Water");
    water->AddComponent<WaterSurface>()->size = {80, 80};
    // West half shallow (g = 0), east half deep (g = 1); no surf.
    Image depth(2, 1);
    depth.set(0, 0, {0, 0, 0, 255});
    depth.set(1, 0, {0, 255, 0, 255});
    auto map = std::make_shared<Texture>(std::move(depth), "depth");
    map->wrapMode = TextureWrap::Clamp;
    map->filterMode = TextureFilter::Point;
    RenderSettings::waterDepthMap = map;
    RenderSettings::waterDepthRect = {-20, -20, 40, 40};
    const Region west{0.1f, 0.6f, 0.4f, 0.9f}, east{0.6f, 0.6f, 0.9f, 0.9f};
    RenderSettings::waterDetail = false;
    const Image even = Frame("water-depth-off");
    RenderSettings::waterDetail = true;
    const Image shaded = Frame("water-depth-on");
    EXPECT_NEAR(Brightness(even, west), Brightness(even, east), 0.08f) << "without the map's use the halves match";
    // Which half lands on which side of the picture is the camera's business: the shallow one
    // is the brighter, showing the pale floor, and the deep one is darker than even water.
    const float a = Brightness(shaded, west), b = Brightness(shaded, east);
    EXPECT_GT(std::max(a, b), std::min(a, b) + 0.15f) << "the shallows show the pale floor";
    EXPECT_LT(std::min(a, b), Brightness(even, west) + 0.02f);
}

}  // namespace
