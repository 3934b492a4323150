// When closing a dialog shows a full-screen ad: the win and lost dialogs on every PubHz-th
// closing from the second, the refuel screen on the first, third, ... closing. An ad that is
// due but not loaded is requested and the count waits, so the next closing shows it.
#pragma once

class AdmobController;

enum class AdAction { None, Load, Show };

struct AdDecision {
    AdAction action = AdAction::None;
    bool count = false;  // the dialog's closing counter moves on
};

AdDecision WinLostPacing(int counter, int pubHz, bool loaded);
AdDecision RefuelPacing(int counter, bool loaded);

// Applies the win/lost or refuel rule with the ad bridge; nothing happens without one.
void PaceWinLostAd(AdmobController* ads, int& counter);
void PaceRefuelAd(AdmobController* ads, int& counter);
