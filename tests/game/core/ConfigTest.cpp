// Config: every field present under its own name with its program-start value, and a reset
// that really brings all of them back.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/core/Config.h"
#include "game/core/InitMissions.h"

namespace {

// Written from the design tables, not from the code, so a misspelt name, a wrong default or a
// forgotten field shows up as a difference.
const nlohmann::json kProgramStart = {
    {"DEBUG", false},
    {"BundleID", "com.brindle.Kestrelrun"},
    {"guiskin", nullptr},
    {"TwoPi", 6.2831855},
    {"STARS", 0},
    {"CAR", 0},
    {"COLORCAR", {{"r", 0}, {"g", 0}, {"b", 0}, {"a", 0}}},
    {"DistanceKM", 0},
    {"MaxSpeed", 0},
    {"Quality", 0},
    {"PadMode", 0},
    {"leftHand", false},
    {"muteAll", false},
    {"muteMusic", false},
    {"LOW_FPS", false},
    {"forceLOWFPS", false},
    {"Tablette", false},
    {"MiniTablette", false},
    {"Mini", false},
    {"screenDPI", 1},
    {"FictifWidth", 800},
    {"FictifHeight", 480},
    {"WidthRatio", 1},
    {"HeightRatio", 1},
    {"HeightRealRatio", 480},
    {"Step", 0},
    {"LastStep", 0},
    {"MissionStep", 0},
    {"showGUI", false},
    {"showIntro", true},
    {"isInitailzed", false},
    {"PauseBecauseInterstitial", false},
    {"AllMissions", nlohmann::json::array()},
    {"currentMISSION", 1},
    {"nbMission", 0},
    {"winNbStar", 0},
    {"winScore", ""},
    {"currentScore", 0},
    {"currentScore2", 0},
    {"SpeedAdjust", 3.1},
    {"refreshObjectQuality", false},
    {"refreshObjectQualityTime", 0},
    {"ObjectDistance", 0},
    {"PubHz", 2},
    {"nbMissionJouer", 0},
    {"nbMissionFail", 0},
    {"nbMissionRefuel", 0},
    {"nbMissionMenu", 0},
    {"constLowFps1", 30},
    {"constLowFps2", 20},
    {"VERY_LOW_FPS", false},
    {"AudioTime", 0},
    {"StatOnce", false},
    {"myToast", nullptr},
};

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override { Config::ResetToDefaults(); }
    void TearDown() override { Config::ResetToDefaults(); }
};

TEST_F(ConfigTest, DumpListsEveryFieldWithItsProgramStartValue) {
    EXPECT_EQ(ConfigToJson(), kProgramStart) << ConfigToJson().dump(1);
}

TEST_F(ConfigTest, ResetBringsBackEveryChangedField) {
    // Change a field of every kind, including those the reset must rebuild rather than copy.
    Config::DEBUG = true;
    Config::BundleID = "other";
    Config::STARS = 41;
    Config::COLORCAR = talon::Color{0.1f, 0.2f, 0.3f, 1.0f};
    Config::MaxSpeed = 77.5f;
    Config::showIntro = false;
    Config::HeightRealRatio = 2.25f;
    Config::winScore = "12.3 sec";
    InitMissions::setAllMissions();
    Config::currentMISSION = Config::AllMissions[12];
    Config::PubHz = 5;

    Config::ResetToDefaults();

    EXPECT_EQ(ConfigToJson(), kProgramStart) << ConfigToJson().dump(1);
    EXPECT_EQ(Config::currentMISSION, OneMission{});
}

TEST_F(ConfigTest, DumpShowsCatalogueByIdsAndColourByChannels) {
    InitMissions::setAllMissions();
    Config::currentMISSION = Config::AllMissions[6];
    Config::COLORCAR = talon::Color{0.4862745f, 0.0f, 0.0f, 1.0f};

    const nlohmann::json dump = ConfigToJson();

    nlohmann::json ids = nlohmann::json::array();
    for (int id = 1; id <= 25; ++id) ids.push_back(id);
    EXPECT_EQ(dump["AllMissions"], ids);
    EXPECT_EQ(dump["currentMISSION"], 7);
    EXPECT_EQ(dump["COLORCAR"], (nlohmann::json{{"r", 0.4862745}, {"g", 0}, {"b", 0}, {"a", 1}}));
}

}  // namespace
