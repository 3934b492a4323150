// The rules of the mission dialogs, mostly as tables: the rating store, the goal texts, the
// full-screen ad pacing, the quality slider, the dialog layer's one-panel rule, and the
// briefing, refuel, win and lost panels as the mission manager opens them.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Resources.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/StoredKeys.h"
#include "game/missions/AdPacing.h"
#include "game/world/ManageQuality.h"
#include "tests/game/dialogs/DialogsFixture.h"
#include "engine/core/SourceTree.h"
#include "tests/support/TestPaths.h"

namespace {

using dialogs_test::DialogWorld;
using talon::PlayerPrefs;

// ---- the rating store -----------------------------------------------------------------------

struct RatingStep {
    // Stars earned by this win, as handed to SaveRating.
    int won;
    // Best rating the store should hold for the mission after this win.
    int storedAfter;
    // Expected total over all missions, including the 4 the test starts with.
    int starsAfter;
};

struct RatingCase {
    const char* name;
    // Played in order against the same store, so each step depends on the ones before it.
    std::vector<RatingStep> wins;
};

class RatingStore : public ::testing::TestWithParam<RatingCase> {
protected:
    // Reset before and after, because ratings and the star total live in shared static state.
    void SetUp() override { dialogs_test::ResetWorld(); }
    void TearDown() override { dialogs_test::ResetWorld(); }
};

// Only the gain over the stored rating is added to the total. Starting from 4, a win with 2 stars
// gives 6, a better one with 3 adds 1 and gives 7, and a later win with 1 changes nothing.
TEST_P(RatingStore, KeepsTheBestRatingAndCountsEachStarOnce) {
    // Set in Config alone; the store has no star total yet, which is how the test can see whether
    // SaveRating writes one.
    Config::STARS = 4;  // stars from elsewhere (other missions, bonus stars)
    for (const RatingStep& step : GetParam().wins) {
        WinGui::SaveRating(7, step.won);
        EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::Mission(7), 0), step.storedAfter) << "after winning " << step.won;
        EXPECT_EQ(Config::STARS, step.starsAfter);
        // If the total is still 4, nothing was gained and the key must be absent, so the fallback
        // 0 is read. After any gain the full total is stored, not the difference.
        EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::Stars, 0), step.starsAfter > 4 ? step.starsAfter : 0)
            << "stored only when it changes";
    }
}

