// Flares are drawn over everything, so the ground that stands between the camera and a
// flare's source hides it: the sun behind a hill, a lamp behind a ridge. The glow fades in
// and out at the flare's fade speed, once a frame however many cameras draw it.
#include <gtest/gtest.h>

#include "RecordingBackend.h"
#include "SceneHelpers.h"
#include "engine/core/Engine.h"
#include "engine/render/LensFlare.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Terrain.h"

using namespace talon;
using namespace rendertest;

namespace {

// 256 m square, flat at 0 but for a ridge 40 m high across z = 120..136.
std::shared_ptr<TerrainData> Ridge() {
    auto data = std::make_shared<TerrainData>(129, Vector3(256, 40, 256));
    for (int z = 0; z < 129; ++z)
        for (int x = 0; x < 129; ++x) data->setHeight(x, z, (z >= 60 && z <= 68) ? 40.0f : 0.0f);
    return data;
}

class FlareSight : public ::testing::Test {
protected:
    void SetUp() override { FreshWorld(); }
    // An empty world but for the ridge, drawn into a recorder.
    void FreshWorld() {
        Engine::Get().Reset();
        auto backend = std::make_unique<RecordingBackend>();
        recorder = backend.get();
        RenderSystem::Install(std::move(backend))->SetTargetSize(640, 480);
        GameObject::Create("Terrain")->AddComponent<Terrain>()->setTerrainData(Ridge());
    }
    void TearDown() override { Engine::Get().Reset(); }
    void Frame() { Engine::Get().Frame(1.0f / 60.0f); }
    size_t FlareQuadsDrawn() const {
        size_t n = 0;
        for (const auto& d : recorder->draws) n += d.material == "Flare" ? d.instances.size() : 0;
        return n;
    }
    float StrongestFlareAlpha() const {
        float a = 0.0f;
        for (const auto& d : recorder->draws)
            if (d.material == "Flare")
                for (const auto& i : d.instances) a = std::max(a, i.color.w);
        return a;
    }
    // The sun low over the ridge, seen from the south.
    LensFlare* LowSun() {
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->LookAt(Vector3(0, -0.2f, -1));  // shining towards the camera
        auto* flare = sun->AddComponent<LensFlare>();
        flare->directional = true;
        return flare;
    }
    RecordingBackend* recorder = nullptr;
};

TEST_F(FlareSight, TheGroundBetweenTheCameraAndTheSourceHidesItsFlare) {
    struct Case {
        const char* what;
        Vector3 camera;
        bool sunFlare;  // else a lamp on the far side of the ridge
        bool seen;
    };
    const Case cases[] = {
        {"the sun behind the ridge", {128, 5, 60}, true, false},
        {"the sun over the ridge", {128, 90, 60}, true, true},
        {"a lamp behind the ridge", {128, 5, 60}, false, false},
        {"a lamp seen over the ridge", {128, 200, 60}, false, true},
        {"a lamp in the open before the ridge", {128, 5, 20}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWorld();
        Vector3 target;
        if (c.sunFlare) {
            LowSun();
            target = c.camera + Vector3(0, 0.2f, 1) * 100.0f;
        } else {
            GameObject* lamp = GameObject::Create("Lamp");
            target = c.camera.z < 40 ? Vector3(128, 1, 100) : Vector3(128, 1, 170);
            lamp->transform()->setPosition(target);
            lamp->AddComponent<LensFlare>();
        }
        Camera* cam = LookFrom(c.camera, target);
        cam->farClipPlane = 1000;
        cam->gameObject()->AddComponent<FlareLayer>();
        Frame();
        EXPECT_EQ(FlareQuadsDrawn() > 0, c.seen);
    }
}

TEST_F(FlareSight, TheGlowFadesAtItsFadeSpeedOnceAFrame) {
    LensFlare* sun = LowSun();
    sun->fadeSpeed = 3.0f;  // a third of a second from full to nothing
    Camera* cam = LookFrom({128, 90, 60}, Vector3(128, 90, 60) + Vector3(0, 0.2f, 1) * 100.0f);
    cam->farClipPlane = 1000;
    cam->gameObject()->AddComponent<FlareLayer>();
    // A second camera drawing flares does not make the fade twice as fast.
    Camera* second = LookFrom({128, 90, 60}, Vector3(128, 90, 60) + Vector3(0, 0.2f, 1) * 100.0f, "Second Camera");
    second->gameObject()->AddComponent<FlareLayer>();
    Frame();
    EXPECT_FLOAT_EQ(sun->visibility(), 1.0f) << "the first frame starts in view";
    const float fullAlpha = StrongestFlareAlpha();
    ASSERT_GT(fullAlpha, 0.0f);

    cam->transform()->setPosition({128, 5, 60});
    second->transform()->setPosition({128, 5, 60});
    Frame();
    EXPECT_NEAR(sun->visibility(), 1.0f - 3.0f / 60.0f, 1e-4f) << "one frame's fade";
    EXPECT_LT(StrongestFlareAlpha(), fullAlpha) << "dimmer while it fades";
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(sun->visibility(), 0.0f);
    EXPECT_EQ(FlareQuadsDrawn(), 0u) << "nothing drawn once faded out";

    cam->transform()->setPosition({128, 90, 60});
    second->transform()->setPosition({128, 90, 60});
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_NEAR(sun->visibility(), 0.5f, 1e-4f) << "back into view at the same speed";
}

}  // namespace

namespace {

// A lamp's glow has a size in the world: the same screen size near the camera, smaller
// farther off (a light bar seen from the chase camera is no longer a white cloud over the
// cab), never below a glint.
TEST_F(FlareSight, ALampsGlowShrinksWithItsDistanceDownToAGlint) {
    Camera* cam = LookFrom({128, 60, 0}, {128, 60, 100});
    cam->farClipPlane = 1000;
    cam->gameObject()->AddComponent<FlareLayer>();
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->AddComponent<LensFlare>();
    auto glowHeight = [&](float distance) {
        lamp->transform()->setPosition({128, 60, distance});
        Frame();
        float tallest = 0.0f;
        for (const auto& d : recorder->draws)
            if (d.material == "Flare")
                for (const auto& i : d.instances) tallest = std::max(tallest, i.model[1][1]);
        return tallest;
    };
    const float at2 = glowHeight(2), at4 = glowHeight(4), at8 = glowHeight(8), at100 = glowHeight(100), at300 = glowHeight(300);
    EXPECT_FLOAT_EQ(at2, at4) << "full size near the camera";
    EXPECT_NEAR(at8, at4 / 2, at4 * 1e-3f) << "half as big twice as far";
    EXPECT_GT(at100, 0.0f);
    EXPECT_FLOAT_EQ(at100, at300) << "a far lamp keeps a glint";
}

}  // namespace
