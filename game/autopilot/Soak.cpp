/*
 * Plays random legal input against the headless game for a set stretch of real time and turns the
 * outcome into an exit code. Install hooks the run behind --soak; Run first visits the scenes in
 * turn, then calls act until time is up, a check fails or a quit is requested. act draws one
 * weighted action, and the monitor checks transforms and memory after it. Choices come from one
 * seeded generator, so an added or removed draw shifts the later ones. A second thread watches
 * lastProgress_ for hangs and reads the action list under actionsMutex_.
 */
#include "game/autopilot/Soak.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/app/Options.h"
#include "engine/app/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/LinkOpener.h"
#include "engine/ui/Button.h"
#include "game/autopilot/Autoplay.h"
#include "game/autopilot/MissionSession.h"
#include "game/core/Config.h"
#include "game/missions/MissionButton.h"
#include "game/missions/StartMission.h"

namespace {

constexpr size_t kRememberedActions = 24;
// Mission ids run from 1 to this number; nextMission also uses it as the number of tries before it
// gives up.
constexpr int kCatalogueSize = 25;
constexpr double kLongestSoak = 7 * 24 * 3600.0;  // a week of real time
// How long one soak mission may take: a won one is played to its end by the autopilot,
// the others are cut short.
constexpr double kMissionTimeout = 240.0;
// No action takes this long (a mission played to its end by the autopilot takes seconds of
// wall time, minutes under the sanitizers on a loaded machine): one that does is a hang.
constexpr double kHangSeconds = 600.0;
constexpr const char* kPauseAbort = "Canvas/PauseBox/Panel/InMission/Restart";
constexpr const char* kPauseRetry = "Canvas/PauseBox/Panel/Respawn";

// Real seconds from a monotonic clock: neither a paused game nor a change of the system time moves
// it, so the soak's length and the hang limit can rely on it.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool FreeDriving() {
    return (Config::Step == Config::stepInGame || Config::Step == Config::stepInGameButNotReady) &&
           Config::MissionStep == Config::mstepNone;
}

bool InMission() { return Config::MissionStep != Config::mstepNone; }

// Quitting is legal input, but it would end the soak: those buttons are left alone.
bool QuitsTheGame(const talon::ui::Button& button) {
    // A button can carry its action in two places, its own onClick calls or the operation of a
    // MissionButton beside it, so both are searched for "Quit".
    for (const auto& call : button.onClick.calls)
        if (call.method.find("Quit") != std::string::npos) return true;
    if (auto* link = button.gameObject()->GetComponent<MissionButton>())
        if (link->operation.find("Quit") != std::string::npos) return true;
    return false;
}

std::vector<talon::ui::Button*> PressableButtons() {
    std::vector<talon::ui::Button*> out;
    for (talon::ui::Button* button : talon::Engine::Get().scene().FindObjectsOfType<talon::ui::Button>())
        if (button->IsInteractable() && !QuitsTheGame(*button)) out.push_back(button);
    return out;
}

}  // namespace

Soak::Soak(const SoakSettings& settings) : settings_(settings), random_(settings.seed) {
    const char* log = std::getenv("KESTREL_SOAK_LOG");
    printEveryAction_ = log != nullptr && std::string(log) == "1";
}

double Soak::elapsed() const { return Now() - started_; }

double Soak::uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }

bool Soak::chance(double p) { return uniform(0.0, 1.0) < p; }

// Called before an action acts, so that after a hang the last entry names what was under way. It
// also restarts the hang clock, which gives a long mission a fresh allowance at each note.
void Soak::note(const std::string& action) {
    ++counts_.actions;
    lastProgress_ = Now();
    // The hang watch walks this list from its own thread, so it must not change while being
    // printed.
    std::lock_guard<std::mutex> lock(actionsMutex_);
    lastActions_.push_back(talon::FormatFixed(talon::Time::time, 1) + " s " +
                           talon::Engine::Get().scenes().activeSceneName() + ": " + action);
    if (lastActions_.size() > kRememberedActions) lastActions_.pop_front();
    if (printEveryAction_) std::fprintf(stderr, "soak: %s\n", lastActions_.back().c_str());
}

