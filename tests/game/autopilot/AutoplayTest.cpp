// The autoplay's own logic: which missions a list names, the waypoints it makes of a
// course (straight through each gate, a window's middle as the speed there, the stars
// nearest first, a run-out after the end gate) and the report's rows.
#include <gtest/gtest.h>

#include <cmath>

#include "game/autopilot/Autoplay.h"
#include "game/autopilot/CourseReader.h"

namespace {

// A list is taken whole or not at all: "3,x" gives no missions rather than just 3, and the numbers
// 0 and 26 fall outside the catalogue.
TEST(Autoplay, MissionListsNameCatalogueNumbersOrAll) {
    struct Case {
        const char* text;
        std::vector<int> missions;
    } cases[] = {{"3,4,10", {3, 4, 10}}, {"25", {25}}, {"0", {}}, {"26", {}}, {"3,x", {}}, {"", {}}, {"3,,4", {}}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ParseMissionList(c.text, error), c.missions) << c.text;
        // The error text is filled exactly when the list comes back empty, so a caller can test
        // either one.
        EXPECT_EQ(error.empty(), !c.missions.empty()) << c.text;
    }
    std::string error;
    EXPECT_EQ(ParseMissionList("all", error).size(), 25u);
}

TEST(Autoplay, ReportRowsAndTheWinThatTheExitCodeNeeds) {
    AutoplayResult won{3, "won", 3, "2", 22.5, 0.7};
    AutoplayResult unbuilt;
    // Only the number is set, so the row's "not built" below comes from the default of a fresh
    // result.
    unbuilt.mission = 6;
    const nlohmann::json rows = ResultJson({won, unbuilt});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (nlohmann::json{{"mission", 3}, {"result", "won"}, {"stars", 3}, {"score", "2"}, {"sim_seconds", 22.5},
                                       {"wall_seconds", 0.7}}));
    EXPECT_EQ(rows[1]["result"], "not built");
    EXPECT_TRUE(AllWon({won}));
    EXPECT_FALSE(AllWon({won, unbuilt})) << "a listed mission that is not built is not won";
    // No results at all does not count as a win, so a run that played nothing cannot pass.
    EXPECT_FALSE(AllWon({}));
    EXPECT_NE(ResultTable({won}).find("won"), std::string::npos);
}

TEST(Autoplay, WaypointsGoStraightThroughGatesAtTheirWindowsMiddleThenStarsThenTheEnd) {
    autopilot::Course course;
    autopilot::CourseGate gate;
    gate.centre = {0, 0, 50};
    gate.minSpeed = 20.0f;
    gate.maxSpeed = 30.0f;
    course.gates.push_back(gate);
    // The farther star is listed first on purpose. From the gate at z 50 the star at (5, 70) is
    // about 21 away and the one at (40, 100) about 64, so keeping the list order would fail below.
    course.stars = {{40, 0, 100}, {5, 0, 70}};
    autopilot::CourseGate end;
    end.centre = {40, 0, 160};
    course.end = end;
    const auto w = autopilot::CourseWaypoints(course, {0, 0, 0}, 25.0f);
    ASSERT_GE(w.size(), 9u);
    // Index 2 is the gate's middle, with 1 before it and 3 behind it. The stars follow at 4 and 5,
    // and the end gate's points come after them.
    EXPECT_FLOAT_EQ(w[2].at.z, 50.0f);
    EXPECT_LT(w[1].at.z, 50.0f);
    EXPECT_GT(w[3].at.z, 50.0f);
    EXPECT_FLOAT_EQ(w[1].at.x, 0.0f) << "lined up with the gate before it";
    // The window runs from 20 to 30, and (20 + 30) / 2 = 25.
    for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(w[i].maxSpeed, 25.0f) << "the window's middle, on the way and through";
    EXPECT_FLOAT_EQ(w[4].at.x, 5.0f) << "the nearer star first";
    EXPECT_FLOAT_EQ(w[5].at.x, 40.0f);
    // The end gate stands at z 160, so the last point lies 25 past it and the truck is still
    // moving when it goes through.
    EXPECT_FLOAT_EQ(w.back().at.z, 185.0f) << "a run-out beyond the end gate";
    EXPECT_LT(w.back().maxSpeed, 1.0f) << "to stop in";
}

}  // namespace
