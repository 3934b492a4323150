// One entry of the mission catalogue: what a mission is called, how it is rated and what
// its briefing says. A plain record; the pad and the mission resource supply the world side.
#pragma once

#include <string>

struct OneMission {
    int Id = 1;                 // catalogue number 1..25, also the pad's ID and the rating key
    int Type = 0;               // one of the Config::type... constants
    float star3 = 0;            // three-star threshold
    float star2 = 0;            // two-star threshold
    std::string starmsg;        // the measured quantity, as the dialogs name it
    std::string starunite;      // unit shown after a threshold or a result
    std::string starsigne3 = "<=";  // display only: each referee compares on its own
    std::string starsigne2 = "<=";
    std::string introCam1;
    std::string introCam2;
    std::string introCam3;
    float opt1 = 0;             // meaning depends on Type
    float opt2 = 0;
    float opt3 = 0;
    std::string line1;          // title, over the pad and on the briefing
    std::string line2;          // objective line of the briefing
    bool isGyrophare = false;   // light bar and siren on while the mission runs

    bool operator==(const OneMission&) const = default;
};