// The last case passes 5 stars: the rating is cut to 3, and the total grows by 3 as well, from 4
// to 7.
INSTANTIATE_TEST_SUITE_P(
    Wins, RatingStore,
    ::testing::Values(RatingCase{"TwoThenThreeThenOne", {{2, 2, 6}, {3, 3, 7}, {1, 3, 7}}},
                      RatingCase{"ThreeThenTwo", {{3, 3, 7}, {2, 3, 7}}},
                      RatingCase{"SameTwice", {{1, 1, 5}, {1, 1, 5}}},
                      RatingCase{"UnratedWin", {{0, 0, 4}}},
                      RatingCase{"NeverAboveThree", {{5, 3, 7}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- goal texts -----------------------------------------------------------------------------

struct GoalCase {
    const char* name;
    int type;
    // Changes the meaning within a type: for type 5 the value 1 asks about grass, while 0 and 2
    // ask about cones.
    float opt1;
    const char* briefing3;
    // Third line in the win dialog. It differs from the briefing's in one row, type 19 with opt1
    // 0, where the win dialog names the time.
    const char* win3;
};

class GoalTexts : public ::testing::TestWithParam<GoalCase> {};

TEST_P(GoalTexts, NameWhatEachStarAsks) {
    OneMission m;
    m.Type = GetParam().type;
    m.opt1 = GetParam().opt1;
    m.starmsg = "Time";
    m.starunite = "sec";
    // A whole number and a fraction on purpose: 45 must print without decimals, 60.5 with its one.
    m.star3 = 45;
    m.star2 = 60.5f;
    m.starsigne3 = "<=";
    m.starsigne2 = "<=";
    // The flag chooses the view: false for the briefing, true for the win dialog.
    const auto briefing = LoadingMissionGui::GoalTextsFor(m, false);
    const auto won = LoadingMissionGui::GoalTextsFor(m, true);
    EXPECT_EQ(briefing.one, ": Achieve the Mission");
    EXPECT_EQ(briefing.two, ": Time <= 60.5 sec");
    // The second star's line does not depend on the view.
    EXPECT_EQ(won.two, briefing.two);
    EXPECT_EQ(briefing.three, GetParam().briefing3);
    EXPECT_EQ(won.three, GetParam().win3);
}

INSTANTIATE_TEST_SUITE_P(
    Types, GoalTexts,
    ::testing::Values(GoalCase{"Radar", 32, 0, ": Pick up a star", ": Pick up a star"},
                      GoalCase{"Grass", 5, 1, ": No Grass touched", ": No Grass touched"},
                      GoalCase{"Cones", 5, 0, ": No Cones touched", ": No Cones touched"},
                      GoalCase{"BorderCourse", 5, 2, ": No Cones touched", ": No Cones touched"},
                      GoalCase{"Wolves", 19, 1, ": Don't hurt the wolves", ": Don't hurt the wolves"},
                      GoalCase{"Sheep", 19, 0, ": Don't hurt the wolves", ": Time <= 45 sec"},
                      GoalCase{"General", 37, 0, ": Time <= 45 sec", ": Time <= 45 sec"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- ad pacing ------------------------------------------------------------------------------

struct PacingCase {
    // Closings counted before this one, so 0 is the first closing.
    int counter;
    bool loaded;
    // What each pacing rule should ask for, given the same counter and load state.
    AdAction winLost, refuel;
    // Whether the caller should advance its counter after this closing.
    bool winLostCounts, refuelCounts;
};

// With a period of 2, a win or lost closing is due at odd counters and a refuel closing at even
// ones. A due closing with a loaded ad shows it and counts. Without a loaded ad both rules ask for
// a load, and the closing counts only if it was not due; a due one keeps its place.
TEST(AdPacing, WinAndLostShowOnEverySecondClosingRefuelOnTheFirstAndEveryOther) {
    const PacingCase cases[] = {
        {0, true, AdAction::None, AdAction::Show, true, true},
        {1, true, AdAction::Show, AdAction::None, true, true},
        {2, true, AdAction::None, AdAction::Show, true, true},
        {3, true, AdAction::Show, AdAction::None, true, true},
        {0, false, AdAction::Load, AdAction::Load, true, false},
        {1, false, AdAction::Load, AdAction::Load, false, true},
        {2, false, AdAction::Load, AdAction::Load, true, false},
        {3, false, AdAction::Load, AdAction::Load, false, true},
    };
    for (const PacingCase& c : cases) {
        // The 2 is the period: with counter 1 this is the second closing, so it is due.
        const AdDecision winLost = WinLostPacing(c.counter, 2, c.loaded);
        const AdDecision refuel = RefuelPacing(c.counter, c.loaded);
        EXPECT_EQ(winLost.action, c.winLost) << c.counter << " loaded " << c.loaded;
        EXPECT_EQ(winLost.count, c.winLostCounts) << c.counter << " loaded " << c.loaded;
        EXPECT_EQ(refuel.action, c.refuel) << c.counter << " loaded " << c.loaded;
        EXPECT_EQ(refuel.count, c.refuelCounts) << c.counter << " loaded " << c.loaded;
    }
}

TEST(AdPacing, AnAdDueButNotLoadedWaitsForTheNextClosing) {
    // One closing has been counted, so the next is due. The counter is not advanced between the
    // two calls because the first decision says not to count.
    int counter = 1;
    AdDecision d = WinLostPacing(counter, 2, false);
    EXPECT_EQ(d.action, AdAction::Load);
    EXPECT_FALSE(d.count);
    d = WinLostPacing(counter, 2, true);
    EXPECT_EQ(d.action, AdAction::Show) << "the same counter: this closing shows it";
}

// ---- the dialogs in their scene ---------------------------------------------------------------

class Dialogs : public DialogWorld {};

TEST_F(Dialogs, TheLayerShowsOnePanelAndLeavesTheWinOrLostPanelBehindWhenHiding) {
    talon::GameObject* boxes[] = {Box("PauseBox"), Box("WinBox"), Box("LostBox"), Box("LoadingMissionBox")};
    // Packs the visible state into one string: C or - for the canvas, then a digit per box in the
    // order of the array, so C:0100 is the canvas with the win box.
    auto state = [&] {
        std::string s = canvas->activeSelf() ? "C:" : "-:";
        for (auto* box : boxes) s += box->activeSelf() ? "1" : "0";
        return s;
    };
    layer->showWin(true);
    EXPECT_EQ(state(), "C:0100");
    layer->showWin(false);
    EXPECT_EQ(state(), "-:0100") << "win stays on behind the hidden layer";
    layer->showLoadingMission(true);
    // Opening another panel switches off the win box that was left on, otherwise two panels would
    // show at once.
    EXPECT_EQ(state(), "C:0001");
    layer->showLost(true);
    EXPECT_EQ(state(), "C:0010");
    layer->showLost(false);
    EXPECT_EQ(state(), "-:0010");
    layer->showPause(true);
    EXPECT_EQ(state(), "C:1000");
    layer->showPause(false);
    // The pause box goes off together with the layer, unlike the win and lost boxes.
    EXPECT_EQ(state(), "-:0000");
}

// Follows the dialog along its timeline: hidden during the first second, then open with the stars
// at scale 0, then the reveal, and finally three upright stars at full size with StepDraw back at
// 0.
TEST_F(Dialogs, TheWinDialogComesAfterASecondStoresTheRatingAndRevealsTheStars) {
    PlayMission(13);
    Config::winNbStar = 2;
    Config::winScore = "52.3";
    win->showWin(true);
    // 0.9 s and then 1.1 s in all lie on either side of the one-second delay, with room for the
    // length of a frame.
    RunSeconds(0.9f);
    EXPECT_FALSE(canvas->activeSelf()) << "the win sound plays first";
    RunSeconds(0.2f);
    ASSERT_TRUE(canvas->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::Mission(13), 0), 2);
    EXPECT_EQ(write->msgMission, "Mission  Completed !");
    auto* score = Object("WinBox/Panel/Score")->GetComponent<talon::ui::Text>();
    EXPECT_EQ(score->text, "Time : 52.3 sec");
    EXPECT_EQ(win->goalScore3->text, ": No Cones touched");
    // Two stars were won, so the second sprite is lit and the third is not. The reveal scales both
    // kinds, which is why all three are checked at the end.
    EXPECT_EQ(win->Star2->sprite, win->StarOn);
    EXPECT_EQ(win->Star3->sprite, win->StarOff);
    EXPECT_FLOAT_EQ(win->Star1->transform()->localScale().x, 0.0f) << "hidden until revealed";
    // Lands in the middle of the reveal. The bounds 0.3 and 0.7 are wide because the exact scale
    // depends on how the frames fall.
    RunSeconds(0.5f + 0.5f);
    EXPECT_EQ(win->StepDraw, 1);
    const float half = win->Star1->transform()->localScale().x;
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.7f);
    RunSeconds(0.6f);
    EXPECT_EQ(win->StepDraw, 0);
    for (auto* star : {win->Star1.get(), win->Star2.get(), win->Star3.get()}) {
        EXPECT_FLOAT_EQ(star->transform()->localScale().x, 1.0f);
        // The stars must also end without any tilt, not only at the right size.
        EXPECT_NEAR(star->transform()->localEulerAngles().z, 0.0f, 1e-3f);
    }
    const auto events = Events();
    // back() on an empty list is undefined, so the test has to stop here if nothing was reported.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().category, "Mission Completed");
    EXPECT_EQ(events.back().action, "Level 13 -- 2 Star");
}

TEST_F(Dialogs, ClosingTheWinDialogBeforeItOpenedKeepsItClosedAndStillSavesTheRating) {
    PlayMission(4);
    Config::winNbStar = 3;
    win->showWin(true);
    // Half of the one-second delay, so the dialog is still waiting to open when it is closed.
    RunSeconds(0.5f);
    win->showWin(false);
    // Runs well past the moment the dialog would have opened, to show that the pending opening was
    // cancelled and not merely late.
    RunSeconds(2.0f);
    EXPECT_FALSE(canvas->activeSelf());
    // The rating does not depend on the panel being seen: closing early must not cost the player
    // the three stars.
    EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::Mission(4), 0), 3);
    EXPECT_EQ(Config::STARS, 3);
}

TEST_F(Dialogs, TheFirstWinClosingShowsNoAdTheSecondDoes) {
    PlayMission(4);
    for (int closing = 1; closing <= 4; ++closing) {
        // Cleared for each round, so the count below belongs to this closing alone.
        ads->ClearCalls();
        win->showWin(true);
        // Longer than the one-second delay, so the dialog is really open before it is closed.
        RunSeconds(1.1f);
        win->showWin(false);
        // The counter starts at 0, so closings 2 and 4 find it odd and show an ad.
        EXPECT_EQ(CallsOf("showInterstitial"), closing % 2 == 0 ? 1 : 0) << "closing " << closing;
    }
    // Closings with an ad count as well as those without one.
    EXPECT_EQ(Config::nbMissionJouer, 4);
}

TEST_F(Dialogs, TheFirstRefuelClosingShowsAnAd) {
    for (int closing = 1; closing <= 3; ++closing) {
        ads->ClearCalls();
        loading->showLoadingMission(true, LoadingMissionGui::typeRefuel);
        loading->showLoadingMission(false, LoadingMissionGui::typeRefuel);
        // The refuel rule is due at even counters, so closings 1 and 3 show an ad, the reverse of
        // the win dialog.
        EXPECT_EQ(CallsOf("showInterstitial"), closing % 2 == 1 ? 1 : 0) << "closing " << closing;
        RunSeconds(1.5f);  // the interstitial closes and the next one loads
    }
}

// Plays a failed load through the real dialog and plugin: the first closing uses up the ad loaded
// at start, the reload fails, a due closing then asks for a new load without counting, and the
// closing after it shows the ad.
TEST_F(Dialogs, ADueClosingWithoutALoadedInterstitialAsksForOneAndCountsNot) {
    ads->ClearCalls();
    // Makes the next load fail, here the reload after the first interstitial. It is static state,
    // which is why the test sets it back to 0 at the end.
    DesktopAdPlugin::FailLoads = 1;
    loading->showLoadingMission(true, LoadingMissionGui::typeRefuel);
    loading->showLoadingMission(false, LoadingMissionGui::typeRefuel);  // shows the one loaded at start
    RunSeconds(1.5f);                                                    // its reload fails
    EXPECT_EQ(ads->plugin().interstitial(), DesktopAdPlugin::Interstitial::Failed);
    // An even counter makes the next refuel closing due. An odd one would ask for a load too, but
    // would count.
    Config::nbMissionRefuel = 2;
    ads->ClearCalls();
    loading->showLoadingMission(true, LoadingMissionGui::typeRefuel);
    loading->showLoadingMission(false, LoadingMissionGui::typeRefuel);
    EXPECT_EQ(CallsOf("showInterstitial"), 0);
    EXPECT_EQ(CallsOf("loadInterstitial"), 1);
    EXPECT_EQ(Config::nbMissionRefuel, 2) << "the next occasion tries again";
    // Time for the requested load to finish; the next closing needs a loaded ad.
    RunSeconds(0.1f);
    loading->showLoadingMission(true, LoadingMissionGui::typeRefuel);
    loading->showLoadingMission(false, LoadingMissionGui::typeRefuel);
    EXPECT_EQ(CallsOf("showInterstitial"), 1);
    EXPECT_EQ(Config::nbMissionRefuel, 3);
    DesktopAdPlugin::FailLoads = 0;
}

TEST_F(Dialogs, LostClosingsPaceOnTheirOwnCounter) {
    // The lost dialog uses the same period of 2 but counts in nbMissionFail, which is still 0. If
    // it read this counter, the first closing would already show an ad.
    Config::nbMissionJouer = 1;  // a win closing is due for an ad; the lost dialog is not
    lost->showLost(true);
    lost->showLost(false);
    EXPECT_EQ(CallsOf("showInterstitial"), 0);
    EXPECT_EQ(Config::nbMissionFail, 1);
    RunSeconds(0.1f);
    lost->showLost(true);
    lost->showLost(false);
    EXPECT_EQ(CallsOf("showInterstitial"), 1);
}

TEST_F(Dialogs, WithoutAnAdBridgeTheDialogsWorkAndCountNothing) {
    talon::Destroy(ads->gameObject());
    // Destruction is carried out with the frame, so the object is gone before the dialogs are
    // used.
    Frame();
    // The dialogs hold their own references to the controller, so these are cleared too and the
    // dialogs run with no bridge at all.
    win->admobController.reset();
    loading->admobController.reset();
    loading->showLoadingMission(true, LoadingMissionGui::typeRefuel);
    loading->showLoadingMission(false, LoadingMissionGui::typeRefuel);
    win->showWin(true);
    RunSeconds(1.1f);
    win->showWin(false);
    // Without a bridge there is no pacing decision, so neither counter moves.
    EXPECT_EQ(Config::nbMissionRefuel, 0);
    EXPECT_EQ(Config::nbMissionJouer, 0);
}

// The dialog takes its wording from MissionStep: in a mission there is something to retry or
// abort, in free driving the same button only respawns the truck and the abort button is hidden.
TEST_F(Dialogs, TheLostDialogOffersRetryAndAbortInAMissionAndRespawnWhenDrivingFreely) {
    struct Case {
        int missionStep;
        const char* retry;
        bool abortShown;
    };
    for (const Case& c : {Case{Config::mstepInGame, "Retry Mission", true}, Case{Config::mstepNone, "Respawn", false}}) {
        Config::MissionStep = c.missionStep;
        // Turns on the reason, which is then put on a second line below the headline.
        write->hasFailedExplication = true;
        write->failedExplication = "The truck is in the water";
        lost->showLost(true);
        EXPECT_EQ(lost->myRetry->text, c.retry);
        EXPECT_EQ(lost->myBTAbortMission->activeSelf(), c.abortShown);
        EXPECT_EQ(write->msgMission, "Mission  Failed\nThe truck is in the water");
        EXPECT_EQ(write->colorMission, write->colorRouge);
        EXPECT_EQ(Events().back().category, "Mission Failed");
        lost->showLost(false);
    }
}

TEST_F(Dialogs, TheBriefingShowsTheStoredBestRatingAndTheMissionTexts) {
    PlayMission(8);  // the wolves
    // Two stars in the store against three in the last result: the third star staying unlit shows
    // which of the two the briefing reads.
    PlayerPrefs::SetInt(StoredKeys::Mission(8), 2);
    Config::winNbStar = 3;  // the last result must not matter
    loading->showLoadingMission(true, LoadingMissionGui::typeBriefing);
    EXPECT_EQ(loading->Star1->sprite, loading->StarOn);
    EXPECT_EQ(loading->Star2->sprite, loading->StarOn);
    EXPECT_EQ(loading->Star3->sprite, loading->StarOff);
    EXPECT_EQ(loading->NbMission->text, "Wolfs");
    EXPECT_EQ(loading->Objective->text, "Get the Wolves out of the property");
    EXPECT_EQ(loading->Label3->text, "But don't hurt them !");
    EXPECT_EQ(loading->goalScore3->text, ": Don't hurt the wolves");
    EXPECT_EQ(loading->goalScore2->text, ": Time <= 115 sec");
    // The briefing and the refuel screen share one dialog box, so showing one part means hiding
    // the other.
    EXPECT_TRUE(loading->UILoadingMission->activeSelf());
    EXPECT_FALSE(loading->UIRefuel->activeSelf());
    EXPECT_EQ(CallsOf("showAd"), 1) << "the banner shows with the briefing";
}

// The text grows to three dots and shrinks again, one dot per step of 0.2 s, and the button
// replaces it after a wait. The wait ends between 3.78 s, where the button is still hidden, and
// 3.85 s, one frame later.
TEST_F(Dialogs, GoAppearsAfterThePulsingLoadingText) {
    PlayMission(3);
    loading->showLoadingMission(true, LoadingMissionGui::typeBriefing);
    // 0.07 s frames: every third frame passes the 0.2 s step of the dots, well clear of it.
    constexpr float dt = 0.07f;
    std::vector<std::string> seen;
    for (int i = 0; i < 8; ++i) {
        // The second argument is the length of a frame: three frames of 0.07 s make 0.21 s, one
        // dot step per round.
        RunSeconds(3 * dt, dt);
        seen.push_back(loading->Loading->text);
    }
    const std::vector<std::string> expected = {"LOADING", "LOADING.", "LOADING..", "LOADING...",
                                               "LOADING..", "LOADING.", "LOADING", "LOADING."};
    EXPECT_EQ(seen, expected);
    // 8 rounds of 0.21 s make 1.68 s, and 30 more frames add 2.1 s.
    RunSeconds(30 * dt, dt);  // 3.78 s in all
    EXPECT_FALSE(loading->BtGo->activeSelf());
    EXPECT_TRUE(loading->BtLoading->activeSelf());
    Frame(dt);
    EXPECT_TRUE(loading->BtGo->activeSelf());
    EXPECT_FALSE(loading->BtLoading->activeSelf());
}

TEST_F(Dialogs, TheRefuelScreenShowsTheTotalsAndFillsItsBarOverTheWait) {
    // Distance and speed come from Config and the bonus stars from the store. The distance is
    // shown with one decimal, and a speed of 50 reads 155 km/h, so MaxSpeed is not itself in km/h.
    Config::DistanceKM = 12.345f;
    Config::MaxSpeed = 50.0f;
    PlayerPrefs::SetInt(StoredKeys::FindStars, 4);
    loading->showLoadingMission(true, LoadingMissionGui::typeRefuel);
    EXPECT_EQ(loading->KMtext->text, "Total Distance : 12.3 km");
    EXPECT_EQ(loading->Speedtext->text, "Max Speed : 155 km/h");
    EXPECT_EQ(loading->Startext->text, "Bonus stars found : 4 / 10");
    EXPECT_TRUE(loading->UIRefuel->activeSelf());
    EXPECT_FALSE(loading->UILoadingMission->activeSelf());
    // Half of the wait of about 3.8 s, so the bar is half full; the tolerance allows for the frame
    // steps.
    RunSeconds(1.9f);
    EXPECT_NEAR(loading->foregroundProgress->fillAmount, 0.5f, 0.02f);
    EXPECT_FALSE(loading->BtGoFUEL->activeSelf());
    // 3.9 s in all, just past the wait: the fill must stop at exactly 1, and the button appears.
    RunSeconds(2.0f);
    EXPECT_FLOAT_EQ(loading->foregroundProgress->fillAmount, 1.0f);
    EXPECT_TRUE(loading->BtGoFUEL->activeSelf());
    EXPECT_EQ(CallsOf("showAd"), 0) << "no banner on the refuel screen";
}

TEST_F(Dialogs, ClosingTheBriefingGivesTheSoundBackOnlyWhenSoundIsOn) {
    for (bool muted : {false, true}) {
        Config::muteAll = muted;
        // Starts from the state the game would be in: a muted player already has the listener
        // paused.
        talon::AudioListener::setPause(muted);
        loading->showLoadingMission(true, LoadingMissionGui::typeBriefing);
        // The briefing silences the game whether or not the player has muted it, so closing has to
        // decide by muteAll if the sound may return.
        EXPECT_TRUE(talon::AudioListener::pause());
        loading->showLoadingMission(false, LoadingMissionGui::typeBriefing);
        EXPECT_EQ(talon::AudioListener::pause(), muted) << "muteAll " << muted;
    }
}

// ---- the pause dialog ---------------------------------------------------------------------------

struct QualityCase {
    // Slider position from 0 to 1.
    float slider;
    // Level to be applied and stored: -1 low, 0 normal, 1 high.
    int quality;
    const char* text;
};

TEST_F(Dialogs, TheQualitySliderSelectsByThirdsAndStoresTheChoice) {
    // The values next to the thirds are neighbouring floats. 0.3333333 is just below a third and
    // still low, 0.33333334 is already normal; 0.6666667 is still normal and 0.66666675 is high.
    // Both limits therefore belong to the middle level.
    const QualityCase cases[] = {{0.0f, -1, "Quality : Low"},        {0.3333333f, -1, "Quality : Low"},
                                 {0.33333334f, 0, "Quality : Normal"}, {0.5f, 0, "Quality : Normal"},
                                 {0.6666667f, 0, "Quality : Normal"},  {0.66666675f, 1, "Quality : High"},
                                 {1.0f, 1, "Quality : High"}};
    auto* quality = talon::GameObject::Create("Fps")->AddComponent<ManageQuality>();
    for (const QualityCase& c : cases) {
        // Moves the slider without its change callback, so the handler runs once, by the call
        // below.
        pause->sliderQuality->SetValueWithoutNotify(c.slider);
        pause->onClick_Quality();
        // Compares with the values for the level's own slider position, not for the raw position,
        // so every position within a third must give the same result.
        EXPECT_FLOAT_EQ(quality->ObjectDistance, quality->ValuesFor(PauseGui::SliderForQuality(c.quality)).ObjectDistance)
            << "the level is applied";
        EXPECT_EQ(Config::Quality, c.quality) << c.slider;
        // 99 is no quality level, so a missing key cannot pass for a stored one.
        EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::Quality, 99), c.quality) << c.slider;
        EXPECT_EQ(pause->textQuality->text, c.text) << c.slider;
    }
}

TEST_F(Dialogs, OpeningThePauseStopsTimeStoresTheSchemeAndReportsItEveryTime) {
    Config::Step = Config::stepInGame;
    Config::PadMode = 2;
    Config::Quality = -1;
    for (int opening = 1; opening <= 2; ++opening) {
        // Emptied before each opening, so the second one has to store the scheme again for the
        // check to pass. The hits are cleared for the same reason.
        PlayerPrefs::DeleteAll();
        analytics->ClearHits();
        pause->askForPause();
        EXPECT_EQ(Config::Step, Config::stepPause);
        EXPECT_EQ(talon::Time::timeScale, 0.0f);
        EXPECT_TRUE(talon::AudioListener::pause());
        EXPECT_TRUE(write->isPause);
        EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::Pad, -1), 2) << "opening " << opening;
        ASSERT_EQ(Events().size(), 1u);
        EXPECT_EQ(Events()[0].category, "Pause Menu");
        EXPECT_EQ(Events()[0].action, "Select steering wheel control");
        EXPECT_EQ(pause->textControl->text, "Control : Wheel");
        // The chosen scheme uses its sprite with the ending 1 and the others theirs with 2.
        EXPECT_EQ(pause->imgCtrlWheel->sprite, pause->ctrlWheel1);
        EXPECT_EQ(pause->imgCtrlButton->sprite, pause->ctrlButton2);
        // Quality -1 was set before opening, and the slider has to be moved to match it.
        EXPECT_FLOAT_EQ(pause->sliderQuality->value, 0.0f);
        EXPECT_EQ(pause->textQuality->text, "Quality : Low");
        EXPECT_EQ(pause->textRespawn->text, "Respawn");
        EXPECT_TRUE(pause->inFreeRide->activeSelf());
        EXPECT_FALSE(pause->inMission->activeSelf());
        // The same call closes an open pause and brings back the step, the time and the sound.
        pause->askForPause();
        EXPECT_EQ(Config::Step, Config::stepInGame);
        EXPECT_EQ(talon::Time::timeScale, 1.0f);
        EXPECT_FALSE(talon::AudioListener::pause());
        EXPECT_FALSE(canvas->activeSelf());
    }
}

