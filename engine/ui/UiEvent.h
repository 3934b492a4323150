// Handlers of retained widgets: calls bound by name in layout data ({target object, component
// type, method}) that go through the component registry, plus listeners added from code.
//   "onClick": [{"target": "Canvas/PauseBox", "component": "PauseGui", "method": "onClick_Resume"}]
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace talon::ui {

struct PersistentCall {
    Ref<GameObject> target;  // unset: the object the event belongs to
    std::string targetPath;  // as written, for messages and for writing back
    std::string component;   // registered type name; "GameObject" for the object itself
    std::string method;      // a registered method; SetActive on "GameObject"
    Json argument;           // null: none, or the event's own value for a method that takes one
};

// Calls one bound handler; false (and a log line) when its target, component or method is
// missing. `eventArgs` is the event's own value as a JSON array.
bool InvokePersistentCall(const PersistentCall& call, GameObject* owner, const Json& eventArgs);

template <class... Args>
class UiEvent {
public:
    std::vector<PersistentCall> calls;

    void AddListener(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }

    // Bound calls in order, then listeners in order. A handler may change either list; the
    // change applies from the next invocation.
    void Invoke(GameObject* owner, Args... args) {
        const Json eventArgs = Json::array({FieldCodec<std::decay_t<Args>>::Write(args)...});
        auto boundCalls = calls;
        auto listeners = listeners_;
        for (const PersistentCall& call : boundCalls) InvokePersistentCall(call, owner, eventArgs);
        for (auto& listener : listeners) listener(args...);
    }

private:
    std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace talon::ui

namespace talon {

template <>
struct FieldCodec<ui::PersistentCall> {
    static Json Write(const ui::PersistentCall& call);
    static void Read(const Json& json, ui::PersistentCall& call, LoadContext* ctx);
};

template <class... Args>
struct FieldCodec<ui::UiEvent<Args...>> {
    static Json Write(const ui::UiEvent<Args...>& event) { return FieldCodec<std::vector<ui::PersistentCall>>::Write(event.calls); }
    static void Read(const Json& json, ui::UiEvent<Args...>& event, LoadContext* ctx) {
        FieldCodec<std::vector<ui::PersistentCall>>::Read(json, event.calls, ctx);
    }
};

}  // namespace talon
