/*
 * Holds the fixed mission data in two constant tables, one for ratings and one for briefings, and
 * merges them row by row into the records of Config::AllMissions. A check at compile time proves
 * that both tables count up from Id 1 without a gap, so the merge can go by index alone and needs
 * no lookup. At run time setAllMissions clears the shared list and appends one merged record for
 * each index.
 */
#include "game/core/InitMissions.h"

#include <array>

#include "game/core/Config.h"

namespace {

// The catalogue as two tables, rating and briefing, laid out like the design's so that a row
// can be checked against it by eye. Values a row does not need are the record's defaults.
struct RatingRow {
    // Must equal the row's index plus one, or the static_assert below stops the build.
    int Id;
    // One of the Config type constants. It also decides how opt1 to opt3 are read, so the same
    // number can mean different things in two rows.
    int Type;
    // Plain pointers to literals let the whole table be constexpr, which the compile-time check
    // needs. MakeMission turns them into strings.
    const char* line1;
    // Whether more or less is better depends on the mission: 2 stars collected beat 1 in mission
    // 1, while 50 seconds beat 60 in mission 4.
    float star3;
    // Carried as text and never evaluated here, so editing a sign changes what is shown and not
    // how a result is compared.
    const char* starsigne3;
    float star2;
    const char* starsigne2;
    const char* starmsg;
    // Goes with starmsg: "sec" belongs to the rows that measure Time and "m" to those that measure
    // Max Distance.
    const char* starunite;
    // Tuning values that may differ within one type: missions 7 and 19 are both typePedestrian,
    // but opt1 is 48 in one and 35 in the other.
    float opt1, opt2, opt3;
    // Set for missions 1, 8, 11, 12, 17 and 20. Rows of the same type agree on it.
    bool isGyrophare;
};

// The wording of a mission except its title, which is line1 of the rating row, so a renamed
// mission may need edits in both tables.
struct BriefingRow {
    int Id;
    const char* line2;
    // These three hold sentences, not camera data, and are read in order: mission 1 says go to the
    // car, connect the rope, then tow it to the base.
    const char* introCam1;
    const char* introCam2;
    const char* introCam3;
};

// Sizes both tables and bounds both loops. To add a mission, raise this to 26 and give each table
// a row with Id 26. A surplus row does not compile; a forgotten one would be filled with zeros,
// and its Id of 0 then fails the order check.
constexpr int kMissionCount = 25;

using C = Config;

// clang-format off
constexpr std::array<RatingRow, kMissionCount> kRatings = {{
//   Id  Type                    Title                     star3 sign3  star2 sign2  starmsg              unit   opt1 opt2 opt3 light bar
    { 1, C::typeTowingCar,       "Towing Car",             2,    "=",   1,    "=",   "Stars collected",   "",    0,   0,   0,   true },
    { 2, C::typeRadar,           "Offroad Chase",          0,    "=",   45,   "=",   "Time",              "sec", 0,   0,   0,   false},
    { 3, C::typeParcours,        "Obstacle Course",        2,    "=",   1,    "=",   "Stars collected",   "",    0,   0,   0,   false},
    { 4, C::typeSpeedTrap,       "Speed Trap",             50,   "<=",  60,   "<=",  "Time",              "sec", 0,   0,   0,   false},
    { 5, C::typeCargo,           "Transport Cargo",        3,    "=",   2,    "=",   "Whole Cargo",       "",    1,   0,   0,   false},
    { 6, C::typeRace,            "Race Opponent",          1,    "=",   2,    "=",   "Position",          "",    1,   4,   0,   false},
    { 7, C::typePedestrian,      "Dodge Animals",          0,    "=",   3,    "<=",  "Animals hit",       "",    48,  0,   0,   false},
    { 8, C::typeBirds,           "Wolfs",                  0,    "<=",  115,  "<=",  "Time",              "sec", 1,   0,   0,   true },
    { 9, C::typeRadar,           "Offroad Chase",          0,    "=",   40,   "=",   "Time",              "sec", 0,   0,   0,   false},
    {10, C::typeSpeedTrap,       "Speed Trap",             50,   "<=",  60,   "<=",  "Time",              "sec", 0,   0,   0,   false},
    {11, C::typeDodge,           "Wrong Way",              0,    "=",   2,    "<=",  "Collision Cars",    "",    0,   3,   0,   true },
    {12, C::typeRescueHiker,     "Rescue Mission",         2,    "=",   1,    "=",   "Stars collected",   "",    30,  40,  1,   true },
    {13, C::typeCheckpoint,      "Time Trial",             0,    "<=",  60,   "<=",  "Time",              "sec", 0,   0,   0,   false},
    {14, C::typeFollowMe,        "Copter Chase",           30,   "<=",  45,   "<=",  "Max Distance",      "m",   30,  45,  0,   false},
    {15, C::typeCargo,           "Transport Cargo",        3,    "=",   2,    "=",   "Whole Cargo",       "",    1,   0,   0,   false},
    {16, C::typeCheckpoint,      "Time Trial",             0,    "<=",  70,   "<=",  "Time",              "sec", 0,   0,   0,   false},
    {17, C::typeRescueHiker,     "Rescue Mission",         2,    "=",   1,    "=",   "Stars collected",   "",    30,  40,  1,   true },
    {18, C::typeParcours,        "Obstacle Course",        2,    "=",   1,    "=",   "Stars collected",   "",    0,   0,   0,   false},
    {19, C::typePedestrian,      "Dodge Animals",          0,    "=",   3,    "<=",  "Animals hit",       "",    35,  0,   0,   false},
    {20, C::typeTowingCar,       "Towing Car",             2,    "=",   1,    "=",   "Stars collected",   "",    0,   0,   0,   true },
    {21, C::typeRadar,           "Traffic Light",          2,    "=",   1,    "=",   "Stars collected",   "",    3,   0,   0,   false},
    {22, C::typeCheckpoint,      "Pimp my ride 2",         0,    "<=",  45,   "<=",  "Time",              "sec", 1,   0,   0,   false},
    {23, C::typeParcours,        "Obstacle Course 2",      2,    "=",   1,    "=",   "Stars collected",   "",    0,   0,   0,   false},
    {24, C::typeFollowMe,        "Police Copter Chase 3",  30,   "<=",  45,   "<=",  "Max Distance",      "m",   30,  45,  0,   false},
    {25, C::typeDemolitionCount, "Clear the road",         9,    "=",   7,    ">=",  "Objects destroyed", "",    0,   0,   0,   false},
}};

// Each row belongs to the rating row at the same index: index 7 holds Id 8 in both, the wolves.
// The outer braces open the std::array and the inner ones the built-in array inside it.
constexpr std::array<BriefingRow, kMissionCount> kBriefings = {{
//   Id  Objective                                 Briefing lines
    { 1, "Towing Broken Down Car",                 "Go to a broken car",                  "connect the car with a rope",        "And tow it to the base"},
    { 2, "",                                       "Chase and stop the car",              "Using force if needed",              "Good Luck!"},
    { 3, "Finish the course",                      "Get the stars",                       "and finish the obstacle course",     "without crashing"},
    { 4, "",                                       "Finish the course",                   "Stick to the speed of checkpoints",  "Good Luck!"},
    { 5, "",                                       "Carry cargo to the destination",      "Be careful, do not lose it",         "Good Luck!"},
    { 6, "Finish the Race",                        "Be the first or the second",          "Don't miss the checkpoints",         "Good luck !"},
    { 7, "Don't knock down the animals",           "Go to the goal before time's up",     "Don't hit the animals",              "Drive safely !"},
    { 8, "Get the Wolves out of the property",     "Get the Wolves out of the property",  "by driving next to them",            "But don't hurt them !"},
    { 9, "",                                       "Chase and stop the car",              "Using force if needed",              "Good Luck!"},
    {10, "",                                       "Finish the course",                   "Stick to the speed of checkpoints",  "Good Luck!"},
    {11, "Dodge the cars",                         "Go to the end of the road",           "Dodge the cars",                     "Good Luck!"},
    {12, "",                                       "A hiker needs help",                  "Use your car to save her",           "And take to a safe place"},
    {13, "Finish the Slalom",                      "Finish the course",                   "as fast as possible",                "Don't touch the cones !"},
    {14, "",                                       "Follow the Police Copter",            "Don't get outrun",                   "Good Luck !"},
    {15, "",                                       "Carry cargo to the destination",      "Be careful, do not lose it",         "Good Luck!"},
    {16, "Finish the Slalom",                      "Finish the course",                   "as fast as possible",                "Don't touch the cones !"},
    {17, "",                                       "A hiker needs help",                  "Use your car to save her",           "And take to a safe place"},
    {18, "Finish the course",                      "Get the stars",                       "and finish the obstacle course",     "without crashing"},
    {19, "Don't knock down the animals",           "Go to the goal before time's up",     "Don't hit the animals",              "Drive safely !"},
    {20, "Towing Broken Down Car",                 "Go to a broken car",                  "connect the car with a rope",        "And tow it to the base"},
    {21, "Chase and arrest the car",               "Running the red light",               "Chase and arrest the car",           "Using force if needed"},
    {22, "Finish the Slalom",                      "Your car has been Pimp",              "Speed is very high (240 km/h)",      "Don't touch the grass !"},
    {23, "Finish the course",                      "Get the stars",                       "and finish the obstacle course",     "without crashing"},
    {24, "Follow the Police Copter",               "Training to keep up with helicopter", "during police chases !",             "Don't get outrun"},
    {25, "Destroy all of the objects around you",  "Remove all the objects",              "to clear the road",                  "Go !"},
}};
// clang-format on

// Both tables must list every mission once, in Id order, or the zip below would pair a
// mission's rating with another mission's briefing.
constexpr bool TablesAreInIdOrder() {
    for (int i = 0; i < kMissionCount; ++i) {
        // Index 0 must hold Id 1 and index 24 Id 25. Asking for the exact number catches a
        // swapped, repeated, skipped or missing row in either table.
        if (kRatings[i].Id != i + 1 || kBriefings[i].Id != i + 1) return false;
    }
    return true;
}
// Evaluated by the compiler, so a misplaced row breaks the build and costs nothing at start-up.
static_assert(TablesAreInIdOrder());

// Joins two rows that must describe the same mission; it does not compare their Ids and relies on
// the check above. Fields are copied one by one, so a field added to OneMission keeps its default
// until it gets a line here.
OneMission MakeMission(const RatingRow& rating, const BriefingRow& briefing) {
    OneMission mission;
    mission.Id = rating.Id;
    mission.Type = rating.Type;
    mission.star3 = rating.star3;
    mission.star2 = rating.star2;
    mission.starmsg = rating.starmsg;
    mission.starunite = rating.starunite;
    // Replaces the record's default sign "<=", which would otherwise show for missions rated with
    // "=" or ">=".
    mission.starsigne3 = rating.starsigne3;
    mission.starsigne2 = rating.starsigne2;
    mission.introCam1 = briefing.introCam1;
    mission.introCam2 = briefing.introCam2;
    mission.introCam3 = briefing.introCam3;
    mission.opt1 = rating.opt1;
    mission.opt2 = rating.opt2;
    mission.opt3 = rating.opt3;
    // The two heading lines come from different tables: the title from the rating row, the
    // objective from the briefing row.
    mission.line1 = rating.line1;
    mission.line2 = briefing.line2;
    mission.isGyrophare = rating.isGyrophare;
    return mission;
}

}  // namespace

void InitMissions::setAllMissions() {
    // Without this a second call would leave 50 entries. It also ends the life of the old records,
    // so no pointer or reference to one may be kept across a call.
    Config::AllMissions.clear();
    // Makes room for the full catalogue first, so that appending does not have to move records
    // already built.
    Config::AllMissions.reserve(kMissionCount);
    for (int i = 0; i < kMissionCount; ++i) {
        // Appending in index order puts each mission at position Id - 1, so mission 12 is found at
        // position 11.
        Config::AllMissions.push_back(MakeMission(kRatings[i], kBriefings[i]));
    }
}
