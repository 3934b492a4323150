// The mission briefing ("LoadingMissionBox"): title, stored rating, goal texts and briefing
// lines with a Go button that appears after a short loading animation; in its second mode
// the refuel screen with the driving totals and a filling progress bar.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UiTypes.h"

namespace talon::ui {
class Text;
class Image;
}  // namespace talon::ui
class AdmobController;
struct OneMission;

class LoadingMissionGui : public talon::Component {
public:
    static constexpr int typeBriefing = 0;
    static constexpr int typeRefuel = 1;
    static constexpr float GoDelay = 3.8f;      // seconds before Go shows
    static constexpr float DotPeriod = 0.2f;    // seconds per step of the busy dots

    talon::Ref<talon::ui::Text> NbMission, NameMission;
    talon::Ref<talon::ui::Text> goalScore3, goalScore2, goalScore1;
    talon::Ref<talon::ui::Text> Label1, Label2, Label3;
    talon::Ref<talon::ui::Text> Objective, Loading;
    talon::Ref<talon::ui::Image> Star1, Star2, Star3;
    talon::Sprite StarOn, StarOff;
    talon::Ref<talon::GameObject> BtGo, BtLoading;
    talon::Ref<talon::GameObject> UILoadingMission, UIRefuel;
    talon::Ref<talon::ui::Image> foregroundProgress;
    talon::Ref<talon::GameObject> BtGoFUEL, BtLoadingFUEL;
    talon::Ref<talon::ui::Text> LoadingFUEL;
    talon::Ref<talon::ui::Text> KMtext, Speedtext, Startext;
    float countLoading = 0.0f, countLoading2 = 0.0f;
    int StepLoading = 0;
    int typeLoading = 0;
    talon::Ref<AdmobController> admobController;

    // type 0: the briefing of Config::currentMISSION; 1: the refuel screen.
    void showLoadingMission(bool yes, int type);

    // The goal lines for one, two and three stars, as the briefing (forWin false) or the win
    // dialog shows them.
    struct GoalTexts {
        std::string one, two, three;
    };
    static GoalTexts GoalTextsFor(const OneMission& mission, bool forWin);
    // "LOADING", "LOADING." ... for the dot step 0..5 (refuel: "REFUEL" ...).
    static std::string BusyText(int step, bool refuel);
    // Rating images for a stored or won rating: how many of the three stars are lit.
    static int LitStars(int rating);
    static std::string DistanceText(float km);
    static std::string MaxSpeedText(float rawSpeed);
    static std::string BonusStarsText(int found);

protected:
    void Start() override;
    void Update() override;

private:
    void fillRefuel();
    void fillBriefing();
    void closed();
    bool running_ = false;  // the per-frame dot animation and Go timer
};
