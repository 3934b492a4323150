/*
 * Keeps two independent sets of state: the banner's flags, and an interstitial state driven by
 * Tick's frame countdown. A load goes from Loading to Loaded or Failed, and a show from Loaded
 * through Showing to None, after which a new load is needed.
 */
#include "game/services/DesktopAdPlugin.h"

void DesktopAdPlugin::initBanner(const std::string&, const std::string&, const std::string&) {
    bannerReady_ = true;
    bannerLoaded_ = true;
}

void DesktopAdPlugin::initInterstitial(const std::string&) {}

// Leaves the banner hidden before initBanner and after killAd.
void DesktopAdPlugin::showAd() { bannerShown_ = bannerReady_; }
void DesktopAdPlugin::hideAd() { bannerShown_ = false; }
void DesktopAdPlugin::reloadAd() { bannerLoaded_ = bannerReady_; }
void DesktopAdPlugin::killAd() {
    bannerReady_ = bannerLoaded_ = bannerShown_ = false;
}
void DesktopAdPlugin::pauseAd() { bannerPaused_ = true; }
void DesktopAdPlugin::resumeAd() { bannerPaused_ = false; }

void DesktopAdPlugin::loadInterstitial() {
    if (interstitial_ == Interstitial::Loading || interstitial_ == Interstitial::Loaded || interstitial_ == Interstitial::Showing) return;
    interstitial_ = Interstitial::Loading;
    framesLeft_ = LoadFrames;
    // A LoadFrames of zero or less finishes the load within this call.
    if (framesLeft_ <= 0) Tick();
}

void DesktopAdPlugin::showInterstitial() {
    if (interstitial_ != Interstitial::Loaded) return;  // the plug-in shows nothing it has not loaded
    interstitial_ = Interstitial::Showing;
    framesLeft_ = 1;
    ++interstitialsShown_;
}

void DesktopAdPlugin::Tick() {
    // With 3 frames left, two ticks return here and the third reaches 0 and settles the state.
    if (framesLeft_ > 0 && --framesLeft_ > 0) return;
    if (interstitial_ == Interstitial::Loading) {
        if (FailLoads > 0) {
            --FailLoads;
            interstitial_ = Interstitial::Failed;
        } else {
            interstitial_ = Interstitial::Loaded;
        }
    } else if (interstitial_ == Interstitial::Showing) {
        interstitial_ = Interstitial::None;  // closed; used up
    }
}
