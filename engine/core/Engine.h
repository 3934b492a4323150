// The frame loop and the registry of engine systems (input, physics, rendering, UI) that
// plug into its phases. One Engine per program; tests reset it between cases.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Scene.h"

namespace talon {

class Component;
class SceneManager;

// A module that takes part in the frame (physics steps, input, drawing). Lower order runs
// first within a phase.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int order() const { return 0; }
    virtual void BeginFrame() {}              // read input
    virtual void PhysicsStep(float) {}        // after FixedUpdate; deliver triggers and contacts
    virtual void Render() {}                  // after LateUpdate
    // The GUI pass; return true when the system ran the components' OnGUI itself.
    virtual bool RunGUI(const std::vector<Component*>&) { return false; }
    virtual void EndFrame() {}                // after removals and scene loads
    virtual void BeforeSceneUnload() {}
    virtual void AfterSceneLoad() {}
};

class Engine {
public:
    static Engine& Get();

    Scene& scene() { return *scene_; }
    SceneManager& scenes() { return *sceneManager_; }

    void AddSystem(std::shared_ptr<EngineSystem> system);
    void RemoveSystem(EngineSystem* system);
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // One frame of `realDeltaSeconds` of wall-clock (or simulated) time.
    void Frame(float realDeltaSeconds);
    void ApplicationPause(bool paused);
    void ApplicationFocus(bool focused);
    void ApplicationQuit();

    void NotifySceneUnload();
    void NotifySceneLoaded();

    // Back to an empty world, time at zero, no systems (tests).
    void Reset();

    float fixedAccumulator() const { return fixedAccumulator_; }

private:
    Engine();
    void sortSystems();

    std::unique_ptr<Scene> scene_;
    std::unique_ptr<SceneManager> sceneManager_;
    std::vector<std::shared_ptr<EngineSystem>> systems_;
    float fixedAccumulator_ = 0.0f;
};

}  // namespace talon
