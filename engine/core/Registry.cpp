/*
 * Holds the registered component types in two tables, one from name to description and one from
 * C++ type to name; a lookup by type goes through both. A type stores its base as a name that is
 * resolved at each query, so base and derived types can register in any order.
 */
#include "engine/core/Registry.h"

#include <map>
#include <unordered_map>

#include "engine/core/Log.h"

namespace talon {
namespace {
struct Tables {
    std::map<std::string, ComponentType> byName;
    std::unordered_map<std::type_index, std::string> nameByType;
};
Tables& tables() {
    static Tables t;
    return t;
}
}  // namespace

void ComponentRegistry::Add(ComponentType type) {
    auto& t = tables();
    t.nameByType[type.type] = type.name;
    std::string name = type.name;
    // A second Add under the same name overwrites the entry in place, so pointers handed out
    // earlier stay valid and show the new description.
    t.byName[name] = std::move(type);
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    auto& t = tables();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Find(const std::type_info& type) {
    auto& t = tables();
    auto it = t.nameByType.find(std::type_index(type));
    return it == t.nameByType.end() ? nullptr : Find(it->second);
}

std::vector<const ComponentType*> ComponentRegistry::All() {
    std::vector<const ComponentType*> out;
    for (auto& [name, type] : tables().byName) out.push_back(&type);
    return out;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
    const ComponentType* type = Find(name);
    if (!type || !type->create) return nullptr;
    return type->create();
}

const ComponentType* ComponentType::base() const { return baseName.empty() ? nullptr : ComponentRegistry::Find(baseName); }

std::vector<const FieldInfo*> ComponentType::fields() const {
    std::vector<const FieldInfo*> out;
    // A type that names itself as its base would recurse forever without the second test.
    if (const ComponentType* b = base(); b && b != this) out = b->fields();
    for (const auto& f : ownFields) out.push_back(&f);
    return out;
}

const FieldInfo* ComponentType::field(const std::string& fieldName) const {
    // Own fields are searched before the base's, so a redeclared name finds the derived one here,
    // while fields() lists both.
    for (const auto& f : ownFields)
        if (f.name == fieldName) return &f;
    const ComponentType* b = base();
    return b && b != this ? b->field(fieldName) : nullptr;
}

const MethodInfo* ComponentType::method(const std::string& methodName) const {
    for (const auto& m : ownMethods)
        if (m.name == methodName) return &m;
    const ComponentType* b = base();
    return b && b != this ? b->method(methodName) : nullptr;
}

}  // namespace talon
