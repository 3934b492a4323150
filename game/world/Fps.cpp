/*
 * Update feeds the real clock to CountFrame, which closes a window once a second or more has
 * passed and hands its frame count to judgeSecond. That may flip the global flags in Config, which
 * OnGUI then prints in debug mode. One counter, countLowFps, serves both directions, as only one
 * of them can be counting at a time.
 */
#include "game/world/Fps.h"

#include <cmath>
#include <string>

#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/GUI.h"
#include "game/core/Config.h"

namespace {
constexpr int kSecondsToSwitch = 4;
}

void Fps::Start() {
    countLowFps = 0;
    lastTime = talon::Time::realtimeSinceStartup;
    nbFPS = 0;
}

void Fps::Update() { CountFrame(talon::Time::realtimeSinceStartup); }

void Fps::CountFrame(float now) {
    if (now - lastTime < 1.0f) {
        ++currentFPS;
        return;
    }
    // Judged before the count is cleared. The next window starts at `now`, so a stall of three
    // seconds closes a single window, not three.
    judgeSecond(currentFPS);
    lastTime = now;
    nbFPS = currentFPS;
    currentFPS = 0;
}

// Seconds that agree with the current state do not reset the count: the fourth disagreeing
// second switches, however the seconds alternate.
void Fps::judgeSecond(int f) {
    // forceLOWFPS blocks only the way out of the low state; entering it stays possible. A rate
    // equal to constLowFps1 counts as good.
    if (Config::LOW_FPS && f >= Config::constLowFps1 && !Config::forceLOWFPS) {
        if (++countLowFps >= kSecondsToSwitch) {
            countLowFps = 0;
            Config::LOW_FPS = false;
        }
    } else if (!Config::LOW_FPS && f < Config::constLowFps1) {
        // Starting from zero with the flag down, the seconds slow, good, slow, slow, slow raise it
        // on the fifth.
        if (++countLowFps >= kSecondsToSwitch) {
            countLowFps = 0;
            // Only the second that completes the count decides this; the earlier slow ones are not
            // consulted.
            if (f <= Config::constLowFps2) Config::VERY_LOW_FPS = true;
            Config::LOW_FPS = true;
        }
    }
}

std::string Fps::FpsLine() const {
    return std::string("LowFps : ") + (Config::LOW_FPS ? "True" : "False") + " - " + std::to_string(nbFPS);
}

std::string Fps::StepLine() {
    return "Step : " + std::to_string(Config::Step) + " - MStep : " + std::to_string(Config::MissionStep);
}

void Fps::OnGUI() {
    if (!Config::DEBUG) return;
    if (Config::guiskin) talon::GUI::skin = Config::guiskin;
    const float w = Config::WidthRatio, h = Config::HeightRatio;
    const float sw = static_cast<float>(talon::Screen::width), sh = static_cast<float>(talon::Screen::height);
    // Written into the current skin's label style, so the skin has to be chosen first, and other
    // labels using that skin get this size too.
    talon::GUI::currentSkin().label().fontSize = static_cast<int>(std::lround(10.0f * w));
    const talon::Rect fpsRect(sw - 160 * w, sh - 25 * h, 160 * w, 25 * h);
    talon::GUI::Box(fpsRect, "");
    talon::GUI::Label(fpsRect, FpsLine());
    // Sits 20 scaled units above the rate line, outside the box drawn behind that one.
    talon::GUI::Label(talon::Rect(sw - 160 * w, sh - 45 * h, 160 * w, 25 * h), StepLine());
}

TALON_REGISTER(Fps, talon::TypeBuilder<Fps>("Fps")
                        .field("lastTime", &Fps::lastTime)
                        .field("nbFPS", &Fps::nbFPS)
                        .field("currentFPS", &Fps::currentFPS)
                        .field("countLowFps", &Fps::countLowFps));
