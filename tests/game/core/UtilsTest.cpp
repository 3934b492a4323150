// The shared helpers: distances, ordinal texts, smoothing steps, catalogue lookup,
// per-quality picks, random draws and the log line.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/Config.h"
#include "game/core/InitMissions.h"
#include "game/core/Utils.h"

namespace {

using talon::Vector3;

TEST(Utils, DistanceFastIsTheSumOfHorizontalDifferences) {
    EXPECT_EQ(Utils::DistanceFast({0, 0, 0}, {3, 100, 4}), 7.0f);
    EXPECT_EQ(Utils::DistanceFast({3, 100, 4}, {0, 0, 0}), 7.0f);
    EXPECT_EQ(Utils::DistanceFast({-2, 0, 5}, {2, -9, -5}), 14.0f);
}

TEST(Utils, NbToPos) {
    const std::pair<int, const char*> kCases[] = {
        {0, "0"},     {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},
        {11, "11th"}, {12, "12th"}, {21, "21th"}, {22, "22th"}, {-1, "-1th"},
    };
    for (const auto& [nb, text] : kCases) EXPECT_EQ(Utils::NbToPos(nb), text) << nb;
}

TEST(Utils, SmoothFollow) {
    struct Case {
        float current, target, inc, expected;
    };
    const Case kCases[] = {
        {0.5f, -1.0f, 0.1f, -0.0001f},  // crossing down lands just below zero
        {-0.3f, 1.0f, 0.1f, 0.0f},      // crossing up lands on zero
        {0.0f, -1.0f, 0.1f, -0.0001f},  // zero counts as positive
        {-0.0001f, 0.0f, 0.1f, 0.0f},   // and so does a target of zero
        {0.95f, 1.0f, 0.1f, 1.0f},      // rising stops at the target
        {0.2f, 1.0f, 0.1f, 0.3f},
        {0.95f, 0.9f, 0.1f, 0.9f},      // falling stops at the target
        {-0.2f, -1.0f, 0.1f, -0.3f},
        {0.4f, 0.4f, 0.1f, 0.4f},
    };
    for (const Case& c : kCases) {
        EXPECT_FLOAT_EQ(Utils::SmoothFollow(c.current, c.target, c.inc), c.expected)
            << c.current << " -> " << c.target;
    }
}

TEST(Utils, DividedFollowStepAndSmoothVector) {
    EXPECT_FLOAT_EQ(Utils::DividedFollowStep(0, 10, 4), 2.5f);
    EXPECT_FLOAT_EQ(Utils::DividedFollowStep(10, 0, 4), -2.5f);
    EXPECT_EQ(Utils::DividedFollowStep(1.0f, 1.0009f, 4), 0.0f);  // close enough: settle
    // A zero divisor arrives at once instead of flinging the value to infinity.
    EXPECT_FLOAT_EQ(Utils::DividedFollowStep(2, 5, 0), 3.0f);

    const Vector3 next = Utils::SmoothVector({0, 4, 8}, {8, 4.0005f, 0}, 2);
    EXPECT_FLOAT_EQ(next.x, 4.0f);
    EXPECT_FLOAT_EQ(next.y, 4.0f);
    EXPECT_FLOAT_EQ(next.z, 4.0f);
}

TEST(Utils, MissionGetPosFromId) {
    Config::ResetToDefaults();
    EXPECT_EQ(Utils::MissionGetPosFromId(5), 0);  // no catalogue yet
    InitMissions::setAllMissions();
    EXPECT_EQ(Utils::MissionGetPosFromId(1), 0);
    EXPECT_EQ(Utils::MissionGetPosFromId(13), 12);
    EXPECT_EQ(Utils::MissionGetPosFromId(25), 24);
    EXPECT_EQ(Utils::MissionGetPosFromId(99), 0);
    EXPECT_EQ(Utils::MissionGetPosFromId(0), 0);
    Config::ResetToDefaults();
}

TEST(Utils, QualityToV3PicksByQualityLevel) {
    const std::pair<int, float> kCases[] = {{-1, 10}, {0, 20}, {1, 30}, {2, 30}, {-2, 30}};
    for (const auto& [quality, expected] : kCases) {
        Config::Quality = quality;
        EXPECT_EQ(Utils::QualityToV3({10, 20, 30}), expected) << quality;
    }
    Config::ResetToDefaults();
}

TEST(Utils, RandomDrawsStayInRangeAndReachEveryValue) {
    talon::Random::InitState(1234);
    std::set<int> numbers, signs;
    for (int i = 0; i < 400; ++i) {
        numbers.insert(Utils::nbRandom(4));
        signs.insert(Utils::nbRandomSens());
    }
    EXPECT_EQ(numbers, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(signs, (std::set<int>{-1, 1}));
    EXPECT_EQ(Utils::nbRandom(1), 0);
    EXPECT_EQ(Utils::nbRandom(0), 0);
}

TEST(Utils, LogGoesToTheEngineLog) {
    std::string line;
    talon::Log::SetSink([&](const std::string& l) { line = l; });
    Utils::Log("Mini : False");
    talon::Log::SetSink(nullptr);
    EXPECT_NE(line.find(" : Mini : False"), std::string::npos) << line;
}

}  // namespace
