// How a field of a component reads from and writes to JSON: the one conversion used by
// scene/prefab loading, the developer inspector, the scenario runner and --dump.
// Modules add their own types by specialising FieldCodec<T>.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace talon {

class GameObject;
class Component;
using Json = nlohmann::json;

// Resolves object paths while a file is being loaded; references are bound only once
// every object of the file exists.
struct LoadContext {
    virtual ~LoadContext() = default;
    virtual GameObject* Resolve(std::string_view path) const = 0;
    virtual void Defer(std::function<void()> fixup) = 0;
};

// Resolves a path at run time (no file being loaded): a root name, then child names.
GameObject* ResolvePathNow(std::string_view path);
// The path of an object from its root ("Root/Child/Leaf").
std::string PathOf(const GameObject* object);

template <class T, class Enable = void>
struct FieldCodec;

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_same_v<T, std::string>>> {
    static Json Write(const T& value) { return value; }
    static void Read(const Json& json, T& value, LoadContext*) {
        if constexpr (std::is_same_v<T, bool>) {
            value = json.is_boolean() ? json.get<bool>() : (json.is_number() ? json.get<double>() != 0 : value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (json.is_string()) value = json.get<std::string>();
        } else {
            if (json.is_number()) value = json.get<T>();
            else if (json.is_boolean()) value = json.get<bool>() ? T(1) : T(0);
        }
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static Json Write(const T& value) { return static_cast<long long>(value); }
    static void Read(const Json& json, T& value, LoadContext*) {
        if (json.is_number()) value = static_cast<T>(json.get<long long>());
    }
};

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static Json Write(const V& v) {
        Json out = Json::array();
        for (glm::length_t i = 0; i < N; ++i) out.push_back(v[i]);
        return out;
    }
    static void Read(const Json& json, V& v, LoadContext*) {
        if (!json.is_array()) return;
        for (glm::length_t i = 0; i < N && i < static_cast<glm::length_t>(json.size()); ++i)
            if (json[i].is_number()) v[i] = json[i].get<float>();
    }
};

// Quaternions are written as Euler degrees (x, y, z); four numbers read as x, y, z, w.
template <>
struct FieldCodec<Quaternion> {
    static Json Write(const Quaternion& q);
    static void Read(const Json& json, Quaternion& q, LoadContext*);
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static Json Write(const Color& c);
    static void Read(const Json& json, Color& c, LoadContext*);
};

// Curves: a list of keys [time, value] or [time, value, inTangent, outTangent].
template <>
struct FieldCodec<AnimationCurve> {
    static Json Write(const AnimationCurve& curve);
    static void Read(const Json& json, AnimationCurve& curve, LoadContext*);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static Json Write(const std::vector<T>& values) {
        Json out = Json::array();
        for (const T& v : values) out.push_back(FieldCodec<T>::Write(v));
        return out;
    }
    static void Read(const Json& json, std::vector<T>& values, LoadContext* ctx) {
        if (!json.is_array()) return;
        values.clear();
        values.resize(json.size());
        for (size_t i = 0; i < json.size(); ++i) FieldCodec<T>::Read(json[i], values[i], ctx);
    }
};

namespace detail {
template <class T>
T* castTarget(GameObject* object);
}

// References: the path of the target object; a component reference binds the first
// component of that type on the object.
template <class T>
struct FieldCodec<Ref<T>> {
    static Json Write(const Ref<T>& ref);
    static void Read(const Json& json, Ref<T>& ref, LoadContext* ctx) {
        std::string path;
        if (json.is_string()) path = json.get<std::string>();
        else if (json.is_object() && json.contains("ref") && json["ref"].is_string()) path = json["ref"].get<std::string>();
        else {
            ref.reset();
            return;
        }
        if (ctx) {
            ctx->Defer([&ref, path, ctx] { ref = detail::castTarget<T>(ctx->Resolve(path)); });
        } else {
            ref = detail::castTarget<T>(ResolvePathNow(path));
        }
    }
};

}  // namespace talon
