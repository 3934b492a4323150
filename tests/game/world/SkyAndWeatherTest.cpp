// The sky and the weather: the sky camera drawn first that turns with the world camera but
// never moves, the slow spin, and the fair and rain looks as the rescue mission and the
// mission manager switch them (on the driving scene's own SkyBox); the sun that stays where
// the light comes from and the clouds that drift.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Mesh.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "game/world/CloudDeck.h"
#include "game/world/RealSky.h"
#include "game/world/WorldLayers.h"
#include "game/world/fixWeather.h"
#include "engine/core/SourceTree.h"

using namespace talon;

namespace {

// Provides what the sky and the weather act on: a directional light, and a tagged main camera that
// also carries the flare layer. Log lines are collected so that tests can count warnings.
class SkyAndWeather : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        RenderSettings::Reset();
        Resources::SetAssetsRoot(talon::SourceAssetsDir());
        Log::SetSink([this](const std::string& line) { log_.push_back(line); });
        light_ = GameObject::Create("Directional light")->AddComponent<Light>();
        // A dim start value, unlike the 1.0 of fair weather, so a later 1.0 shows that the weather
        // code set it.
        light_->intensity = 0.2f;
        GameObject* eye = GameObject::Create("Main Camera");
        eye->setTag("MainCamera");
        camera_ = eye->AddComponent<Camera>();
        flares_ = eye->AddComponent<FlareLayer>();
    }
    void TearDown() override {
        // The sink captures this fixture, so it must be taken out before the fixture and its log_
        // are gone.
        Log::SetSink(nullptr);
        Engine::Get().Reset();
        RenderSettings::Reset();
    }
    // Builds a RealSky on an inactive object and switches it on only when its fields are filled
    // in, so its start-up code sees the speed, the sync flag and the cameras. Without a camera the
    // list stays empty, which is the case that logs a warning.
    RealSky* Sky(float speed, bool sync, bool withCamera = true) {
        GameObject* o = GameObject::Create("Sky");
        o->SetActive(false);
        auto* sky = o->AddComponent<RealSky>();
        sky->skySpeed = speed;
        sky->syncSky = sync;
        sky->skyBoxLayer = WorldLayers::kSky;
        if (withCamera) sky->cameras.emplace_back(camera_);
        o->SetActive(true);
        return sky;
    }
    int Logged(const std::string& part) const {
        int n = 0;
        for (const std::string& l : log_) n += l.find(part) != std::string::npos;
        return n;
    }
    static float Yaw(const Transform* t) { return t->eulerAngles().y; }
    // Runs whole frames of 1/60 s. The added half rounds to the nearest count, so 0.1 s is 6
    // frames, and a single frame's time cannot be cut down to none by float error.
    static void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) Engine::Get().Frame(1.0f / 60.0f);
    }

    Light* light_ = nullptr;
    Camera* camera_ = nullptr;
    FlareLayer* flares_ = nullptr;
    std::vector<std::string> log_;
};

TEST_F(SkyAndWeather, SkyCameraDrawsFirstSeesOnlyTheSkyAndTheWorldCameraDrawsOverIt) {
    RealSky* sky = Sky(0, true);
    GameObject* skyCam = sky->skyCamera.get();
    ASSERT_NE(skyCam, nullptr);
    EXPECT_EQ(skyCam->name(), "SkyboxCamera");
    EXPECT_EQ(skyCam->transform()->parent(), sky->transform());
    auto* c = skyCam->GetComponent<Camera>();
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->depth, -10.0f);
    // The sky camera clears the colour and draws first. The world camera then clears depth only,
    // which keeps the sky picture and lets the world cover it.
    EXPECT_EQ(c->clearFlags, ClearFlags::SolidColor);
    EXPECT_EQ(c->cullingMask, 1 << WorldLayers::kSky);
    EXPECT_EQ(sky->gameObject()->layer(), WorldLayers::kSky);
    EXPECT_EQ(camera_->clearFlags, ClearFlags::Depth);
    EXPECT_EQ(camera_->cullingMask & (1 << WorldLayers::kSky), 0) << "the world camera does not draw the sky again";
    // The camera list runs in drawing order, so the lowest depth stands at the front.
    EXPECT_EQ(Camera::allCameras().front(), c);
    EXPECT_EQ(Camera::main(), camera_) << "the sky camera is not the main camera";
}

