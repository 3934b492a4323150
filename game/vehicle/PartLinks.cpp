/*
 * Objects are looked up by name and components by type name, then driven through the registered
 * type information. Null or dead components are turned away before their type is used, so callers
 * may pass a lookup result straight on.
 */
#include "game/vehicle/PartLinks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

namespace PartLinks {

talon::Component* Find(const std::string& objectName, const std::string& typeName) {
    talon::GameObject* go = talon::GameObject::Find(objectName);
    return go ? go->GetComponent(typeName) : nullptr;
}

// Walks depth first with its own stack and adds at most one component per object.
std::vector<talon::Component*> FindAllBelow(const std::string& objectName, const std::string& typeName) {
    std::vector<talon::Component*> found;
    talon::GameObject* root = talon::GameObject::Find(objectName);
    if (!root) return found;
    std::vector<talon::Transform*> open{root->transform()};
    while (!open.empty()) {
        talon::Transform* t = open.back();
        open.pop_back();
        if (talon::Component* c = t->gameObject()->GetComponent(typeName)) found.push_back(c);
        const auto& children = t->children();
        // Pushed in reverse because the stack pops the last entry first: with children A and B, A
        // and all below it come before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) open.push_back(*it);
    }
    return found;
}

bool Call(talon::Component* component, const std::string& method, const talon::Json& args) {
    if (!component || !component->isAlive() || !component->type()) return false;
    const talon::MethodInfo* m = component->type()->method(method);
    if (!m) return false;
    // True means the operation was found and called; its own result is not passed on.
    m->call(*component, args);
    return true;
}

bool Set(talon::Component* component, const std::string& field, const talon::Json& value) {
    if (!component || !component->isAlive() || !component->type()) return false;
    const talon::FieldInfo* f = component->type()->field(field);
    if (!f) return false;
    f->set(*component, value, nullptr);
    return true;
}

}  // namespace PartLinks
