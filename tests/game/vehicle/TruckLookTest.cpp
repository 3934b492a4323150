// The truck seen from behind, rendered offscreen on the flat: its tyres show below the body
// and the brake lights glow bright red with the handbrake on, dark red without. The pictures
// are written under the build folder for people to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "bench/VehicleTrials.h"
#include "engine/app/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "tests/support/TestPaths.h"

namespace {

class TruckLook : public ::testing::Test {
protected:
    void TearDown() override {
        talon::Engine::Get().Reset();  // drops the render system while the context is current
        Config::ResetToDefaults();
    }
    // Share of the pixels from row `fromRow` (a fraction of the height, top = 0) down.
    static float Share(const talon::Image& image, bool (*test)(talon::Color32), float fromRow = 0.0f) {
        int hits = 0, total = 0;
        for (int y = static_cast<int>(fromRow * image.height); y < image.height; ++y)
            for (int x = 0; x < image.width; ++x, ++total) hits += test(image.at(x, y)) ? 1 : 0;
        return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
    }
    static bool BrightRed(talon::Color32 c) { return c.r > 200 && c.g < 90 && c.b < 90; }
    static bool TyreBlack(talon::Color32 c) { return c.r < 40 && c.g < 40 && c.b < 45; }
};

TEST_F(TruckLook, FromBehindTheTyresShowAndTheBrakeLightsGlowWhenBraking) {
    if (!talon::OffscreenContext::Shared()) GTEST_SKIP() << "no offscreen GL context on this machine";
    trials::Car car = trials::Setup("car/Car1", trials::Ground::Flat);
    ASSERT_NE(car.go, nullptr);
    auto backend = talon::CreateGlBackend();
    ASSERT_NE(backend, nullptr);
    talon::RenderSystem* system = talon::RenderSystem::Install(std::move(backend));
    system->SetTargetSize(640, 360);
    talon::GameObject* sun = talon::GameObject::Create("Sun");
    sun->transform()->setEulerAngles({50, 40, 0});
    sun->AddComponent<talon::Light>();
    talon::GameObject* eye = talon::GameObject::Create("Main Camera");
    auto* camera = eye->AddComponent<talon::Camera>();
    camera->clearFlags = talon::ClearFlags::SolidColor;
    camera->backgroundColor = talon::Color(0.45f, 0.65f, 0.85f, 1.0f);

    auto shot = [&](const char* name) {
        trials::Step(trials::Frames(0.5f));
        const talon::Vector3 at = car.position();
        eye->transform()->setPosition(car.go->transform()->TransformPoint({0.0f, 1.2f, -7.0f}));
        eye->transform()->LookAt(at + talon::Vector3(0, 0.2f, 0));
        talon::Engine::Get().Frame(talon::Time::fixedDeltaTime);
        talon::Image image;
        EXPECT_TRUE(system->ReadPixels(image));
        const auto dir = std::filesystem::path(kestrel_test::BinaryDir()) / "screenshots" / "truck";
        std::filesystem::create_directories(dir);
        talon::SavePng(image, (dir / (std::string(name) + ".png")).string());
        return image;
    };
    car.control->handbrakeInput = 0.0f;
    talon::Image rolling = shot("behind-rolling");
    car.control->handbrakeInput = 1.0f;
    talon::Image braking = shot("behind-braking");

    EXPECT_GT(Share(rolling, TyreBlack, 0.66f), 0.02f) << "the tyres show below the bumper";
    EXPECT_GT(Share(braking, BrightRed), 0.001f);
    EXPECT_GT(Share(braking, BrightRed), Share(rolling, BrightRed) * 3.0f + 1e-4f) << "the brake lights light up";
}

}  // namespace
