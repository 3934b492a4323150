/*
 * Opens and closes the lost dialog through the shared dialog layer. Opening adapts the buttons to
 * whether a mission is running, plays the sound, writes the HUD title, places the banner and logs
 * the failure. Closing hides the layer and banner and moves the ad pacing on. The HUD writer and
 * ad bridge are looked up by object name and cached.
 */
#include "game/missions/LostGui.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/ScreenTexture.h"
#include "engine/ui/Text.h"
#include "game/core/Config.h"
#include "game/missions/AdPacing.h"
#include "game/missions/ManageDialog.h"
#include "game/missions/WinGui.h"
#include "game/missions/Write.h"
#include "game/services/AdmobController.h"
#include "game/services/GoogleAnalytics.h"

void LostGui::Awake() { findCompanions(); }

void LostGui::Start() { findCompanions(); }

// Fills only empty references, so values set in the scene are kept and repeated calls are cheap
// once both are found. Awake, Start and showLost all call it, which covers objects that appear
// later.
void LostGui::findCompanions() {
    if (!myWrite)
        if (talon::GameObject* camera = talon::GameObject::Find("Main Camera")) myWrite = camera->GetComponent<Write>();
    if (!admobController)
        if (talon::GameObject* admob = talon::GameObject::Find("Admob"))
            admobController = admob->GetComponent<AdmobController>();
}

void LostGui::showLost(bool yes) {
    findCompanions();
    ManageDialog* layer = GetComponentInParent<ManageDialog>();
    if (!layer) layer = ManageDialog::OfScene();
    if (!yes) {
        if (layer) layer->showLost(false);
        // The dialog layer leaves the lost panel itself switched on when hiding, so the banner
        // gets its own switch.
        if (XPRi6) XPRi6->SetActive(false);
        // Wins and losses follow the same rule, but this counter moves only with lost dialogs; a
        // null bridge leaves it unchanged.
        PaceWinLostAd(admobController.get(), Config::nbMissionFail);
        return;
    }
    if (layer) layer->showLost(true);
    // With no mission step active the loss came from free driving: there is nothing to abort, and
    // the retry button offers a respawn.
    const bool inMission = Config::MissionStep != Config::mstepNone;
    if (myBTAbortMission) myBTAbortMission->SetActive(inMission);
    if (myRetry) myRetry->text = inMission ? "Retry Mission" : "Respawn";
    if (auto* sound = GetComponent<talon::AudioSource>()) sound->Play();
    if (myWrite) myWrite->ecrireMission("Mission  Failed", true);
    if (i6Ads) i6Ads->pixelInset = DialogBannerRect();
    if (GoogleAnalytics::Instance)
        GoogleAnalytics::Instance->LogEvent("Mission Failed", "Level " + std::to_string(Config::nbMission), "", 0);
    if (XPRi6) XPRi6->SetActive(true);
}

void LostGui::onClick_Home() { talon::Engine::Get().scenes().LoadScene("menu"); }

TALON_REGISTER(LostGui, talon::TypeBuilder<LostGui>("LostGui")
                            .field("myRetry", &LostGui::myRetry)
                            .field("myBTAbortMission", &LostGui::myBTAbortMission)
                            .field("myWrite", &LostGui::myWrite)
                            .field("XPRi6", &LostGui::XPRi6)
                            .field("i6Ads", &LostGui::i6Ads)
                            .method("showLost", &LostGui::showLost)
                            .method("onClick_Home", &LostGui::onClick_Home));
