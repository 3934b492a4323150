// Lit primitives seen by a camera, rendered offscreen: each shape shows its colour where it
// stands, lit faces are brighter than faces turned away, glossy materials catch the sun, and
// the sky fills the top.
#include "RenderFixture.h"
#include "SceneHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

using namespace talon;
using namespace rendertest;

namespace {

class PrimitivesScreenshot : public OffscreenRender {};

TEST_F(PrimitivesScreenshot, ShapesShowTheirColoursWhereTheyStand) {
    LookFrom({0, 1.5f, -6}, {0, 0.5f, 0});
    Sun({50, 30, 0});
    Shape("plane", {0, 0, 0}, Color(0.5f, 0.5f, 0.5f));
    Shape("box", {-2.2f, 0.5f, 0}, Color::red);
    Shape("sphere", {0, 0.6f, 0}, Color::green, Vector3(1.2f));
    Shape("cylinder", {2.2f, 0.5f, 0}, Color::blue, Vector3(0.8f, 0.5f, 0.8f));
    Shape("cone", {-1.1f, 0.5f, 2.5f}, Color::yellow);
    Shape("capsule", {1.1f, 1.0f, 2.5f}, Color::magenta, Vector3(0.6f));
    Image image = Frame("primitives");

    auto reddish = [](float r, float g, float b) { return r > 0.35f && r > g * 2 && r > b * 2; };
    auto greenish = [](float r, float g, float b) { return g > 0.3f && g > r * 2 && g > b * 2; };
    auto bluish = [](float r, float g, float b) { return b > 0.3f && b > r * 2 && b > g * 2; };
    struct Case {
        const char* what;
        Region region;
        bool (*test)(float, float, float);
    } cases[] = {
        {"red box on the left", {0.1f, 0.4f, 0.35f, 0.75f}, +reddish},
        {"green sphere in the middle", {0.4f, 0.4f, 0.6f, 0.75f}, +greenish},
        {"blue cylinder on the right", {0.65f, 0.4f, 0.9f, 0.75f}, +bluish},
    };
    for (const auto& c : cases) EXPECT_GT(ShareWhere(image, c.region, c.test), 0.15f) << c.what;
    EXPECT_LT(ShareWhere(image, {0.0f, 0.4f, 0.35f, 0.75f}, +bluish), 0.01f) << "nothing blue on the left";

    Stats sky = Measure(image, {0, 0, 1, 0.12f});
    EXPECT_GT(sky.mean.b, 0.55f) << "sky at the top";
    EXPECT_GT(sky.mean.b, sky.mean.r) << "the sky is blue-ish";
    EXPECT_GT(Measure(image).distinctColors, 40) << "shading gives many tones, not flat fills";
}

TEST_F(PrimitivesScreenshot, LightFacingSidesAreBrighterAndBackFacesAreCulled) {
    // A box lit from the left (+x travelling light hits its -x face) seen from the front.
    LookFrom({0, 0, -3}, {0, 0, 0});
    Sun({0, 90, 0});  // forward +x: the light travels towards +x
    auto* box = Shape("box", {0, 0, 0}, Color::white);
    box->transform()->setEulerAngles({0, 45, 0});
    Image image = Frame("box-lighting");
    // After the turn, the camera sees the faces whose normals were -x (now left) and -z (right).
    float left = Measure(image, {0.35f, 0.4f, 0.48f, 0.6f}).mean.r;
    float right = Measure(image, {0.52f, 0.4f, 0.65f, 0.6f}).mean.r;
    EXPECT_GT(left, right + 0.2f) << "the face towards the light is brighter";

    // Inside a box every face points away from the camera: nothing of it is drawn.
    box->transform()->setLocalScale(Vector3(20.0f));
    Image inside = Frame("box-inside");
    EXPECT_LT(ShareWhere(inside, {0.2f, 0.2f, 0.8f, 0.8f}, [](float r, float g, float b) { return r > 0.9f && g > 0.9f && b > 0.9f; }),
              0.05f)
        << "back faces culled: no white box face covers the view";
    EXPECT_GT(Measure(inside, {0.2f, 0.2f, 0.8f, 0.8f}).mean.b, 0.5f) << "the sky shows through";
}

TEST_F(PrimitivesScreenshot, GlossyMaterialsShowTheSunsHighlightMatteOnesDoNot) {
    // Two equal grey spheres with the sun behind the camera: only the glossy one (right) has
    // a near-white spot, and the spot is a spot, not the whole sphere.
    LookFrom({0, 0.5f, -5}, {0, 0.5f, 0});
    Sun({20, 10, 0});
    Shape("sphere", {-1.2f, 0.5f, 0}, Color(0.4f, 0.4f, 0.4f), Vector3(2.0f));
    auto* glossy = Shape("sphere", {1.2f, 0.5f, 0}, Color(0.4f, 0.4f, 0.4f), Vector3(2.0f));
    Material paint;
    paint.ApplyJson(Json{{"specular", 9.0}, {"shininess", 40.0}});
    EXPECT_FLOAT_EQ(paint.specular, 4.0f) << "strength is clamped";
    paint.specular = 1.0f;
    glossy->setSharedMaterial(std::make_shared<Material>(paint));
    Image image = Frame("gloss");
    auto nearWhite = [](float r, float g, float b) { return r > 0.85f && g > 0.85f && b > 0.85f; };
    const Region matteSide{0.1f, 0.2f, 0.48f, 0.8f}, glossySide{0.52f, 0.2f, 0.9f, 0.8f};
    EXPECT_EQ(ShareWhere(image, matteSide, nearWhite), 0.0f) << "matte stays grey";
    const float spot = ShareWhere(image, glossySide, nearWhite);
    EXPECT_GT(spot, 0.002f) << "the sun's highlight on the glossy sphere";
    EXPECT_LT(spot, 0.15f) << "a highlight, not a white sphere";
}

}  // namespace
