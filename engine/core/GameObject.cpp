/*
 * Holds an object's components and active flag, and tells the scene when either changes. Lookups
 * by tag, creation and removal go to the engine's current scene. Components and objects marked for
 * destruction stay in their lists until removed, so the searches here skip them.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace talon {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    // The generation is shared by all objects, so one switch anywhere makes every cached answer
    // stale. It starts at 1 and the cache at 0, so the first call always computes.
    if (activeCacheGeneration_ == hierarchyGeneration_) return activeCache_;
    bool active = true;
    for (const Transform* t = transform_; t && active; t = t->parent()) active = t->gameObject()->activeSelf_;
    activeCache_ = active;
    activeCacheGeneration_ = hierarchyGeneration_;
    return active;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    // Must come before RefreshActivation, so that activeInHierarchy calls made from there do not
    // get the old answer.
    ++hierarchyGeneration_;
    if (scene_) scene_->RefreshActivation(this);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    // The owner is set before the scene hears of the component, as its hooks may use it.
    component->gameObject_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    if (scene_) scene_->OnComponentAttached(raw);
}

Component* GameObject::AddComponent(const std::string& typeName) {
    auto component = ComponentRegistry::Create(typeName);
    if (!component) return nullptr;
    Component* raw = component.get();
    attach(std::move(component));
    return raw;
}

Component* GameObject::GetComponent(const std::string& typeName) const {
    const ComponentType* wanted = ComponentRegistry::Find(typeName);
    for (const auto& c : components_) {
        if (c->destroyRequested_) continue;
        // Walks up the base types, so a base type's name also finds a derived component. An
        // unknown name gives a null wanted, which matches nothing.
        for (const ComponentType* t = c->type(); t; t = t->base())
            if (t == wanted) return c.get();
    }
    return nullptr;
}

bool GameObject::SendMessage(const std::string& method) {
    bool any = false;
    // Goes by index because the called method may add components and so move the vector's storage.
    // The size is read again each time, so components added meanwhile get the message too.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyRequested_) continue;
        const ComponentType* t = c->type();
        const MethodInfo* m = t ? t->method(method) : nullptr;
        // A method that takes arguments is not called and does not count as found.
        if (m && m->arity == 0) {
            m->call(*c, Json::array());
            any = true;
        }
    }
    return any;
}

GameObject* GameObject::Find(std::string_view name) { return Engine::Get().scene().Find(name); }

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : Engine::Get().scene().objects())
        if (!go->destroyRequested_ && go->activeInHierarchy() && go->tag_ == tag) out.push_back(go);
    return out;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    auto all = FindGameObjectsWithTag(tag);
    // The first in the scene's object order; inactive objects were already left out.
    return all.empty() ? nullptr : all.front();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Get().scene().CreateObject(std::move(name), parent);
}

void Destroy(Object* object, float delay) {
    // Null is ignored, so a failed lookup can be passed straight in.
    if (!object) return;
    Engine::Get().scene().RequestDestroy(object, delay);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object) Engine::Get().scene().MarkSurviveLoad(object);
}

}  // namespace talon
