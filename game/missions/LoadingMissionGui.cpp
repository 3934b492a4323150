/*
 * Drives one dialog with two faces, the mission briefing and the refuel screen. showLoadingMission
 * opens the dialog layer, sets the sound pause, fills the chosen panel and starts a timer; Update
 * then animates the busy text and swaps it for the Go button after GoDelay. Closing stops the
 * timer and handles the ads for the face being closed. The static text functions keep no state, so
 * other dialogs can use the same wording and star rules.
 */
#include "game/missions/LoadingMissionGui.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Format.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Config.h"
#include "game/core/StoredKeys.h"
#include "game/missions/AdPacing.h"
#include "game/missions/ManageDialog.h"
#include "game/services/AdmobController.h"
#include "game/services/XPR_Manager.h"

namespace {
// Scene references are optional in this dialog: this helper and the two below skip an unset one,
// so a scene may leave out labels, objects or images.
void SetText(const talon::Ref<talon::ui::Text>& label, const std::string& text) {
    if (label) label->text = text;
}
void SetActive(const talon::Ref<talon::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}
void SetSprite(const talon::Ref<talon::ui::Image>& image, const talon::Sprite& sprite) {
    if (image) image->sprite = sprite;
}
// The layer this box sits under wins; the lookup by scene is only the fallback for a box placed
// outside it.
ManageDialog* DialogLayer(const talon::Component& self) {
    if (auto* layer = self.GetComponentInParent<ManageDialog>()) return layer;
    return ManageDialog::OfScene();
}
AdmobController* FindAds() {
    talon::GameObject* admob = talon::GameObject::Find("Admob");
    return admob ? admob->GetComponent<AdmobController>() : nullptr;
}
}  // namespace

// ---- texts ------------------------------------------------------------------------------

LoadingMissionGui::GoalTexts LoadingMissionGui::GoalTextsFor(const OneMission& m, bool forWin) {
    // Builds a goal line from mission data: starmsg "Time", sign "<", a value formatted as 30 and
    // unit "s" give ": Time < 30 s".
    auto threshold = [&m](const std::string& sign, float value) {
        return ": " + m.starmsg + " " + sign + " " + talon::FormatShortest(value) + " " + m.starunite;
    };
    GoalTexts goals;
    goals.one = ": Achieve the Mission";
    goals.two = threshold(m.starsigne2, m.star2);
    // The briefing shows the wolves goal for every typeBirds mission, but the win dialog only when
    // opt1 is 1; otherwise the win dialog falls through to the star3 threshold.
    const bool wolves = m.Type == Config::typeBirds && (!forWin || m.opt1 == 1.0f);
    // Order matters here: the checkpoint case with opt1 equal to 1 must be tested before the plain
    // checkpoint case, which would otherwise catch it and show the cones text.
    if (m.Type == Config::typeRadar) goals.three = ": Pick up a star";
    else if (m.Type == Config::typeCheckpoint && m.opt1 == 1.0f) goals.three = ": No Grass touched";
    else if (wolves) goals.three = ": Don't hurt the wolves";
    else if (m.Type == Config::typeCheckpoint) goals.three = ": No Cones touched";
    else goals.three = threshold(m.starsigne3, m.star3);
    return goals;
}

std::string LoadingMissionGui::BusyText(int step, bool refuel) {
    // The dots grow to three and shrink again, so wrapping from step 5 (one dot) to step 0 (none)
    // looks continuous. A step outside 0 to 5 gives the bare word instead of reading past the
    // table.
    static const int dots[6] = {0, 1, 2, 3, 2, 1};
    const int n = step >= 0 && step < 6 ? dots[step] : 0;
    return std::string(refuel ? "REFUEL" : "LOADING") + std::string(static_cast<size_t>(n), '.');
}

// Clamps to the three images there are: -1 gives 0, 2 gives 2 and 7 gives 3.
int LoadingMissionGui::LitStars(int rating) { return rating <= 0 ? 0 : rating >= 3 ? 3 : rating; }

std::string LoadingMissionGui::DistanceText(float km) {
    return "Total Distance : " + talon::FormatFixed(km, 1) + " km";
}

