// The helicopter's flight model, command layer and autopilot on a bare object (no body:
// the model moves its own transform): tuning at start, speeds under a held stick and when
// coasting, the tilt limits, the U-turn, the autopilot's dead bands and forward cone, and
// the engine sound's pitch.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../../FreshGame.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/ai/heli/AiMove.h"
#include "game/ai/heli/AiPhysique.h"
#include "game/ai/heli/AiPointToPointMove.h"
#include "game/ai/heli/HeliRotate.h"

namespace {

constexpr float kStep = 0.02f;

class FlightModel : public ::testing::Test {
protected:
    void SetUp() override {
        fresh_game::Reset();
        talon::Scene& scene = talon::Engine::Get().scene();
        heli = scene.CreateObject("AI");
        model = scene.CreateObject("AIModele", heli->transform());
        mainRotor = scene.CreateObject("ai_pale1", model->transform())->AddComponent<HeliRotateY>();
        tailRotor = scene.CreateObject("ai_pale2", model->transform())->AddComponent<HeliRotateX>();
        audio = heli->AddComponent<talon::AudioSource>();
        physique = heli->AddComponent<AiPhysique>();
        sticks = heli->AddComponent<AiMove>();
        autopilot = heli->AddComponent<AiPointToPointMove>();
        // The helicopter is awakened only once its model, rotors, sound and all three flight
        // components are attached. The start tuning is then applied by hand, so every test begins
        // with tuned values.
        scene.Awaken(heli);
        physique->ApplyStartTuning();
    }
    void TearDown() override { talon::Engine::Get().Reset(); }

    // `seconds` of flight: physics steps and frames at the same rate, the autopilot (when
    // given a goal) once a frame as the referee calls it.
    void Fly(float seconds, const talon::Vector3* goal = nullptr) {
        // Rounding matters because a division such as 0.06 / 0.02 can fall just under 3 in
        // floating point, and truncation would lose a step.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) {
            // The autopilot goes first so that its commands act in this same step. The distance it
            // returns is therefore measured before the move and is one step old when Fly ends.
            if (goal) lastDistance = autopilot->go(*goal);
            physique->StepFlight(kStep);
            physique->StepHeadingAndTilt(kStep);
        }
    }
    talon::Vector3 Position() const { return heli->transform()->position(); }

    talon::GameObject* heli = nullptr;
    talon::GameObject* model = nullptr;
    HeliRotateY* mainRotor = nullptr;
    HeliRotateX* tailRotor = nullptr;
    talon::AudioSource* audio = nullptr;
    AiPhysique* physique = nullptr;
    AiMove* sticks = nullptr;
    AiPointToPointMove* autopilot = nullptr;
    float lastDistance = 0.0f;
};

TEST_F(FlightModel, StartTuningScalesAccelerationsAndCapsOnce) {
    EXPECT_FLOAT_EQ(physique->ACCELERATION_TRANSLATION, 22.5f);
    EXPECT_FLOAT_EQ(physique->ACCELERATION_ALTITUDE, 10.5f);
    EXPECT_NEAR(physique->ACCELERATION_ROTATION, 125.1f, 1e-4f);
    EXPECT_FLOAT_EQ(physique->MAXPSEED_ALTITUDE, 7.7f);
    EXPECT_FLOAT_EQ(physique->MAXPSEED_ROTATION, 49.0f);
    EXPECT_NEAR(physique->MAXPSEED_TRANSLATION, 8.976f, 1e-4f);
    EXPECT_FLOAT_EQ(physique->MAXPSEED_STRAFE, 7.2f);
    physique->ApplyStartTuning();  // a second time changes nothing
    EXPECT_FLOAT_EQ(physique->ACCELERATION_TRANSLATION, 22.5f);

    // A ratioSpeed of 2 doubles all four caps, for instance 7.7 to 15.4 for the climb. It must be
    // set before the tuning, which takes effect only once.
    AiPhysique* faster = talon::Engine::Get().scene().CreateObject("Other")->AddComponent<AiPhysique>();
    faster->ratioSpeed = 2.0f;
    faster->ApplyStartTuning();
    EXPECT_FLOAT_EQ(faster->MAXPSEED_ALTITUDE, 15.4f);
    EXPECT_FLOAT_EQ(faster->MAXPSEED_ROTATION, 98.0f);
    EXPECT_NEAR(faster->MAXPSEED_TRANSLATION, 17.952f, 1e-4f);
    EXPECT_FLOAT_EQ(faster->MAXPSEED_STRAFE, 14.4f);
}

