// The sun's shadow map: the cascade covers the ground ahead of the camera and snaps to its
// texels; casters are what may shade the region; and rendered offscreen, the ground behind
// a box (away from the sun) is darker with shadows on than off, unless the box casts none
// or the ground takes none. Where no caster's shadow can fall, surfaces (and the parts of
// the ground near the camera) go without the look-up, and the picture stays the same.
#include "RecordingBackend.h"
#include "RenderFixture.h"
#include "SceneHelpers.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/SceneRenderers.h"
#include "engine/render/ShadowCascade.h"
#include "engine/render/ShadowFootprints.h"
#include "engine/render/Terrain.h"

using namespace talon;
using namespace rendertest;

namespace {

// The direction the light travels, so y is negative. Dividing a height by -kLight.y gives the
// distance along the light that drops by that height, which is how the tests below find where a
// shadow lands.
const Vector3 kLight = glm::normalize(Vector3(0.4f, -0.8f, 0.45f));

TEST(ShadowCascadeRules, CoversTheGroundAheadAndCastsAlongTheLight) {
    const Vector3 eye(10, 6, -20), forward = glm::normalize(Vector3(0, -0.3f, 1));
    const ShadowCascade c = ShadowCascade::Fit(eye, forward, kLight, 60, 1024);
    // Half the shadow distance of 60: the map is 60 units across, so each of its 1024 texels
    // covers 60 / 1024, about 0.059 units.
    EXPECT_FLOAT_EQ(c.radius, 30.0f);
    EXPECT_NEAR(c.texel, 60.0f / 1024, 1e-5f);
    // Map positions run from 0 to 1 on x, y and depth, and a point has to be within the range on
    // all three to be covered.
    auto inside = [](const Vector3& m) { return m.x > 0 && m.x < 1 && m.y > 0 && m.y < 1 && m.z > 0 && m.z < 1; };
    // Samples near the start, the middle and the end of the 60 units of shadow distance.
    for (const Vector3& ahead : {eye + forward * 5.0f, eye + forward * 30.0f, eye + forward * 55.0f})
        EXPECT_TRUE(inside(c.MapPosition(ahead))) << "ground ahead of the camera is on the map";
    EXPECT_FALSE(inside(c.MapPosition(eye + forward * 90.0f))) << "beyond the shadow distance";
    EXPECT_FALSE(inside(c.MapPosition(eye - forward * 40.0f))) << "behind the camera";
    // A point and where its shadow falls share a map texel; the caster is nearer the sun.
    const Vector3 top = eye + forward * 20.0f + Vector3(0, 3, 0), ground = top + kLight * (3.0f / -kLight.y);
    const Vector3 a = c.MapPosition(top), b = c.MapPosition(ground);
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    // Depth on the map grows along the light, so the lower point has the larger z. A depth
    // comparison needs this order to tell caster from receiver.
    EXPECT_LT(a.z, b.z);
    // The point is over three times the 30 unit radius away, so being outside the covered region
    // does not rule a caster out when it lies up the light.
    EXPECT_TRUE(c.MayCast(top - kLight * 100.0f, 1.0f)) << "a tall caster towards the sun";
    EXPECT_FALSE(c.MayCast(eye + Vector3(200, 0, 0), 5.0f)) << "far to the side";
}

// Without the snapping, shadow edges would crawl over still ground whenever the camera moved by
// part of a texel.
TEST(ShadowCascadeRules, SnapsToWholeTexelsAsTheCameraMoves) {
    const Vector3 forward(0, -0.2f, 1);
    const ShadowCascade a = ShadowCascade::Fit({0, 5, 0}, forward, kLight, 60, 1024);
    // With texels of about 0.059 units, the steps along x are a fraction of a texel, a few texels
    // and about 29 texels.
    for (float step : {0.013f, 0.2f, 1.7f}) {
        const ShadowCascade b = ShadowCascade::Fit({step, 5, step * 0.5f}, forward, kLight, 60, 1024);
        // The same world point lands on the map a whole number of texels apart.
        const Vector3 pa = a.MapPosition({3, 0, 12}) * 1024.0f, pb = b.MapPosition({3, 0, 12}) * 1024.0f;
        // A shift by whole texels is allowed, so only the distance to the nearest whole number is
        // checked. The slack is for float error in positions scaled up to 1024.
        for (float d : {pa.x - pb.x, pa.y - pb.y}) EXPECT_NEAR(d, std::round(d), 2e-3f) << "step " << step;
    }
}

// `half` is half the size along each axis, so the box spans twice that.
Bounds Box(const Vector3& centre, const Vector3& half) { return {centre - half, centre + half, true}; }
// A thin patch of ground, 2 by 2 units, centred on height 0.
Bounds GroundAt(float x, float z) { return Box({x, 0, z}, {1, 0.05f, 1}); }

TEST(ShadowFootprintRules, ACasterShadesWhereItsShadowCanFallAndNowhereElse) {
    const ShadowCascade cascade = ShadowCascade::Fit({0, 6, -20}, glm::normalize(Vector3(0, -0.3f, 1)), kLight, 60, 1024);
    ShadowFootprints footprints;
    // Reset ties the footprints to a cascade and drops earlier casters, so it comes before any
    // Add.
    footprints.Reset(cascade);
    EXPECT_FALSE(footprints.MayShade(GroundAt(0, 0))) << "no casters, no shadows";
    footprints.Add(Box({0, 1.5f, 0}, {0.5f, 1.5f, 0.5f}));  // a post 3 m tall
    // The light moves 0.5 in x and 0.5625 in z for each unit it falls, so a 3 m drop puts the tip
    // at about (1.5, 0, 1.69).
    const Vector3 top(0, 3, 0), tip = top + kLight * (3.0f / -kLight.y);  // where its top's shadow lands
    EXPECT_TRUE(footprints.MayShade(GroundAt(0, 0))) << "round its foot";
    EXPECT_TRUE(footprints.MayShade(GroundAt(tip.x, tip.z))) << "where its top's shadow falls";
    EXPECT_FALSE(footprints.MayShade(GroundAt(-6, -6))) << "open ground on the sunny side";
    EXPECT_FALSE(footprints.MayShade(GroundAt(8, -4))) << "open ground beside it";
    // This box shares the post's place on the map in x and y, so only its depth can show that the
    // post does not shade it.
    EXPECT_FALSE(footprints.MayShade(Box(top - kLight * 10.0f, Vector3(0.5f)))) << "in line with it, but nearer the sun";
    // A merged mesh (scenery) claims the ground round its parts, not between them.
    Mesh merged("merged");
    merged.Append(*MakeBox(Vector3(1)), glm::translate(Matrix4(1.0f), Vector3(-20, 0.5f, 10)));
    // The parts stand 40 units apart. Bounds round the whole mesh would take in the ground at x =
    // 0 too, which is what the last check below rules out.
    merged.Append(*MakeBox(Vector3(1)), glm::translate(Matrix4(1.0f), Vector3(20, 0.5f, 10)));
    merged.RecalculateBounds();
    merged.MarkChanged();
    // Drops the post from above, so that the answers below come from the merged mesh alone.
    footprints.Reset(cascade);
    footprints.AddMesh(merged, Matrix4(1.0f));
    EXPECT_TRUE(footprints.MayShade(GroundAt(-20, 10)));
    EXPECT_TRUE(footprints.MayShade(GroundAt(20, 10)));
    EXPECT_FALSE(footprints.MayShade(GroundAt(0, 10))) << "the ground between its parts";
}

// Rolling ground with a box standing on it, seen from close by, the sun low in the east.
struct GroundWithABox {
    // The constructor fills these in. The struct has no destructor, so it does not free the
    // objects it points to.
    Terrain* terrain = nullptr;
    MeshRenderer* box = nullptr;
    Camera* camera = nullptr;
    Vector3 shaded{0.0f};
    GroundWithABox() {
        Light* sun = Sun({50, -90, 0});
        terrain = GameObject::Create("Terrain")->AddComponent<Terrain>();
        // 65 samples a side make 64 cells of 2 m, so 32 cells to a chunk gives two chunks along
        // each side.
        terrain->setTerrainData(TerrainData::MakeRolling(65, Vector3(128, 4, 128), 3, 4));
        terrain->chunkCells = 32;
        // In the middle of a chunk (64 m a side).
        const float foot = terrain->SampleHeight({32, 0, 32});
        // The box is 3 m tall, so its centre goes 1.5 m above the ground to stand it on its foot.
        box = Shape("box", {32, foot + 1.5f, 32}, Color(0.8f, 0.3f, 0.2f), Vector3(2, 3, 2));
        const Vector3 light = sun->transform()->forward();
        const Vector3 top(32, foot + 2.2f, 32);
        // At 50 degrees down, a fall of 2.2 m carries the shadow about 1.85 m west, clear of the
        // box's side, which is 1 m from its centre.
        shaded = top + light * (2.2f / -light.y);
        // The fall was worked out for level ground at the foot; the ground rolls, so the point is
        // put back on the real surface.
        shaded.y = terrain->SampleHeight(shaded);
        camera = LookFrom({32, foot + 12, 18}, {32, foot, 34});
    }
};

TEST(ShadowFootprintRules, GroundNearTheCameraIsSplitWhereACasterMayShadeIt) {
    Engine::Get().Reset();
    auto backend = std::make_unique<RecordingBackend>();
    // Taken before the move, which leaves `backend` empty. The render system owns the backend from
    // then on, so this pointer is only good while that system lives.
    RecordingBackend* recorder = backend.get();
    RenderSystem* system = RenderSystem::Install(std::move(backend));
    system->SetTargetSize(320, 240);  // the near chunk at full detail
    GroundWithABox scene;
    QualitySettings::shadows = ShadowQuality::HardOnly;
    // Reads the recorder at the time of the call, so it counts after the latest frame. The zero
    // expected further down needs `draws` to hold that frame alone.
    auto groundDraws = [&](const std::string& part, float takesNoShadows) {
        return std::count_if(recorder->draws.begin(), recorder->draws.end(), [&](const RecordedDraw& d) {
            // The size test comes first, so instances[0] is not read from an empty list. In
            // params.w, 1 marks ground drawn without the shadow look-up and 0 ground drawn with
            // it.
            return !d.shadowPass && d.mesh == part && d.instances.size() == 1 && d.instances[0].params.w == takesNoShadows;
        });
    };
    Engine::Get().Frame(1.0f / 60);
    EXPECT_EQ(groundDraws("terrain chunk, shaded part", 0.0f), 1) << "round the box, with the look-up";
    EXPECT_GE(groundDraws("terrain chunk, sunlit part", 1.0f), 1) << "the rest of that chunk, without";
    // With no caster left there is no footprint, so the chunk is no longer split and goes back to
    // its undivided mesh name.
    scene.box->castShadows = false;
    Engine::Get().Frame(1.0f / 60);
    EXPECT_EQ(groundDraws("terrain chunk, shaded part", 0.0f), 0) << "nothing casts";
    EXPECT_GE(groundDraws("terrain chunk", 1.0f), 1) << "the chunk under the box whole, without the look-up";
    // Quality settings are static, so a changed value would carry over into the next test.
    QualitySettings::Reset();
    Engine::Get().Reset();
}

TEST(ShadowCasterRules, OpaqueCastersThatReachTheMapAndAskForIt) {
    Engine::Get().Reset();
    auto backend = std::make_unique<RecordingBackend>();
    RecordingBackend* recorder = backend.get();
    RenderSystem* system = RenderSystem::Install(std::move(backend));
    system->SetTargetSize(64, 64);
    Sun({50, 20, 0});
    LookFrom({0, 8, -20}, {0, 0, 0});
    // Each shape uses a different primitive, so the mesh name in a recorded draw is enough to tell
    // them apart. Renaming the object does not change that name.
    Shape("box", {0, 1, 0}, Color::white)->gameObject()->setName("near box");
    Shape("sphere", {0, 1, 400}, Color::white);                            // far away
    Shape("cylinder", {3, 1, 0}, Color::white)->castShadows = false;      // asks not to
    auto glass = std::make_shared<Material>("Glass");
    glass->blend = BlendMode::Transparent;
    Shape("capsule", {-3, 1, 0}, Color::white)->setSharedMaterial(glass);  // see-through
    auto countShadowDraws = [&](const std::string& mesh) {
        return std::count_if(recorder->draws.begin(), recorder->draws.end(),
                             [&](const RecordedDraw& d) { return d.mesh == mesh && d.shadowPass; });
    };
    // Shadows are off for the first frame, so the count of 0 shows that the setting, and not the
    // scene, decides whether the pass runs.
    QualitySettings::shadows = ShadowQuality::Disable;
    Engine::Get().Frame(1.0f / 60);
    EXPECT_EQ(system->lastFrameStats().shadowDrawCalls, 0) << "no shadow pass when shadows are off";
    QualitySettings::shadows = ShadowQuality::HardOnly;
    Engine::Get().Frame(1.0f / 60);
    EXPECT_EQ(countShadowDraws("box"), 1);
    EXPECT_EQ(countShadowDraws("sphere"), 0) << "beyond the shadow distance";
    EXPECT_EQ(countShadowDraws("cylinder"), 0) << "castShadows off";
    EXPECT_EQ(countShadowDraws("capsule"), 0) << "see-through materials cast nothing";
    // The total closes the gap left by the counts by name: nothing else was drawn into the map.
    EXPECT_EQ(system->lastFrameStats().shadowDrawCalls, 1);
    QualitySettings::Reset();
    Engine::Get().Reset();
}

class ShadowScreenshot : public OffscreenRender {
protected:
    void TearDown() override {
        // Settings go back first, then the base class does its own clean-up, which this override
        // would otherwise skip.
        QualitySettings::Reset();
        OffscreenRender::TearDown();
    }
    // Mean brightness of a small window of the picture around a world point.
    static float BrightnessAt(const Image& image, const Camera& camera, const Vector3& world) {
        const Vector3 s = camera.WorldToScreenPoint(world);
        // Screen points count pixels from the bottom left, while Measure takes fractions from the
        // top left, so y is flipped. At 320 by 240, (160, 60) becomes (0.5, 0.75).
        const float x = s.x / kWidth, y = 1.0f - s.y / kHeight;
        // The window is 0.04 of the picture each way, about 13 by 10 pixels.
        const Color m = Measure(image, {x - 0.02f, y - 0.02f, x + 0.02f, y + 0.02f}).mean;
        // A sum of three channels, so the result runs from 0 to 3 and the tolerances below are on
        // that scale.
        return m.r + m.g + m.b;
    }
};

TEST_F(ShadowScreenshot, GroundBehindABoxDarkensOnlyWithShadowsOn) {
    Light* sun = Sun({50, 0, 0});  // travelling down and north
    const Vector3 light = sun->transform()->forward();
    MeshRenderer* ground = Shape("plane", {0, 0, 0}, Color(0.7f, 0.7f, 0.7f), Vector3(4));
    MeshRenderer* box = Shape("box", {0, 1.5f, 0}, Color(0.8f, 0.3f, 0.2f), Vector3(2, 3, 2));
    Camera* camera = LookFrom({12, 9, 1}, {0, 0, 1.5f});  // from the east: the shadow shows north of the box
    // The point lands near z = 1.85, between the box's north face at z = 1 and the end of its
    // shadow near z = 2.5.
    const Vector3 shaded = Vector3(0, 2.2f, 0) + light * (2.2f / -light.y);  // where the box casts, past its foot
    // South of the box and off to its side, while the shadow runs north.
    const Vector3 sunny(4, 0, -2);
    QualitySettings::shadows = ShadowQuality::Disable;
    // The baseline for the rest of the test: comparing the same spot with shadows on and off
    // leaves out the effect of its colour and the view.
    const Image off = Frame("shadow-off");
    for (ShadowQuality quality : {ShadowQuality::HardOnly, ShadowQuality::All}) {
        QualitySettings::shadows = quality;
        const Image on = Frame(quality == ShadowQuality::All ? "shadow-soft" : "shadow-hard");
        EXPECT_LT(BrightnessAt(on, *camera, shaded), 0.75f * BrightnessAt(off, *camera, shaded)) << "the box's shadow";
        EXPECT_NEAR(BrightnessAt(on, *camera, sunny), BrightnessAt(off, *camera, sunny), 0.05f) << "open ground stays lit";
    }
    QualitySettings::shadows = ShadowQuality::HardOnly;
    box->castShadows = false;
    EXPECT_NEAR(BrightnessAt(Frame(), *camera, shaded), BrightnessAt(off, *camera, shaded), 0.05f) << "the box casts none";
    // Casting is switched back on, so the last check depends on the ground's flag alone.
    box->castShadows = true;
    ground->receiveShadows = false;
    EXPECT_NEAR(BrightnessAt(Frame(), *camera, shaded), BrightnessAt(off, *camera, shaded), 0.05f) << "the ground takes none";
}

TEST_F(ShadowScreenshot, GroundSplitRoundTheShadowsLooksTheSameAsGroundThatTakesThemAllOver) {
    GroundWithABox scene;
    QualitySettings::shadows = ShadowQuality::Disable;
    const Image off = Frame("terrain-shadow-off");
    QualitySettings::shadows = ShadowQuality::HardOnly;
    // Without footprints the ground takes the look-up everywhere, which makes this frame the
    // reference for the split one.
    system_->SetShadowFootprints(false);
    const Image whole = Frame("terrain-shadow-all-over");
    system_->SetShadowFootprints(true);
    const Image split = Frame("terrain-shadow-split");
    // Stops the test on a size mismatch, since the loop below indexes both pictures by the size of
    // one.
    ASSERT_EQ(whole.pixels.size(), split.pixels.size());
    int differing = 0;
    for (size_t i = 0; i < whole.pixels.size(); ++i) differing += std::abs(whole.pixels[i] - split.pixels[i]) > 2 ? 1 : 0;
    EXPECT_EQ(differing, 0) << "the same picture";
    // Two pictures with no shadow at all would also match, so the shadow has to be shown to be
    // there.
    EXPECT_LT(BrightnessAt(split, *scene.camera, scene.shaded), 0.75f * BrightnessAt(off, *scene.camera, scene.shaded))
        << "the box's shadow on the ground";
}

}  // namespace
