/*
 * Runs the win dialog as a chain of timers: showWin(true) plays the sound, ShowWinDialog then
 * saves the rating and fills the panel, and ShowStars starts the reveal that Update animates. The
 * result comes from Config, which must be filled before the chain starts. showWin(false) can break
 * in at each stage: it cancels what is pending, saves a rating the panel had no time to save,
 * hides the panel and paces the ads.
 */
#include "game/missions/WinGui.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenTexture.h"
#include "engine/ui/Text.h"
#include "game/core/Config.h"
#include "game/core/StoredKeys.h"
#include "game/missions/AdPacing.h"
#include "game/missions/LoadingMissionGui.h"
#include "game/missions/ManageDialog.h"
#include "game/missions/Write.h"
#include "game/services/AdmobController.h"
#include "game/services/GoogleAnalytics.h"

namespace {
// The same names are used to schedule, query and cancel the timers; a differing string would leave
// a timer running after the dialog has closed.
constexpr char kShowDialog[] = "ShowWinDialog";
constexpr char kShowStars[] = "ShowStars";
constexpr float kBannerUnits = 250.0f;
constexpr float kBannerMargin = 6.0f;

void SetText(const talon::Ref<talon::ui::Text>& label, const std::string& text) {
    if (label) label->text = text;
}
void SetSprite(const talon::Ref<talon::ui::Image>& image, const talon::Sprite& sprite) {
    if (image) image->sprite = sprite;
}
}  // namespace

talon::Rect DialogBannerRect() {
    const float W = Config::WidthRatio;
    const float side = kBannerUnits * W, margin = kBannerMargin * W;
    // The vertical position counts from the bottom. With a height of 1080 and a WidthRatio of 2,
    // side is 500 and margin 12, so y is 568 and the upper edge lies at 1068, 12 pixels below the
    // top.
    return talon::Rect(margin, static_cast<float>(talon::Screen::height) - side - margin, side, side);
}

int WinGui::SaveRating(int missionId, int wonStars) {
    // A referee never rates above three; a wrong value must not mint stars.
    wonStars = std::clamp(wonStars, 0, 3);
    const std::string key = StoredKeys::Mission(missionId);
    const int stored = talon::PlayerPrefs::GetInt(key, 0);
    // An equal or lower rating adds nothing. With 1 stored, winning 3 stores 3 and adds 2 to the
    // total; winning 3 again returns 0, so a repeated call cannot count the stars twice.
    if (wonStars <= stored) return 0;
    talon::PlayerPrefs::SetInt(key, wonStars);
    Config::STARS += wonStars - stored;
    talon::PlayerPrefs::SetInt(StoredKeys::Stars, Config::STARS);
    talon::PlayerPrefs::Save();
    return wonStars - stored;
}

void WinGui::Awake() { findCompanions(); }

void WinGui::Start() { findCompanions(); }

// Fills only the references still unset, so it is cheap to repeat. It runs again before the dialog
// is used, in case the camera or ad object could not be found earlier.
void WinGui::findCompanions() {
    if (!myWrite)
        if (talon::GameObject* camera = talon::GameObject::Find("Main Camera")) myWrite = camera->GetComponent<Write>();
    if (!admobController)
        if (talon::GameObject* admob = talon::GameObject::Find("Admob"))
            admobController = admob->GetComponent<AdmobController>();
}

void WinGui::showWin(bool yes) {
    findCompanions();
    if (yes) {
        if (audioWin) audioWin->Play();
        Invoke(kShowDialog, PanelDelay, [this] { ShowWinDialog(); });
        return;
    }
    // Closed before the panel came up: the panel must not pop up over free driving later,
    // and the rating it would have saved is saved now.
    if (IsInvoking(kShowDialog)) {
        CancelInvoke(kShowDialog);
        // Needed only while the panel is pending; once ShowWinDialog has run, it has saved the
        // rating itself.
        SaveRating(Config::currentMISSION.Id, Config::winNbStar);
    }
    // The star reveal has its own timer, which may still be pending if the panel closes right
    // after opening; left alone it would play its sound and animate a closed dialog.
    CancelInvoke(kShowStars);
    animating_ = false;
    StepDraw = 0;
    if (XPRi6) XPRi6->SetActive(false);
    ManageDialog* layer = GetComponentInParent<ManageDialog>();
    // A dialog that does not sit under a layer falls back to the scene's one.
    if (!layer) layer = ManageDialog::OfScene();
    if (layer) layer->showWin(false);
    PaceWinLostAd(admobController.get(), Config::nbMissionJouer);
}

