/*
 * Freezes and unfreezes the game around the pause dialog and applies the settings chosen in it.
 * askForPause decides from Config::Step whether to open, close or ignore the request; pause and
 * resume then undo each other's changes to time scale, audio, controls and step. Config holds the
 * shared state, and PadMode and Quality are also written to PlayerPrefs. Retry and abort close the
 * dialog through askForPause before they call the mission manager, while garage and home load
 * another scene and restore the time scale themselves.
 */
#include "game/missions/PauseGui.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenTexture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Config.h"
#include "game/core/StoredKeys.h"
#include "game/missions/GarageAnalytics.h"
#include "game/missions/ManageDialog.h"
#include "game/missions/ManageMission.h"
#include "game/missions/Write.h"
#include "game/services/AdmobController.h"
#include "game/services/GoogleAnalytics.h"
#include "game/services/XPR_Manager.h"
#include "game/vehicle/ManageGUI.h"
#include "game/world/ManageQuality.h"

namespace {
// Splits the slider into thirds. Both comparisons are strict, so a value exactly on a limit counts
// as normal.
constexpr float kLowBelow = 0.33333334f;
constexpr float kHighAbove = 0.6666667f;

// One row per control scheme. applyScheme uses the pad mode as the index into kSchemes, so each
// row's position must equal its padMode.
struct Scheme {
    int padMode;
    const char* text;
    bool wheel, rightPad;
    const char* action;
};
constexpr Scheme kSchemes[] = {
    {0, "Control : Gyro", false, false, "Select tilt control"},
    {1, "Control : Buttons", false, true, "Select buttons control"},
    {2, "Control : Wheel", true, false, "Select steering wheel control"},
};

void LogEvent(const std::string& category, const std::string& action) {
    if (GoogleAnalytics::Instance) GoogleAnalytics::Instance->LogEvent(category, action, "", 0);
}
void RefreshCrossPromotion() {
    XPR_Manager::RefreshBanners(0, 2);
}
void SetText(const talon::Ref<talon::ui::Text>& label, const std::string& text) {
    if (label) label->text = text;
}
void SetActive(const talon::Ref<talon::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}
// A scene that is not there yet must leave the pause dialog exactly as it was: the time
// scale stays 0 under the open dialog.
bool SceneExists(const std::string& name) {
    if (!talon::Engine::Get().scenes().ResolveName(name).empty()) return true;
    talon::Log::Warning("PauseGui: no scene \"" + name + "\"");
    return false;
}
}  // namespace

// For example 0.2 gives -1, 0.5 gives 0 and 0.8 gives 1.
int PauseGui::QualityForSlider(float value) {
    if (value < kLowBelow) return -1;
    if (value > kHighAbove) return 1;
    return 0;
}

// Returns the end or middle of the slider, values that QualityForSlider maps back to the same
// quality: -1 to 0.0, 0 to 0.5, 1 to 1.0.
float PauseGui::SliderForQuality(int quality) { return quality < 0 ? 0.0f : quality > 0 ? 1.0f : 0.5f; }

std::string PauseGui::QualityText(int quality) {
    return quality < 0 ? "Quality : Low" : quality > 0 ? "Quality : High" : "Quality : Normal";
}

void PauseGui::Awake() { findCompanions(); }

// Fills only the references that are still empty, so those already set are kept. It runs again on
// each pause request and quality change, which picks up objects that could not be found at Awake.
void PauseGui::findCompanions() {
    if (!allControl) allControl = talon::GameObject::Find("AllControls");
    if (!myQuality)
        if (talon::Scene* scene = gameObject()->scene()) myQuality = scene->FindObjectOfType<ManageQuality>(true);
    if (!myWrite)
        if (talon::GameObject* camera = talon::GameObject::Find("Main Camera")) myWrite = camera->GetComponent<Write>();
    if (!myGui)
        if (talon::GameObject* layout = talon::GameObject::Find("GuiControl")) myGui = layout->GetComponent<ManageGUI>();
    if (!myMissions)
        if (talon::GameObject* missions = talon::GameObject::Find("Missions")) myMissions = missions->GetComponent<ManageMission>();
}

// A ManageDialog above this object wins over the one registered for the scene; callers must expect
// null.
ManageDialog* PauseGui::layer() const {
    if (auto* found = GetComponentInParent<ManageDialog>()) return found;
    return ManageDialog::OfScene();
}

// ---- opening and closing ----------------------------------------------------------------

void PauseGui::askForPause() {
    findCompanions();
    // The two end steps only silence the audio and open no dialog. Loading, winning and refuelling
    // ignore the request, and stepPause means the dialog is open, so the same call closes it.
    switch (Config::Step) {
    case Config::stepFin:
    case Config::stepFinFailed: talon::AudioListener::setPause(true); return;
    case Config::stepLoadingMission:
    case Config::stepWinMission:
    case Config::stepRefuel: return;
    case Config::stepPause: resume(); return;
    default: pause(); return;
    }
}