// Runs the pause request from different steps. Some open the dialog, the two end steps only
// silence the sound, and the loading, win and refuel steps ignore the request entirely.
TEST_F(Dialogs, ThePauseDependsOnTheStep) {
    struct Case {
        int step;
        bool opens;
        bool silences;
    };
    for (const Case& c : {Case{Config::stepRotation, true, true}, Case{Config::stepInGameButNotReady, true, true},
                          Case{Config::stepFinFailed, false, true}, Case{Config::stepFin, false, true},
                          Case{Config::stepLoadingMission, false, false}, Case{Config::stepWinMission, false, false},
                          Case{Config::stepRefuel, false, false}}) {
        // Cleared per case: the end steps silence the sound without opening anything, so no
        // closing call gives it back before the next case.
        talon::AudioListener::setPause(false);
        Config::Step = c.step;
        pause->askForPause();
        EXPECT_EQ(Config::Step == Config::stepPause, c.opens) << c.step;
        EXPECT_EQ(talon::AudioListener::pause(), c.silences) << c.step;
        // Closes the pause only where it opened; in the other steps a second request would not be
        // a closing.
        if (c.opens) pause->askForPause();
        EXPECT_EQ(Config::Step, c.step) << "back where it was";
    }
    Config::Step = Config::stepIntroCam;
    pause->askForPause();
    pause->askForPause();
    // The one step that is not restored: pausing during the intro camera continues in the rotation
    // step.
    EXPECT_EQ(Config::Step, Config::stepRotation) << "the intro does not resume";
}

