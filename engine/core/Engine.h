// The frame loop and the registry of engine systems (input, physics, rendering, UI) that
// plug into its phases. One Engine per program; tests reset it between cases.
#pragma once

#include <cstdint>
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
    // The first system of that type, or nullptr. Asked for many times a frame (audio sources,
    // queries): the answer is kept until the systems change.
    template <class T>
    T* GetSystem() const {
        struct Found {
            uint64_t version = 0;  // systemsVersion_ starts at 1
            T* system = nullptr;
        };
        thread_local Found found;
        if (found.version != systemsVersion_) {
            found.system = nullptr;
            for (auto& s : systems_)
                if (auto* t = dynamic_cast<T*>(s.get())) {
                    found.system = t;
                    break;
                }
            found.version = systemsVersion_;
        }
        return found.system;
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
    uint64_t systemsVersion_ = 1;  // grows whenever a system comes or goes
    float fixedAccumulator_ = 0.0f;
};

}  // namespace talon
