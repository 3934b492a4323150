// The ad controller on the service object "Admob": the game's bridge to the advertising
// plug-in. On the desktop the plug-in is DesktopAdPlugin (an interstitial that loads, is
// shown and closes; a banner shown and hidden), so the pacing of the screens meets both a
// loaded and a missing interstitial. Showing an interstitial raises
// Config.PauseBecauseInterstitial. The latest calls are recorded so the pacing can be checked.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/services/DesktopAdPlugin.h"

class AdmobController : public talon::Component {
public:
    std::string NameID = "ORCHARDgp";
    std::string BannerID;
    std::string InterstitialID;
    std::string TestDevice;

    void showAd();
    void hideAd();
    void reloadAd();
    void killAd();
    void pauseAd();
    void resumeAd();
    bool isInterstitielLoaded();
    bool isAdMini();
    void showInterstitial();
    void loadInterstitial();
    void ReloadIntAdmob();

    // The latest kMaxRecentCalls calls, oldest first (the controller lives for the whole run).
    const std::vector<std::string>& calls() const { return calls_; }
    static constexpr size_t kMaxRecentCalls = 1000;
    void ClearCalls() { calls_.clear(); }
    const DesktopAdPlugin& plugin() const { return jo; }

protected:
    void Awake() override;
    void Update() override;

private:
    void record(const std::string& call, const std::string& logLine);
    DesktopAdPlugin jo;
    std::vector<std::string> calls_;
};
