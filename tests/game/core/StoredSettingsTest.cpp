// Loading the persisted part of Config: a first run gets the table's defaults, a returning
// player gets what was stored, switches read any non-zero value as on.
#include <gtest/gtest.h>

#include "engine/platform/PlayerPrefs.h"
#include "game/core/Config.h"
#include "game/core/StoredKeys.h"
#include "game/core/StoredSettings.h"

namespace {

using talon::PlayerPrefs;

// Checks LoadStoredSettings, which reads the store and fills the persisted part of Config. The
// fixture gives each test an empty store in memory and default Config values; a test then writes
// keys, loads and compares Config. The return value is separate from the loaded fields: it is true
// when all sound is stored as off and the caller has to pause the listener. Besides first and
// later runs, the tests cover values out of range and values of the wrong kind.
class StoredSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::CloseWithoutSaving();  // in memory, empty: a fresh install
        PlayerPrefs::DeleteAll();
        Config::ResetToDefaults();
    }
    // Config and the store outlive the test object, so the stored values are dropped here before
    // another suite can read them.
    void TearDown() override {
        PlayerPrefs::CloseWithoutSaving();
        Config::ResetToDefaults();
    }
};

TEST_F(StoredSettingsTest, FirstRunGetsTheTableDefaults) {
    // False means that no listener pause is asked for, not that loading failed.
    EXPECT_FALSE(LoadStoredSettings());

    EXPECT_EQ(Config::STARS, 0);
    EXPECT_EQ(Config::CAR, 1);
    EXPECT_FLOAT_EQ(Config::COLORCAR.r, 0.4862745f);
    EXPECT_EQ(Config::COLORCAR.g, 0.0f);
    EXPECT_EQ(Config::COLORCAR.b, 0.0f);
    // Only red, green and blue have stored keys, so the alpha is set to 1 by the load.
    EXPECT_EQ(Config::COLORCAR.a, 1.0f);
    EXPECT_EQ(Config::PadMode, 1);  // buttons
    EXPECT_EQ(Config::Quality, 0);  // normal
    EXPECT_EQ(Config::MaxSpeed, 0.0f);
    EXPECT_EQ(Config::DistanceKM, 0.0f);
    EXPECT_FALSE(Config::LOW_FPS);
    EXPECT_FALSE(Config::leftHand);
    EXPECT_FALSE(Config::muteAll);
    EXPECT_FALSE(Config::muteMusic);
    EXPECT_FALSE(Config::forceLOWFPS);
    // Loading reads only; a first run leaves the store as empty as it found it.
    EXPECT_TRUE(PlayerPrefs::All().empty());
}

TEST_F(StoredSettingsTest, ReturningPlayerGetsTheStoredValues) {
    PlayerPrefs::SetInt("stars", 17);
    PlayerPrefs::SetInt("car", 3);
    PlayerPrefs::SetFloat("color-r", 0.1f);
    PlayerPrefs::SetFloat("color-g", 0.2f);
    PlayerPrefs::SetFloat("color-b", 0.3f);
    PlayerPrefs::SetFloat("maxspeed", 41.5f);
    PlayerPrefs::SetFloat("distancekm", 12.25f);
    PlayerPrefs::SetInt("pad", 0);
    // Quality runs from -1 to 1, so a negative number is a proper stored value and must survive
    // the load.
    PlayerPrefs::SetInt("quality", -1);
    PlayerPrefs::SetInt("lefthand", 1);
    PlayerPrefs::SetInt("mutemusic", 1);
    PlayerPrefs::SetInt("lowfps", 1);
    PlayerPrefs::SetInt("forcelowfps", 1);

    EXPECT_FALSE(LoadStoredSettings());

    EXPECT_EQ(Config::STARS, 17);
    EXPECT_EQ(Config::CAR, 3);
    EXPECT_EQ(Config::COLORCAR, (talon::Color{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_EQ(Config::MaxSpeed, 41.5f);
    EXPECT_EQ(Config::DistanceKM, 12.25f);
    EXPECT_EQ(Config::PadMode, 0);
    EXPECT_EQ(Config::Quality, -1);
    EXPECT_TRUE(Config::leftHand);
    // muteall is the one switch not stored above; it has to stay off although mutemusic, its
    // neighbour, is on.
    EXPECT_FALSE(Config::muteAll);
    EXPECT_TRUE(Config::muteMusic);
    EXPECT_TRUE(Config::LOW_FPS);
    EXPECT_TRUE(Config::forceLOWFPS);
}

TEST_F(StoredSettingsTest, AVehicleOrPaintThatCannotBeShownFallsBackToTheDefaults) {
    // Vehicle numbers 1 to 6 are accepted, and 7, 0 and -3 become 1. Red is accepted from 0 to 1
    // with both ends included. The two checks are independent: vehicle 0 with red 0.5 changes the
    // vehicle and keeps the paint.
    const struct {
        int car;
        float red;
        int expectedCar;
        float expectedRed;
    } cases[] = {{6, 0.5f, 6, 0.5f}, {7, 0.5f, 1, 0.5f}, {0, 0.5f, 1, 0.5f}, {-3, 1.0f, 1, 1.0f},
                 {2, 1.5f, 2, 0.4862745f}, {2, -0.1f, 2, 0.4862745f}, {2, 0.0f, 2, 0.0f}};
    for (const auto& c : cases) {
        PlayerPrefs::SetInt("car", c.car);
        PlayerPrefs::SetFloat("color-r", c.red);
        // Valid in every case, so that it shows what a bad red does to the other channels.
        PlayerPrefs::SetFloat("color-g", 0.25f);
        EXPECT_FALSE(LoadStoredSettings());
        EXPECT_EQ(Config::CAR, c.expectedCar) << "car " << c.car;
        EXPECT_FLOAT_EQ(Config::COLORCAR.r, c.expectedRed) << "red " << c.red;
        // One bad channel discards the whole paint: with red 1.5 the green comes back as its
        // default 0 and not as the stored 0.25.
        EXPECT_FLOAT_EQ(Config::COLORCAR.g, c.red >= 0.0f && c.red <= 1.0f ? 0.25f : 0.0f) << "red " << c.red;
    }
}

TEST_F(StoredSettingsTest, AllSoundOffAsksForTheListenerPause) {
    // Any value other than 0 counts as on, negative ones included.
    for (int stored : {1, 2, -1}) {
        PlayerPrefs::SetInt("muteall", stored);
        EXPECT_TRUE(LoadStoredSettings()) << stored;
        EXPECT_TRUE(Config::muteAll) << stored;
    }
    // Config still holds true from the loop, so the load has to write the false and not merely
    // leave the switch alone.
    PlayerPrefs::SetInt("muteall", 0);
    EXPECT_FALSE(LoadStoredSettings());
    EXPECT_FALSE(Config::muteAll);
}

TEST_F(StoredSettingsTest, ValueStoredWithTheWrongKindReadsAsTheDefault) {
    // No conversion between kinds takes place: the float 4.0 does not become vehicle 4, the text
    // "12" does not become 12 stars, and the int 1 does not become a red of 1.0.
    PlayerPrefs::SetFloat("car", 4.0f);
    PlayerPrefs::SetString("stars", "12");
    PlayerPrefs::SetInt("color-r", 1);

    (void)LoadStoredSettings();

    EXPECT_EQ(Config::CAR, 1);
    EXPECT_EQ(Config::STARS, 0);
    EXPECT_FLOAT_EQ(Config::COLORCAR.r, 0.4862745f);
}

}  // namespace