void PauseGui::pause() {
    const bool freeRide = Config::MissionStep == Config::mstepNone;
    SetActive(inFreeRide, freeRide);
    SetActive(inMission, !freeRide);
    // The step must be saved before it is overwritten, because resume reads LastStep to know where
    // to return.
    Config::LastStep = Config::Step;
    Config::Step = Config::stepPause;
    SetActive(allControl, false);
    Config::showGUI = false;
    if (myWrite) myWrite->ecrirePause();
    talon::Time::timeScale = 0.0f;
    talon::AudioListener::setPause(true);
    // Runs before the dialog is shown, so that its labels, icons and slider already match the
    // current settings.
    InitPauseDiag();
    if (ManageDialog* dialogs = layer()) dialogs->showPause(true);
}

void PauseGui::resume() {
    SetActive(allControl, true);
    Config::showGUI = true;
    talon::Time::timeScale = 1.0f;
    // With muteAll set the listener stays paused, so closing the dialog does not bring the sound
    // back.
    if (!Config::muteAll) talon::AudioListener::setPause(false);
    // A pause during the intro camera does not return to it: LastStep stepIntroCam becomes
    // stepRotation. Other steps are restored unchanged, so stepRotation comes back as
    // stepRotation.
    Config::Step = Config::LastStep == Config::stepIntroCam ? Config::stepRotation : Config::LastStep;
    if (myWrite) myWrite->clearPause();
    if (ManageDialog* dialogs = layer()) dialogs->showPause(false);
}

void PauseGui::InitPauseDiag() {
    // Goes through the same path as a click on the scheme's button, so each opening also stores
    // the pad mode again and logs its event.
    selectScheme(Config::PadMode);
    // Set without notification, so that showing the stored quality is not taken for a change by
    // the player.
    if (sliderQuality) sliderQuality->SetValueWithoutNotify(SliderForQuality(Config::Quality));
    SetText(textQuality, QualityText(Config::Quality));
    SetText(textRespawn, Config::MissionStep != Config::mstepNone ? "Abort Mission" : "Respawn");
}

// ---- control scheme ---------------------------------------------------------------------

void PauseGui::selectScheme(int padMode) {
    if (padMode == 0) onClick_ControlGyro();
    else if (padMode == 2) onClick_ControlWheel();
    else onClick_ControlButton();
}

// Expects 0, 1 or 2, as the table lookup has no range check. The chosen scheme's icon gets sprite
// 1 and the other two get sprite 2.
void PauseGui::applyScheme(int padMode) {
    const Scheme& scheme = kSchemes[padMode];
    if (imgCtrlGyro) imgCtrlGyro->sprite = padMode == 0 ? ctrlGyro1 : ctrlGyro2;
    if (imgCtrlButton) imgCtrlButton->sprite = padMode == 1 ? ctrlButton1 : ctrlButton2;
    if (imgCtrlWheel) imgCtrlWheel->sprite = padMode == 2 ? ctrlWheel1 : ctrlWheel2;
    SetText(textControl, scheme.text);
    Config::PadMode = scheme.padMode;
    if (myGui) {
        // Tilt control has both flags false, so it hides the wheel and the right pad alike.
        if (myGui->guiSteerPad) myGui->guiSteerPad->gameObject()->SetActive(scheme.wheel);
        if (myGui->guiRightPad) myGui->guiRightPad->gameObject()->SetActive(scheme.rightPad);
    }
    talon::PlayerPrefs::SetInt(StoredKeys::Pad, scheme.padMode);
    talon::PlayerPrefs::Save();
    LogEvent("Pause Menu", scheme.action);
}

void PauseGui::onClick_ControlGyro() { applyScheme(0); }
void PauseGui::onClick_ControlButton() { applyScheme(1); }
void PauseGui::onClick_ControlWheel() { applyScheme(2); }

// ---- buttons ----------------------------------------------------------------------------

void PauseGui::onClick_Resume() { askForPause(); }

void PauseGui::onClick_Retry() {
    // Closing first puts Config::Step and the time scale back, so the mission manager does not act
    // on a paused game.
    askForPause();
    if (myMissions) myMissions->onClickAbortMission();
}

void PauseGui::onClick_Abort() {
    askForPause();
    if (!myMissions) return;
    // The mission is first declared lost, and then the retry button of the lost screen is pressed
    // on the player's behalf.
    myMissions->LostMission();
    myMissions->onClickLostEndRetry();
}