TEST_F(SkyAndWeather, TurningTheCameraTurnsTheSkyAndDrivingNeverMovesIt) {
    RealSky* sky = Sky(0, true);
    Transform* skyCam = sky->skyCamera->transform();
    const Vector3 home = skyCam->position();
    struct Step {
        Vector3 at, euler;
    } steps[] = {{{0, 2, 0}, {10, 0, 0}}, {{400, 30, -900}, {5, 135, 0}}, {{-1200, 80, 300}, {-20, 270, 3}}};
    for (const Step& s : steps) {
        camera_->transform()->setPosition(s.at);
        camera_->transform()->setEulerAngles(s.euler);
        // One frame per step: the sky has to catch up with the camera within the frame, or it
        // would lag behind in turns.
        Seconds(1.0f / 60.0f);
        EXPECT_NEAR(Angle(skyCam->rotation(), camera_->transform()->rotation()), 0.0f, 0.05f);
        // Compared exactly, because the sky camera must not follow the position at all, even over
        // hundreds of metres.
        EXPECT_EQ(skyCam->position(), home);
    }
}

TEST_F(SkyAndWeather, SpinTurnsTheSkyAndIsOffWithoutSync) {
    RealSky* spinning = Sky(2.0f, true);
    const float start = Yaw(spinning->transform());
    Seconds(60.0f);
    // The turn stays below 360 degrees, so the difference of the two yaws can be taken without
    // unwrapping.
    EXPECT_NEAR(Yaw(spinning->transform()) - start, 120.0f, 0.5f) << "2 degrees a second: 120 a minute";
    // The second half needs an empty scene and log. The reset clears away what SetUp made, so
    // camera_ is pointed at a new camera and the light and flare pointers are not used again.
    Engine::Get().Reset();
    log_.clear();
    GameObject* eye = GameObject::Create("Main Camera");
    camera_ = eye->AddComponent<Camera>();
    RealSky* still = Sky(2.0f, false, false);
    Seconds(5.0f);
    // At 2 degrees a second the sky would have turned 10 degrees by now if the spin were still on.
    EXPECT_NEAR(Yaw(still->transform()), 0.0f, 1e-3f);
    // Exactly one line over 300 frames: the warning comes once, not every frame.
    EXPECT_EQ(Logged("The RealSky sky rotation has been disabled because you have syncSky disabled!"), 1);
    EXPECT_EQ(Logged("No cameras are attached to RealSky! Disabling RealSky.."), 1);
    EXPECT_NE(still->skyCamera.get(), nullptr) << "the rest still runs";
}

TEST_F(SkyAndWeather, RainThenBackToFairWeatherOnTheSceneSkyBox) {
    GameObject* box = Resources::Instantiate("world/SkyBox");
    ASSERT_NE(box, nullptr);
    auto* weather = box->GetComponent<fixWeather>();
    ASSERT_NE(weather, nullptr);
    GameObject* fair = box->transform()->Find("SkyNorm")->gameObject();
    GameObject* wet = box->transform()->Find("SkyRain")->gameObject();
    Seconds(0.1f);
    struct Look {
        bool fog;
        float intensity;
        bool fairSky, rainSky, flares;
    };
    // Checks the whole look at once, so a switch that forgets one part, such as the flares or the
    // fog, fails with the name of the moment it happened.
    auto expectLook = [&](const char* when, Look l) {
        EXPECT_EQ(RenderSettings::fog, l.fog) << when;
        EXPECT_FLOAT_EQ(light_->intensity, l.intensity) << when;
        EXPECT_EQ(fair->activeSelf(), l.fairSky) << when;
        EXPECT_EQ(wet->activeSelf(), l.rainSky) << when;
        EXPECT_EQ(flares_->enabled(), l.flares) << when;
    };
    expectLook("at start", {false, 1.0f, true, false, true});
    EXPECT_EQ(light_->color, weather->directionLightColor);
    EXPECT_TRUE(fixWeather::changeFog);
    // The rescue mission: swaps the sky children, then asks for rain.
    fair->SetActive(false);
    wet->SetActive(true);
    // The caller swaps the two sky children itself. The fog, the dimmer light and the flares being
    // off are what this call has to bring about.
    weather->changeOnRain();
    Seconds(0.1f);
    expectLook("in the rain", {true, weather->rainLightIntens, false, true, false});
    // The mission manager shows the pads again.
    EXPECT_TRUE(box->SendMessage("fix"));
    Seconds(0.1f);
    // Nobody swapped the sky children back by hand this time: unlike changeOnRain, fix has to do
    // that as well.
    expectLook("back in free driving", {false, 1.0f, true, false, true});
    // The shared entry reaches the same SkyBox.
    RenderSettings::fog = true;
    // The fog was raised by hand just before, so seeing it gone shows that the static call found
    // this SkyBox without being given it.
    fixico::fix();
    EXPECT_FALSE(RenderSettings::fog);
}

