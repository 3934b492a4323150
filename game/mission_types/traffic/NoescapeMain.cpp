/*
 * Keeps two tallies in Config: currentScore for opponents knocked out and currentScore2 for all
 * who are gone. isOUT raises both, finishOK only the second, and oneGone ends the mission when the
 * second reaches opt2. With opt2 at 5, three knocked out and two escaped end it with a score of 3.
 */
#include "game/mission_types/traffic/NoescapeMain.h"

#include "engine/core/Registry.h"
#include "game/core/Config.h"
#include "game/mission_types/checkpoint/CourseLinks.h"
#include "game/missions/ManageMission.h"
#include "game/missions/Write.h"

namespace {
constexpr int kColourWhite = 0;
}

int NoescapeMain::Stars(int knockedOut, float star3, float star2) {
    // Both limits are inclusive minimums: with star3 4 and star2 3, 3 knocked out give 2 stars.
    if (star3 <= static_cast<float>(knockedOut)) return 3;
    if (static_cast<float>(knockedOut) >= star2) return 2;
    return 1;
}

void NoescapeMain::Awake() {
    Config::winScore = "0";
    Config::currentScore = 0.0f;
    Config::currentScore2 = 0.0f;
    myWrite = CourseLinks::FindWrite();
    manageMission = CourseLinks::FindManager();
}

void NoescapeMain::Start() {
    const char* msg = Config::currentMISSION.opt3 == 1.0f ? "Crash all the gangsters !" : "Push the opponents off the bridge !";
    CourseLinks::ShowTopLeft(myWrite.get(), msg, kColourWhite, false);
}

void NoescapeMain::isOUT(int playMusic) {
    if (!CourseLinks::InPlay()) return;
    // Counted before oneGone, because this opponent may be the last and missionFin reads the score
    // at once.
    Config::currentScore += 1.0f;
    if (playMusic == 1) CourseLinks::PlayOwnSound(*this);
    oneGone();
}

void NoescapeMain::finishOK() {
    if (!CourseLinks::InPlay()) return;
    oneGone();
}

void NoescapeMain::oneGone() {
    Config::currentScore2 += 1.0f;
    if (Config::currentScore2 >= Config::currentMISSION.opt2) missionFin();
}

void NoescapeMain::missionFin() {
    // Nobody knocked out means they all escaped, which is a failure and not a one-star win.
    if (Config::currentScore == 0.0f) {
        CourseLinks::FailWithReason(myWrite.get(), manageMission.get(), "All opponents are escaped...");
        return;
    }
    const int n = static_cast<int>(Config::currentScore);
    Config::winNbStar = Stars(n, Config::currentMISSION.star3, Config::currentMISSION.star2);
    Config::winScore = std::to_string(n);
    if (ManageMission* manager = manageMission.get()) manager->WinMission();
}

TALON_REGISTER(NoescapeMain, talon::TypeBuilder<NoescapeMain>("NoescapeMain")
                                 .method("isOUT", &NoescapeMain::isOUT)
                                 .method("finishOK", &NoescapeMain::finishOK)
                                 .method("missionFin", &NoescapeMain::missionFin));