std::string LoadingMissionGui::MaxSpeedText(float rawSpeed) {
    // The stored speed is in raw units; SpeedAdjust scales it for display, and the result is
    // printed without decimals.
    return "Max Speed : " + talon::FormatFixed(static_cast<double>(rawSpeed) * Config::SpeedAdjust, 0) + " km/h";
}

std::string LoadingMissionGui::BonusStarsText(int found) {
    return "Bonus stars found : " + std::to_string(found) + " / 10";
}

// ---- showing and hiding -----------------------------------------------------------------

void LoadingMissionGui::Start() {
    if (!admobController) admobController = FindAds();
}

void LoadingMissionGui::showLoadingMission(bool yes, int type) {
    // Looked up again because the box can be opened before its Start has run, or the first search
    // may have found nothing.
    if (!admobController) admobController = FindAds();
    if (ManageDialog* layer = DialogLayer(*this)) layer->showLoadingMission(yes);
    // The briefing silences the world; closing gives the sound back only to a player who
    // has not switched all sound off.
    talon::AudioListener::setPause(yes || Config::muteAll);
    // Must be set before closed() runs, which picks its ad handling from it. A closing call
    // therefore has to pass the same type as the opening one, or a briefing would be closed by the
    // refuel rule.
    typeLoading = type;
    if (!yes) return closed();
    if (type == typeRefuel) fillRefuel();
    else fillBriefing();
    // Both clocks and the dot step restart, so reopening the box after an early close gives the
    // full wait again.
    countLoading = countLoading2 = 0.0f;
    StepLoading = 0;
    const bool refuel = type == typeRefuel;
    // Go stays hidden until Update has counted GoDelay; the loading object takes its place
    // meanwhile.
    SetActive(refuel ? BtGoFUEL : BtGo, false);
    SetActive(refuel ? BtLoadingFUEL : BtLoading, true);
    // Shows the bare word at once. The first tick in Update writes step 0 again, so the first dot
    // appears after about two DotPeriods, roughly 0.4 seconds.
    SetText(refuel ? LoadingFUEL : Loading, BusyText(0, refuel));
    if (refuel && foregroundProgress) foregroundProgress->fillAmount = 0.0f;
    running_ = true;
}

void LoadingMissionGui::fillRefuel() {
    // The two panels share the box, so each fill function switches its own on and the other off.
    SetActive(UIRefuel, true);
    SetActive(UILoadingMission, false);
    SetText(KMtext, DistanceText(Config::DistanceKM));
    SetText(Speedtext, MaxSpeedText(Config::MaxSpeed));
    SetText(Startext, BonusStarsText(talon::PlayerPrefs::GetInt(StoredKeys::FindStars, 0)));
}

void LoadingMissionGui::fillBriefing() {
    // The ad shown here is taken down again by hideAd in closed(), when the box is closed as a
    // briefing.
    if (admobController && !admobController->isAdMini()) admobController->showAd();
    SetActive(UILoadingMission, true);
    SetActive(UIRefuel, false);
    const OneMission& mission = Config::currentMISSION;
    SetText(NbMission, mission.line1);
    // The title from line1 goes into NbMission, so the second label is blanked to remove any text
    // it held.
    SetText(NameMission, "");
    // A mission without a stored rating reads as 0 and shows three unlit stars; a rating of 2
    // lights Star1 and Star2.
    const int lit = LitStars(talon::PlayerPrefs::GetInt(StoredKeys::Mission(mission.Id), 0));
    SetSprite(Star1, lit >= 1 ? StarOn : StarOff);
    SetSprite(Star2, lit >= 2 ? StarOn : StarOff);
    SetSprite(Star3, lit >= 3 ? StarOn : StarOff);
    const GoalTexts goals = GoalTextsFor(mission, false);
    SetText(goalScore1, goals.one);
    SetText(goalScore2, goals.two);
    SetText(goalScore3, goals.three);
    SetText(Label1, mission.introCam1);
    SetText(Label2, mission.introCam2);
    SetText(Label3, mission.introCam3);
    SetText(Objective, mission.line2);
}

