// Distance haze on the main camera: far surfaces fade towards the haze colour, near ones keep
// their own, and with haze off (or on another camera) nothing changes.
#include "RenderFixture.h"
#include "SceneHelpers.h"

#include "engine/render/RenderSettings.h"

using namespace talon;
using namespace rendertest;

namespace {

class HazeScreenshot : public OffscreenRender {
protected:
    void TearDown() override {
        RenderSettings::Reset();
        OffscreenRender::TearDown();
    }
    // Mean colour distance to the haze colour at a region.
    static float AwayFromHaze(const Image& image, Region r) {
        const Color m = Measure(image, r).mean, h = RenderSettings::hazeColor;
        return std::fabs(m.r - h.r) + std::fabs(m.g - h.g) + std::fabs(m.b - h.b);
    }
};

TEST_F(HazeScreenshot, FarSurfacesFadeIntoTheHazeColour) {
    Sun({50, 30, 0});
    Camera* camera = LookFrom({0, 0, 0}, {0, 0, 1});
    camera->farClipPlane = 500;
    camera->clearFlags = ClearFlags::SolidColor;
    camera->backgroundColor = Color::black;
    Shape("box", {-3, 0, 12}, Color(0.2f, 0.3f, 0.8f), Vector3(4));     // near, left
    Shape("box", {150, 0, 450}, Color(0.2f, 0.3f, 0.8f), Vector3(120));  // far, right
    const Region nearBox{0.2f, 0.45f, 0.3f, 0.55f}, farBox{0.62f, 0.45f, 0.72f, 0.55f};
    RenderSettings::haze = false;
    const Image clear = Frame("haze-off");
    RenderSettings::haze = true;
    RenderSettings::hazeColor = Color(0.9f, 0.8f, 0.7f);
    const Image hazy = Frame("haze-on");
    EXPECT_LT(AwayFromHaze(hazy, farBox), 0.5f * AwayFromHaze(clear, farBox)) << "the far box fades into the haze";
    EXPECT_NEAR(AwayFromHaze(hazy, nearBox), AwayFromHaze(clear, nearBox), 0.03f) << "the near one keeps its colour";
    camera->gameObject()->setTag("Untagged");
    EXPECT_NEAR(AwayFromHaze(Frame(), farBox), AwayFromHaze(clear, farBox), 0.03f) << "only the main camera is hazed";
}

}  // namespace
