// The mission catalogue against the design tables: order, the rows with unusual ratings,
// the light-bar set and a few whole records.
#include <gtest/gtest.h>

#include <set>

#include "game/core/Config.h"
#include "game/core/InitMissions.h"

namespace {

// Rebuilds the catalogue before each test and clears it afterwards, because Config is static state
// shared by all the tests in the program.
class InitMissionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::ResetToDefaults();
        InitMissions::setAllMissions();
    }
    void TearDown() override { Config::ResetToDefaults(); }

    // Turns an id into a position, which holds only while the catalogue is in id order. The
    // reference points into Config::AllMissions, so do not keep it across a rebuild or a reset.
    static const OneMission& Mission(int id) { return Config::AllMissions.at(id - 1); }
};

// Code that looks a mission up by its id minus one relies on this order, so a new row belongs at
// the end or needs the ids renumbered.
TEST_F(InitMissionsTest, PositionIsIdMinusOne) {
    ASSERT_EQ(Config::AllMissions.size(), 25u);
    for (size_t i = 0; i < Config::AllMissions.size(); ++i) {
        EXPECT_EQ(Config::AllMissions[i].Id, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(Config::AllMissions.front().line1, "Towing Car");
    EXPECT_EQ(Config::AllMissions.front().Type, 34);
    EXPECT_EQ(Config::AllMissions.back().line1, "Clear the road");
    EXPECT_EQ(Config::AllMissions.back().Type, 30);
}

TEST_F(InitMissionsTest, RebuildingGivesTheSameCatalogue) {
    // A copy, since the rebuild changes the list itself. Building a second time must replace the
    // rows: appending them would leave 50 and fail the comparison.
    const std::vector<OneMission> first = Config::AllMissions;
    InitMissions::setAllMissions();
    EXPECT_EQ(Config::AllMissions, first);
}

// A three-star time of 0 stands for no such rating here. Mission 21 has the same type but is not
// checked in this test.
TEST_F(InitMissionsTest, ChasesRateOnTheTwoStarTimeOnly) {
    EXPECT_EQ(Mission(2).star3, 0.0f);
    EXPECT_EQ(Mission(2).star2, 45.0f);
    EXPECT_EQ(Mission(9).star3, 0.0f);
    EXPECT_EQ(Mission(9).star2, 40.0f);
}

TEST_F(InitMissionsTest, TimeTrialsKeepDefaultSignsAndNoThreeStarTime) {
    for (int id : {13, 16, 22}) {
        // Adds the mission's id to any failure message inside the loop.
        SCOPED_TRACE(id);
        EXPECT_EQ(Mission(id).Type, Config::typeCheckpoint);
        EXPECT_EQ(Mission(id).star3, 0.0f);
        // The sign stays at its default even though there is no three-star time for it to apply
        // to.
        EXPECT_EQ(Mission(id).starsigne3, "<=");
        EXPECT_EQ(Mission(id).starsigne2, "<=");
    }
}

// A count of 9 meets the first condition, while 7 or 8 meets only the second.
TEST_F(InitMissionsTest, DemolitionShowsEqualThenAtLeast) {
    EXPECT_EQ(Mission(25).starsigne3, "=");
    EXPECT_EQ(Mission(25).star3, 9.0f);
    EXPECT_EQ(Mission(25).starsigne2, ">=");
    EXPECT_EQ(Mission(25).star2, 7.0f);
}

TEST_F(InitMissionsTest, LightBarMissions) {
    std::set<int> withLightBar;
    for (const OneMission& m : Config::AllMissions) {
        if (m.isGyrophare) withLightBar.insert(m.Id);
    }
    // Comparing whole sets catches both a mission that lost its light bar and one that gained it
    // by mistake.
    EXPECT_EQ(withLightBar, (std::set<int>{1, 8, 11, 12, 17, 20}));
}

// Whole records, field by field from the tables, for rows that use most columns.
TEST_F(InitMissionsTest, FullRecordsMatchTheTables) {
    // Starts from a default record, and the comparison covers the whole record, so a field not set
    // here must still hold its default in the catalogue.
    OneMission rescue;
    rescue.Id = 12;
    rescue.Type = 33;
    rescue.star3 = 2;
    rescue.star2 = 1;
    rescue.starmsg = "Stars collected";
    rescue.starunite = "";
    rescue.starsigne3 = "=";
    rescue.starsigne2 = "=";
    rescue.introCam1 = "A hiker needs help";
    rescue.introCam2 = "Use your car to save her";
    rescue.introCam3 = "And take to a safe place";
    rescue.opt1 = 30;
    rescue.opt2 = 40;
    rescue.opt3 = 1;
    rescue.line1 = "Rescue Mission";
    rescue.line2 = "";
    rescue.isGyrophare = true;
    EXPECT_EQ(Mission(12), rescue);

    // The signs are left unset, so this row must carry the default ones. The values 30 and 45
    // appear twice, as star limits and as options, and have to be kept in step when either is
    // changed.
    OneMission copter;
    copter.Id = 24;
    copter.Type = 8;
    copter.star3 = 30;
    copter.star2 = 45;
    copter.starmsg = "Max Distance";
    copter.starunite = "m";
    copter.introCam1 = "Training to keep up with helicopter";
    copter.introCam2 = "during police chases !";
    copter.introCam3 = "Don't get outrun";
    copter.opt1 = 30;
    copter.opt2 = 45;
    copter.line1 = "Police Copter Chase 3";
    copter.line2 = "Follow the Police Copter";
    EXPECT_EQ(Mission(24), copter);

    // The ratings are finishing places, so the better one is the smaller number: 1 for three stars
    // and 2 for two, each matched exactly.
    OneMission race;
    race.Id = 6;
    race.Type = 24;
    race.star3 = 1;
    race.star2 = 2;
    race.starmsg = "Position";
    race.starsigne3 = "=";
    race.starsigne2 = "=";
    race.introCam1 = "Be the first or the second";
    race.introCam2 = "Don't miss the checkpoints";
    race.introCam3 = "Good luck !";
    race.opt1 = 1;
    race.opt2 = 4;
    race.line1 = "Race Opponent";
    race.line2 = "Finish the Race";
    EXPECT_EQ(Mission(6), race);

    // star3 is left unset on purpose, in line with the time trials test above, which expects 0 for
    // this mission.
    OneMission slalom;
    slalom.Id = 22;
    slalom.Type = 5;
    slalom.star2 = 45;
    slalom.starmsg = "Time";
    slalom.starunite = "sec";
    slalom.introCam1 = "Your car has been Pimp";
    slalom.introCam2 = "Speed is very high (240 km/h)";
    slalom.introCam3 = "Don't touch the grass !";
    slalom.opt1 = 1;
    slalom.line1 = "Pimp my ride 2";
    slalom.line2 = "Finish the Slalom";
    EXPECT_EQ(Mission(22), slalom);
}

TEST_F(InitMissionsTest, EveryKindOfCatalogueMissionIsWhereTheTypeTableSays) {
    // Adding a mission or changing its type means updating this table too.
    const std::pair<int, std::set<int>> kTypes[] = {
        {Config::typeCheckpoint, {13, 16, 22}},   {Config::typeFollowMe, {14, 24}},
        {Config::typeBirds, {8}},                 {Config::typeParcours, {3, 18, 23}},
        {Config::typeRace, {6}},                  {Config::typePedestrian, {7, 19}},
        {Config::typeDodge, {11}},                {Config::typeDemolitionCount, {25}},
        {Config::typeRadar, {2, 9, 21}},          {Config::typeRescueHiker, {12, 17}},
        {Config::typeTowingCar, {1, 20}},         {Config::typeCargo, {5, 15}},
        {Config::typeSpeedTrap, {4, 10}},
    };
    // Counts the missions matched by the table, to find any whose type is not listed in it.
    size_t covered = 0;
    for (const auto& [type, ids] : kTypes) {
        std::set<int> found;
        for (const OneMission& m : Config::AllMissions) {
            if (m.Type == type) found.insert(m.Id);
        }
        // Each type must have exactly these ids, so a mission moved to another type fails under
        // both the old type and the new one.
        EXPECT_EQ(found, ids) << "type " << type;
        covered += found.size();
    }
    // The rows hold 25 ids in all. A mission with a type missing from the table would not show up
    // in any row, but it would leave the sum one short.
    EXPECT_EQ(covered, Config::AllMissions.size());
}

}  // namespace
