// The base class of every behaviour attached to a GameObject: lifecycle hooks the engine
// calls, delayed calls by name (Invoke) and resumable routines.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace talon {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct ComponentType;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and not being removed.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Delayed calls on game time. By name: the method registered under that name for this
    // component's type; with a function: any callable, cancellable by the same name.
    void Invoke(const std::string& method, float delaySeconds);
    void Invoke(const std::string& name, float delaySeconds, std::function<void()> call);
    void InvokeRepeating(const std::string& method, float delaySeconds, float repeatSeconds);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // Routines run until their first wait right away, then resume from the frame loop.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // The registered type of this component (nullptr for unregistered test classes).
    const ComponentType* type() const;

    // Hooks. Public so that the engine's systems (physics, UI) can deliver them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions of the per-frame hooks note that the class leaves them out, so the
    // scene stops calling them (thousands of scenery components have none).
    virtual void FixedUpdate() { noteAbsentHook(kFixedUpdateHook); }
    virtual void Update() { noteAbsentHook(kUpdateHook); }
    virtual void LateUpdate() { noteAbsentHook(kLateUpdateHook); }
    virtual void OnGUI() { noteAbsentHook(kGuiHook); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}

    enum FrameHook : uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kGuiHook = 8 };
    // True once a call showed that this component's class has no such hook.
    bool lacksHook(FrameHook hook) const { return (absentHooks_ & hook) != 0; }
    // Grows whenever some component is found to lack a hook (the scene's hook lists follow it).
    static uint64_t absentHookNotes() { return absentHookNotes_; }
    // Grows whenever some component is enabled or disabled (the scene's lists of components
    // to run follow it).
    static uint64_t enabledChanges() { return enabledChanges_; }

private:
    friend class GameObject;
    friend class Scene;

    void noteAbsentHook(FrameHook hook) {
        if (absentHooks_ & hook) return;
        absentHooks_ |= hook;
        ++absentHookNotes_;
    }
    uint8_t absentHooks_ = 0;
    static inline uint64_t absentHookNotes_ = 0;
    static inline uint64_t enabledChanges_ = 0;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableFired_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyRequested_ = false;
    uint64_t creationIndex_ = 0;
};

}  // namespace talon