TEST_F(SkyAndWeather, RainFallsAroundTheCameraWhereverItGoes) {
    GameObject* box = Resources::Instantiate("world/SkyBox");
    ASSERT_NE(box, nullptr);
    GameObject* rain = box->transform()->Find("SkyRain/Rain")->gameObject();
    Seconds(0.1f);  // fair weather is set before the first frame
    box->transform()->Find("SkyRain")->gameObject()->SetActive(true);
    camera_->transform()->setPosition({800, 40, -300});
    camera_->transform()->setEulerAngles({10, 90, 0});
    Seconds(0.5f);
    const Vector3 p = rain->transform()->position();
    // The rain hangs 14 m above the camera, whose height is 40.
    EXPECT_NEAR(p.y, 40 + 14, 0.01f);
    // A yaw of 90 degrees faces +x, so 10 m ahead of 800 is 810. The camera's pitch of 10 degrees
    // must not count: along the tilted view the rain would stand only about 9.85 m ahead, outside
    // the tolerance.
    EXPECT_NEAR(p.x, 810, 0.01f) << "ahead along the camera's heading";
    EXPECT_NEAR(p.z, -300, 0.01f);
    // The rain falls straight down however the camera is pitched or the sky is turned.
    EXPECT_NEAR(Angle(rain->transform()->forward(), Vector3(0, -1, 0)), 0.0f, 0.01f);
    EXPECT_EQ(rain->layer(), 0) << "drawn by the world camera, not behind the world";
}

// Pictures only: where nothing is drawn (a headless run) the clouds and the sun's picture rest.
TEST_F(SkyAndWeather, CloudsAndTheSunsPictureRestWhereNothingIsDrawn) {
    // The null backend has to be in place before the SkyBox is made, so that its parts find from
    // their first frame that nothing is drawn.
    RenderSystem::Install(std::make_unique<NullBackend>());
    light_->transform()->setEulerAngles({50, 40, 0});
    GameObject* box = Resources::Instantiate("world/SkyBox");
    ASSERT_NE(box, nullptr);
    Transform* sun = box->transform()->Find("SkyNorm/Sun");
    Transform* near = box->transform()->Find("SkyNorm/CloudsNear");
    ASSERT_TRUE(sun && near);
    Seconds(0.1f);
    // The start values are taken after a few frames, so any set-up done in the first frames does
    // not count as movement. The comparison after 20 s is exact.
    const Quaternion cloudAtStart = near->localRotation();
    const Vector3 sunAtStart = sun->localPosition();
    Seconds(20.0f);
    EXPECT_EQ(near->localRotation(), cloudAtStart) << "no drift";
    EXPECT_EQ(sun->localPosition(), sunAtStart) << "not moved after the light";
}

TEST_F(SkyAndWeather, TheSunStaysWhereTheLightComesFromWhileTheCloudsDrift) {
    light_->transform()->setEulerAngles({50, 40, 0});
    GameObject* box = Resources::Instantiate("world/SkyBox");
    ASSERT_NE(box, nullptr);
    Transform* sun = box->transform()->Find("SkyNorm/Sun");
    Transform* flare = box->transform()->Find("SkyNorm/SunFlare");
    Transform* near = box->transform()->Find("SkyNorm/CloudsNear");
    ASSERT_TRUE(sun && flare && near);
    // A light shines along its forward axis, so the sun must be seen from the SkyBox in the
    // opposite direction, while the flare faces the same way as the light. Half a degree of error
    // is allowed.
    auto expectSunOnTheLight = [&](const char* when) {
        const Vector3 toSun = sun->position() - box->transform()->position();
        EXPECT_LT(Angle(toSun, -light_->transform()->forward()), 0.5f) << when;
        EXPECT_LT(Angle(flare->forward(), light_->transform()->forward()), 0.5f) << when;
    };
    Seconds(0.1f);
    expectSunOnTheLight("at start");
    const Vector3 cloudAtStart = near->forward();
    Seconds(20.0f);  // the sky has turned some 8 degrees
    expectSunOnTheLight("after the sky has spun");
    // More than the sky's own turn in the same time, so the clouds must have a drift of their own
    // on top of it.
    EXPECT_GT(Angle(near->forward(), cloudAtStart), 8.0f) << "the near clouds drift faster than the sky spins";
    light_->transform()->setEulerAngles({30, 200, 0});
    // Only three frames pass, so the sun has to follow a turned light at once and not just when it
    // is created.
    Seconds(0.05f);
    expectSunOnTheLight("with the light turned");
    // The flare is drawn by the world camera (which carries the flare layer), so it must not
    // sit on the sky's layer, which that camera leaves to the sky camera.
    EXPECT_NE(flare->gameObject()->layer(), WorldLayers::kSky);
}

