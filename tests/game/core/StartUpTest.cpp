// Start-up: the once-per-run initialisation, the shared service objects, the first
// vehicle's paint and the player's vehicle.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Screen.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/Config.h"
#include "game/services/AdmobController.h"
#include "engine/core/SourceTree.h"

using namespace talon;

namespace {

// Runs the StartUp component inside small scenes built from JSON and checks what it leaves in the
// store, in Config and among the scene objects. The fixture empties the engine, the store and
// Config before a test, then StartScene replaces the current scene and awakens the new one.
// Calling it twice in a test plays a scene change, which separates the work done once per run from
// the work done per scene. The tests cover the menu, the ad controller's record and the creation
// of the player.
class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        Resources::SetAssetsRoot(talon::SourceAssetsDir());
        // Closing comes before deleting, so that the deletion empties a store held in memory and
        // not one kept on disk.
        PlayerPrefs::CloseWithoutSaving();
        PlayerPrefs::DeleteAll();
        Config::ResetToDefaults();
        // 800x480 at 160 dpi is the reference screen: ratios of 1 and no tablet or mini flag.
        Screen::width = 800;
        Screen::height = 480;
        Screen::dpi = 160;
    }
    void TearDown() override { Engine::Get().Reset(); }

    static void StartScene(bool menuOne, bool initCAR) {
        // Removes the objects of the scene before, while the shared service objects stay, as a
        // real scene change would have it.
        Engine::Get().scene().UnloadSceneObjects();
        Json scene = {{"objects",
                       {{{"name", "StartUp"},
                         {"components",
                          {{{"type", "StartUp"}, {"menuOne", menuOne}, {"initCAR", initCAR}, {"color", {0.2, 0.4, 0.6}}}}}}}}};
        // The whole scene is built before anything awakens, so the component has its menuOne,
        // initCAR and color values when it starts.
        Engine::Get().scene().AwakenAll(SceneLoader::BuildScene(scene, "test"));
    }
    static int CountNamed(const std::string& name) {
        int n = 0;
        for (GameObject* go : Engine::Get().scene().objects())
            if (go->name() == name && !go->destroyRequested()) ++n;
        return n;
    }
};

TEST_F(StartUpTest, MenuSeedsTheFirstPaintOnceAndServicesAreMadeOnce) {
    StartScene(true, false);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("color-car1-r"), 0.2f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("color-car1-b"), 0.6f);
    // The seeding writes 0.2 to color-car1-r, the paint of one vehicle. The equipped paint is read
    // from color-r, which has no stored value here and so gives its default 0.4862745.
    EXPECT_FLOAT_EQ(Config::COLORCAR.r, 0.4862745f) << "the paint of the equipped vehicle loads after the seeding";
    EXPECT_TRUE(Config::isInitailzed);
    EXPECT_EQ(Config::AllMissions.size(), 25u);
    EXPECT_NE(Config::guiskin, nullptr) << "the skin MainGui";
    for (const char* name : {"ClicButton", "XPRController", "GoogleAnalytics", "Admob"}) EXPECT_EQ(CountNamed(name), 1) << name;
    auto* ads = GameObject::Find("Admob")->GetComponent<AdmobController>();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->calls(), std::vector<std::string>{"loadInterstitial"}) << "asked at once for an interstitial";

    // Both stored values are changed between the scenes, so a second seeding or a second load of
    // the settings would be visible below.
    PlayerPrefs::SetFloat("color-car1-r", 0.9f);
    PlayerPrefs::SetInt("stars", 12);
    StartScene(true, false);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("color-car1-r"), 0.9f) << "an existing key is never overwritten";
    EXPECT_EQ(Config::STARS, 0) << "a later scene does not reload the stored settings";
    for (const char* name : {"ClicButton", "XPRController", "GoogleAnalytics", "Admob"})
        EXPECT_EQ(CountNamed(name), 1) << name << " survives the load and is not made again";
}

// The ad controller lives for the whole run: a long evening of play must not pile up its record.
TEST_F(StartUpTest, TheAdControllerKeepsOnlyItsLatestCalls) {
    StartScene(true, false);
    auto* ads = GameObject::Find("Admob")->GetComponent<AdmobController>();
    ASSERT_NE(ads, nullptr);
    for (size_t i = 0; i < 3 * AdmobController::kMaxRecentCalls; ++i) ads->showAd();
    // The record is already full of showAd calls, so this one has to push the oldest out: the
    // front is still showAd and the size stays at the limit.
    ads->killAd();
    ASSERT_EQ(ads->calls().size(), AdmobController::kMaxRecentCalls);
    EXPECT_EQ(ads->calls().front(), "showAd") << "the oldest calls go first";
    EXPECT_EQ(ads->calls().back(), "killAd") << "the newest call is kept";
}

TEST_F(StartUpTest, DrivingSceneCreatesThePlayerWhereTheLastDriveEnded) {
    struct Case {
        const char* name;
        // 0 means that no car key is stored, which is the state of a first run.
        int storedCar;
        bool storedPosition;
        Vector3 expected;
    } cases[] = {
        {"first run: vehicle 1 at the default start", 0, false, {-587.0f, 10.27f, -1334.98f}},
        {"stored position", 0, true, {100.0f, 20.0f, -50.0f}},
        {"a vehicle number without a resource falls back to vehicle 1", 99, false, {-587.0f, 10.27f, -1334.98f}},
    };
    for (const auto& c : cases) {
        // googletest calls SetUp once per test, so each case calls it again; otherwise the
        // position stored by the second case would still be there for the third.
        SetUp();
        if (c.storedCar) PlayerPrefs::SetInt("car", c.storedCar);
        if (c.storedPosition) {
            PlayerPrefs::SetFloat("lastposX", 100.0f);
            PlayerPrefs::SetFloat("lastposY", 20.0f);
            PlayerPrefs::SetFloat("lastposZ", -50.0f);
        }
        StartScene(false, true);
        GameObject* player = GameObject::Find("Player");
        ASSERT_NE(player, nullptr) << c.name;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(player->transform()->position()[i], c.expected[i], 1e-3f) << c.name;
        // The fallback also corrects Config: a stored 99 has become 1, the number of the vehicle
        // that was really created.
        EXPECT_EQ(Config::CAR, 1) << c.name;
    }
}

}  // namespace