void Soak::frames(int count) {
    for (int i = 0; i < count && !talon::App::quitRequested(); ++i) talon::App::StepFrame();
}

void Soak::wait(double seconds) { talon::App::RunSeconds(seconds); }

void Soak::drive() {
    // One drive in five brakes or reverses with a throttle from -1 to 0; the others go forward
    // with 0 to 1.
    const float throttle = static_cast<float>(chance(0.2) ? uniform(-1.0, 0.0) : uniform(0.0, 1.0));
    const float steer = static_cast<float>(uniform(-1.0, 1.0));
    const double seconds = uniform(0.3, 3.0);
    note("drive " + talon::FormatFixed(throttle, 2) + " steer " + talon::FormatFixed(steer, 2) + " for " +
         talon::FormatFixed(seconds, 1) + " s");
    talon::ScriptedInput::SetAxis("Vertical", throttle);
    talon::ScriptedInput::SetAxis("Horizontal", steer);
    wait(seconds);
    // Both axes are let go so that the next action does not start with the truck still under
    // throttle or steering.
    talon::ScriptedInput::ClearAxis("Vertical");
    talon::ScriptedInput::ClearAxis("Horizontal");
}

void Soak::tapKey() {
    static const std::pair<talon::KeyCode, const char*> keys[] = {
        {talon::KeyCode::Space, "light bar (Space)"}, {talon::KeyCode::C, "camera (C)"},
        {talon::KeyCode::Escape, "back key (Escape)"}};
    // Both bounds are inclusive: 0 to 2 covers the three entries above and has to grow with the
    // table.
    const auto& [key, what] = keys[std::uniform_int_distribution<size_t>(0, 2)(random_)];
    note(what);
    talon::ScriptedInput::TapKey(key);
    frames(std::uniform_int_distribution<int>(2, 30)(random_));
}

void Soak::pressButton() {
    const std::vector<talon::ui::Button*> buttons = PressableButtons();
    // A scene with nothing to press still gets an action; this also keeps size() - 1 below from
    // wrapping round on an empty list.
    if (buttons.empty()) return drive();
    talon::ui::Button* button = buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(random_)];
    // The path is read before the press, because the click may load another scene and take the
    // button's object with it.
    note("button " + talon::PathOf(button->gameObject()));
    ++counts_.buttons;
    button->Press();
    frames(std::uniform_int_distribution<int>(2, 60)(random_));
}

void Soak::appPauseAndResume() {
    note("app paused and resumed");
    talon::App::SetPaused(true);
    // These frames run while the app is paused, to exercise stepping in that state; the two after
    // the resume let the game pick up again.
    frames(std::uniform_int_distribution<int>(1, 10)(random_));
    talon::App::SetPaused(false);
    frames(2);
}

// Every scene in turn, so that a short run sees each of them.
void Soak::changeScene() {
    const std::vector<std::string> names = talon::Engine::Get().scenes().SceneNames();
    if (names.empty()) return;
    // The turn counter only grows and is wrapped here: with three scenes the calls load 0, 1, 2,
    // then 0 again.
    const std::string& name = names[nextScene_++ % names.size()];
    note("load scene " + name);
    ++counts_.scenes;
    talon::ScriptedInput::ReleaseAll();
    // The game's own ways out of a paused scene (Home, Garage) start time again; this jump
    // must too, or the Menu and Garage would be soaked with time standing still.
    talon::Time::timeScale = 1.0f;
    // A scene that does not load fails the whole soak: the loops in Run test the monitor and stop.
    if (!talon::Engine::Get().scenes().LoadSceneNow(name)) monitor_.Fail("the scene " + name + " does not load");
    frames(2);
}

