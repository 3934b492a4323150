/*
 * Runs handlers that layout data names by object, component and method, and converts such bindings
 * to and from JSON. Read stores the names and the target reference; InvokePersistentCall looks up
 * the component and the method by name at each call, and stops with a warning and false at the
 * first lookup that fails. UiEvent::Invoke ignores that result, so the handlers after it still
 * run.
 */
#include "engine/ui/UiEvent.h"

#include "engine/core/Log.h"

namespace talon::ui {
namespace {

std::string describe(const PersistentCall& call) {
    return (call.targetPath.empty() ? std::string("(own object)") : call.targetPath) + " " + call.component + "." +
           call.method;
}

}  // namespace

bool InvokePersistentCall(const PersistentCall& call, GameObject* owner, const Json& eventArgs) {
    // The path decides, not the reference: a call with a path but no target object is reported,
    // and does not fall back to the owner.
    GameObject* target = call.targetPath.empty() ? owner : call.target.get();
    if (!target) {
        Log::Warning("ui: handler " + describe(call) + ": no such object");
        return false;
    }
    // A bound argument replaces the event's own value: a toggle switched on passes [true], but
    // with an argument of 5 the method gets [5].
    const Json args = !call.argument.is_null() ? Json::array({call.argument}) : eventArgs;
    // The object itself is not among its components, so this name is handled first. An event that
    // carries a bool, such as a toggle's, can drive SetActive without a bound argument; an event
    // without a value needs one.
    if (call.component == "GameObject") {
        if (call.method != "SetActive" || args.empty() || !args[0].is_boolean()) {
            Log::Warning("ui: handler " + describe(call) + ": only SetActive(bool) is bound on an object");
            return false;
        }
        target->SetActive(args[0].get<bool>());
        return true;
    }
    Component* component = target->GetComponent(call.component);
    if (!component) {
        Log::Warning("ui: handler " + describe(call) + ": the object has no such component");
        return false;
    }
    const MethodInfo* method = component->type() ? component->type()->method(call.method) : nullptr;
    if (!method) {
        Log::Warning("ui: handler " + describe(call) + ": no such registered method");
        return false;
    }
    // A method without parameters gets an empty array, so it can be bound to an event that carries
    // a value.
    method->call(*component, method->arity > 0 ? args : Json::array());
    return true;
}

}  // namespace talon::ui

namespace talon {

Json FieldCodec<ui::PersistentCall>::Write(const ui::PersistentCall& call) {
    Json out = Json::object();
    if (!call.targetPath.empty()) out["target"] = call.targetPath;
    out["component"] = call.component;
    out["method"] = call.method;
    if (!call.argument.is_null()) out["argument"] = call.argument;
    return out;
}

// JSON that is not an object leaves the call untouched. An object replaces every field: a name
// that is absent or not a string becomes empty.
void FieldCodec<ui::PersistentCall>::Read(const Json& json, ui::PersistentCall& call, LoadContext* ctx) {
    if (!json.is_object()) return;
    auto text = [&](const char* key) {
        auto it = json.find(key);
        return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    call.targetPath = text("target");
    call.component = text("component");
    call.method = text("method");
    call.argument = json.contains("argument") ? json["argument"] : Json();
    // Drops a target left from an earlier read, so that the reference matches the empty path.
    if (call.targetPath.empty()) call.target.reset();
    else FieldCodec<Ref<GameObject>>::Read(call.targetPath, call.target, ctx);
}

}  // namespace talon
