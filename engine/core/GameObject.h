// A named object in the scene: a Transform, a layer, a tag, an active flag and an ordered
// list of components. Lookups by name and type follow the engine's find rules.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace talon {

class Scene;

class GameObject : public Object {
public:
    explicit GameObject(std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    bool destroyRequested() const { return destroyRequested_; }
    // Being built from data: its creation hooks wait until the whole tree exists.
    bool dormant() const { return dormant_; }

    // Adds a component; on a live, active object its Awake and OnEnable run before this returns.
    template <class T>
    T* AddComponent() {
        auto component = std::make_unique<T>();
        T* raw = component.get();
        attach(std::move(component));
        return raw;
    }
    // By registered type name; nullptr when the name is unknown.
    Component* AddComponent(const std::string& typeName);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) out.push_back(t);
        return out;
    }
    Component* GetComponent(const std::string& typeName) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the method registered under that name on every component that has it.
    // Returns true when at least one component had it.
    bool SendMessage(const std::string& method);

    // Find rules: an active object of that name if one exists, else an inactive one.
    // A name with '/' is a path from a root object.
    static GameObject* Find(std::string_view name);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    static GameObject* FindWithTag(const std::string& tag);

    // A new empty object in the current scene (its creation hooks run as components are added).
    static GameObject* Create(std::string name, Transform* parent = nullptr);

private:
    friend class Scene;
    friend class Transform;
    void attach(std::unique_ptr<Component> component);

    std::string name_;
    int layer_ = 0;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    // activeInHierarchy is asked for every hook of every component: the answer is kept until
    // some object anywhere is switched or moved to another parent.
    static inline uint64_t hierarchyGeneration_ = 1;
    mutable uint64_t activeCacheGeneration_ = 0;
    mutable bool activeCache_ = false;
    bool destroyRequested_ = false;
    bool surviveLoad_ = false;
    bool dormant_ = false;  // being built from data: hooks wait until the whole tree exists
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    uint64_t creationIndex_ = 0;
};

// Removal (takes effect at the end of the frame, or after `delay` seconds of game time).
void Destroy(Object* object, float delay = 0.0f);
inline void Destroy(GameObject* object, float delay = 0.0f) { Destroy(static_cast<Object*>(object), delay); }
inline void Destroy(Component* component, float delay = 0.0f) { Destroy(static_cast<Object*>(component), delay); }
void DontDestroyOnLoad(GameObject* object);

// ---- templates -------------------------------------------------------------------------

namespace detail {
template <class T, class Visit>
bool visitChildren(const Transform* t, bool includeInactive, Visit&& visit) {
    GameObject* go = t->gameObject();
    if (go->destroyRequested() || (!includeInactive && !go->activeInHierarchy())) return false;
    for (const auto& c : go->components())
        if (auto* typed = dynamic_cast<T*>(c.get()))
            if (visit(typed)) return true;
    for (Transform* child : t->children())
        if (visitChildren<T>(child, includeInactive, visit)) return true;
    return false;
}
}  // namespace detail

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    detail::visitChildren<T>(transform_, includeInactive, [&](T* t) { found = t; return true; });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    detail::visitChildren<T>(transform_, includeInactive, [&](T* t) { out.push_back(t); return false; });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace talon