// The pause dialog's buttons, pressed as a click would press them once they can be.
bool Soak::pressWhenReady(const char* path) {
    // Counted in frames, not game seconds, so the wait also ends while a pause holds game time
    // still. The object is looked up afresh each time, since the dialog may appear only after some
    // frames.
    for (int frame = 0; frame < 300 && !talon::App::quitRequested(); ++frame) {
        talon::GameObject* go = talon::GameObject::Find(path);
        auto* button = go ? go->GetComponent<talon::ui::Button>() : nullptr;
        if (button && button->Press()) {
            frames(2);
            return true;
        }
        talon::App::StepFrame();
    }
    return false;
}

int Soak::nextMission() {
    for (int tries = 0; tries < kCatalogueSize; ++tries) {
        // The turn carries over between calls, so missions come round in order: turn 24 gives
        // mission 25 and turn 25 gives mission 1. Those not built or without a pad in this scene
        // are passed over; 0 means a full round found none.
        const int mission = static_cast<int>(missionTurn_++ % kCatalogueSize) + 1;
        if (MissionBuilt(mission) && MissionSession::PadOf(mission)) return mission;
    }
    return 0;
}

// Takes the player's way in: onto the pad, wait for the briefing, press Go. A false return can
// leave the game part of the way through, which playMission has to clear up.
bool Soak::startMission(int mission) {
    StartMission* pad = MissionSession::PadOf(mission);
    if (!pad || !MissionSession::DriveOntoPad(*pad)) return false;
    if (!MissionSession::RunUntil([] { return Config::Step == Config::stepLoadingMission; }, 5.0)) return false;
    if (!MissionSession::PressWhenReady("onClickLaunchMission", 30.0)) return false;
    ++counts_.missionsStarted;
    return true;
}

// A mission under way ends as a player might end it: lost by standing still, aborted or
// retried from the pause dialog, whatever comes first.
void Soak::endMissionAtRandom() {
    drive();
    // Below 0.3 the mission is left to be lost, from 0.3 to 0.6 it is retried from the pause
    // dialog, and above that it goes straight to the abort further down.
    const double pick = uniform(0.0, 1.0);
    if (pick < 0.3) {
        note("stand still until the mission is lost");
        // If the loss does not come within 90 s of game time, nothing is counted here and the
        // abort below ends the mission instead.
        if (MissionSession::RunUntil([] { return Config::Step == Config::stepFinFailed; }, 90.0)) {
            ++counts_.lost;
            const bool retry = chance(0.5);
            note(retry ? "lost: retry" : "lost: abort");
            MissionSession::PressWhenReady(retry ? "onClickLostEndRetry" : "onClickLostEndAbort", 10.0);
            // A retry leads back to the briefing, so Go has to be pressed again; the restarted
            // mission is then ended by the abort below.
            if (retry) {
                ++counts_.retried;
                MissionSession::PressWhenReady("onClickLaunchMission", 30.0);
                drive();
            }
        }
    } else if (pick < 0.6) {
        note("pause and retry");
        talon::ScriptedInput::TapKey(talon::KeyCode::Escape);
        if (pressWhenReady(kPauseRetry)) {
            ++counts_.retried;
            MissionSession::PressWhenReady("onClickLaunchMission", 30.0);
            drive();
        }
    }
    if (InMission()) {
        note("pause and abort");
        // A retry that could not be pressed may have left the pause dialog open, and another
        // Escape, being the back key, could close it again.
        if (Config::Step != Config::stepPause) talon::ScriptedInput::TapKey(talon::KeyCode::Escape);
        // The mission may end by itself before the pause dialog's button can be pressed; then the
        // lost or won dialog is closed instead, and that counts as aborted too.
        if (pressWhenReady(kPauseAbort)) ++counts_.aborted;
        else if (MissionSession::PressWhenReady("onClickLostEndAbort", 10.0) ||
                 MissionSession::PressWhenReady("onClickWinEndMission", 10.0))
            ++counts_.aborted;
    }
    // Gives the game time to return to free driving. The result is not needed, because playMission
    // tests FreeDriving before it starts another mission.
    MissionSession::RunUntil(FreeDriving, 20.0);
}

