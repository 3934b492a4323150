// The truck's other parts: speed bookkeeping, the water failure, righting, the light units,
// the siren, painting from stored colours, the garage record and props that wake on impact.
#include <cmath>

#include "VehicleFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Rotation.h"
#include "engine/physics/GroundBuilder.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheeledVehicle.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/missions/ManageMission.h"
#include "game/missions/Write.h"
#include "game/vehicle/BeginKine.h"
#include "game/vehicle/CarColor.h"
#include "game/vehicle/CarInfo.h"
#include "game/vehicle/FlipHelper.h"
#include "game/vehicle/Siren.h"
#include "game/vehicle/WaterTop.h"

namespace vehicle_test {
namespace {

using talon::Vector3;

// Checks the smaller vehicle components one at a time on objects built by hand: speed record,
// water trigger, righting, lights, siren, paint, garage record and props. A test creates the
// objects, sets public fields, runs frames of a chosen length and reads the component, the shared
// Config or the stored preferences. Components that read their fields on waking are put on an
// inactive object, filled in and then activated. The water and righting fixtures extend the base
// with a scene of their own and leave the deciding condition to each test.
class TruckParts : public VehicleTest {};

TEST_F(TruckParts, CommandRecordTakesTheVehiclesLimitAndMarksComputerCars) {
    talon::GameObject* car = talon::GameObject::Create("Car");
    // CarControl reads the vehicle's limit and its own AICar flag when it is activated, so both
    // must be set while the object is still inactive.
    car->SetActive(false);
    auto* vehicle = car->AddComponent<talon::WheeledVehicle>();
    vehicle->maxForwardSpeed = 27.0f;
    auto* control = car->AddComponent<CarControl>();
    control->AICar = true;
    car->SetActive(true);
    EXPECT_FLOAT_EQ(control->maxSpeed, 27.0f);
    EXPECT_EQ(control->car.get(), vehicle);
    EXPECT_TRUE(vehicle->computerDriven);
}

TEST_F(TruckParts, SpeedIsSignedAndTheBestCountsOnlyFreeDriving) {
    talon::MakeFlatGround(500.0f);
    talon::GameObject* car = talon::GameObject::Create("Player");
    car->transform()->setPosition({0, 1, 0});
    // A yaw of 90 degrees turns forward from +z to +x, so the sign of the x velocity is the sign
    // of the speed.
    car->transform()->setRotation(talon::Euler(0, 90, 0));
    car->AddComponent<talon::BoxCollider>();
    auto* rb = car->AddComponent<talon::Rigidbody>();
    auto* physics = car->AddComponent<CarPhysics>();
    // Without gravity the car keeps the velocity it is given and does not touch the ground.
    rb->setUseGravity(false);
    rb->setVelocity({-6, 0, 0});  // backwards: it faces +x
    Frame();
    EXPECT_NEAR(physics->Speed, -6.0f, 1e-3f);
    // The best speed ignores driving backwards: -6 is not recorded as 6.
    EXPECT_FLOAT_EQ(Config::MaxSpeed, 0.0f);
    rb->setVelocity({12, 0, 0});
    Config::MissionStep = Config::mstepInGame;
    Frame();
    EXPECT_NEAR(physics->Speed, 12.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Config::MaxSpeed, 0.0f);  // not while a mission runs
    // Same velocity as before; ending the mission is the only change, and now the 12 is recorded.
    Config::MissionStep = Config::mstepNone;
    Frame();
    EXPECT_NEAR(Config::MaxSpeed, 12.0f, 1e-3f);
}

// A water volume and a truck with a tagged trigger on its roof, falling in.
class WaterFailure : public TruckParts {
protected:
    void SetUp() override {
        TruckParts::SetUp();
        water = talon::GameObject::Create("Lake");
        water->setLayer(4);
        auto* volume = water->AddComponent<talon::BoxCollider>();
        // Centred on the origin and 2 high, so the water surface is at y = 1.
        volume->setSize({20, 2, 20});
        volume->setIsTrigger(true);
        water->AddComponent<WaterTop>();
        truck = talon::GameObject::Create("Player");
        truck->setLayer(8);
        truck->transform()->setPosition({0, 4, 0});
        truck->AddComponent<talon::BoxCollider>()->setSize({2, 1, 4});
        rb = truck->AddComponent<talon::Rigidbody>();
        physics = truck->AddComponent<CarPhysics>();
        // A child without a body of its own, so its trigger falls with the truck. It is left
        // untagged here, because the tag is one of the conditions the tests vary.
        roof = talon::GameObject::Create("TopWater", truck->transform());
        roof->setLayer(8);
        roof->transform()->setLocalPosition({0, 1, 0});
        roof->AddComponent<talon::BoxCollider>()->setIsTrigger(true);
    }
    talon::GameObject* water = nullptr;
    talon::GameObject* truck = nullptr;
    talon::GameObject* roof = nullptr;
    talon::Rigidbody* rb = nullptr;
    CarPhysics* physics = nullptr;
};

TEST_F(WaterFailure, SinkingTopFailsTheMission) {
    auto* write = talon::GameObject::Create("Main Camera")->AddComponent<Write>();
    talon::GameObject::Create("Missions")->AddComponent<ManageMission>();
    roof->setTag("TopWater");
    Config::Step = Config::stepInGame;
    // 60 frames of 0.02 s make 1.2 s. The roof's centre falls from y = 5 to the surface at y = 1
    // in about 0.9 s under a gravity of 9.81, so it is in the water before the frames run out.
    Frame(0.02f, 60);
    EXPECT_TRUE(write->hasFailedExplication);
    EXPECT_EQ(write->failedExplication, "Don't fall in the water !");
    EXPECT_EQ(Config::Step, Config::stepFinFailed) << "the mission manager declared the loss";
    // The truck was sent tumbling.
    EXPECT_GT(glm::length(rb->angularVelocity()), 0.01f);
}

struct WaterCase {
    const char* name;
    bool tagged;
    int layer;
    int step;
};

class WaterRules : public WaterFailure, public ::testing::WithParamInterface<WaterCase> {};

TEST_P(WaterRules, OnlyThePlayersTaggedTopCountsWhileDriving) {
    // The manager is present so that an unchanged step shows the water rule held, not that nobody
    // was there to declare the loss.
    talon::GameObject::Create("Missions")->AddComponent<ManageMission>();
    if (GetParam().tagged) roof->setTag("TopWater");
    roof->setLayer(GetParam().layer);
    Config::Step = GetParam().step;
    Frame(0.02f, 60);
    EXPECT_EQ(Config::Step, GetParam().step) << "no loss was declared";
}

// Each case spoils one condition and leaves the others as in the failing mission: no tag, another
// layer than 8, or a step outside driving.
INSTANTIATE_TEST_SUITE_P(Cases, WaterRules,
                         ::testing::Values(WaterCase{"WheelsAndBodyOnly", false, 8, Config::stepInGame},
                                           WaterCase{"NotThePlayersLayer", true, 0, Config::stepInGame},
                                           WaterCase{"Paused", true, 8, Config::stepPause}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaterFailure, NoMissionManagerIsNoCrash) {
    roof->setTag("TopWater");
    Config::Step = Config::stepInGameButNotReady;
    // No ManageMission and no Write exist here, so the tagged roof sinks with nobody to report to.
    // The test passes by getting through the frames.
    Frame(0.02f, 60);
    SUCCEED();
}

// Righting without physics: the transform alone, on game time.
class Righting : public TruckParts {
protected:
    void SetUp() override {
        TruckParts::SetUp();
        truck = talon::GameObject::Create("Player");
        truck->transform()->SetPositionAndRotation({3, 1, -2}, talon::Euler(0, 70, 100));  // past its side
        flip = truck->AddComponent<FlipHelper>();
        // Set before the first frame, because the flip clock runs only in play.
        Config::Step = Config::stepInGame;
        Frame(0.1f);  // its first frame: the clock starts
    }
    talon::GameObject* truck = nullptr;
    FlipHelper* flip = nullptr;
};

TEST_F(Righting, OnItsSideItStaysForMaxFlippedTimeThenIsLiftedAndLevelled) {
    // Still lying at 1.4 s and righted by 1.6 s, so the limit lies between. The righting lifts by
    // 2, from y = 1 to 3, and clears pitch and roll but keeps the heading of 70.
    Frame(0.1f, 14);  // 1.4 s
    EXPECT_NEAR(truck->transform()->position().y, 1.0f, 1e-5f);
    Frame(0.1f, 2);  // 1.6 s
    EXPECT_NEAR(truck->transform()->position().y, 3.0f, 1e-4f);
    Vector3 e = truck->transform()->eulerAngles();
    EXPECT_NEAR(e.x, 0.0f, 1e-3f);
    EXPECT_NEAR(std::fmod(e.z + 360.0f, 360.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(e.y, 70.0f, 1e-2f);
    Frame(0.1f, 30);  // upright now: not lifted again
    EXPECT_NEAR(truck->transform()->position().y, 3.0f, 1e-4f);
}

TEST_F(Righting, OnlyWhileInPlay) {
    Config::Step = Config::stepInGameButNotReady;
    // Three seconds on its side, twice what the righting above needs, and the truck is not moved.
    Frame(0.1f, 30);
    EXPECT_NEAR(truck->transform()->position().y, 1.0f, 1e-5f);
}

TEST_F(TruckParts, LightUnitPulsesItsColoursOutOfStep) {
    talon::GameObject* unit = talon::GameObject::Create("Gyro");
    auto* g = unit->AddComponent<Gyrophare>();
    talon::LensFlare* flares[3];
    const char* names[3] = {"Red", "White", "Blue"};
    for (int i = 0; i < 3; ++i) flares[i] = talon::GameObject::Create(names[i], unit->transform())->AddComponent<talon::LensFlare>();
    g->red = flares[0];
    g->white = flares[1];
    g->blue = flares[2];
    g->SetActive(true);
    Frame(0.02f, 7);
    float t = g->time;
    // The unit's clock runs 15 times as fast as game time: 7 * 0.02 * 15 = 2.1. Each flare swings
    // between 0 and 6, a quarter turn after the one before; here red is about 5.6, white 1.5 and
    // blue 0.4.
    EXPECT_NEAR(t, 7 * 0.02f * 15.0f, 1e-4f);
    EXPECT_NEAR(flares[0]->brightness, 3.0f + 3.0f * std::sin(t), 1e-4f);
    EXPECT_NEAR(flares[1]->brightness, 3.0f + 3.0f * std::sin(t + 1.5707963f), 1e-4f);
    EXPECT_NEAR(flares[2]->brightness, 3.0f + 3.0f * std::sin(t + 3.1415927f), 1e-4f);
    g->SetActive(false);
    Frame(0.02f, 5);
    // The clock keeps its value while the unit is off, and the flares are disabled rather than
    // left at their last brightness.
    EXPECT_FLOAT_EQ(g->time, t);  // its update stopped
    for (auto* f : flares) EXPECT_FALSE(f->enabled());
}

TEST_F(TruckParts, SirenPlaysOneOfItsClipsAtItsVolume) {
    talon::GameObject* bar = talon::GameObject::Create("LightBar");
    auto* source = bar->AddComponent<talon::AudioSource>();
    source->playOnAwake = false;
    auto* siren = bar->AddComponent<Siren>();
    auto one = std::make_shared<talon::AudioClip>("one", 22050, 1, std::vector<float>(100, 0.0f));
    auto two = std::make_shared<talon::AudioClip>("two", 22050, 1, std::vector<float>(100, 0.0f));
    siren->a = {one, two};
    Frame();
    // The siren sets this volume on its source by the first frame.
    EXPECT_FLOAT_EQ(source->volume, 0.47f);
    // The clip is picked at random, so each of several plays must give one of the two.
    for (int i = 0; i < 10; ++i) {
        siren->Play();
        EXPECT_TRUE(source->clip == one || source->clip == two);
    }
    siren->a.clear();
    source->clip.reset();
    siren->Play();  // nothing to pick: stays silent
    EXPECT_EQ(source->clip, nullptr);
}

TEST_F(TruckParts, PaintsFromTheStoredColourOfItsVehicle) {
    // The stored keys count vehicles from 1 and carId from 0, so carId 1 reads color-car2.
    talon::PlayerPrefs::SetFloat("color-car2-r", 0.1f);
    talon::PlayerPrefs::SetFloat("color-car2-g", 0.2f);
    talon::PlayerPrefs::SetFloat("color-car2-b", 0.3f);
    // Differs from the stored colour, so the result shows which of the two was used.
    Config::COLORCAR = talon::Color(0.9f, 0.9f, 0.9f, 1.0f);
    talon::GameObject* cab = talon::GameObject::Create("Cab");
    auto* rend = cab->AddComponent<talon::MeshRenderer>();
    auto* paint = cab->AddComponent<CarColor>();
    paint->notGarage = true;
    paint->carId = 1;
    Frame();
    EXPECT_EQ(rend->material(0)->color, talon::Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(paint->colorM, talon::Color(0.1f, 0.2f, 0.3f, 1.0f));
    // The garage copy follows the colour being picked.
    talon::GameObject* shown = talon::GameObject::Create("Shown");
    auto* shownRend = shown->AddComponent<talon::MeshRenderer>();
    auto* follow = shown->AddComponent<CarColor>();
    // With isUpd set the paint is renewed during frames and not just at the start, so the green
    // picked after the first frame still arrives. The cab keeps its stored colour.
    follow->isUpd = true;
    Frame();
    Config::COLORCAR = talon::Color(0.0f, 1.0f, 0.0f, 1.0f);
    Frame();
    EXPECT_EQ(shownRend->material(0)->color, talon::Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(rend->material(0)->color, talon::Color(0.1f, 0.2f, 0.3f, 1.0f));
}

TEST_F(TruckParts, MissingStoredColourPaintsBlack) {
    talon::GameObject* cab = talon::GameObject::Create("Cab");
    auto* rend = cab->AddComponent<talon::MeshRenderer>();
    auto* paint = cab->AddComponent<CarColor>();
    paint->notGarage = true;
    // No colour is stored for this vehicle. The three missing channels read as 0 while alpha is
    // still set to 1, which gives opaque black.
    paint->carId = 4;
    Frame();
    EXPECT_EQ(rend->material(0)->color, talon::Color(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(TruckParts, EnablingTheRecordSeedsItsColourOnce) {
    talon::GameObject* car = talon::GameObject::Create("Car");
    // The ID and default colour are read on enabling, so they must be filled in while the object
    // is inactive.
    car->SetActive(false);
    auto* info = car->AddComponent<CarInfo>();
    info->ID = "car3";
    info->defaultColor = talon::Color(0.2f, 0.4f, 0.6f, 0.5f);
    car->SetActive(true);
    EXPECT_EQ(Config::COLORCAR, talon::Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_FLOAT_EQ(talon::PlayerPrefs::GetFloat("color-car3-g"), 0.4f);
    // A colour already stored is kept; the current colour still becomes the default.
    talon::PlayerPrefs::SetFloat("color-car3-r", 0.9f);
    // Put to another colour first, so that finding the default again proves the second enabling
    // wrote it.
    Config::COLORCAR = talon::Color::black;
    car->SetActive(false);
    car->SetActive(true);
    EXPECT_FLOAT_EQ(talon::PlayerPrefs::GetFloat("color-car3-r"), 0.9f);
    EXPECT_EQ(Config::COLORCAR, talon::Color(0.2f, 0.4f, 0.6f, 0.5f));
}

struct KineCase {
    const char* name;
    int hitterLayer;
    bool wakes;
};

class WakingProps : public TruckParts, public ::testing::WithParamInterface<KineCase> {};

TEST_P(WakingProps, OnlyThePlayersTruckWakesThem) {
    // Without gravity the hitter flies straight along z at the cone and neither object falls.
    talon::Physics::setGravity({0, 0, 0});  // the fixture puts it back
    talon::GameObject* cone = talon::GameObject::Create("Cone");
    cone->AddComponent<talon::BoxCollider>();
    auto* coneBody = cone->AddComponent<talon::Rigidbody>();
    // While kinematic the cone is not pushed by collisions; BeginKine has to clear the flag, and
    // that is what the test reads.
    coneBody->setIsKinematic(true);
    cone->AddComponent<BeginKine>();
    talon::GameObject* hitter = talon::GameObject::Create("Hitter");
    hitter->setLayer(GetParam().hitterLayer);
    hitter->transform()->setPosition({0, 0, -3});
    hitter->AddComponent<talon::BoxCollider>();
    auto* body = hitter->AddComponent<talon::Rigidbody>();
    body->setVelocity({0, 0, 6});
    // In 40 * 0.02 = 0.8 s the hitter could cover 4.8, more than the 3 between the centres, so it
    // reaches the cone in both cases and only its layer decides.
    Frame(0.02f, 40);
    EXPECT_EQ(!coneBody->isKinematic(), GetParam().wakes);
}

INSTANTIATE_TEST_SUITE_P(Layers, WakingProps,
                         ::testing::Values(KineCase{"PlayerTruck", 8, true}, KineCase{"AnotherCar", 12, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vehicle_test