TEST_F(FlightModel, AHeldStickAcceleratesByForceLessBleedUpToTheCapLessOneStep) {
    enum Stick { kForward, kStrafe, kClimb };
    struct Case {
        const char* name;
        Stick stick;
        float rate;   // units/s^2 with a full stick
        float level;  // where it levels off
    };
    const float forwardCap = 8.976f, strafeCap = 7.2f, climbCap = 7.7f;
    const Case cases[] = {
        {"forward", kForward, 0.7f * 22.5f - 6.25f, forwardCap - 6.25f * kStep},
        {"strafe", kStrafe, 0.7f * 22.5f - 6.25f, strafeCap - 6.25f * kStep},
        {"climb", kClimb, 0.7f * 10.5f - 5.8f, climbCap - 5.8f * kStep},
    };
    auto speedOf = [this](Stick stick) {
        return stick == kForward ? physique->vitesseZ : stick == kStrafe ? physique->vitesseXZ : physique->vitesseY;
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.stick == kForward) sticks->Avancer(1.0f);
        else if (c.stick == kStrafe) sticks->Strafe(1.0f);
        else sticks->Altitude(1.0f);
        Fly(0.5f);
        EXPECT_NEAR(speedOf(c.stick), c.rate * 0.5f, 1e-3f) << c.name;
        // The climb is the slowest to level off, at 7.584 / 1.55 or about 4.9 s, so ten more
        // seconds are ample for every stick.
        Fly(10.0f);
        EXPECT_NEAR(speedOf(c.stick), c.level, 1e-3f) << c.name;
        TearDown();
    }
}

TEST_F(FlightModel, ReleasingFullForwardCoastsToRestInAboutOneAndAHalfSeconds) {
    sticks->Avancer(1.0f);
    Fly(5.0f);
    const float from = Position().z;
    sticks->Avancer(0.0f);
    // The bleed takes 0.125 units/s per step. After 70 steps 8.851 - 8.75 = 0.101 is left, and the
    // 71st step, at 1.42 s, ends the motion.
    Fly(1.40f);
    EXPECT_GT(physique->vitesseZ, 0.0f) << "still coasting just before 1.42 s";
    Fly(0.06f);
    // Exactly zero, because a remainder smaller than one step's bleed is cut to zero instead of
    // changing sign.
    EXPECT_FLOAT_EQ(physique->vitesseZ, 0.0f);
    EXPECT_NEAR(Position().z - from, 8.851f * 8.851f / (2.0f * 6.25f), 0.15f) << "about 6.3 units";
}

TEST_F(FlightModel, ACommandWeakerThanTheBleedDoesNotMoveFromRest) {
    sticks->Avancer(0.3f);  // 0.7 x 0.3 x 22.5 = 4.7 < 6.25
    Fly(2.0f);
    // A step gains 0.0945 and the bleed can take 0.125, so the speed is cut back to zero every
    // time and never builds up.
    EXPECT_FLOAT_EQ(physique->vitesseZ, 0.0f);
    EXPECT_FLOAT_EQ(Position().z, 0.0f);
}

TEST_F(FlightModel, ForwardAndStrafeFollowTheHeading) {
    heli->transform()->setEulerAngles({0.0f, 90.0f, 0.0f});  // facing +x
    sticks->Avancer(1.0f);
    Fly(1.0f);
    EXPECT_GT(physique->moveVel.x, 5.0f);
    EXPECT_NEAR(physique->moveVel.z, 0.0f, 1e-3f);
    sticks->Avancer(0.0f);
    // Coasting from full speed takes about 1.42 s, so after three seconds no forward speed is left
    // to disturb the strafe readings.
    Fly(3.0f);
    sticks->Strafe(1.0f);  // to the right of +x is -z
    Fly(1.0f);
    EXPECT_NEAR(physique->moveVel.x, 0.0f, 1e-3f);
    EXPECT_LT(physique->moveVel.z, -5.0f);
}

