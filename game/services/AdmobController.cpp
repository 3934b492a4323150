#include "game/services/AdmobController.h"

#include "engine/core/Registry.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"

void AdmobController::Awake() {
    if (Config::DEBUG) Utils::Log("initAdmob : " + NameID);
}

void AdmobController::record(const std::string& call, const std::string& logLine) {
    calls_.push_back(call);
    if (Config::DEBUG) Utils::Log(logLine);
}

void AdmobController::showAd() { record("showAd", "showAdmob"); }
void AdmobController::hideAd() {
    record("hideAd", "hideAdmob");
    reloadAd();
}
void AdmobController::reloadAd() { record("reloadAd", "reloadAdmob"); }
void AdmobController::killAd() { record("killAd", "killAd"); }
void AdmobController::pauseAd() { record("pauseAd", "pauseAdmob"); }
void AdmobController::resumeAd() { record("resumeAd", "resumeAdmob"); }

bool AdmobController::isInterstitielLoaded() {
    record("isInterstitielLoaded", "isInterstitielLoaded - True");
    return true;
}

bool AdmobController::isAdMini() {
    record("isAdMini", "isAdMini - False");
    return false;
}

void AdmobController::showInterstitial() {
    Config::PauseBecauseInterstitial = true;
    record("showInterstitial", "showInterstitial");
}

void AdmobController::loadInterstitial() { record("loadInterstitial", "loadInterstitial"); }
void AdmobController::ReloadIntAdmob() { loadInterstitial(); }

TALON_REGISTER(AdmobController, talon::TypeBuilder<AdmobController>("AdmobController")
                                    .field("NameID", &AdmobController::NameID)
                                    .field("BannerID", &AdmobController::BannerID)
                                    .field("InterstitialID", &AdmobController::InterstitialID)
                                    .field("TestDevice", &AdmobController::TestDevice)
                                    .method("showAd", &AdmobController::showAd)
                                    .method("hideAd", &AdmobController::hideAd)
                                    .method("reloadAd", &AdmobController::reloadAd)
                                    .method("killAd", &AdmobController::killAd)
                                    .method("pauseAd", &AdmobController::pauseAd)
                                    .method("resumeAd", &AdmobController::resumeAd)
                                    .method("isInterstitielLoaded", &AdmobController::isInterstitielLoaded)
                                    .method("isAdMini", &AdmobController::isAdMini)
                                    .method("showInterstitial", &AdmobController::showInterstitial)
                                    .method("loadInterstitial", &AdmobController::loadInterstitial)
                                    .method("ReloadIntAdmob", &AdmobController::ReloadIntAdmob));
