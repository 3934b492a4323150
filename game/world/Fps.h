// The frame-rate monitor: counts frames per real second and raises Config.LOW_FPS after
// four slow seconds (VERY_LOW_FPS too when the fourth was very slow), lowering it again
// after four good ones; a debug overlay shows the flags, the rate and the game steps.
#pragma once

#include <string>

#include "engine/core/Component.h"

class Fps : public talon::Component {
public:
    float lastTime = 0.0f;
    int nbFPS = 0;       // frames of the last whole second
    int currentFPS = 0;  // frames so far in this second
    int countLowFps = 0;

    // One frame seen at real time `now` (Update passes the real clock).
    void CountFrame(float now);
    // The two overlay lines.
    std::string FpsLine() const;
    static std::string StepLine();

protected:
    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    void judgeSecond(int framesThisSecond);
};
