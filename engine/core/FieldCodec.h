// How a field of a component reads from and writes to JSON: the one conversion used by
// scene/prefab loading, the developer inspector, the scenario runner and --dump.
// Modules add their own types by specialising FieldCodec<T>.
#pragma once

#include <cmath>
#include <functional>
#include <limits>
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

// Content numbers beyond this are refused: the shipped data stays below 20,000, and a
// size, position or radius near float range turns into infinities and NaNs downstream.
inline constexpr double kMaxContentNumber = 1e6;

// A codec that cannot use a value leaves the field as it was and says what it wanted; the
// loader reports that with the object and the field (see FieldReadScope).
void FieldProblem(const std::string& wanted);

// Collects the first problem of the fields read while it lives (scopes nest; the innermost
// one collects).
class FieldReadScope {
public:
    FieldReadScope();
    ~FieldReadScope();
    FieldReadScope(const FieldReadScope&) = delete;
    FieldReadScope& operator=(const FieldReadScope&) = delete;
    bool failed() const { return !wanted_.empty(); }
    const std::string& wanted() const { return wanted_; }
    void Report(const std::string& wanted) {
        if (wanted_.empty()) wanted_ = wanted;
    }

private:
    std::string wanted_;
    FieldReadScope* outer_;
};

// "a text", "a number", "a list" ... for messages.
std::string JsonKindName(const Json& json);

// A finite number within kMaxContentNumber (and within T's range for whole numbers).
template <class T>
bool ReadContentNumber(const Json& json, T& value) {
    if (json.is_boolean()) {
        value = json.get<bool>() ? T(1) : T(0);
        return true;
    }
    if (!json.is_number()) return false;
    if constexpr (std::is_integral_v<T>) {
        if (json.is_number_float()) {
            const double d = json.get<double>();
            if (!(std::fabs(d) <= kMaxContentNumber) || d != std::floor(d)) return false;
            value = static_cast<T>(d);
            return true;
        }
        if (json.is_number_unsigned()) {
            const auto u = json.get<unsigned long long>();
            if (u > static_cast<unsigned long long>(std::numeric_limits<T>::max())) return false;
            value = static_cast<T>(u);
            return true;
        }
        const auto i = json.get<long long>();
        if (i < static_cast<long long>(std::numeric_limits<T>::min()) ||
            (i > 0 && static_cast<unsigned long long>(i) > static_cast<unsigned long long>(std::numeric_limits<T>::max())))
            return false;
        value = static_cast<T>(i);
        return true;
    } else {
        const double d = json.get<double>();
        if (!(std::fabs(d) <= kMaxContentNumber)) return false;
        value = static_cast<T>(d);
        return true;
    }
}

template <class T, class Enable = void>
struct FieldCodec;

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_same_v<T, std::string>>> {
    static Json Write(const T& value) { return value; }
    static void Read(const Json& json, T& value, LoadContext*) {
        if constexpr (std::is_same_v<T, bool>) {
            if (json.is_boolean()) value = json.get<bool>();
            else if (json.is_number()) value = json.get<double>() != 0;
            else FieldProblem("true or false");
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (json.is_string()) value = json.get<std::string>();
            else FieldProblem("a text");
        } else if constexpr (std::is_integral_v<T>) {
            if (!ReadContentNumber(json, value)) FieldProblem("a whole number in range");
        } else {
            if (!ReadContentNumber(json, value)) FieldProblem("a number within +-1e6");
        }
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static Json Write(const T& value) { return static_cast<long long>(value); }
    static void Read(const Json& json, T& value, LoadContext*) {
        int number = 0;
        if (json.is_number() && ReadContentNumber(json, number)) value = static_cast<T>(number);
        else FieldProblem("a whole number");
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
    // Fewer numbers than N keep the rest (more are ignored); any bad one refuses the value.
    static void Read(const Json& json, V& v, LoadContext*) {
        if (!json.is_array()) return FieldProblem(ListOfNumbers());
        V read = v;
        for (glm::length_t i = 0; i < N && i < static_cast<glm::length_t>(json.size()); ++i)
            if (!ReadContentNumber(json[i], read[i])) return FieldProblem(ListOfNumbers());
        v = read;
    }
    static std::string ListOfNumbers() { return "a list of " + std::to_string(N) + " numbers within +-1e6"; }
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
        if (!json.is_array()) return FieldProblem("a list");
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
            if (!json.is_null()) FieldProblem("an object path (a text)");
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
