// What stands in for the phone's advertising plug-in on the desktop: an interstitial that
// loads a few frames after it is asked for, is used up when shown and closes again, and a
// banner that is shown, hidden, reloaded, paused and destroyed. Nothing is drawn; the states
// are what the game's pacing sees. Tests can make the next loads fail.
#pragma once

#include <string>

class DesktopAdPlugin {
public:
    enum class Interstitial { None, Loading, Loaded, Failed, Showing };

    // Frames a load takes; the next `failLoads` loads fail instead (tests).
    static inline int LoadFrames = 1;
    static inline int FailLoads = 0;

    void initBanner(const std::string& nameId, const std::string& testDevice, const std::string& bannerId);
    void initInterstitial(const std::string& interstitialId);
    void showAd();
    void hideAd();
    void reloadAd();
    void killAd();
    void pauseAd();
    void resumeAd();
    bool isInterstitialLoaded() const { return interstitial_ == Interstitial::Loaded; }
    bool isAdMini() const { return false; }
    void showInterstitial();
    void loadInterstitial();

    // Once a frame: loads finish, a shown interstitial closes.
    void Tick();

    Interstitial interstitial() const { return interstitial_; }
    bool bannerVisible() const { return bannerShown_ && bannerLoaded_ && !bannerPaused_; }
    int interstitialsShown() const { return interstitialsShown_; }

private:
    Interstitial interstitial_ = Interstitial::None;
    int framesLeft_ = 0;
    bool bannerReady_ = false;  // initialised and not destroyed
    bool bannerLoaded_ = false;
    bool bannerShown_ = false;
    bool bannerPaused_ = false;
    int interstitialsShown_ = 0;
};