// Every built mission in turn: half of them played to a win by the autopilot, the rest
// started and left at random.
void Soak::playMission() {
    // Mission 1's pad stands for the whole set: a scene without it is taken to have no missions,
    // and the action becomes a plain drive.
    if (!FreeDriving() || !MissionSession::PadOf(1)) return drive();
    const int mission = nextMission();
    if (mission == 0) return drive();
    // Scripted keys and axes are released first so that they do not mix with the autopilot's own
    // driving.
    talon::ScriptedInput::ReleaseAll();
    if (chance(0.5)) {
        note("mission " + std::to_string(mission) + ": the autopilot plays it");
        AutoplaySettings settings;
        settings.missionTimeout = kMissionTimeout;
        const AutoplayResult result = PlayMission(mission, settings);
        ++counts_.missionsStarted;
        note("mission " + std::to_string(mission) + ": " + result.result);
        if (result.result == "won") ++counts_.won;
        else if (result.result == "lost") ++counts_.lost;
        return;
    }
    note("mission " + std::to_string(mission) + ": drive onto its pad and press Go");
    if (!startMission(mission)) {
        note("mission " + std::to_string(mission) + " did not start");
        // A start that broke off after the mission flow had begun is ended here, or the open
        // mission would keep later ones from starting.
        if (InMission()) endMissionAtRandom();
        return;
    }
    endMissionAtRandom();
}

void Soak::act() {
    const bool driving = talon::Engine::Get().scenes().activeSceneName() == "FreeFlight";
    // Weights: drive, key, button, app pause, scene, mission.
    std::discrete_distribution<int> pick({driving ? 6.0 : 1.0, 3.0, 4.0, 0.5, driving ? 0.4 : 1.5, driving ? 1.0 : 0.0});
    // In the driving scene the weights add up to 14.9, so a drive has about a 40% chance and a
    // mission about 7%. Elsewhere they add up to 10: a button has 40%, a scene change 15%, and a
    // mission cannot come up.
    switch (pick(random_)) {
        case 0: drive(); break;
        case 1: tapKey(); break;
        case 2: pressButton(); break;
        case 3: appPauseAndResume(); break;
        case 4: changeScene(); break;
        default: playMission(); break;
    }
    // Links are only recorded in a headless run; a long soak would pile them up.
    talon::LinkOpener::ClearOpened();
    monitor_.CheckTransforms();
    monitor_.SampleMemory(elapsed(), settings_.seconds);
    lastProgress_ = Now();
}

// The stuck run cannot be unwound from here: the report is printed and the process ends.
void Soak::watchForHangs() {
    while (!finished_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const double stuck = Now() - lastProgress_;
        // finished_ is read again after the sleep, so a run that ended meanwhile is not reported
        // as hung. With the half-second poll, a hang shows up shortly after 600 s without
        // progress.
        if (finished_ || stuck < kHangSeconds) continue;
        std::lock_guard<std::mutex> lock(actionsMutex_);
        std::printf("soak: FAILED after %s s (seed %u): the last action has not finished for %s s of real time (a hang)\n",
                    talon::FormatFixed(elapsed(), 1).c_str(), settings_.seed, talon::FormatFixed(stuck, 0).c_str());
        std::printf("soak: last actions (replay with --seed %u):\n", settings_.seed);
        for (const std::string& action : lastActions_) std::printf("  %s\n", action.c_str());
        // _Exit runs no destructors or exit handlers, which might wait on the stuck thread, and it
        // need not write out buffered output, so the report is flushed first.
        std::fflush(stdout);
        std::_Exit(1);
    }
}

