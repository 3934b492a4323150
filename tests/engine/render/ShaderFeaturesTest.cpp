// What each surface feature does to a pixel, drawn through the GL backend: texture, vertex
// colours, the sun, and every fog mode, each against the colour worked out by hand. The
// backend builds one program per set of features, so a feature left out of a program (or
// one switched on where it should be off) shows here as a wrong colour. Also: a world
// camera drawn over a sky camera gives the same picture whether the sky is drawn first or
// behind the world afterwards.
#include <cmath>

#include "RenderFixture.h"
#include "SceneHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"

using namespace talon;
using namespace rendertest;

namespace {

constexpr float kDistance = 10.0f;  // from the camera to the card
const Color kTint(0.8f, 0.6f, 0.4f, 1.0f);
const Color kTexel(0.5f, 1.0f, 0.75f, 1.0f);
const Color kVertex(0.5f, 0.5f, 0.5f, 1.0f);
const Color kFog(0.1f, 0.2f, 0.9f, 1.0f);

Color Mix(const Color& fog, const Color& c, float f) {
    return {fog.r + (c.r - fog.r) * f, fog.g + (c.g - fog.g) * f, fog.b + (c.b - fog.b) * f, 1.0f};
}
Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, 1.0f}; }

struct Case {
    const char* what;
    ShaderKind kind;
    bool textured, vertexColours, receiveFog;
    bool fog;
    FogMode mode;
    Color expected;
};

class ShaderFeatures : public OffscreenRender {
protected:
    // A card filling the middle of the view, with grey vertex colours, facing the camera.
    MeshRenderer* Card(const Case& c) {
        auto mesh = MakeQuad(4.0f);
        mesh->colors.assign(mesh->vertices.size(), kVertex);
        mesh->MarkChanged();
        GameObject* go = GameObject::Create("card");
        auto* r = go->AddComponent<MeshRenderer>();
        r->setMesh(mesh);
        auto material = std::make_shared<Material>("Card", c.kind);
        material->color = kTint;
        material->useVertexColors = c.vertexColours;
        material->receiveFog = c.receiveFog;
        if (c.textured) {
            Image texel(2, 2);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x) texel.set(x, y, kTexel.ToBytes());
            material->mainTexture = std::make_shared<Texture>(std::move(texel), "texel");
        }
        r->setSharedMaterial(material);
        return r;
    }
};

TEST_F(ShaderFeatures, EachFeatureShadesAsWorkedOutByHand) {
    // The sun travels along the view, straight onto the card: full diffuse light.
    const float sun = 0.5f;
    const Color ambient(0.2f, 0.3f, 0.1f, 1.0f);
    const Color lit(ambient.r + sun, ambient.g + sun, ambient.b + sun, 1.0f);
    const float density = 0.05f;
    const float linear = (25.0f - kDistance) / (25.0f - 5.0f);
    const float exp1 = std::exp(-density * kDistance);
    const float exp2 = std::exp(-(density * kDistance) * (density * kDistance));
    const Color plain = kTint;
    const Color withVertex = Times(kTint, kVertex);
    const Color withTexture = Times(kTint, kTexel);
    const Case cases[] = {
        {"unlit, the material colour only", ShaderKind::Unlit, false, false, true, false, FogMode::Linear, plain},
        {"unlit with vertex colours", ShaderKind::Unlit, false, true, true, false, FogMode::Linear, withVertex},
        {"unlit with a texture", ShaderKind::Unlit, true, false, true, false, FogMode::Linear, withTexture},
        {"unlit, texture and vertex colours", ShaderKind::Unlit, true, true, true, false, FogMode::Linear,
         Times(withTexture, kVertex)},
        {"lit by the sun and the ambient light", ShaderKind::Lit, false, false, true, false, FogMode::Linear, Times(plain, lit)},
        {"lit and textured", ShaderKind::Lit, true, true, true, false, FogMode::Linear, Times(Times(withTexture, kVertex), lit)},
        {"linear fog", ShaderKind::Unlit, false, false, true, true, FogMode::Linear, Mix(kFog, plain, linear)},
        {"exponential fog", ShaderKind::Unlit, false, false, true, true, FogMode::Exponential, Mix(kFog, plain, exp1)},
        {"squared exponential fog", ShaderKind::Unlit, false, false, true, true, FogMode::ExponentialSquared,
         Mix(kFog, plain, exp2)},
        {"fog on a lit surface", ShaderKind::Lit, false, false, true, true, FogMode::Exponential, Mix(kFog, Times(plain, lit), exp1)},
        {"a material that takes no fog", ShaderKind::Unlit, false, false, false, true, FogMode::Exponential, plain},
    };
    LookFrom({0, 0, -kDistance}, {0, 0, 0});
    Sun({0, 0, 0}, sun);  // forward +z: along the view
    for (const Case& c : cases) {
        RenderSettings::ambientLight = ambient;
        RenderSettings::fog = c.fog;
        RenderSettings::fogMode = c.mode;
        RenderSettings::fogColor = kFog;
        RenderSettings::fogDensity = density;
        RenderSettings::fogStartDistance = 5.0f;
        RenderSettings::fogEndDistance = 25.0f;
        MeshRenderer* card = Card(c);
        const Color got = Measure(Frame(), {0.45f, 0.45f, 0.55f, 0.55f}).mean;
        const float tolerance = 3.0f / 255.0f;
        EXPECT_NEAR(got.r, c.expected.r, tolerance) << c.what;
        EXPECT_NEAR(got.g, c.expected.g, tolerance) << c.what;
        EXPECT_NEAR(got.b, c.expected.b, tolerance) << c.what;
        card->gameObject()->SetActive(false);
        Destroy(card->gameObject());
    }
}