void PauseGui::goToGarage(const std::string& label) {
    // Checked before anything changes, so a missing scene leaves the game paused with its dialog
    // open.
    if (!SceneExists("Garage")) return;
    // The time scale is global and resume is not called on this path; without this line the garage
    // would start with time stopped.
    talon::Time::timeScale = 1.0f;
    LogEvent("OnClick", label);
    talon::Engine::Get().scenes().LoadScene("Garage");
    RefreshCrossPromotion();
}

void PauseGui::onClick_Garage() { goToGarage("Garage(Pause Menu)"); }
void PauseGui::onClick_GaragePickup() { goToGarage("Garage(Pause Menu)"); }
void PauseGui::onClick_GarageGameplay() { goToGarage("Garage(Gameplay)"); }

void PauseGui::onClick_GarageInterstitial() {
    // goToGarage makes the same check, but only after the ad; testing here as well avoids showing
    // an ad when there is no garage to go to.
    if (!SceneExists("Garage")) return;
    if (talon::GameObject* admob = talon::GameObject::Find("Admob"))
        if (auto* ads = admob->GetComponent<AdmobController>()) ads->showInterstitial();
    goToGarage("Garage(Refuel Screen)");
}

void PauseGui::onClick_Home() {
    if (!SceneExists("Menu")) return;
    GarageAnalytics::GoPickapMissionGarage = false;
    talon::Time::timeScale = 1.0f;
    RefreshCrossPromotion();
    talon::Engine::Get().scenes().LoadScene("Menu");
}

void PauseGui::onClick_Quality() {
    findCompanions();
    // Without a slider the current quality is converted to a position and back, so it stays the
    // same.
    const float v = sliderQuality ? sliderQuality->value : SliderForQuality(Config::Quality);
    Config::Quality = QualityForSlider(v);
    // SetQuality receives the snapped position, not the raw one: a slider at 0.8 selects quality 1
    // and passes 1.0. The stored value is the -1, 0 or 1 form.
    if (myQuality) myQuality->SetQuality(SliderForQuality(Config::Quality));
    talon::PlayerPrefs::SetInt(StoredKeys::Quality, Config::Quality);
    talon::PlayerPrefs::Save();
    SetText(textQuality, QualityText(Config::Quality));
}

TALON_REGISTER(PauseGui, talon::TypeBuilder<PauseGui>("PauseGui")
                             .field("allControl", &PauseGui::allControl)
                             .field("myWrite", &PauseGui::myWrite)
                             .field("myGui", &PauseGui::myGui)
                             .field("myQuality", &PauseGui::myQuality)
                             .field("textQuality", &PauseGui::textQuality)
                             .field("textControl", &PauseGui::textControl)
                             .field("textRespawn", &PauseGui::textRespawn)
                             .field("imgCtrlButton", &PauseGui::imgCtrlButton)
                             .field("imgCtrlWheel", &PauseGui::imgCtrlWheel)
                             .field("imgCtrlGyro", &PauseGui::imgCtrlGyro)
                             .field("ctrlButton1", &PauseGui::ctrlButton1)
                             .field("ctrlButton2", &PauseGui::ctrlButton2)
                             .field("ctrlWheel1", &PauseGui::ctrlWheel1)
                             .field("ctrlWheel2", &PauseGui::ctrlWheel2)
                             .field("ctrlGyro1", &PauseGui::ctrlGyro1)
                             .field("ctrlGyro2", &PauseGui::ctrlGyro2)
                             .field("sliderQuality", &PauseGui::sliderQuality)
                             .field("inMission", &PauseGui::inMission)
                             .field("inFreeRide", &PauseGui::inFreeRide)
                             .field("myMissions", &PauseGui::myMissions)
                             .method("askForPause", &PauseGui::askForPause)
                             .method("InitPauseDiag", &PauseGui::InitPauseDiag)
                             .method("onClick_ControlGyro", &PauseGui::onClick_ControlGyro)
                             .method("onClick_ControlButton", &PauseGui::onClick_ControlButton)
                             .method("onClick_ControlWheel", &PauseGui::onClick_ControlWheel)
                             .method("onClick_Resume", &PauseGui::onClick_Resume)
                             .method("onClick_Retry", &PauseGui::onClick_Retry)
                             .method("onClick_Abort", &PauseGui::onClick_Abort)
                             .method("onClick_Garage", &PauseGui::onClick_Garage)
                             .method("onClick_GaragePickup", &PauseGui::onClick_GaragePickup)
                             .method("onClick_GarageGameplay", &PauseGui::onClick_GarageGameplay)
                             .method("onClick_GarageInterstitial", &PauseGui::onClick_GarageInterstitial)
                             .method("onClick_Home", &PauseGui::onClick_Home)
                             .method("onClick_Quality", &PauseGui::onClick_Quality));