TEST_F(SkyAndWeather, EveryCloudStandsAboveTheHorizonFacingTheSkyCameraLowOnesDrawnFirst) {
    GameObject* box = Resources::Instantiate("world/SkyBox");
    ASSERT_NE(box, nullptr);
    box->transform()->Find("SkyRain")->gameObject()->SetActive(true);  // its decks build when shown
    Seconds(0.05f);
    // The argument asks for inactive children too, so decks are found whether or not their sky is
    // shown.
    const std::vector<CloudDeck*> decks = box->GetComponentsInChildren<CloudDeck>(true);
    ASSERT_GE(decks.size(), 5u) << "three fair decks and two in the rain";
    const Camera* skyCamera = box->GetComponent<RealSky>()->skyCamera->GetComponent<Camera>();
    for (CloudDeck* deck : decks) {
        const std::string name = deck->gameObject()->name();
        ASSERT_TRUE(deck->mesh()) << name;
        const Mesh& mesh = *deck->mesh();
        ASSERT_EQ(mesh.vertices.size(), static_cast<size_t>(deck->count) * 4) << name;
        float lastElevation = -90.0f;
        for (size_t q = 0; q < mesh.vertices.size(); q += 4) {
            const Vector3* v = &mesh.vertices[q];
            const Vector3 centre = (v[0] + v[1] + v[2] + v[3]) * 0.25f;
            // The angle above the horizon in degrees, seen from the deck's centre, where the sky
            // camera looks from. It may only grow from quad to quad, so higher clouds are drawn
            // over lower ones.
            const float elevation = std::asin(centre.y / glm::length(centre)) * 57.29578f;
            EXPECT_GE(elevation, lastElevation - 1e-3f) << name << ": low clouds are drawn first";
            lastElevation = elevation;
            // The cloud's flat base lies a fifth of the way up its picture.
            const float bottom = std::min({v[0].y, v[1].y, v[2].y, v[3].y}), top = std::max({v[0].y, v[1].y, v[2].y, v[3].y});
            // The picture may reach below the horizon as long as the base does not. A quad from
            // -10 to 90 has its base at 10 and passes; one from -30 to 70 has it at -10 and fails.
            EXPECT_GT(bottom + 0.2f * (top - bottom), 0.0f) << name << ": a cloud sinks below the horizon";
            // Each quad has four vertices but six indices, so the quad starting at vertex 8 has
            // its first triangle at index 12.
            const uint32_t* tri = &mesh.triangles[q / 4 * 6];
            const Vector3 wound = glm::cross(mesh.vertices[tri[1]] - mesh.vertices[tri[0]], mesh.vertices[tri[2]] - mesh.vertices[tri[0]]);
            // The winding's normal must point back towards the centre, against the direction to
            // the cloud.
            EXPECT_LT(glm::dot(wound, centre), 0.0f) << name << ": the quad faces away from the sky camera";
            // The fifth on top leaves room for the quad's corners, which lie farther out than its
            // centre and must not be cut off by the far plane.
            EXPECT_LT(glm::length(centre) * 1.2f, skyCamera->farClipPlane) << name;
        }
    }
}

TEST(SkyPictures, CloudsFadeOutBeforeTheirCellsEdgeAndTheSunIsADiscInAGlow) {
    const auto clouds = MakeProceduralTexture("clouds");
    ASSERT_TRUE(clouds);
    const Image& atlas = clouds->image();
    ASSERT_EQ(atlas.width, 256);
    ASSERT_EQ(atlas.height, 256);
    for (int cell = 0; cell < 8; ++cell) {
        // The atlas holds two columns and four rows of cells, 128 by 64 pixels each. Cell 5 starts
        // at (128, 128).
        const int x0 = (cell % 2) * 128, y0 = (cell / 2) * 64;
        int solid = 0, rimMax = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 128; ++x) {
                const int a = atlas.at(x0 + x, y0 + y).a;
                solid += a > 200;
                // Alpha on the outermost pixels must be zero all round, or the straight edge of
                // the quad would show in the sky.
                if (x == 0 || y == 0 || x == 127 || y == 63) rimMax = std::max(rimMax, a);
            }
        EXPECT_EQ(rimMax, 0) << "cell " << cell << " shows the quad's edge";
        // At least a sixth of the cell, 1365 of 8192 pixels, must be nearly opaque, so an empty
        // cell cannot pass the rim check alone.
        EXPECT_GT(solid, 128 * 64 / 6) << "cell " << cell << " holds hardly any cloud";
    }
    const auto sun = MakeProceduralTexture("sun");
    ASSERT_TRUE(sun);
    const Image& disc = sun->image();
    const int c = disc.width / 2;
    EXPECT_EQ(disc.at(c, c).a, 255) << "a solid disc";
    // An eighth of the width from the centre is a quarter of the way to the edge. There the
    // picture must be partly clear: beyond the solid disc, but still in the glow.
    EXPECT_GT(disc.at(c + disc.width / 8, c).a, 40) << "a glow round it";
    EXPECT_LT(disc.at(c + disc.width / 8, c).a, 160);
    EXPECT_EQ(disc.at(0, c).a, 0) << "gone by the quad's edge";
    EXPECT_EQ(disc.at(0, 0).a, 0);
}

}  // namespace