// A sky camera (a dome and a see-through cloud card of its own) under the world camera
// (a solid box, and a see-through pane half over the box, half over the sky).
class StackedCameras : public OffscreenRender {
protected:
    void BuildScene() {
        const int skyLayer = 8;
        Camera* sky = LookFrom({0, 0, 0}, {0, 0, 10}, "Sky camera");
        sky->gameObject()->setTag("Untagged");
        sky->depth = -10;
        sky->clearFlags = ClearFlags::SolidColor;
        sky->backgroundColor = Color(0.9f, 0.5f, 0.1f, 1);
        sky->cullingMask = 1 << skyLayer;
        MeshRenderer* dome = Shape("sphere", {0, 0, 0}, Color(0.2f, 0.4f, 0.9f), Vector3(60.0f));
        dome->gameObject()->setLayer(skyLayer);
        auto domeMaterial = std::make_shared<Material>("Dome", ShaderKind::Unlit);
        domeMaterial->twoSided = true;  // seen from inside
        domeMaterial->color = Color(0.2f, 0.4f, 0.9f, 1);
        dome->setSharedMaterial(domeMaterial);
        MeshRenderer* cloud = Shape("quad", {1, 1, 12}, Color::white, Vector3(6.0f));
        cloud->gameObject()->setLayer(skyLayer);
        auto cloudMaterial = std::make_shared<Material>("Cloud", ShaderKind::Unlit);
        cloudMaterial->blend = BlendMode::Transparent;
        cloudMaterial->color = Color(1, 1, 1, 0.5f);
        cloud->setSharedMaterial(cloudMaterial);

        Camera* world = LookFrom({0, 0, -8}, {0, 0, 0});
        world->clearFlags = ClearFlags::Depth;
        world->cullingMask = ~(1 << skyLayer);
        Sun({30, 20, 0});
        Shape("box", {-1, 0, 0}, Color::red, Vector3(2.5f));
        MeshRenderer* pane = Shape("quad", {0.5f, 0, -2}, Color::white, Vector3(3.0f));
        auto paneMaterial = std::make_shared<Material>("Pane", ShaderKind::Unlit);
        paneMaterial->blend = BlendMode::Transparent;
        paneMaterial->color = Color(0.1f, 0.9f, 0.2f, 0.4f);
        pane->setSharedMaterial(paneMaterial);
    }
};

TEST_F(StackedCameras, TheWorldOverTheSkyLooksTheSameDrawnEitherWay) {
    BuildScene();
    system_->SetCameraStacking(false);
    Image inOrder = Frame("cameras-in-order");
    system_->SetCameraStacking(true);
    Image stacked = Frame("cameras-stacked");
    ASSERT_EQ(inOrder.pixels.size(), stacked.pixels.size());
    int differing = 0;
    for (size_t i = 0; i < inOrder.pixels.size(); ++i) differing += std::abs(inOrder.pixels[i] - stacked.pixels[i]) > 2 ? 1 : 0;
    EXPECT_EQ(differing, 0) << "the stacked frame matches the frame drawn camera by camera";
    EXPECT_EQ(system_->lastFrameStats().views, 2) << "two cameras, though the world camera is drawn in two parts";
    // The picture has all its parts: the sky dome, the box, the pane over both, the cloud.
    EXPECT_GT(Measure(stacked, {0.0f, 0.0f, 0.15f, 0.15f}).mean.b, 0.6f) << "the dome in a corner";
    EXPECT_GT(Measure(stacked, {0.29f, 0.4f, 0.37f, 0.6f}).mean.r, 0.6f) << "the red box on the left";
}

}  // namespace
