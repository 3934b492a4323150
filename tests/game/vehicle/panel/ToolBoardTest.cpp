// The instrument panel: fuel burn and odometer in free driving only, the single refuel
// call of an empty tank, a tank found empty at start, the plates' layout under the pause
// button, what is drawn during a mission, and the compact speed readout.
#include <cmath>
#include <ostream>

#include "engine/math/Mathf.h"
#include "game/core/StoredKeys.h"
#include "game/vehicle/ToolBoard.h"
#include "game/vehicle/ToolSpeed.h"
#include "tests/game/vehicle/panel/PanelTestSupport.h"

namespace {

using panel_test::DrawnWith;

// Runs the panel inside the small world built by PanelWorld and checks its public fields, the
// Config values and the stored preferences after a number of frames. Order matters in each test:
// whatever the board reads at start, such as preferences, the width ratio or the pause rectangle,
// is set before its first frame, while the tank level and the car's speed are set after it. The
// parameterised fixtures derive from this one, so they share the board pointer and the set-up and
// tear-down of the global state.
class ToolBoardTest : public panel_test::PanelWorld {
protected:
    // Runs one frame so that the board's start has happened before the test looks at it. The car
    // still stands at speed 0 then, so this frame costs neither fuel nor distance.
    ToolBoard* MakeBoard() {
        board = talon::GameObject::Create("ToolBoard")->AddComponent<ToolBoard>();
        Frame();
        return board;
    }
    ToolBoard* board = nullptr;
};

// At 20 units a second the tank loses 0.005 a second: after 199.5 s about 0.0025 is left, and it
// runs dry near 200 s, inside the extra second.
TEST_F(ToolBoardTest, AtTwentyMetresASecondTheTankEmptiesAfterTwoHundredSecondsAndCallsForFuelOnce) {
    talon::PlayerPrefs::SetFloat(StoredKeys::Fuel, 1.0f);
    MakeBoard();
    // Taken after the board has started, because the start overwrites the odometer with the stored
    // value.
    const float kmBefore = Config::DistanceKM;
    car->Speed = 20.0f;
    RunSeconds(199.5f);
    EXPECT_EQ(missions->refuelCalls, 0);
    EXPECT_NEAR(board->FillFuelCL, 1.0f - 0.005f * 199.5f, 2e-3f);
    EXPECT_NEAR(Config::DistanceKM - kmBefore, 0.06f * 199.5f, 0.01f);
    RunSeconds(1.0f);
    EXPECT_EQ(missions->refuelCalls, 1);
    EXPECT_FLOAT_EQ(board->FillFuelCL, 1.0f) << "refilled before the refuel screen";
    EXPECT_FLOAT_EQ(talon::PlayerPrefs::GetFloat(StoredKeys::Fuel, -1.0f), 1.0f);
    EXPECT_EQ(Config::Step, Config::stepRefuel);
    RunSeconds(300.0f);
    EXPECT_EQ(missions->refuelCalls, 1);
    EXPECT_FLOAT_EQ(board->FillFuelCL, 1.0f) << "nothing burns behind the refuel screen";
}

// With no manager nothing changes Config::Step, so the refill cannot depend on the call and
// burning goes on after it. At 0.005 a second the 0.001 left lasts 0.2 s; the other 0.8 s take
// 0.004 from the new tank, leaving about 0.996, hence the bound of 0.99 instead of an exact 1.
TEST_F(ToolBoardTest, AnEmptyTankWithNoMissionManagerStillRefills) {
    talon::Destroy(missionsObject);
    MakeBoard();
    board->FillFuelCL = 0.001f;
    car->Speed = -20.0f;  // backwards burns as much
    RunSeconds(1.0f);
    EXPECT_GT(board->FillFuelCL, 0.99f);
}

// One combination of game step, mission step and speed. The name becomes the test's suffix, so it
// must be unique and hold only letters and digits.
struct BurnCase {
    const char* name;
    int step;
    int missionStep;
    float speed;
    bool burns;
};
// Lets GoogleTest print the case by name instead of dumping its raw bytes.
std::ostream& operator<<(std::ostream& os, const BurnCase& c) { return os << c.name; }

class PanelBurning : public ToolBoardTest, public ::testing::WithParamInterface<BurnCase> {};

// The speed's magnitude counts, so reversing also uses fuel and adds distance. Ten seconds at 20
// cover 200 units and leave the tank near 0.95; at -8 they cover 80 units and leave it near 0.98.
TEST_P(PanelBurning, FuelAndOdometerRunOnlyWhileDrivingFreely) {
    MakeBoard();
    Config::Step = GetParam().step;
    Config::MissionStep = GetParam().missionStep;
    car->Speed = GetParam().speed;
    const float km = Config::DistanceKM;
    RunSeconds(10.0f);
    if (GetParam().burns) {
        const float travelled = std::abs(GetParam().speed) * 10.0f;
        EXPECT_NEAR(board->FillFuelCL, 1.0f - travelled * ToolBoard::fuelPerUnit, 1e-4f);
        EXPECT_NEAR(Config::DistanceKM - km, travelled * ToolBoard::kmPerUnit, 1e-3f);
    } else {
        // Compared almost exactly, without the looser tolerance used above: a frame that must not
        // burn may not change either value at all.
        EXPECT_FLOAT_EQ(board->FillFuelCL, 1.0f);
        EXPECT_FLOAT_EQ(Config::DistanceKM, km);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PanelBurning,
    ::testing::Values(BurnCase{"Driving", Config::stepInGame, Config::mstepNone, 20.0f, true},
                      BurnCase{"Reversing", Config::stepInGame, Config::mstepNone, -8.0f, true},
                      BurnCase{"Standing", Config::stepInGame, Config::mstepNone, 0.0f, false},
                      BurnCase{"WaitingForThrottle", Config::stepInGameButNotReady, Config::mstepNone, 20.0f, false},
                      BurnCase{"InAMission", Config::stepInGame, Config::mstepInGame, 20.0f, false},
                      BurnCase{"Paused", Config::stepPause, Config::mstepNone, 20.0f, false},
                      BurnCase{"Refuelling", Config::stepRefuel, Config::mstepNone, 20.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// What the preferences hold before the start, and what the tank and the preferences must hold
// after it.
struct StoredFuelCase {
    const char* name;
    bool present;
    float stored;
    float tank;         // FillFuelCL at start
    float storedAfter;  // "fuel" after the set-up
};
std::ostream& operator<<(std::ostream& os, const StoredFuelCase& c) { return os << c.name; }

class PanelStoredFuel : public ToolBoardTest, public ::testing::WithParamInterface<StoredFuelCase> {};

// Zero, negative and not-a-number levels are replaced by a full tank, and the replacement is
// stored. NaN needs its own case because it compares false with every number, so a plain "<= 0"
// test would let it through. A level of 7 is limited to 1 in the tank while the stored 7 stays. On
// a first run nothing is written, which the fallback of -99 reveals.
TEST_P(PanelStoredFuel, ATankFoundEmptyStartsFull) {
    if (GetParam().present) talon::PlayerPrefs::SetFloat(StoredKeys::Fuel, GetParam().stored);
    MakeBoard();
    EXPECT_FLOAT_EQ(board->FillFuelCL, GetParam().tank);
    EXPECT_FLOAT_EQ(talon::PlayerPrefs::GetFloat(StoredKeys::Fuel, -99.0f), GetParam().storedAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelStoredFuel,
                         ::testing::Values(StoredFuelCase{"FirstRun", false, 0.0f, 1.0f, -99.0f},
                                           StoredFuelCase{"HalfFull", true, 0.5f, 0.5f, 0.5f},
                                           StoredFuelCase{"Empty", true, 0.0f, 1.0f, 1.0f},
                                           StoredFuelCase{"Overdrawn", true, -0.004f, 1.0f, 1.0f},
                                           StoredFuelCase{"NotANumber", true, std::nanf(""), 1.0f, 1.0f},
                                           StoredFuelCase{"Overfull", true, 7.0f, 1.0f, 7.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The car is at rest, so the frame that starts the board cannot add distance or raise the best
// speed before the checks.
TEST_F(ToolBoardTest, StartReadsTheOdometerAndTheBestSpeed) {
    talon::PlayerPrefs::SetFloat(StoredKeys::DistanceKm, 123.4f);
    talon::PlayerPrefs::SetFloat(StoredKeys::MaxSpeed, 31.0f);
    MakeBoard();
    EXPECT_FLOAT_EQ(Config::DistanceKM, 123.4f);
    EXPECT_FLOAT_EQ(Config::MaxSpeed, 31.0f);
}

// A width ratio and the side of the pause button. The tablet's side of 50 is not 60 times its
// ratio, so that case shows that the plates follow the actual button and not a scaled constant.
struct LayoutCase {
    const char* name;
    float ratio;
    float pauseSide;
};
std::ostream& operator<<(std::ostream& os, const LayoutCase& c) { return os << c.name; }

class PanelLayout : public ToolBoardTest, public ::testing::WithParamInterface<LayoutCase> {};

// At ratio 1 with a 60 pixel button the plates are 115.2 by 22.5 and the text size is 16. The
// speed plate starts at y = 58, and each further plate lies 26.5 lower, at 84.5 and 111.
TEST_P(PanelLayout, PlatesStackUnderThePauseButtonScaledByTheWidthRatio) {
    const float W = GetParam().ratio;
    Config::WidthRatio = Config::HeightRatio = W;
    layout->rectPause = talon::Rect(0.0f, 0.0f, GetParam().pauseSide, GetParam().pauseSide);
    MakeBoard();
    board->LayOut();  // as Start left it, before a GUI pass sized the fill
    const float w = 115.2f * W, h = 22.5f * W;
    EXPECT_EQ(board->tailleTexte, talon::RoundToInt(16.0f * W));
    const float t = static_cast<float>(board->tailleTexte);
    auto expectRect = [](const talon::Rect& got, talon::Rect want, const char* what) {
        EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
        EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
        EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
        EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
    };
    const float speedY = GetParam().pauseSide - 2.0f * W;
    expectRect(board->rectImgSpeed, {0.0f, speedY, w, h}, "speed plate");
    expectRect(board->rectLabelSpeed, {0.296875f * w, speedY, 6.0f * t, h}, "speed text");
    expectRect(board->rectTexture, {0.0f, speedY + h + 4.0f * W, w, h}, "gauge");
    // The fill has no width yet; it gets one from the tank level when the panel is drawn.
    expectRect(board->rectTextureFill, {0.2265625f * w, speedY + h + 4.0f * W, 0.0f, h}, "gauge fill");
    expectRect(board->rectImgDist, {0.0f, speedY + 2.0f * (h + 4.0f * W), w, h}, "odometer plate");
    expectRect(board->rectLabelKm, {0.296875f * w, speedY + 2.0f * (h + 4.0f * W), 6.0f * t, h}, "odometer text");
    // The fractions are 58/256 and 245/256, the window's ends in a picture 256 pixels wide. At
    // ratio 1 they give 26.1 and 110.25.
    EXPECT_NEAR(board->fillwaterMin, 0.2265625f * w, 1e-3f);
    EXPECT_NEAR(board->fillwaterMax, 0.95703125f * w, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelLayout,
                         ::testing::Values(LayoutCase{"Phone800x480", 1.0f, 60.0f},
                                           LayoutCase{"FullHd", 2.4f, 144.0f},
                                           LayoutCase{"Tablet", 2.25f, 50.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The mission step and the tank level to draw. The mission cases use 0.6 so that a missing fill
// comes from the mission and not from an empty tank.
struct DrawCase {
    const char* name;
    int missionStep;
    float fuel;
};
std::ostream& operator<<(std::ostream& os, const DrawCase& c) { return os << c.name; }

class PanelDrawing : public ToolBoardTest, public ::testing::WithParamInterface<DrawCase> {};

// The board is made by hand instead of through MakeBoard, so that its pictures are in place before
// the first frame. The tank is set after that frame, since the start would overwrite it.
TEST_P(PanelDrawing, AMissionShowsTheSpeedOnlyAndTheFillFollowsTheTank) {
    InstallUi();
    board = talon::GameObject::Create("ToolBoard")->AddComponent<ToolBoard>();
    board->SpeedTxt = Picture("speed");
    board->JaugeWater = Picture("gauge");
    board->JaugeFill = Picture("fill");
    board->DistTxt = Picture("distance");
    Frame();
    board->FillFuelCL = GetParam().fuel;
    Config::Step = Config::stepInGameButNotReady;  // nothing burns while we look
    Config::MissionStep = GetParam().missionStep;
    Frame();
    EXPECT_EQ(DrawnWith(board->SpeedTxt).quads(), 1);
    // Any mission step other than none hides the gauge and the odometer, including the one after a
    // win.
    const bool free = GetParam().missionStep == Config::mstepNone;
    EXPECT_EQ(DrawnWith(board->JaugeWater).quads(), free ? 1 : 0);
    EXPECT_EQ(DrawnWith(board->DistTxt).quads(), free ? 1 : 0);
    const panel_test::Drawn fill = DrawnWith(board->JaugeFill);
    if (!free) {
        EXPECT_EQ(fill.quads(), 0);
        return;
    }
    // The left edge stays put and the width grows with the level: a quarter tank fills a quarter
    // of the span between the window's ends.
    const float expectedWidth = (board->fillwaterMax - board->fillwaterMin) * GetParam().fuel;
    if (expectedWidth <= 0.0f) return;  // an empty rectangle may draw nothing
    ASSERT_EQ(fill.quads(), 1);
    EXPECT_NEAR(fill.bounds().x, board->fillwaterMin, 0.01f);
    EXPECT_NEAR(fill.bounds().width, expectedWidth, 0.01f);
    EXPECT_NEAR(fill.bounds().y, board->rectTexture.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelDrawing,
                         ::testing::Values(DrawCase{"FullTank", Config::mstepNone, 1.0f},
                                           DrawCase{"QuarterTank", Config::mstepNone, 0.25f},
                                           DrawCase{"EmptyTank", Config::mstepNone, 0.0f},
                                           DrawCase{"MissionRunning", Config::mstepInGame, 0.6f},
                                           DrawCase{"MissionWon", Config::mstepEnd, 0.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The UI must be installed before the frames run, as the fonts are sized in a GUI pass. At ratio
// 2.4 the speed font is 16 * 2.4 = 38.4, rounded to 38.
TEST_F(ToolBoardTest, FirstDrawSizesTheSkinsPanelFonts) {
    InstallUi();
    ASSERT_TRUE(Config::guiskin);
    Config::WidthRatio = 2.4f;
    MakeBoard();
    Frame();
    EXPECT_EQ(Config::guiskin->GetStyle("GameLabelSpeed").fontSize, 38);
    EXPECT_EQ(Config::guiskin->GetStyle("GameLabelDist").fontSize, 30);
}

// One raw speed and the text each of the two readouts must make of it.
struct TextCase {
    float value;
    const char* speedPlate;  // ToolBoard, from a raw speed
    const char* compact;     // ToolSpeed, from the same speed
};
std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << c.value << " m/s"; }

class PanelTexts : public ::testing::TestWithParam<TextCase> {};

// Both functions are static and need no board, just the factor in Config: 20 * 3.1 = 62. A speed
// of -0.01 gives -0.031, which must lose its sign once rounded to zero. At 35 the product is
// 108.5, and the plate's 109 rules out rounding halves to even, which would give 108.
TEST_P(PanelTexts, SpeedsShowInKilometresAnHourWithoutANegativeZero) {
    Config::SpeedAdjust = 3.1f;
    EXPECT_EQ(ToolBoard::SpeedText(GetParam().value), GetParam().speedPlate);
    EXPECT_EQ(ToolSpeed::SpeedText(GetParam().value), GetParam().compact);
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelTexts,
                         ::testing::Values(TextCase{20.0f, "62 km/h", "62.0"}, TextCase{0.0f, "0 km/h", "0.0"},
                                           TextCase{-0.01f, "0 km/h", "0.0"},
                                           TextCase{-3.0f, "-9 km/h", "-9.3"}, TextCase{35.0f, "109 km/h", "108.5"}));

// The last value checks the carry: 1999.96 rounds up through all its digits to 2000.0.
TEST(ToolBoardTexts, OdometerShowsOneDecimal) {
    EXPECT_EQ(ToolBoard::DistanceText(0.0f), "0.0 km");
    EXPECT_EQ(ToolBoard::DistanceText(12.34f), "12.3 km");
    EXPECT_EQ(ToolBoard::DistanceText(1999.96f), "2000.0 km");
}

class ToolSpeedTest : public panel_test::PanelWorld {};

TEST_F(ToolSpeedTest, SitsAtTheBottomCentreAboveTheLayoutsMargin) {
    talon::Screen::width = 1920;
    talon::Screen::height = 1080;
    Config::WidthRatio = Config::HeightRatio = 2.4f;
    layout->padY_8 = 19.2f;
    auto* readout = talon::GameObject::Create("ToolSpeed")->AddComponent<ToolSpeed>();
    Frame();
    EXPECT_EQ(readout->tailleTexte, 48);
    EXPECT_FLOAT_EQ(readout->rectLabel.x, 960.0f - 240.0f);
    EXPECT_FLOAT_EQ(readout->rectLabel.y, 1080.0f - 48.0f - 19.2f);
    EXPECT_FLOAT_EQ(readout->rectLabel.width, 480.0f);
    EXPECT_FLOAT_EQ(readout->rectLabel.height, 48.0f);
}

}  // namespace