void WinGui::ShowWinDialog() {
    findCompanions();
    ManageDialog* layer = GetComponentInParent<ManageDialog>();
    if (!layer) layer = ManageDialog::OfScene();
    if (layer) layer->showWin(true);
    if (myWrite) {
        myWrite->ecrireMission("Mission  Completed !", false);
        myWrite->hasFailedExplication = false;
    }
    const OneMission& mission = Config::currentMISSION;
    // Saving compares with the best rating so far, while the stars below show the one just won: a
    // replay won with 1 star lights one even if 3 are stored.
    SaveRating(mission.Id, Config::winNbStar);
    const int lit = LoadingMissionGui::LitStars(Config::winNbStar);
    SetSprite(Star1, lit >= 1 ? StarOn : StarOff);
    SetSprite(Star2, lit >= 2 ? StarOn : StarOff);
    SetSprite(Star3, lit >= 3 ? StarOn : StarOff);
    SetText(myScore, mission.starmsg + " : " + Config::winScore + " " + mission.starunite);
    const LoadingMissionGui::GoalTexts goals = LoadingMissionGui::GoalTextsFor(mission, true);
    SetText(goalScore1, goals.one);
    SetText(goalScore2, goals.two);
    SetText(goalScore3, goals.three);
    // Scaled to nothing, the stars stay invisible until ShowStars starts the reveal. This also
    // undoes the full-size pose left by an earlier win.
    for (auto* star : {Star1.get(), Star2.get(), Star3.get()}) setStarPose(star, 0.0f, 0.0f);
    Invoke(kShowStars, StarsDelay, [this] { ShowStars(); });
    // Worked out at each opening, so the banner follows the current screen height and scale.
    if (i6Ads) i6Ads->pixelInset = DialogBannerRect();
    if (XPRi6) XPRi6->SetActive(true);
    if (GoogleAnalytics::Instance)
        GoogleAnalytics::Instance->LogEvent("Mission Completed",
                                            "Level " + std::to_string(Config::nbMission) + " -- " +
                                                std::to_string(Config::winNbStar) + " Star",
                                            "", 0);
}

void WinGui::ShowStars() {
    if (audioStar) audioStar->Play();
    StepDraw = 1;
    // Growth starts from zero each time; Update does nothing until animating_ and StepDraw are
    // both set.
    scaleStar = 0.0f;
    animating_ = true;
}

void WinGui::setStarPose(talon::ui::Image* star, float scale, float turnDegrees) {
    if (!star) return;
    star->transform()->setLocalScale(talon::Vector3(scale, scale, 1.0f));
    star->transform()->setLocalEulerAngles(talon::Vector3(0.0f, 0.0f, turnDegrees));
}

void WinGui::Update() {
    if (!animating_ || StepDraw != 1) return;
    // The value is both the elapsed seconds and the scale, so the stars reach full size in one
    // second while making one turn. At 0.25 they are a quarter of their size and turned 90
    // degrees, Star2 the opposite way.
    scaleStar += talon::Time::deltaTime;
    if (scaleStar < 1.0f) {
        const float turn = 360.0f * scaleStar;
        setStarPose(Star1.get(), scaleStar, turn);
        setStarPose(Star2.get(), scaleStar, -turn);
        setStarPose(Star3.get(), scaleStar, turn);
        return;
    }
    StepDraw = 0;
    scaleStar = 0.0f;
    animating_ = false;
    // A frame seldom lands exactly on 1: a step from 0.99 to 1.01 ends up here, so the final
    // upright, full-size pose is set explicitly.
    for (auto* star : {Star1.get(), Star2.get(), Star3.get()}) setStarPose(star, 1.0f, 0.0f);
}

TALON_REGISTER(WinGui, talon::TypeBuilder<WinGui>("WinGui")
                           .field("Star1", &WinGui::Star1)
                           .field("Star2", &WinGui::Star2)
                           .field("Star3", &WinGui::Star3)
                           .field("StarOn", &WinGui::StarOn)
                           .field("StarOff", &WinGui::StarOff)
                           .field("audioWin", &WinGui::audioWin)
                           .field("audioStar", &WinGui::audioStar)
                           .field("myScore", &WinGui::myScore)
                           .field("goalScore2", &WinGui::goalScore2)
                           .field("goalScore1", &WinGui::goalScore1)
                           .field("goalScore3", &WinGui::goalScore3)
                           .field("myWrite", &WinGui::myWrite)
                           .field("XPRi6", &WinGui::XPRi6)
                           .field("i6Ads", &WinGui::i6Ads)
                           .field("StepDraw", &WinGui::StepDraw)
                           .field("scaleStar", &WinGui::scaleStar)
                           .method("showWin", &WinGui::showWin)
                           .method("ShowWinDialog", &WinGui::ShowWinDialog)
                           .method("ShowStars", &WinGui::ShowStars));
