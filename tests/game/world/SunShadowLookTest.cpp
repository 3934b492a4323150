// The sun's shadows by quality level, rendered offscreen: the truck on open ground seen from
// above, the ground beside it in the sun's direction is darker at Normal and High than at
// Low (where only the blob under the truck is drawn), while the ground on the sunny side is
// lit the same at every level. The pictures go under the build folder to be looked at.
#include <gtest/gtest.h>

#include <filesystem>

#include "bench/VehicleTrials.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "game/world/ManageQuality.h"
#include "tests/support/TestPaths.h"

namespace {

constexpr int kWidth = 480, kHeight = 320;

class SunShadowLook : public ::testing::Test {
protected:
    void TearDown() override {
        talon::Engine::Get().Reset();  // drops the render system while the context is current
        talon::QualitySettings::Reset();
        Config::ResetToDefaults();
    }
    // Brightness (r + g + b) of a small window around where a world point shows.
    static float BrightnessAt(const talon::Image& image, const talon::Camera& camera, const talon::Vector3& world) {
        const talon::Vector3 s = camera.WorldToScreenPoint(world);
        const int cx = static_cast<int>(s.x), cy = kHeight - 1 - static_cast<int>(s.y);
        float sum = 0.0f;
        int n = 0;
        for (int y = cy - 4; y <= cy + 4; ++y)
            for (int x = cx - 4; x <= cx + 4; ++x) {
                if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
                const talon::Color32 c = image.at(x, y);
                sum += (c.r + c.g + c.b) / 255.0f;
                ++n;
            }
        return n ? sum / n : 0.0f;
    }
};

TEST_F(SunShadowLook, TheGroundBesideTheTruckIsShadedFromNormalUp) {
    if (!talon::OffscreenContext::Shared()) GTEST_SKIP() << "no offscreen GL context on this machine";
    trials::Car car = trials::Setup("car/Car1", trials::Ground::Flat);
    ASSERT_NE(car.go, nullptr);
    auto backend = talon::CreateGlBackend();
    ASSERT_NE(backend, nullptr);
    talon::RenderSystem* system = talon::RenderSystem::Install(std::move(backend));
    system->SetTargetSize(kWidth, kHeight);
    talon::GameObject* ground = talon::GameObject::Create("Ground");
    ground->transform()->setLocalScale(talon::Vector3(20.0f));
    auto* groundRenderer = ground->AddComponent<talon::MeshRenderer>();
    groundRenderer->setPrimitiveField("plane");
    groundRenderer->color = talon::Color(0.75f, 0.7f, 0.6f, 1.0f);
    talon::GameObject* sun = talon::GameObject::Create("Directional light");
    sun->transform()->setEulerAngles({50, 40, 0});
    sun->AddComponent<talon::Light>();
    talon::GameObject* eye = talon::GameObject::Create("Main Camera");
    eye->setTag("MainCamera");
    auto* camera = eye->AddComponent<talon::Camera>();
    camera->clearFlags = talon::ClearFlags::SolidColor;
    auto* quality = talon::GameObject::Create("Quality")->AddComponent<ManageQuality>();

    trials::Step(trials::Frames(0.5f));
    const talon::Vector3 at = car.position();
    talon::Vector3 towardsShade = sun->transform()->forward();
    towardsShade.y = 0.0f;
    towardsShade = glm::normalize(towardsShade);
    // Past the truck's side, in and against the sun's direction, on the ground.
    const talon::Vector3 shaded = talon::Vector3(at.x, 0.0f, at.z) + towardsShade * 2.6f;
    const talon::Vector3 sunny = talon::Vector3(at.x, 0.0f, at.z) - towardsShade * 4.5f;
    eye->transform()->setPosition(at + talon::Vector3(0.0f, 16.0f, -6.0f));
    eye->transform()->LookAt(at);
    auto shot = [&](const char* name, float level) {
        quality->SetQuality(level);
        talon::Engine::Get().Frame(talon::Time::fixedDeltaTime);
        talon::Image image;
        EXPECT_TRUE(system->ReadPixels(image));
        const auto dir = std::filesystem::path(kestrel_test::BinaryDir()) / "screenshots" / "shadows";
        std::filesystem::create_directories(dir);
        talon::SavePng(image, (dir / (std::string(name) + ".png")).string());
        return image;
    };
    const talon::Image low = shot("truck-low", 0.0f);
    EXPECT_EQ(system->lastFrameStats().shadowDrawCalls, 0) << "Low draws no shadow map";
    for (auto [name, level] : {std::pair{"truck-normal", 0.5f}, std::pair{"truck-high", 1.0f}}) {
        const talon::Image image = shot(name, level);
        EXPECT_GT(system->lastFrameStats().shadowDrawCalls, 0) << name;
        EXPECT_LT(BrightnessAt(image, *camera, shaded), 0.8f * BrightnessAt(low, *camera, shaded))
            << name << ": the truck's shadow beside it";
        EXPECT_NEAR(BrightnessAt(image, *camera, sunny), BrightnessAt(low, *camera, sunny), 0.06f)
            << name << ": the sunny side stays as bright";
    }
}

}  // namespace
