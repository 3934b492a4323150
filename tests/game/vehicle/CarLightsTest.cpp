// The truck's rear lamps while it drives: dark when rolling, the brake lights lit while the
// stick is pulled back at speed or the handbrake is on, the reversing lights while it backs,
// each with its halo.
#include <gtest/gtest.h>

#include "bench/VehicleTrials.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicle/CarLights.h"

namespace {

class CarLightsTest : public ::testing::Test {
protected:
    void TearDown() override {
        talon::Engine::Get().Reset();
        Config::ResetToDefaults();
    }
    static std::string Lamp(const trials::Car& car, const char* path) {
        auto* r = car.go->transform()->Find(path)->gameObject()->GetComponent<talon::MeshRenderer>();
        return r && r->sharedMaterial() ? r->sharedMaterial()->name : "";
    }
};

TEST_F(CarLightsTest, BrakeAndReversingLampsFollowTheDriving) {
    trials::Car car = trials::Setup("car/Car1", trials::Ground::Flat);
    ASSERT_NE(car.go->GetComponent<CarLights>(), nullptr);
    struct Step {
        const char* what;
        float motor, seconds, handbrake;
        bool brakeLit, reverseLit;
    } steps[] = {
        {"driving", 1.0f, 3.0f, 0.0f, false, false},
        {"pulling back at speed", -1.0f, 0.3f, 0.0f, true, false},
        {"rolling", 0.0f, 0.3f, 0.0f, false, false},
        {"handbrake", 0.0f, 0.3f, 1.0f, true, false},
        {"backing", -1.0f, 8.0f, 0.0f, false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        car.Command(s.motor);
        car.control->handbrakeInput = s.handbrake;
        trials::Step(trials::Frames(s.seconds));
        for (const char* lamp : {"Body/TaillightL", "Body/TaillightR"})
            EXPECT_EQ(Lamp(car, lamp).find("BrakeLight") != std::string::npos, s.brakeLit) << Lamp(car, lamp);
        EXPECT_EQ(Lamp(car, "Body/ReverseLightL").find("ReverseLight.") != std::string::npos ||
                      Lamp(car, "Body/ReverseLightL") == "car/mat/ReverseLight",
                  s.reverseLit)
            << Lamp(car, "Body/ReverseLightL");
        // The halos go with their lamps.
        EXPECT_EQ(Lamp(car, "Body/TailGlowR") == "car/mat/BrakeGlow", s.brakeLit) << Lamp(car, "Body/TailGlowR");
        auto* reverseGlow = car.go->transform()->Find("Body/ReverseGlowL")->gameObject()->GetComponent<talon::MeshRenderer>();
        EXPECT_EQ(reverseGlow->enabled(), s.reverseLit);
    }
}

}  // namespace
