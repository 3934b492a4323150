// The outdoor pieces rendered offscreen and found where they should be: terrain chunks
// with trees and grass, water under a sky drawn by its own camera, additive particles, a
// lens flare (only with the camera's flare layer on) and 3D text.
#include <glm/gtc/matrix_transform.hpp>

#include "RenderFixture.h"
#include "SceneHelpers.h"

#include "engine/render/LensFlare.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Terrain.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Water.h"

using namespace talon;
using namespace rendertest;

namespace {

// Builds a small scene in each test, renders it and asks what share of a region's pixels meets a
// colour rule, so no stored pictures are needed. Regions are fractions of the image with y counted
// down from the top. Where a colour alone would not prove the point, a further frame is taken with
// one thing changed, such as trees, flare layer, brightness or sway, and the same region is
// measured again. The wind test counts the pixels that changed between two frames instead.
class WorldScreenshot : public OffscreenRender {};

// Compares channels with each other and not with a fixed level, so shaded and sunlit ground both
// pass: (0.3, 0.4, 0.2) does, since 0.4 is over 0.315 and 0.22. Pure black fails because the
// comparisons are strict.
bool Greenish(float r, float g, float b) { return g > r * 1.05f && g > b * 1.1f; }
// The floor of 0.25 keeps out near-black pixels with a slight blue cast. Green may come close to
// blue or pass it a little, so (0.2, 0.5, 0.5) still counts.
bool Bluish(float r, float g, float b) { return b > r * 1.3f && b > 0.25f && b >= g * 0.9f; }
// Means an average above 0.8 a channel. The fire's start colour, 1 + 0.5 + 0.1 = 1.6, stays well
// under it, while white reaches 3.
bool Bright(float r, float g, float b) { return r + g + b > 2.4f; }
bool Dark(float r, float g, float b) { return r + g + b < 0.15f; }

TEST_F(WorldScreenshot, TerrainChunksTreesAndGrass) {
    Sun({45, 30, 0});
    auto* terrain = GameObject::Create("Terrain")->AddComponent<Terrain>();
    auto data = TerrainData::MakeRolling(129, Vector3(256, 14, 256), 5, 14);
    data->ScatterTrees(600, 9, 1.0f);
    data->FillGrass(64, 1.0f);
    terrain->setTerrainData(data);
    terrain->chunkCells = 32;
    terrain->detailObjectDistance = 40;
    terrain->treeBillboardDistance = 40;
    terrain->treeCrossFadeLength = 10;
    LookFrom({20, 30, 20}, {140, 6, 140});
    Image withTrees = Frame("terrain-trees-grass");
    EXPECT_GT(ShareWhere(withTrees, {0, 0.55f, 1, 1}, Greenish), 0.6f) << "green ground in the lower half";
    EXPECT_GT(Measure(withTrees, {0, 0.5f, 1, 1}).distinctColors, 30) << "shaded hills, not a flat fill";
    // 129 heights a side make 128 cells, and chunks of 32 cells give 4 a side, so 16 in all.
    EXPECT_EQ(terrain->chunkCount(), 16);
    // Dark green only: the cap of 0.4 on green leaves out brightly lit grass.
    auto forest = [](float r, float g, float b) { return g < 0.4f && g > r && r + g + b < 0.9f; };
    float forestShare = ShareWhere(withTrees, {0, 0.2f, 1, 0.6f}, forest);
    terrain->drawTreesAndFoliage = false;
    Image bare = Frame("terrain-bare");
    // Shaded ground can pass the forest rule too, so the share is held against the same view
    // without trees.
    EXPECT_GT(forestShare, ShareWhere(bare, {0, 0.2f, 1, 0.6f}, forest) + 0.05f) << "trees add dark green crowns";
}

TEST_F(WorldScreenshot, WaterUnderASkyDrawnByItsOwnCamera) {
    Sun({40, 0, 0});
    // The sky: a dome on layer 8 seen only by a camera drawn first; the world camera clears
    // depth only, so the dome stays behind everything.
    GameObject* dome = GameObject::Create("Sky");
    dome->setLayer(8);
    auto* domeRenderer = dome->AddComponent<MeshRenderer>();
    // The dome's colours are pinks that water, box and clear colour do not have, so a pink pixel
    // must come from the sky.
    domeRenderer->setMesh(MakeSkyDome(Color(0.9f, 0.3f, 0.6f), Color(0.95f, 0.6f, 0.7f), Color(0.5f, 0.2f, 0.4f), 50));
    auto skyMaterial = std::make_shared<Material>("Sky", ShaderKind::Sky);
    domeRenderer->setSharedMaterial(skyMaterial);
    Camera* skyCam = LookFrom({0, 0, 0}, {0, 0.3f, 1}, "SkyboxCamera");
    skyCam->gameObject()->setTag("Untagged");
    skyCam->depth = -10;
    // The sky camera does the only colour clear of the frame, which is why it has to go first.
    skyCam->clearFlags = ClearFlags::SolidColor;
    skyCam->backgroundColor = Color::black;
    // Bit 8 stands for layer 8. The world camera takes the complement of this mask, so no object
    // is drawn by both.
    skyCam->cullingMask = 1 << 8;
    Camera* main = LookFrom({0, 12, -40}, {0, 4, 40});
    // Clearing colour here would wipe out the sky, and keeping the sky's depth could let the dome
    // hide the world.
    main->clearFlags = ClearFlags::Depth;
    main->cullingMask = ~(1 << 8);
    GameObject* water = GameObject::Create("Water");
    water->AddComponent<WaterSurface>()->size = {400, 400};
    Shape("box", {0, 2, 10}, Color(0.9f, 0.8f, 0.2f), Vector3(4));
    Image image = Frame("water-sky-camera");
    // Both of the dome's first two colours pass: for (0.95, 0.6, 0.7), 0.95 is over 0.72 and blue
    // is above green.
    auto pinkSky = [](float r, float g, float b) { return r > 0.6f && r > g * 1.2f && b > g; };
    EXPECT_GT(ShareWhere(image, {0, 0, 1, 0.2f}, pinkSky), 0.8f) << "the sky camera's dome at the top";
    EXPECT_GT(ShareWhere(image, {0, 0.75f, 1, 1}, Bluish), 0.8f) << "water at the bottom";
    auto yellow = [](float r, float g, float b) { return r > 0.4f && g > 0.3f && b < r * 0.5f; };
    EXPECT_GT(ShareWhere(image, {0.47f, 0.55f, 0.53f, 0.61f}, yellow), 0.5f) << "the world is drawn over the sky";
}

TEST_F(WorldScreenshot, ParticlesFlaresAndText) {
    Camera* cam = LookFrom({0, 0, -10}, {0, 0, 0});
    cam->clearFlags = ClearFlags::SolidColor;
    cam->backgroundColor = Color::black;
    FlareLayer* flares = cam->gameObject()->AddComponent<FlareLayer>();
    GameObject* fire = GameObject::Create("Fire");
    fire->transform()->setPosition({-5, -2, 0});
    fire->transform()->setEulerAngles({-90, 0, 0});  // emit upwards
    auto* ps = fire->AddComponent<ParticleSystem>();
    ps->additive = true;
    ps->startColor = Color(1, 0.5f, 0.1f, 1);
    ps->endColor = Color(1, 0.2f, 0, 0);
    ps->startSpeed = 2;
    ps->emissionRate = 80;
    // A fixed seed, so that the particles fall the same way on every run.
    ps->randomSeed = 5;
    // Runs the system one second ahead, so that at 80 particles a second the fire is already
    // burning in the first frame.
    ps->Simulate(1.0f);
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->transform()->setPosition({5, 2.5f, 0});
    auto* flare = lamp->AddComponent<LensFlare>();
    flare->brightness = 1.0f;
    GameObject* sign = GameObject::Create("Sign");
    sign->transform()->setPosition({0, -2.5f, 0});
    auto* text = sign->AddComponent<TextMesh>();
    text->text = "KESTREL";
    text->fontSize = 20;
    text->characterSize = 0.5f;  // a line one unit tall
    text->anchor = TextAnchor::MiddleCenter;
    Image image = Frame("particles-flares-text");
    // The start and end colours both pass, so particles count through their whole fade as long as
    // they are bright enough.
    auto orange = [](float r, float g, float b) { return r > 0.5f && g < r * 0.8f && b < r * 0.4f; };
    EXPECT_GT(ShareWhere(image, {0.08f, 0.45f, 0.28f, 0.72f}, orange), 0.1f) << "fire on the left";
    // Eleven metres off, the lamp's glow is a glint round its place on the screen.
    EXPECT_GT(ShareWhere(image, {0.8f, 0.25f, 0.85f, 0.31f}, Bright), 0.05f) << "the lamp's glow upper right";
    float textInk = ShareWhere(image, {0.35f, 0.66f, 0.65f, 0.77f}, Bright);
    EXPECT_GT(textInk, 0.05f) << "white letters below the centre";
    EXPECT_LT(textInk, 0.6f) << "letters, not a filled block";
    EXPECT_GT(ShareWhere(image, {0.3f, 0.0f, 0.7f, 0.1f}, Dark), 0.9f) << "the background stays black elsewhere";

    flares->setEnabled(false);
    flare->brightness = 1.0f;
    Image noFlare = Frame("particles-no-flare");
    // The region is wider than the one where the glow was found, so a remnant at its rim would be
    // noticed too.
    EXPECT_LT(ShareWhere(noFlare, {0.78f, 0.2f, 0.88f, 0.36f}, Bright), 0.005f) << "no flare layer, no flare";
    // The layer comes back on first; otherwise the dark region would say nothing about brightness.
    flares->setEnabled(true);
    flare->brightness = 0.0f;
    EXPECT_LT(ShareWhere(Frame(), {0.78f, 0.2f, 0.88f, 0.36f}, Bright), 0.005f) << "brightness 0 is invisible";
}

TEST_F(WorldScreenshot, ABrightLampNearTheCameraStaysASpotTheSunMayBloom) {
    Camera* cam = LookFrom({0, 0, -4}, {0, 0, 0});
    cam->clearFlags = ClearFlags::SolidColor;
    cam->backgroundColor = Color::black;
    cam->gameObject()->AddComponent<FlareLayer>();
    // A light bar's lamps: six of them, as bright as they flash, a few metres off.
    for (int i = 0; i < 6; ++i) {
        GameObject* lamp = GameObject::Create("Lamp");
        // The lamps stand 0.2 apart from x = -0.5 to 0.5, close enough for their glows to add up.
        lamp->transform()->setPosition({-0.5f + 0.2f * i, -0.5f, 0});
        lamp->AddComponent<LensFlare>()->brightness = 6.0f;
    }
    Image image = Frame("light-bar-flares");
    EXPECT_GT(ShareWhere(image, {0.45f, 0.55f, 0.55f, 0.7f}, Bright), 0.2f) << "the lamps glow";
    // Taken with the check above, this bounds the flares from both sides: dim lamps fail the
    // first, and glows that spread over a fifth of the picture fail this one.
    EXPECT_LT(ShareWhere(image, {0, 0, 1, 1}, Bright), 0.2f) << "the picture is not washed out";
}

// A lit material with wind sway bends a column's top as time passes and leaves its foot
// where it stands; without sway the column stays still.
TEST_F(WorldScreenshot, WindSwaysTheTopOfALitModelNotItsFoot) {
    Sun({45, 30, 0});
    auto column = std::make_shared<Mesh>("column");
    // The matrices apply from right to left: the box is scaled to 8 units tall and then raised by
    // 4, so the column stands from y = 0 to 8 with its foot on the model's own origin.
    column->Append(*GetPrimitive("box"), glm::scale(glm::translate(Matrix4(1.0f), Vector3(0, 4, 0)), Vector3(0.6f, 8, 0.6f)),
                   Color(0.2f, 0.7f, 0.3f, 1));
    column->MarkChanged();
    auto* renderer = GameObject::Create("Column")->AddComponent<MeshRenderer>();
    renderer->setMesh(column);
    auto material = std::make_shared<Material>("Swaying", ShaderKind::Lit);
    renderer->setSharedMaterial(material);
    LookFrom({0, 4, -12}, {0, 4, 0});
    // Counts pixels, in the rows from y0 to y1 of the height, whose three channel differences add
    // up to more than 30, so 10 in each channel is still taken as unchanged. Reads b at a's
    // coordinates, so both images must have the same size.
    auto changed = [](const Image& a, const Image& b, float y0, float y1) {
        int n = 0;
        for (int y = static_cast<int>(y0 * a.height); y < static_cast<int>(y1 * a.height); ++y)
            for (int x = 0; x < a.width; ++x) {
                const Color32 p = a.at(x, y), q = b.at(x, y);
                n += (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) > 30 ? 1 : 0;
            }
        return n;
    };
    // Lets 40 frames of a sixtieth pass, about 0.67 seconds, before taking the picture.
    auto later = [&] {
        for (int i = 0; i < 40; ++i) Engine::Get().Frame(1.0f / 60.0f);
        return Frame();
    };
    const Image still = Frame("wind-still");
    // The control: as nothing else in the scene moves, changes seen after this come from the sway.
    EXPECT_EQ(changed(still, later(), 0.0f, 1.0f), 0) << "no sway: nothing moves";
    material->windSway = 0.02f;
    // A new starting frame with sway already on, so the comparison shows movement over time and
    // not the step from no sway to some.
    const Image first = Frame("wind-a");
    const Image second = later();
    const int top = changed(first, second, 0.1f, 0.3f), foot = changed(first, second, 0.72f, 0.82f);
    EXPECT_GT(top, 20) << "the top swings";
    // Measured against the top, with 1 added for a stray pixel: if 200 pixels change there, at
    // most 20 may change here.
    EXPECT_LT(foot, top / 10 + 1) << "the foot (on the ground at about 0.79 of the height) stays";
}

}  // namespace