// The step is the gap x dt x 1.5, capped at rate x dt, and is refused only when it would lead
// further out from an angle already at the limit. From 14.5 back towards 0 the gap asks for 2.175,
// the cap allows 2.0, and the result is 12.5.
TEST_F(FlightModel, TiltStepsApproachTheGoalAndStopPastTheLimit) {
    struct Case {
        const char* name;
        float current, goal, limit, rate, expect;
    };
    const float dt = 0.1f;
    const Case cases[] = {
        {"gap-proportional", 0.0f, 4.0f, 14.0f, 20.0f, 0.6f},     // 4 x 0.1 x 1.5
        {"rate-capped", 0.0f, 20.0f, 14.0f, 10.0f, 1.0f},         // 3.0 capped at 10 x 0.1
        {"downwards", 0.0f, -4.0f, 14.0f, 20.0f, -0.6f},
        {"at the limit", 14.0f, 17.5f, 14.0f, 20.0f, 14.0f},      // no further up
        {"past the limit back", 14.5f, 0.0f, 14.0f, 20.0f, 12.5f},// back down is allowed
        {"at the goal", 3.0f, 3.0f, 14.0f, 20.0f, 3.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AiPhysique::TiltStep(c.current, c.goal, c.limit, c.rate, dt), c.expect, 1e-5f) << c.name;
}

TEST_F(FlightModel, PitchAndRollStayWithinTheirLimitsAndRelaxAfterAllStop) {
    sticks->Avancer(1.0f);   // goal 17.5, limit 14
    sticks->Tourner(1.0f);   // goal 13.3, limit 13
    float maxPitch = 0.0f, maxRoll = 0.0f;
    for (int i = 0; i < 300; ++i) {
        Fly(kStep);
        maxPitch = std::max(maxPitch, physique->rotHeliZ);
        maxRoll = std::max(maxRoll, physique->rotHeliY);
    }
    // The limit is tested before the step is added, so the angle may pass it by one full step: 20
    // x 0.02 = 0.4 in pitch, 15 x 0.02 = 0.3 in roll.
    EXPECT_LE(maxPitch, 14.0f + 20.0f * kStep);
    EXPECT_GT(maxPitch, 13.5f);
    EXPECT_LE(maxRoll, 13.0f + 15.0f * kStep);
    EXPECT_NEAR(model->transform()->localEulerAngles().x, physique->rotHeliZ, 1e-3f) << "nose down going forward";
    sticks->AllStop();
    // Near level the gap shrinks by 3 percent a step (1.5 x 0.02), so it fades without an exact
    // end. After 300 steps it is far below the tolerance of 0.05.
    Fly(6.0f);
    EXPECT_NEAR(physique->rotHeliZ, 0.0f, 0.05f);
    EXPECT_NEAR(physique->rotHeliY, 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(physique->forceX + physique->forceY + physique->forceZ + physique->forceXZ, 0.0f);
}

TEST_F(FlightModel, TheUturnSweepsAboutHalfARoundAndHandsOverAYawRate) {
    const float before = heli->transform()->eulerAngles().y;
    sticks->Uturn(1);
    EXPECT_FLOAT_EQ(physique->goalRotHeliY, 30.0f);
    // Both calls come while the first U-turn is running: the opposite U-turn must not restart or
    // reverse it, and the turn command must not replace its bank of 30.
    sticks->Uturn(-1);  // ignored while one runs
    sticks->Tourner(-1.0f);
    EXPECT_FLOAT_EQ(physique->goalRotHeliY, 30.0f) << "the turn's bank waits for the U-turn";
    float seconds = 0.0f;
    // Only heading and tilt are stepped, as the U-turn needs no forward flight. The bound of 3 s
    // ends the loop if makeDemiTour never returns to 0.
    while (physique->makeDemiTour != 0 && seconds < 3.0f) {
        physique->StepHeadingAndTilt(kStep);
        seconds += kStep;
    }
    EXPECT_NEAR(seconds, 165.0f / 114.0f, 0.03f);
    // Adding 360 before the remainder keeps the difference positive: a heading that reads -170
    // from a start of 0 counts as 190 turned.
    const float turned = std::fmod(heli->transform()->eulerAngles().y - before + 360.0f, 360.0f);
    EXPECT_NEAR(turned, 176.6f, 1.5f);
    // The U-turn ends with a yaw rate of 30 still in vitesseX and no turning force, although
    // Tourner was called during the turn.
    EXPECT_FLOAT_EQ(physique->vitesseX, 30.0f);
    EXPECT_FLOAT_EQ(physique->forceX, 0.0f);
}

// The pitch is 1 + 0.5 x stick and both rotors turn at 400 x pitch, so full climb gives 1.5 and
// 600. No step is flown between the command and the checks: Altitude sets all three at once.
TEST_F(FlightModel, TheClimbStickSetsTheEnginePitchAndTheRotors) {
    const struct {
        float stick, pitch, mainRotor, tailRotor;
    } cases[] = {{1.0f, 1.5f, 600.0f, 600.0f}, {-1.0f, 0.5f, 200.0f, 200.0f}, {0.0f, 1.0f, 400.0f, 400.0f}};
    for (const auto& c : cases) {
        sticks->Altitude(c.stick);
        EXPECT_FLOAT_EQ(audio->pitch, c.pitch) << c.stick;
        EXPECT_FLOAT_EQ(mainRotor->getSpeed(), c.mainRotor) << c.stick;
        EXPECT_FLOAT_EQ(tailRotor->getSpeed(), c.tailRotor) << c.stick;
    }
}

TEST_F(FlightModel, TheAutopilotThrustsWithinSeventyDegreesAndHoldsItsDeadBands) {
    struct Case {
        const char* name;
        talon::Vector3 goal;
        float forceZBefore;
        bool forward, turns, climbs;
    };
    // Builds a goal from a bearing off the nose, which points along +z, a distance on the flat and
    // a height. Positive degrees lie towards +x.
    auto at = [](float degrees, float range, float up) {
        const float r = glm::radians(degrees);
        return talon::Vector3(std::sin(r) * range, up, std::cos(r) * range);
    };
    // At 70 degrees the autopilot neither gives nor takes away forward thrust, so that bearing is
    // tried with the stick at 0 and at 1, and each must come back unchanged. The heights of 1.5
    // and 2.5 lie on either side of the climb's dead band.
    const Case cases[] = {
        {"69 degrees: thrust", at(69.0f, 100.0f, 0.0f), 0.0f, true, true, false},
        {"70 degrees: left as it was (off)", at(70.0f, 100.0f, 0.0f), 0.0f, false, true, false},
        {"70 degrees: left as it was (on)", at(70.0f, 100.0f, 0.0f), 1.0f, true, true, false},
        {"1.9 degrees: no turn", at(1.9f, 100.0f, 0.0f), 0.0f, true, false, false},
        {"1.5 above: no climb", at(0.0f, 100.0f, 1.5f), 0.0f, true, false, false},
        {"2.5 above: climb", at(0.0f, 100.0f, 2.5f), 0.0f, true, false, true},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.forceZBefore != 0.0f) sticks->Avancer(c.forceZBefore);
        const float d = autopilot->go(c.goal);
        // The distance is the larger of the flat distance and the height, not the straight line:
        // for 100 ahead and 2.5 up it is 100, where the straight line would be 100.03.
        EXPECT_NEAR(d, std::max(std::hypot(c.goal.x, c.goal.z), std::fabs(c.goal.y)), 1e-3f) << c.name;
        EXPECT_EQ(physique->forceZ != 0.0f, c.forward) << c.name;
        EXPECT_EQ(physique->forceX != 0.0f, c.turns) << c.name;
        EXPECT_EQ(physique->forceY > 0.0f, c.climbs) << c.name;
        TearDown();
    }
}

TEST_F(FlightModel, TheAutopilotReleasesForwardAtTheBrakingDistanceAndStopsOnTheGoal) {
    const talon::Vector3 goal(0.0f, 0.0f, 40.0f);
    float releasedAt = -1.0f;
    for (int i = 0; i < 600 && releasedAt < 0.0f; ++i) {
        Fly(kStep, &goal);
        // Zero force with speed left marks the moment of release; the start value of -1 means it
        // has not happened yet. The helicopter covers up to 0.18 units a step, which the tolerance
        // of 0.5 below has to absorb.
        if (physique->forceZ == 0.0f && physique->vitesseZ > 0.0f) releasedAt = goal.z - Position().z;
    }
    ASSERT_GT(releasedAt, 0.0f);
    EXPECT_NEAR(releasedAt, 8.851f * 8.851f / 12.5f, 0.5f);
    Fly(3.0f, &goal);
    EXPECT_NEAR(Position().z, goal.z, 0.5f);
    EXPECT_LT(lastDistance, 0.5f);
}

TEST_F(FlightModel, TheAutopilotFliesToAGoalBehindAndAbove) {
    // The goal is 50 units away on the flat and about 143 degrees off the nose, outside the
    // forward cone, so the helicopter has to turn before it is given thrust.
    const talon::Vector3 goal(-30.0f, 12.0f, -40.0f);
    Fly(30.0f, &goal);
    // The returned distance includes the height, and the climb command stops within its dead band,
    // so the helicopter may settle about 2 units off in height.
    EXPECT_LT(lastDistance, 2.5f);
    EXPECT_NEAR(Position().y, goal.y, 2.0f);
}

// The distance is speed squared over twice the bleed: 25 / 12.5 = 2 for a speed of -5. With no
// bleed, a resting helicopter needs 0 and a moving one never stops. The attenuation moves a speed
// towards zero by the given amount and stops there, so 0.1 less 0.5 is 0 and not -0.4.
TEST_F(FlightModel, BrakingDistancesWithNoBleedAreEndlessNotUndefined) {
    EXPECT_FLOAT_EQ(AiPointToPointMove::BrakingDistance(0.0f, 0.0f), 0.0f);
    EXPECT_EQ(AiPointToPointMove::BrakingDistance(3.0f, 0.0f), std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(AiPointToPointMove::BrakingDistance(-5.0f, 6.25f), 2.0f);
    EXPECT_FLOAT_EQ(AiPhysique::attenuation(0.1f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(AiPhysique::attenuation(-0.1f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(AiPhysique::attenuation(-2.0f, 0.5f), -1.5f);
}

}  // namespace
