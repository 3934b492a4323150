// The live world: every GameObject (scene objects and those kept across loads), the
// lifecycle rules (creation, enable, start, removal), delayed calls and routines.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace talon {

struct RoutineState {
    Routine::Handle handle;
    std::shared_ptr<ObjectLife> owner;
    GameObject* ownerObject = nullptr;
    bool finished = false;
    bool cancelled = false;
    bool running = false;
    int lastStepFrame = -1;  // a routine steps at most once a frame, and not in the frame it began
};

struct DelayedCall {
    std::shared_ptr<ObjectLife> owner;
    Component* component = nullptr;
    std::string name;
    double dueTime = 0.0;
    float repeat = -1.0f;  // < 0: once
    uint64_t sequence = 0;
    std::function<void()> call;  // empty: the registered method `name`
    bool cancelled = false;
};

class Scene {
public:
    Scene();
    ~Scene();

    // ---- objects ----
    GameObject* CreateObject(std::string name, Transform* parent = nullptr, bool dormant = false);
    // Runs the creation hooks of a tree built dormant (from data), in the engine's order.
    void Awaken(GameObject* root);
    // Several trees at once (a scene file): class priority orders across all of them.
    void AwakenAll(const std::vector<GameObject*>& roots);
    void RequestDestroy(Object* object, float delay);
    void MarkSurviveLoad(GameObject* object);

    const std::vector<GameObject*>& objects() const { return objectList_; }
    std::vector<GameObject*> roots() const;
    GameObject* Find(std::string_view name) const;

    // Components of a type, in creation order. The matches of each asked-for type are kept
    // until the scene's components change, so asking every frame costs no type tests.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : componentsOfType(typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }))
            if (usable(c, includeInactive)) out.push_back(dynamic_cast<T*>(c));
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : componentsOfType(typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }))
            if (usable(c, includeInactive)) return dynamic_cast<T*>(c);
        return nullptr;
    }

    // ---- frame phases (called by Engine) ----
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunDelayedCallsAndRoutines();
    void RunApplicationPause(bool paused);
    void RunApplicationFocus(bool focused);
    void RunApplicationQuit();
    // Components whose OnGUI should run this frame, in creation order.
    std::vector<Component*> GuiComponents();
    // Removals requested this frame take effect here.
    void ProcessRemovals();
    // Scene unload: removes every object not marked to survive.
    void UnloadSceneObjects();
    // Everything, including survivors (tests and shutdown).
    void Clear();

    // ---- delayed calls and routines ----
    void ScheduleCall(Component* owner, const std::string& name, float delay, float repeat, std::function<void()> call);
    void CancelCalls(const Component* owner, const std::string* name);
    bool HasCalls(const Component* owner, const std::string* name) const;
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutines(const Component* owner);

    // ---- state changes (called by GameObject/Component) ----
    void OnComponentAttached(Component* component);
    void RefreshActivation(GameObject* root);
    void RefreshEnabled(Component* component);

    size_t liveObjectCount() const;

private:
    const std::vector<Component*>& componentsOfType(const std::type_info& type,
                                                    bool (*isOfType)(Component*)) const;
    struct HookList;
    // The components whose class has the hook (as far as calls have shown), creation order, and
    // which of them were active and enabled when last looked at.
    HookList& withHook(Component::FrameHook hook);
    // Calls one frame hook on every component that has it, as a walk of the whole list would.
    void runPhase(Component::FrameHook hook, void (Component::*method)());
    void componentsChanged() { ++componentsGeneration_; }
    bool usable(const Component* c, bool includeInactive) const;
    void awakeAndEnable(Component* c);
    void collectTree(GameObject* root, std::vector<GameObject*>& out) const;
    void destroyNow(GameObject* object);
    void runHook(Component* c, void (Component::*hook)());
    // Awake components (and, when asked, only active and enabled ones), in creation order.
    template <class Hook>
    void forEachAwake(bool requireActive, Hook&& hook);
    void removeStoppedRoutines();

    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> objectList_;  // creation order; removed entries compacted at frame end
    std::vector<Component*> components_;   // creation order
    std::vector<Component*> pendingStart_;
    std::vector<Object*> pendingRemoval_;
    struct TimedRemoval {
        std::shared_ptr<ObjectLife> target;
        double dueTime;
    };
    std::vector<TimedRemoval> timedRemovals_;
    std::vector<DelayedCall> calls_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    uint64_t nextCreationIndex_ = 1;
    uint64_t nextCallSequence_ = 1;
    bool removalsDirty_ = false;

    uint64_t componentsGeneration_ = 0;
    struct TypeMatches {
        uint64_t generation = ~uint64_t(0);
        std::vector<Component*> components;
    };
    mutable std::unordered_map<std::type_index, TypeMatches> typeMatches_;
    struct HookList {
        uint64_t generation = ~uint64_t(0);
        uint64_t absentNotes = ~uint64_t(0);
        // Made anew, never changed in place: a phase keeps walking the list it began with.
        std::shared_ptr<const std::vector<Component*>> components = std::make_shared<std::vector<Component*>>();
        // Positions in `components` of those that were active and enabled when it was made or
        // when the hierarchy or an enabled flag last changed (most of a scene sits inactive).
        std::shared_ptr<const std::vector<uint32_t>> runnable = std::make_shared<std::vector<uint32_t>>();
        uint64_t runnableHierarchy = ~uint64_t(0);
        uint64_t runnableEnabled = ~uint64_t(0);
    };
    HookList hookLists_[4];
};

}  // namespace talon