void LoadingMissionGui::closed() {
    // Stops the timer even if Go has not appeared yet, so Update does not go on changing buttons
    // of a closed box.
    running_ = false;
    XPR_Manager::RefreshBanners(0, 1);
    // The refuel screen paces full-screen ads on its own counter, apart from those of the win and
    // lost dialogs, and PaceRefuelAd accepts a null bridge. A briefing only hides its ad.
    if (typeLoading == typeRefuel) PaceRefuelAd(admobController.get(), Config::nbMissionRefuel);
    else if (admobController) admobController->hideAd();
}

void LoadingMissionGui::Update() {
    if (!running_) return;
    const bool refuel = typeLoading == typeRefuel;
    // Two clocks run side by side: countLoading measures the whole wait for Go, countLoading2 the
    // time since the last dot change.
    countLoading += talon::Time::deltaTime;
    countLoading2 += talon::Time::deltaTime;
    if (countLoading2 > DotPeriod) {
        // Any time beyond DotPeriod is dropped, so a slow frame advances the dots by one step
        // rather than several.
        countLoading2 = 0.0f;
        SetText(refuel ? LoadingFUEL : Loading, BusyText(StepLoading, refuel));
        StepLoading = StepLoading >= 5 ? 0 : StepLoading + 1;
    }
    // The bar follows the Go timer: 1.9 of 3.8 seconds gives 0.5, and the value is held at 1 on
    // the frame that overshoots.
    if (refuel && foregroundProgress) foregroundProgress->fillAmount = countLoading >= GoDelay ? 1.0f : countLoading / GoDelay;
    if (countLoading >= GoDelay) {
        // Ends the animation together with the wait; the text and bar then stay as they are until
        // the box is shown again.
        running_ = false;
        SetActive(refuel ? BtGoFUEL : BtGo, true);
        SetActive(refuel ? BtLoadingFUEL : BtLoading, false);
    }
}

TALON_REGISTER(LoadingMissionGui, talon::TypeBuilder<LoadingMissionGui>("LoadingMissionGui")
                                      .field("NbMission", &LoadingMissionGui::NbMission)
                                      .field("NameMission", &LoadingMissionGui::NameMission)
                                      .field("goalScore3", &LoadingMissionGui::goalScore3)
                                      .field("goalScore2", &LoadingMissionGui::goalScore2)
                                      .field("goalScore1", &LoadingMissionGui::goalScore1)
                                      .field("Label1", &LoadingMissionGui::Label1)
                                      .field("Label2", &LoadingMissionGui::Label2)
                                      .field("Label3", &LoadingMissionGui::Label3)
                                      .field("Objective", &LoadingMissionGui::Objective)
                                      .field("Loading", &LoadingMissionGui::Loading)
                                      .field("Star1", &LoadingMissionGui::Star1)
                                      .field("Star2", &LoadingMissionGui::Star2)
                                      .field("Star3", &LoadingMissionGui::Star3)
                                      .field("StarOn", &LoadingMissionGui::StarOn)
                                      .field("StarOff", &LoadingMissionGui::StarOff)
                                      .field("BtGo", &LoadingMissionGui::BtGo)
                                      .field("BtLoading", &LoadingMissionGui::BtLoading)
                                      .field("UILoadingMission", &LoadingMissionGui::UILoadingMission)
                                      .field("UIRefuel", &LoadingMissionGui::UIRefuel)
                                      .field("foregroundProgress", &LoadingMissionGui::foregroundProgress)
                                      .field("BtGoFUEL", &LoadingMissionGui::BtGoFUEL)
                                      .field("BtLoadingFUEL", &LoadingMissionGui::BtLoadingFUEL)
                                      .field("LoadingFUEL", &LoadingMissionGui::LoadingFUEL)
                                      .field("KMtext", &LoadingMissionGui::KMtext)
                                      .field("Speedtext", &LoadingMissionGui::Speedtext)
                                      .field("Startext", &LoadingMissionGui::Startext)
                                      .field("countLoading", &LoadingMissionGui::countLoading)
                                      .field("countLoading2", &LoadingMissionGui::countLoading2)
                                      .field("StepLoading", &LoadingMissionGui::StepLoading)
                                      .field("typeLoading", &LoadingMissionGui::typeLoading)
                                      .method("showLoadingMission", &LoadingMissionGui::showLoadingMission));
