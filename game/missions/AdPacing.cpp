/*
 * Separates the pacing rules, which only turn a counter and the loaded state into a decision, from
 * the step that carries the decision out on the ad bridge and the caller's counter.
 */
#include "game/missions/AdPacing.h"

#include "game/core/Config.h"
#include "game/services/AdmobController.h"

AdDecision WinLostPacing(int counter, int pubHz, bool loaded) {
    // With pubHz 3 the counter values 1, 4 and 7 are due, so counting from 0 the second closing is
    // the first one due. Testing pubHz > 0 first keeps a zero out of the modulo.
    const bool due = pubHz > 0 && counter % pubHz == 1;
    if (due) return loaded ? AdDecision{AdAction::Show, true} : AdDecision{AdAction::Load, false};
    return AdDecision{loaded ? AdAction::None : AdAction::Load, true};
}

AdDecision RefuelPacing(int counter, bool loaded) {
    if (counter % 2 != 0) return AdDecision{loaded ? AdAction::None : AdAction::Load, true};
    return loaded ? AdDecision{AdAction::Show, true} : AdDecision{AdAction::Load, false};
}

namespace {
void Apply(AdmobController* ads, int& counter, const AdDecision& decision) {
    if (decision.action == AdAction::Show) ads->showInterstitial();
    else if (decision.action == AdAction::Load) ads->loadInterstitial();
    if (decision.count) ++counter;
}
}  // namespace

void PaceWinLostAd(AdmobController* ads, int& counter) {
    if (!ads) return;
    Apply(ads, counter, WinLostPacing(counter, Config::PubHz, ads->isInterstitielLoaded()));
}

void PaceRefuelAd(AdmobController* ads, int& counter) {
    if (!ads) return;
    Apply(ads, counter, RefuelPacing(counter, ads->isInterstitielLoaded()));
}