TEST_F(Dialogs, ResumingKeepsTheSoundOffForAMutedPlayer) {
    Config::muteAll = true;
    Config::Step = Config::stepInGame;
    pause->askForPause();
    // The second request resumes the game. It must leave the listener paused, since that silence
    // belongs to muteAll and not to the pause.
    pause->askForPause();
    EXPECT_TRUE(talon::AudioListener::pause());
}

TEST_F(Dialogs, SchemeButtonsSwitchTheControlsAndStoreTheScheme) {
    struct Case {
        // Pointer to the handler that the button calls, so one loop can press all three.
        void (PauseGui::*handler)();
        int padMode;
        const char* text;
        const char* action;
    };
    static const Case cases[] = {{&PauseGui::onClick_ControlGyro, 0, "Control : Gyro", "Select tilt control"},
                                 {&PauseGui::onClick_ControlButton, 1, "Control : Buttons", "Select buttons control"},
                                 {&PauseGui::onClick_ControlWheel, 2, "Control : Wheel", "Select steering wheel control"}};
    PauseGui* dialog = pause;
    for (const Case& c : cases) {
        // Drops the previous button's event, so that exactly one event per press can be checked.
        analytics->ClearHits();
        (dialog->*c.handler)();
        EXPECT_EQ(Config::PadMode, c.padMode);
        EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::Pad, -1), c.padMode);
        EXPECT_EQ(pause->textControl->text, c.text);
        ASSERT_EQ(Events().size(), 1u);
        EXPECT_EQ(Events()[0].action, c.action);
        // Followed on one icon through all three presses: lit for its own scheme and back to the
        // plain sprite when another is chosen.
        EXPECT_EQ(pause->imgCtrlGyro->sprite, c.padMode == 0 ? pause->ctrlGyro1 : pause->ctrlGyro2);
    }
}

// Leaving the pause for a scene that cannot be found must change nothing: time stays stopped, the
// step stays at pause, and neither an event nor an ad goes out for a move that did not happen.
TEST_F(Dialogs, AGarageOrHomeThatIsNotThereLeavesThePauseAsItWas) {
    Config::Step = Config::stepInGame;
    pause->askForPause();
    // Opening the pause reports an event itself, which would otherwise spoil the check for none.
    analytics->ClearHits();
    // An assets folder without the menu and the garage scenes.
    talon::Resources::SetAssetsRoot(std::string(kestrel_test::FixturesDir()) + "/core_assets");
    pause->onClick_Garage();
    pause->onClick_Home();
    pause->onClick_GarageInterstitial();
    // The assets root is shared, so it is put back before the checks and later tests find the real
    // scenes.
    talon::Resources::SetAssetsRoot(talon::SourceAssetsDir());
    EXPECT_EQ(talon::Time::timeScale, 0.0f);
    EXPECT_EQ(Config::Step, Config::stepPause);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(CallsOf("showInterstitial"), 0);
}

}  // namespace
