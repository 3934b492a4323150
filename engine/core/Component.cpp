/*
 * Passes a component's requests on to the objects that carry them out. Name, tag and transform
 * come from its GameObject, while delayed calls and routines go to a Scene, with the component
 * given as their owner. The scene is looked up afresh on each call and not stored here.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace talon {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
// The name and tag accessors need an attached component; transform() is the one that returns
// nullptr without a GameObject.
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

void Component::setEnabled(bool value) {
    // Setting the same value again neither moves the shared counter nor reaches the scene.
    if (enabled_ == value) return;
    enabled_ = value;
    ++enabledChanges_;
    if (gameObject_ && gameObject_->scene()) gameObject_->scene()->RefreshEnabled(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyRequested_ && gameObject_ && !gameObject_->destroyRequested() &&
           gameObject_->activeInHierarchy();
}

// The class is polymorphic, so typeid yields the most derived type and not Component.
const ComponentType* Component::type() const { return ComponentRegistry::Find(typeid(*this)); }

// A component without an object, or whose object is in no scene, falls back to the engine's scene,
// so scheduling works for it too.
static Scene* sceneOf(const Component* c) {
    return c->gameObject() && c->gameObject()->scene() ? c->gameObject()->scene() : &Engine::Get().scene();
}

void Component::Invoke(const std::string& method, float delaySeconds) {
    // A repeat interval of -1 marks a one-off call, and the null function means that the method is
    // identified by its name alone.
    sceneOf(this)->ScheduleCall(this, method, delaySeconds, -1.0f, nullptr);
}

void Component::Invoke(const std::string& name, float delaySeconds, std::function<void()> call) {
    sceneOf(this)->ScheduleCall(this, name, delaySeconds, -1.0f, std::move(call));
}

void Component::InvokeRepeating(const std::string& method, float delaySeconds, float repeatSeconds) {
    sceneOf(this)->ScheduleCall(this, method, delaySeconds, repeatSeconds, nullptr);
}

// The name is passed by pointer so that nullptr can stand for all of this component's calls, as
// the overloads without a name use it.
void Component::CancelInvoke(const std::string& name) { sceneOf(this)->CancelCalls(this, &name); }
void Component::CancelInvoke() { sceneOf(this)->CancelCalls(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return sceneOf(this)->HasCalls(this, &name); }
bool Component::IsInvoking() const { return sceneOf(this)->HasCalls(this, nullptr); }

RoutineHandle Component::StartCoroutine(Routine routine) { return sceneOf(this)->StartRoutine(this, std::move(routine)); }
void Component::StopCoroutine(const RoutineHandle& handle) { sceneOf(this)->StopRoutine(handle); }
void Component::StopAllCoroutines() { sceneOf(this)->StopRoutines(this); }

}  // namespace talon
