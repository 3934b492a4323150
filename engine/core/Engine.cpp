/*
 * Runs the game one frame at a time and keeps the ordered list of systems that join in. Each frame
 * moves the clocks first, then runs input, fixed steps, updates, drawing and GUI, and leaves
 * removals and scene changes until after drawing. Systems are held by shared pointer, and a
 * version number tells GetSystem when its remembered answer is stale.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace talon {

Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

Engine::Engine() : scene_(std::make_unique<Scene>()), sceneManager_(std::make_unique<SceneManager>()) {}

void Engine::AddSystem(std::shared_ptr<EngineSystem> system) {
    systems_.push_back(std::move(system));
    ++systemsVersion_;
    sortSystems();
}

void Engine::RemoveSystem(EngineSystem* system) {
    systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [&](auto& s) { return s.get() == system; }),
                   systems_.end());
    ++systemsVersion_;
}

void Engine::sortSystems() {
    // Stable, so systems of equal order keep the order in which they were added.
    std::stable_sort(systems_.begin(), systems_.end(), [](auto& a, auto& b) { return a->order() < b->order(); });
}

void Engine::Frame(float realDeltaSeconds) {
    // The negated test catches NaN as well as negative times; either would spoil the running
    // clocks.
    if (!(realDeltaSeconds >= 0.0f)) realDeltaSeconds = 0.0f;
    ++Time::frameCount;
    Time::unscaledDeltaTime = realDeltaSeconds;
    Time::unscaledTime += realDeltaSeconds;
    Time::realtimeSinceStartup += realDeltaSeconds;
    // The cap comes before the scale: with a maximum of 0.1 and a scale of 0.5, a 0.4 s hitch
    // advances game time by 0.05 s.
    Time::deltaTime = std::min(realDeltaSeconds, Time::maximumDeltaTime) * Time::timeScale;
    Time::time += Time::deltaTime;

    // The copy also shares ownership: a system removed mid-frame stays alive and gets its
    // remaining calls, and an added one joins next frame.
    auto systems = systems_;  // a system may add or remove systems during the frame
    for (auto& s : systems) s->BeginFrame();
    scene_->RunPendingStarts();

    // Physics steps on game time; none while the time scale is 0.
    fixedAccumulator_ += Time::deltaTime;
    // The remainder carries over: 0.05 s with a 0.02 s step gives two steps and leaves 0.01. The
    // second test prevents an endless loop when the step is zero.
    while (fixedAccumulator_ >= Time::fixedDeltaTime && Time::fixedDeltaTime > 0.0f) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        Time::inFixedTimeStep = true;
        scene_->RunFixedUpdate();
        for (auto& s : systems) s->PhysicsStep(Time::fixedDeltaTime);
        Time::inFixedTimeStep = false;
        scene_->RunPendingStarts();
    }

    scene_->RunUpdate();
    scene_->RunDelayedCallsAndRoutines();
    scene_->RunPendingStarts();
    scene_->RunLateUpdate();
    for (auto& s : systems) s->Render();

    bool guiHandled = false;
    auto gui = scene_->GuiComponents();
    for (auto& s : systems)
        if (s->RunGUI(gui)) {
            guiHandled = true;
            break;
        }
    // Tested again for each component, since an earlier OnGUI may have switched a later one off.
    if (!guiHandled)
        for (Component* c : gui)
            if (c->isActiveAndEnabled()) c->OnGUI();

    scene_->ProcessRemovals();
    sceneManager_->ProcessPending();
    for (auto& s : systems) s->EndFrame();
}

void Engine::ApplicationPause(bool paused) { scene_->RunApplicationPause(paused); }
void Engine::ApplicationFocus(bool focused) { scene_->RunApplicationFocus(focused); }
void Engine::ApplicationQuit() { scene_->RunApplicationQuit(); }

void Engine::NotifySceneUnload() {
    auto systems = systems_;
    for (auto& s : systems) s->BeforeSceneUnload();
}

void Engine::NotifySceneLoaded() {
    auto systems = systems_;
    for (auto& s : systems) s->AfterSceneLoad();
}

void Engine::Reset() {
    scene_->Clear();
    sceneManager_ = std::make_unique<SceneManager>();
    systems_.clear();
    // Counts on instead of returning to 1; otherwise a GetSystem answer remembered from before the
    // reset could match again and hand out a dead pointer.
    ++systemsVersion_;
    fixedAccumulator_ = 0.0f;
    Time::Reset();
}

}  // namespace talon