int Soak::Run() {
    started_ = Now();
    lastProgress_ = started_;
    // Started only after both times are set, since the watch measures from lastProgress_ straight
    // away.
    std::thread hangWatch([this] { watchForHangs(); });
    Config::showIntro = false;
    std::fprintf(stderr, "soak: %s s of real time, seed %u\n", talon::FormatShortest(settings_.seconds).c_str(), settings_.seed);
    // Every scene first, then at random.
    for (size_t i = 0; i < talon::Engine::Get().scenes().SceneNames().size() && !monitor_.failed(); ++i) {
        // act may change the scene as well, but it advances the same turn, so this round still
        // reaches each scene. The round does not look at the time, so even a very short soak goes
        // through it.
        changeScene();
        for (int k = 0; k < 6 && !monitor_.failed(); ++k) act();
    }
    while (elapsed() < settings_.seconds && !monitor_.failed() && !talon::App::quitRequested()) act();
    // Has to come before the join: the watch loop ends only on this flag, and the join may then
    // take up to one poll of half a second.
    finished_ = true;
    hangWatch.join();
    // Stopped by a signal before its time: not a clean run of that length.
    if (!monitor_.failed() && elapsed() < settings_.seconds)
        monitor_.Fail("stopped after " + talon::FormatFixed(elapsed(), 1) + " s of " +
                      talon::FormatShortest(settings_.seconds) + " s");
    talon::ScriptedInput::ReleaseAll();
    // Checked only when nothing has failed yet, so the report keeps the failure that stopped the
    // run.
    if (!monitor_.failed()) monitor_.CheckMemoryAtEnd(settings_.seconds);
    report();
    return monitor_.failed() ? 1 : 0;
}

// Reads the action list without the lock, which holds because Run has already joined the hang
// watch.
void Soak::report() const {
    std::printf("soak: %s after %s s (seed %u): %lld actions, %d scene loads, %d buttons, missions %d started, %d won, "
                "%d lost, %d aborted, %d retried; memory at most %s MB in the first minute, %s MB in the last\n",
                monitor_.failed() ? "FAILED" : "clean", talon::FormatFixed(elapsed(), 1).c_str(), settings_.seed,
                counts_.actions, counts_.scenes, counts_.buttons, counts_.missionsStarted, counts_.won, counts_.lost,
                counts_.aborted, counts_.retried, talon::FormatFixed(monitor_.baselineMegabytes(), 1).c_str(),
                talon::FormatFixed(monitor_.latestMegabytes(), 1).c_str());
    if (monitor_.failed()) std::printf("soak: %s\n", monitor_.failure().c_str());
    std::printf("soak: last actions (replay with --seed %u):\n", settings_.seed);
    for (const std::string& action : lastActions_) std::printf("  %s\n", action.c_str());
    std::fflush(stdout);
}

void Soak::Install(talon::AppHooks& hooks) {
    talon::CommandLine::AddOption({"soak", true, "SECONDS: random legal input through every scene and mission for this long (real time)", true});
    // The earlier hook is copied before it is replaced, so that several modes can share customRun:
    // without --soak the call passes on to it, or gives -1 when there was none.
    auto previous = hooks.customRun;
    hooks.customRun = [previous](const talon::AppOptions& options) {
        auto it = options.extra.find("soak");
        if (it == options.extra.end()) return previous ? previous(options) : -1;
        const auto seconds = talon::ParseDouble(it->second);
        // The finite test is what stops NaN, which would pass both comparisons because each is
        // false for it.
        if (!seconds || !std::isfinite(*seconds) || *seconds <= 0.0 || *seconds > kLongestSoak) {
            std::fprintf(stderr, "kestrel: bad value for --soak: \"%s\"\n", it->second.c_str());
            return 2;
        }
        if (!talon::App::headless()) {
            std::fprintf(stderr, "kestrel: --soak runs headless only\n");
            return 2;
        }
        SoakSettings settings;
        settings.seconds = *seconds;
        settings.seed = options.seed;
        // The exit code is 0 for a full run without failures and 1 for a failed one; the 2
        // returned above marks a command line that cannot be used.
        return Soak(settings).Run();
    };
}
