// Small numeric helpers shared across the game: the fast horizontal distance every
// proximity test uses, smoothing steps for controls and shadows, catalogue lookup,
// ordinal texts, per-quality picks, random draws and the game's log line.
#pragma once

#include <string>

#include "engine/math/Vector.h"

class Utils {
public:
    // |dx| + |dz|: height ignored, and deliberately not the straight-line distance.
    static float DistanceFast(const talon::Vector3& a, const talon::Vector3& b);

    // Position in Config::AllMissions of the first mission with this Id; 0 when none has it,
    // which callers cannot tell apart from mission 1.
    static int MissionGetPosFromId(int id);

    // "0", "1st", "2nd", "3rd", then number + "th" for everything else (11th, 21th, -1th).
    static std::string NbToPos(int nb);

    // Picks the low (x), normal (y) or high (z) value for the current Config::Quality.
    static float QualityToV3(const talon::Vector3& v);

    // One step of a control value toward its target. Crossing zero happens in one step that
    // lands just across it, so the next step moves on the target's side.
    static float SmoothFollow(float current, float target, float smoothIncrease);

    // The part of the remaining way covered this step: (target - current) / InverseSpeed,
    // 0 once within 0.001.
    static float DividedFollowStep(float current, float target, float InverseSpeed);
    static talon::Vector3 SmoothVector(const talon::Vector3& current, const talon::Vector3& target,
                                       float InverseSpeed);

    // Uniform whole number in 0 .. max - 1 (0 when max <= 0).
    static int nbRandom(int max);
    // +1 or -1 with equal chance.
    static int nbRandomSens();

    // "<game time> : msg" on the engine log.
    static void Log(const std::string& msg);

    // The shared click of buttons and keys: the sound of the "ClicButton" service object.
    static void PlayClick();
};
