// The component registry: type name -> factory, reflected fields and named operations.
// Registration sits next to each class in its .cpp (TALON_REGISTER), so loading, the
// inspector, the scenario runner and Invoke-by-name all see the same table.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"

namespace talon {

// One reflected field as a pair of type-erased accessors. Both downcast without a check, so the
// component passed in must be of the class that registered the field, or derived from it; that is
// how inherited fields work on a derived component.
struct FieldInfo {
    std::string name;
    std::function<Json(const Component&)> get;
    std::function<void(Component&, const Json&, LoadContext*)> set;
};

struct MethodInfo {
    std::string name;
    // Number of parameters the method declares. The call itself doesn't enforce it.
    size_t arity = 0;
    // Arguments as a JSON array; the result is null for void operations.
    std::function<Json(Component&, const Json&)> call;
};

struct ComponentType {
    std::string name;
    std::string baseName;
    // type_index has no default constructor, so void stands in until the builder sets the real
    // type.
    std::type_index type = typeid(void);
    int priority = 0;  // lower runs its creation hooks and its first run (Start) first
    // Empty for a type that is abstract or has no default constructor; ComponentRegistry::Create
    // then returns null.
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> ownFields;
    std::vector<MethodInfo> ownMethods;

    // Own and inherited (base first).
    std::vector<const FieldInfo*> fields() const;
    const FieldInfo* field(const std::string& fieldName) const;
    const MethodInfo* method(const std::string& methodName) const;
    const ComponentType* base() const;
};

class ComponentRegistry {
public:
    static void Add(ComponentType type);
    // Both overloads return null for an unregistered type. The pointer refers to the registry's
    // own entry, so callers must not delete it.
    static const ComponentType* Find(const std::string& name);
    static const ComponentType* Find(const std::type_info& type);
    // Sorted by name, not by priority or registration order.
    static std::vector<const ComponentType*> All();
    static std::unique_ptr<Component> Create(const std::string& name);
};

namespace detail {
template <class T, class R, class... A, size_t... I>
Json invokeMethod(T& self, R (T::*fn)(A...), const Json& args, std::index_sequence<I...>) {
    // Decayed types give a parameter such as const std::string& a real string to refer to during
    // the call. The tuple value-initialises its elements, so missing arguments keep their
    // defaults: a method taking two ints, called with [7], gets 7 and 0. Surplus arguments are
    // ignored.
    std::tuple<std::decay_t<A>...> values;
    ((I < args.size() ? FieldCodec<std::decay_t<A>>::Read(args[I], std::get<I>(values), nullptr) : void()), ...);
    if constexpr (std::is_void_v<R>) {
        (self.*fn)(std::get<I>(values)...);
        return nullptr;
    } else {
        return FieldCodec<std::decay_t<R>>::Write((self.*fn)(std::get<I>(values)...));
    }
}
}  // namespace detail

// Collects a type's description through chained calls. Each member pointer is captured in a lambda
// that restores the concrete type T, so the registry can treat every component alike.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(std::string name) {
        type_.name = std::move(name);
        type_.type = typeid(T);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            type_.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }

    template <class F>
    TypeBuilder& field(const std::string& name, F T::*member) {
        // F is deduced from the member pointer and selects the codec, so a field whose type has no
        // FieldCodec fails at compile time.
        type_.ownFields.push_back(FieldInfo{
            name,
            [member](const Component& c) { return FieldCodec<F>::Write(static_cast<const T&>(c).*member); },
            [member](Component& c, const Json& json, LoadContext* ctx) {
                FieldCodec<F>::Read(json, static_cast<T&>(c).*member, ctx);
            }});
        return *this;
    }
    // A computed property through a getter and setter.
    template <class F>
    TypeBuilder& property(const std::string& name, F (T::*getter)() const, void (T::*setter)(F)) {
        type_.ownFields.push_back(FieldInfo{
            name, [getter](const Component& c) { return FieldCodec<std::decay_t<F>>::Write((static_cast<const T&>(c).*getter)()); },
            [setter, getter](Component& c, const Json& json, LoadContext* ctx) {
                // Reading starts from the current value, so whatever the codec leaves untouched
                // goes back through the setter unchanged. The setter runs in either case, along
                // with any side effects it has.
                auto value = (static_cast<T&>(c).*getter)();
                FieldCodec<std::decay_t<F>>::Read(json, value, ctx);
                (static_cast<T&>(c).*setter)(value);
            }});
        return *this;
    }
    template <class R, class... A>
    TypeBuilder& method(const std::string& name, R (T::*fn)(A...)) {
        // The signature is deduced from fn, so an overloaded method needs a cast to pick one, and
        // a const method doesn't match this parameter.
        type_.ownMethods.push_back(MethodInfo{name, sizeof...(A), [fn](Component& c, const Json& args) {
                                                  return detail::invokeMethod(static_cast<T&>(c), fn, args,
                                                                              std::index_sequence_for<A...>{});
                                              }});
        return *this;
    }
    // Takes a name, not a type, so the base need not be registered yet.
    TypeBuilder& base(const std::string& baseName) {
        type_.baseName = baseName;
        return *this;
    }
    TypeBuilder& priority(int value) {
        type_.priority = value;
        return *this;
    }
    // Moves the description out, so a builder can be built only once.
    ComponentType build() { return std::move(type_); }

private:
    ComponentType type_;
};

// Exists for its constructor: a static instance adds the type during static initialisation.
struct Registration {
    explicit Registration(ComponentType type) { ComponentRegistry::Add(std::move(type)); }
};

#define TALON_CONCAT_INNER(a, b) a##b
#define TALON_CONCAT(a, b) TALON_CONCAT_INNER(a, b)
// TALON_REGISTER(Type, builder expression): e.g.
//   TALON_REGISTER(EndMission, TypeBuilder<EndMission>("EndMission").field("WaitTime", &EndMission::WaitTime))
#define TALON_REGISTER(Type, ...) \
    static ::talon::Registration TALON_CONCAT(talonRegistration_, __LINE__){(__VA_ARGS__).build()}

// ---- references ------------------------------------------------------------------------

namespace detail {
// Goes from an object to the T that a reference wants: the object itself, its transform, or the
// component GetComponent finds. Null stays null.
template <class T>
T* castTarget(GameObject* object) {
    if (!object) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) return object;
    else if constexpr (std::is_same_v<T, Transform>) return object->transform();
    else return object->GetComponent<T>();
}
}  // namespace detail

// A component is written as the path of its object, so the path alone doesn't tell which component
// was meant; T has to supply that. An unset handle and one whose target was removed both write
// null.
template <class T>
Json FieldCodec<Ref<T>>::Write(const Ref<T>& ref) {
    T* target = ref.get();
    if (!target) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) return PathOf(target);
    else return PathOf(target->gameObject());
}

}  // namespace talon
