// The main menu: its label and rating rules, and the real "Menu" scene (the vehicle on the
// stand, the garage's Play button going straight to loading, the music).
#include <gtest/gtest.h>

#include <algorithm>

#include "../FreshGame.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "game/core/Config.h"
#include "game/menu/Menu46.h"
#include "game/missions/GarageAnalytics.h"
#include "game/services/AdmobController.h"
#include "game/vehicle/CarInfo.h"

namespace {

// Tests the menu's two static rules with plain values, then loads the real "Menu" scene and runs
// frames to see what it makes of the state left for it. That state is set before the scene loads:
// saved preferences for the vehicle, GarageAnalytics::loadInMission for the pickup flow, and
// Config::AudioTime for the music. Since it is static or stored, the fixture puts it back after a
// scene test.
TEST(MenuRules, LoadingLabelPhases) {
    // The dots grow and shrink over phases 1 to 5 (one, two, three, two, one), while phase 0
    // returns the text passed in unchanged.
    const struct {
        int phase;
        const char* text;
    } cases[] = {{0, "kept"}, {1, "LOADING."}, {2, "LOADING.."}, {3, "LOADING..."}, {4, "LOADING.."}, {5, "LOADING."}};
    for (const auto& c : cases) EXPECT_EQ(Menu46::LoadingLabel(c.phase, "kept"), c.text) << "phase " << c.phase;
}

// Seven stars is the first count that qualifies, and having rated already overrides it.
TEST(MenuRules, RatingOfferedFromSevenMissionStarsUntilRated) {
    EXPECT_FALSE(Menu46::OffersRating(6, false));
    EXPECT_TRUE(Menu46::OffersRating(7, false));
    EXPECT_FALSE(Menu46::OffersRating(7, true));
    EXPECT_FALSE(Menu46::OffersRating(0, false));
}

class MenuSceneTest : public ::testing::Test {
protected:
    void SetUp() override { fresh_game::Reset(); }
    void TearDown() override {
        // This member is static and outlives the scene, so it is cleared by hand before the engine
        // is reset.
        Menu46::loadingLevel.reset();
        talon::Engine::Get().Reset();
        Config::ResetToDefaults();
        GarageAnalytics::ResetToDefaults();
        talon::PlayerPrefs::DeleteAll();
    }
    static void Run(int frames) {
        for (int i = 0; i < frames; ++i) talon::Engine::Get().Frame(1.0f / 60.0f);
    }
    static Menu46* Menu() {
        talon::GameObject* menu = talon::GameObject::Find("Menu");
        return menu ? menu->GetComponent<Menu46>() : nullptr;
    }
    // Returns an empty list both when the ad object or its controller is absent and when no call
    // was recorded, so callers can count entries without a null check.
    static std::vector<std::string> AdCalls() {
        talon::GameObject* admob = talon::GameObject::Find("Admob");
        auto* ads = admob ? admob->GetComponent<AdmobController>() : nullptr;
        return ads ? ads->calls() : std::vector<std::string>{};
    }
};

// Vehicles 4 and 1 load as themselves; the stored numbers 9 and 0 match no vehicle and fall back
// to "car1". The paint is checked through its green part, 0.7, which the store supplies for the
// fallback vehicle as well.
TEST_F(MenuSceneTest, TheStandShowsTheEquippedVehicleInItsPaint) {
    struct {
        int car;
        const char* id;
    } cases[] = {{4, "car4"}, {1, "car1"}, {9, "car1"}, {0, "car1"}};
    for (const auto& c : cases) {
        // Start-up reads the equipped vehicle and its paint from the store.
        Config::ResetToDefaults();
        talon::PlayerPrefs::SetInt("car", c.car);
        talon::PlayerPrefs::SetFloat("color-r", 0.1f);
        talon::PlayerPrefs::SetFloat("color-g", 0.7f);
        talon::PlayerPrefs::SetFloat("color-b", 0.2f);
        ASSERT_TRUE(talon::Engine::Get().scenes().LoadSceneNow("Menu"));
        Run(2);
        talon::GameObject* player = talon::GameObject::Find("Player");
        ASSERT_NE(player, nullptr);
        auto* info = player->GetComponent<CarInfo>();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->ID, c.id) << "vehicle " << c.car;
        EXPECT_TRUE(player->activeInHierarchy());
        EXPECT_NEAR(info->MainTexture->color.g, 0.7f, 1e-5f);
    }
}

TEST_F(MenuSceneTest, ThePickupFlowFromTheGarageGoesStraightToLoadingWithoutAds) {
    GarageAnalytics::loadInMission = true;
    ASSERT_TRUE(talon::Engine::Get().scenes().LoadSceneNow("Menu"));
    Run(2);
    Menu46* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->StepDraw, "Loading");
    EXPECT_EQ(menu->StepLoading, 1);
    // The request is used up by the menu that acts on it, so a later visit to the menu does not
    // start loading again.
    EXPECT_FALSE(GarageAnalytics::loadInMission);
    EXPECT_FALSE(menu->admobController);
    const auto calls = AdCalls();
    for (const char* shown : {"showAd", "showInterstitial"})
        EXPECT_EQ(std::count(calls.begin(), calls.end(), shown), 0) << shown;
    EXPECT_EQ(Config::nbMissionMenu, 0);
}

TEST_F(MenuSceneTest, MusicPlaysFromTheCarriedPositionAndStopsForPlay) {
    // A mixer that plays nothing by itself: positions hold still, so the test repeats exactly.
    talon::AudioSystem& audio = talon::AudioSystem::Install(talon::AudioSystem::Output::Null);
    Config::AudioTime = 2.5f;
    ASSERT_TRUE(talon::Engine::Get().scenes().LoadSceneNow("Menu"));
    Run(30);
    Menu46* menu = Menu();
    ASSERT_NE(menu, nullptr);
    auto* music = menu->GetComponent<talon::AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_GE(music->time(), 2.5f);
    // The position is read before the click, because the click stops the source and stores that
    // position in Config::AudioTime for the next scene to carry on from.
    const float at = music->time();
    menu->onClickLoading();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FLOAT_EQ(Config::AudioTime, at);
    // The mixer was installed for this test alone, so it is taken out again before the fixture
    // resets the engine.
    talon::Engine::Get().RemoveSystem(&audio);
}

}  // namespace
