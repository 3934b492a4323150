// The garage: its countdown and colour-wheel rules, and the real "Garage" scene with a clock
// of the test's own (the first-visit time, the day-long time lock to the second).
#include <gtest/gtest.h>

#include "../FreshGame.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"
#include "game/core/Config.h"
#include "game/menu/CamGarage.h"
#include "game/vehicle/CarInfo.h"

namespace {

using talon::PlayerPrefs;

// Checks the garage's pure helpers directly, and its time lock, stored paint and equipping in the
// real scene. The scene tests replace CamGarage::Clock with a number they move by hand, so a day
// passes without waiting. Preferences that stand for an earlier visit are written before Load.
// Showing a vehicle compares the clock with the stored first visit and decides whether it is
// equipped, while the countdown on screen runs on with the frames.
TEST(GarageRules, CountdownText) {
    // Fractions of a second are cut, not rounded: 86399.6 stays at 23h 59m 59s instead of becoming
    // 24 hours. Negative times are held at zero.
    const struct {
        double left;
        const char* text;
    } cases[] = {{7 * 3600 + 5 * 60 + 9, "07h 05m 09s"}, {86399.6, "23h 59m 59s"}, {59.99, "00h 00m 59s"},
                 {0.0, "00h 00m 00s"}, {-1.0, "00h 00m 00s"}, {-4000.0, "00h 00m 00s"}};
    for (const auto& c : cases) EXPECT_EQ(CamGarage::CountdownText(c.left), c.text) << c.left;
}

TEST(GarageRules, TheWheelPixelUnderThePointerStaysInThePicture) {
    // The picture is 280 pixels wide and the radius passed is 100. An offset outside the circle is
    // pulled back to 98 % of the radius: 140 + 0.98 x 140 = 277.2 gives column 277, and on the
    // left 2.8 gives 3. An offset exactly on the circle is not pulled back, so its 280 is held at
    // the last pixel, 279.
    const struct {
        const char* name;
        talon::Vector2 offset;
        int column, row;
    } cases[] = {
        {"centre", {0, 0}, 140, 140},
        {"right edge, outside the circle: 98 % of the radius", {250, 0}, 277, 140},
        {"left edge", {-500, 0}, 3, 140},
        {"top edge", {0, 100}, 140, 279},  // exactly on the circle: u = 1 would be one past
        {"bottom edge", {0, -100}, 140, 0},
        {"corner, outside", {100, 100}, 237, 237},
    };
    for (const auto& c : cases) {
        // Start values outside the picture, so an output that is not written is noticed.
        int column = -1, row = -1;
        CamGarage::WheelPixel(c.offset, 100.0f, column, row);
        EXPECT_EQ(column, c.column) << c.name;
        EXPECT_EQ(row, c.row) << c.name;
    }
}

class GarageSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        fresh_game::Reset();
        // Must be in place before Load, because the first visit reads the clock while the scene
        // starts.
        CamGarage::Clock = [this] { return now; };
    }
    void TearDown() override {
        // The lambda holds this fixture's address, so it is removed first, before the fixture
        // goes.
        CamGarage::Clock = nullptr;
        talon::Engine::Get().Reset();
        Config::ResetToDefaults();
        talon::PlayerPrefs::DeleteAll();
    }
    static void Run(int frames) {
        for (int i = 0; i < frames; ++i) talon::Engine::Get().Frame(1.0f / 60.0f);
    }
    // Returns null when the camera is missing, and callers check for that with ASSERT, which
    // googletest does not allow in a function that returns a value. The two frames let the scene's
    // start code run.
    CamGarage* Load() {
        EXPECT_TRUE(talon::Engine::Get().scenes().LoadSceneNow("Garage"));
        Run(2);
        talon::GameObject* camera = talon::GameObject::Find("Main Camera");
        return camera ? camera->GetComponent<CamGarage>() : nullptr;
    }
    // Shows vehicle `index` as if browsed onto, with a time lock.
    static void ShowTimeLocked(CamGarage& garage, int index) {
        garage.InfoOf(index)->TimeToUnlock = true;
        garage.currentCar = index;
        garage.updateCarInfo();
    }
    // In seconds. Engine frames do not move it; a test does.
    double now = 500000.0;
};

