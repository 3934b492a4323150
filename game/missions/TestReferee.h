// A referee for trying the mission flow without a real course: it declares a win with a
// given rating or a loss with a given reason when asked, or by itself after a delay.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class ManageMission;

class TestReferee : public talon::Component {
public:
    int stars = 3;                 // rating of the win it declares
    std::string score = "1";       // result text of that win
    std::string reason = "Test failure";
    float winAfter = -1.0f;        // seconds after the start; negative: only when asked
    float loseAfter = -1.0f;
    // Where the truck stood when the mission began, from the pad's start point (for checks).
    float playerFromStart = -1.0f;

    void DeclareWin(int rating);
    void DeclareLoss(std::string why);
    void WinLater(float seconds);
    void DeclareWinNow();
    void DeclareLossNow();

protected:
    void Awake() override;
    void Start() override;

private:
    ManageMission* manager() const;
};
