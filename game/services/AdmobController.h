// The ad controller on the service object "Admob". The advertising plug-in exists only on
// the phone; on the desktop every call does nothing but the two queries, which give fixed
// answers, and showing an interstitial still raises Config.PauseBecauseInterstitial.
// Calls are recorded so that the pacing of the dialogs can be checked.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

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

    const std::vector<std::string>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

protected:
    void Awake() override;

private:
    void record(const std::string& call, const std::string& logLine);
    std::vector<std::string> calls_;
};