TEST_F(GarageSceneTest, TheFirstVisitWritesItsTimeAndATimeLockCountsDownAFullDay) {
    CamGarage* garage = Load();
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(PlayerPrefs::GetString("secfirstlaunch", ""), "500000");
    EXPECT_EQ(PlayerPrefs::GetInt("VisitGarageCount", 0), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("visitedGarage", 0.0f), 1.0f);
    // Leaves 86399.6 s of the day, and the 12 frames below take off at most 0.2 s more.
    now += 0.4;
    ShowTimeLocked(*garage, 3);
    EXPECT_TRUE(garage->CalculUnlockTime);
    Run(12);
    EXPECT_TRUE(talon::GameObject::Find("GarageUI/LockTime")->activeSelf());
    EXPECT_EQ(garage->txtTimeUnlock->text, "23h 59m 59s");
    EXPECT_EQ(Config::CAR, 1) << "a locked vehicle is not equipped";
}

TEST_F(GarageSceneTest, ATimeLockHoldsForExactlyADayAndOneSecondMoreEquips) {
    PlayerPrefs::SetString("secfirstlaunch", "1000");
    // Exactly 86400 s after the stored visit, with nothing left to wait, the lock still holds; the
    // second added below opens it. Index 3 then becomes vehicle 4, as Config::CAR counts from 1.
    now = 1000.0 + 86400.0;
    CamGarage* garage = Load();
    ASSERT_NE(garage, nullptr);
    ShowTimeLocked(*garage, 3);
    EXPECT_TRUE(garage->CalculUnlockTime);
    EXPECT_EQ(Config::CAR, 1);
    now += 1.0;
    ShowTimeLocked(*garage, 3);
    EXPECT_FALSE(garage->CalculUnlockTime);
    EXPECT_EQ(Config::CAR, 4);
    EXPECT_EQ(PlayerPrefs::GetInt("car", 0), 4);
    Run(12);
    EXPECT_FALSE(talon::GameObject::Find("GarageUI/LockTime")->activeSelf());
}

TEST_F(GarageSceneTest, ACountdownPastZeroKeepsTheVehicleLockedUntilShownAgain) {
    PlayerPrefs::SetString("secfirstlaunch", "1000");
    // Leaves 1.5 s, and the 240 frames below last 4 s, so TimeLeft falls below zero while the text
    // stays at zero. The vehicle is not equipped, since the lock is decided when a vehicle is
    // shown and not by the countdown.
    now = 1000.0 + 86398.5;
    CamGarage* garage = Load();
    ASSERT_NE(garage, nullptr);
    ShowTimeLocked(*garage, 2);
    Run(60 * 4);
    EXPECT_LT(garage->TimeLeft, 0.0);
    EXPECT_EQ(garage->txtTimeUnlock->text, "00h 00m 00s");
    EXPECT_EQ(Config::CAR, 1);
}

TEST_F(GarageSceneTest, EveryVehicleOfTheDrivingSceneIsOnTheTurntableWithItsStoredPaint) {
    // Written before loading, as the paint is read with the scene. The keys carry the vehicle's
    // ID, so "car2" is index 1, and they hold three channels; alpha is expected to be 1.
    PlayerPrefs::SetFloat("color-car2-r", 0.25f);
    PlayerPrefs::SetFloat("color-car2-g", 0.5f);
    PlayerPrefs::SetFloat("color-car2-b", 0.75f);
    CamGarage* garage = Load();
    ASSERT_NE(garage, nullptr);
    ASSERT_EQ(garage->allCars.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        CarInfo* info = garage->InfoOf(i);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->ID, "car" + std::to_string(i + 1));
        EXPECT_EQ(garage->allCars[static_cast<size_t>(i)]->activeSelf(), i == 0);
    }
    EXPECT_EQ(garage->InfoOf(1)->MainTexture->color, (talon::Color{0.25f, 0.5f, 0.75f, 1.0f}));
}

}  // namespace
