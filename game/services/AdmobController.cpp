/*
 * Passes ad requests from the game to the plug-in object jo and notes each one in calls_, with a
 * log line in debug runs. Awake sets up the banner and the interstitial. Update ticks the plug-in,
 * which is what moves loads and shown interstitials on.
 */
#include "game/services/AdmobController.h"

#include "engine/core/Registry.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"

void AdmobController::Awake() {
    // Must come before the first showAd, since the plug-in shows a banner only once it is ready.
    jo.initBanner(NameID, TestDevice, BannerID);
    jo.initInterstitial(InterstitialID);
    if (Config::DEBUG) Utils::Log("initAdmob : " + NameID);
}

void AdmobController::Update() { jo.Tick(); }

void AdmobController::record(const std::string& call, const std::string& logLine) {
    // Makes room before the push: with 1000 calls held, 1000 - 1000 + 1 = 1 oldest entry goes, and
    // the new one brings the list back to 1000.
    if (calls_.size() >= kMaxRecentCalls) calls_.erase(calls_.begin(), calls_.begin() + (calls_.size() - kMaxRecentCalls + 1));
    calls_.push_back(call);
    if (Config::DEBUG) Utils::Log(logLine);
}

void AdmobController::showAd() {
    jo.showAd();
    record("showAd", "showAdmob");
}
// Hiding also reloads, so one call leaves two entries, "hideAd" and then "reloadAd".
void AdmobController::hideAd() {
    jo.hideAd();
    record("hideAd", "hideAdmob");
    reloadAd();
}
void AdmobController::reloadAd() {
    jo.reloadAd();
    record("reloadAd", "reloadAdmob");
}
void AdmobController::killAd() {
    jo.killAd();
    record("killAd", "killAd");
}
void AdmobController::pauseAd() {
    jo.pauseAd();
    record("pauseAd", "pauseAdmob");
}
void AdmobController::resumeAd() {
    jo.resumeAd();
    record("resumeAd", "resumeAdmob");
}

bool AdmobController::isInterstitielLoaded() {
    bool loaded = jo.isInterstitialLoaded();
    // Only the debug log line carries the answer; the recorded call is the bare name.
    record("isInterstitielLoaded", std::string("isInterstitielLoaded - ") + (loaded ? "True" : "False"));
    return loaded;
}

bool AdmobController::isAdMini() {
    bool mini = jo.isAdMini();
    record("isAdMini", std::string("isAdMini - ") + (mini ? "True" : "False"));
    return mini;
}

void AdmobController::showInterstitial() {
    // Raised without asking whether an interstitial is loaded, so isInterstitielLoaded is the
    // check to make beforehand.
    Config::PauseBecauseInterstitial = true;
    jo.showInterstitial();
    record("showInterstitial", "showInterstitial");
    // The delay lets a Tick close the shown interstitial first, because the plug-in ignores a load
    // request while one is showing.
    Invoke("ReloadIntAdmob", 1.0f);
}

void AdmobController::loadInterstitial() {
    jo.loadInterstitial();
    record("loadInterstitial", "loadInterstitial");
}
// Target of the delayed call above, which names it by string, so a rename must change that string
// and the registration too.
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
