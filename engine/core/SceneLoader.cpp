/*
 * Turns parsed scene and prefab JSON into trees of game objects. BuildScene and BuildPrefab open a
 * LoadScope and a FileContext, then pass nodes to buildObject, which makes the object, applies its
 * settings, adds its components and recurses into its children, coming back through BuildPrefab
 * for a nested prefab. Work that must wait for the whole file is queued in the FileContext and run
 * once the roots are recorded. Nesting depth, prefab chain and object count live in one static
 * LoadState that nested builds share. Unusable input is logged and skipped while the rest of the
 * load goes on.
 */
#include "engine/core/SceneLoader.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"

namespace talon {
namespace {

// One load (a scene, or a prefab with everything nested in it) creates at most this many
// objects: the busiest shipped file makes a few hundred, and a prefab that holds several
// copies of something that holds several copies... grows without bound.
constexpr int kMaxObjectsPerLoad = 20000;

// What the load under way has built so far: the chain of prefabs being expanded (a prefab met
// again inside itself is a cycle) and the objects made.
struct LoadState {
    int depth = 0;  // open BuildScene/BuildPrefab calls
    // Ordered from outermost to innermost. BuildPrefab pushes on entry and pops on exit, so the
    // same prefab used twice side by side is not taken for a cycle.
    std::vector<std::string> prefabs;
    int objects = 0;
    bool capReported = false;
};

LoadState& load() {
    static LoadState state;
    return state;
}

// The outermost build of a load resets the counts and collapses repeated warnings.
class LoadScope {
public:
    LoadScope() {
        // A scene takes depth from 0 to 1 and resets; a prefab nested in it goes from 1 to 2 and
        // keeps adding to the same count.
        if (load().depth++ == 0) {
            load().objects = 0;
            load().capReported = false;
            Log::BeginCollapsingRepeats();
        }
    }
    ~LoadScope() {
        if (--load().depth == 0) Log::EndCollapsingRepeats();
    }
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;
};

// Counts and permits in one step, so call it once per object about to be made. With 19999 made it
// allows one more; at 20000 it refuses, and only the first refusal of a load is logged.
bool mayCreateObject(const std::string& source) {
    if (load().objects < kMaxObjectsPerLoad) {
        ++load().objects;
        return true;
    }
    if (!load().capReported)
        Log::Error(source + ": more than " + std::to_string(kMaxObjectsPerLoad) +
                   " objects in one load; the rest is not built");
    load().capReported = true;
    return false;
}

// Binds references for one file. The builder must fill roots before it calls RunFixups, because
// Resolve returns null, without a warning, while roots is empty.
class FileContext : public LoadContext {
public:
    FileContext(bool prefab, std::string source) : prefab_(prefab), source_(std::move(source)) {}

    // A prefab path starts below the single root. A scene path starts with a root's name:
    // "Car/Wheel" splits into "Car" and a search for "Wheel" below it. A failed search does not
    // end the loop, so a second root also named "Car" gets its turn.
    GameObject* Resolve(std::string_view path) const override {
        if (roots.empty()) return nullptr;
        if (prefab_) {
            if (path.empty() || path == ".") return roots.front();
            Transform* t = roots.front()->transform()->Find(path);
            if (!t) Log::Warning(source_ + ": no object at path \"" + std::string(path) + "\"");
            return t ? t->gameObject() : nullptr;
        }
        size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        for (GameObject* root : roots) {
            if (root->name() != rootName) continue;
            if (slash == std::string_view::npos) return root;
            if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
        // Not in this file: an object already in the world (kept across loads, for instance).
        if (GameObject* outside = ResolvePathNow(path)) return outside;
        Log::Warning(source_ + ": no object at path \"" + std::string(path) + "\"");
        return nullptr;
    }
    void Defer(std::function<void()> fixup) override { fixups.push_back(std::move(fixup)); }
    void RunFixups() {
        for (size_t i = 0; i < fixups.size(); ++i) fixups[i]();
        fixups.clear();
    }

    std::vector<GameObject*> roots;
    std::vector<std::function<void()>> fixups;

private:
    bool prefab_;
    std::string source_;
};

// Reads one setting of an object through its codec; a value it cannot use is reported with
// the object and the setting, and the setting keeps its value.
template <class T>
bool readSetting(const Json& node, const char* key, T& value, const GameObject* go, const std::string& source) {
    // False means absent or unusable; callers skip their setter in both cases.
    auto it = node.find(key);
    if (it == node.end()) return false;
    FieldReadScope scope;
    // The codec works on a copy, so a read that fails halfway through a vector cannot leave the
    // caller with a half-changed value.
    T read = value;
    FieldCodec<T>::Read(*it, read, nullptr);
    if (scope.failed()) {
        ReportUnusable(source, go ? go->name() : std::string("object"), key, scope.wanted(), *it);
        return false;
    }
    value = read;
    return true;
}

void applyPose(GameObject* go, const Json& node, const std::string& source) {
    Transform* t = go->transform();
    Vector3 p = t->localPosition();
    if (readSetting(node, "position", p, go, source)) t->setLocalPosition(p);
    Quaternion q = t->localRotation();
    if (readSetting(node, "rotation", q, go, source)) t->setLocalRotation(q);
    // Scale comes in two shapes: the number 2 becomes (2, 2, 2), and anything that is not a number
    // goes to the Vector3 codec.
    if (auto it = node.find("scale"); it != node.end()) {
        Vector3 s = t->localScale();
        float uniform = 1.0f;
        if (it->is_number()) {
            if (readSetting(node, "scale", uniform, go, source)) t->setLocalScale(Vector3(uniform));
        } else if (readSetting(node, "scale", s, go, source)) {
            t->setLocalScale(s);
        }
    }
}

// Each setting starts from the object's present value and is set only when its key was read. That
// lets one function serve both new objects and overrides on a built prefab: a node with just "tag"
// changes the tag alone.
void applyObjectSettings(GameObject* go, const Json& node, const std::string& source) {
    std::string text = go->name();
    if (readSetting(node, "name", text, go, source)) go->setName(text);
    int layer = go->layer();
    if (readSetting(node, "layer", layer, go, source)) {
        // Reading an int does not bound it: 32 is reported here and the object keeps its layer.
        if (layer >= 0 && layer <= 31) go->setLayer(layer);
        else ReportUnusable(source, go->name(), "layer", "a layer 0..31", node["layer"]);
    }
    text = go->tag();
    if (readSetting(node, "tag", text, go, source)) go->setTag(text);
    bool active = go->activeSelf();
    if (readSetting(node, "active", active, go, source)) go->SetActive(active);
    applyPose(go, node, source);
}

void addComponents(GameObject* go, const Json& node, FileContext& ctx, const std::string& source) {
    auto found = node.find("components");
    if (found == node.end()) return;
    const Json& list = *found;
    if (!list.is_array()) {
        ReportUnusable(source, go->name(), "components", "a list of components", list);
        return;
    }
    for (const Json& entry : list) {
        // The order of the tests matters: looking up "type" in a const object requires that the
        // key exists, so contains has to pass first.
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            Log::Warning(source + ": a component entry of \"" + go->name() + "\" has no type");
            continue;
        }
        std::string typeName = entry["type"].get<std::string>();
        Component* c = go->AddComponent(typeName);
        if (!c) {
            Log::Warning(source + ": unknown component type \"" + typeName + "\" on \"" + go->name() + "\"");
            continue;
        }
        bool enabled = c->enabled();
        if (readSetting(entry, "enabled", enabled, go, source)) c->setEnabled(enabled);
        SceneLoader::ApplyFields(*c, entry, &ctx, source);
    }
}

GameObject* buildObject(const Json& node, Transform* parent, FileContext& ctx, const std::string& source, int depth);

void buildChildren(GameObject* go, const Json& node, FileContext& ctx, const std::string& source, int depth) {
    auto it = node.find("children");
    if (it == node.end()) return;
    if (!it->is_array()) return ReportUnusable(source, go->name(), "children", "a list of objects", *it);
    for (const Json& child : *it) buildObject(child, go->transform(), ctx, source, depth + 1);
}

// {"prefab": "props/Cone", ...overrides}: a nested resource with its own references.
GameObject* buildNestedPrefab(const Json& node, Transform* parent, FileContext& ctx, const std::string& source,
                              int depth) {
    std::string name = node["prefab"].get<std::string>();
    // The chain holds only prefabs still being expanded. With A open and B open inside it, a node
    // in B that names A is refused and logged as "A > B > A".
    const auto& chain = load().prefabs;
    if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
        std::string path;
        for (const std::string& link : chain) path += link + " > ";
        Log::Error(source + ": the prefab \"" + name + "\" contains itself (" + path + name + "); refused");
        return nullptr;
    }
    auto data = Resources::LoadJson(name);
    if (!data) {
        Log::Warning(source + ": no prefab \"" + name + "\"");
        return nullptr;
    }
    // The prefab's own fixups have run by the time this returns, so the overrides below work on a
    // finished tree. They are given the outer ctx, so what they defer runs later and resolves
    // against the outer file.
    GameObject* go = SceneLoader::BuildPrefab(*data, parent, name);
    if (!go) return nullptr;
    applyObjectSettings(go, node, source);
    // "set" changes components the prefab already has, while "components" further down adds new
    // ones.
    if (auto it = node.find("set"); it != node.end() && !it->is_object()) {
        ReportUnusable(source, go->name(), "set", "an object of component types", *it);
    } else if (it != node.end()) {
        for (auto& [typeName, fields] : it->items()) {
            Component* c = go->GetComponent(typeName);
            if (!c) Log::Warning(source + ": prefab \"" + name + "\" has no " + typeName + " to set");
            else SceneLoader::ApplyFields(*c, fields, &ctx, source);
        }
    }
    addComponents(go, node, ctx, source);
    buildChildren(go, node, ctx, source, depth);
    return go;
}

// Returns null for a node that is not built, and its children are dropped with it. The object is
// made first because components and children attach to it.
GameObject* buildObject(const Json& node, Transform* parent, FileContext& ctx, const std::string& source, int depth) {
    if (!node.is_object()) {
        Log::Warning(source + ": an object is " + JsonKindName(node) + ", not an object; skipped");
        return nullptr;
    }
    // Depth counts levels within one file: 0 to 64 are built, 65 is refused. A nested prefab
    // starts again at 0, and the chain limit in BuildPrefab bounds how often that can happen.
    if (depth > 64) {
        Log::Warning(source + ": objects nested too deep");
        return nullptr;
    }
    // Handled before the object count, since this node makes no object itself; the prefab's root
    // is counted when its own file is built.
    if (auto it = node.find("prefab"); it != node.end()) {
        if (it->is_string()) return buildNestedPrefab(node, parent, ctx, source, depth);
        ReportUnusable(source, "object", "prefab", "a resource name (a text)", *it);
        return nullptr;
    }
    if (!mayCreateObject(source)) return nullptr;
    std::string name = "GameObject";
    if (auto it = node.find("name"); it != node.end() && it->is_string()) name = it->get<std::string>();
    GameObject* go = Engine::Get().scene().CreateObject(name, parent, true);
    applyObjectSettings(go, node, source);
    addComponents(go, node, ctx, source);
    buildChildren(go, node, ctx, source, depth);
    return go;
}

}  // namespace

void ReportUnusable(const std::string& source, const std::string& object, const std::string& field,
                    const std::string& wanted, const Json& value) {
    Log::Warning(source + ": \"" + object + "\" " + field + ": wanted " + wanted + ", found " + JsonKindName(value) +
                 "; skipped");
}

// Walks the keys of the JSON rather than the registered fields, so a field that is not mentioned
// keeps its value. A component without a type has no known fields, and its keys are logged as
// unknown.
void SceneLoader::ApplyFields(Component& component, const Json& fields, LoadContext* ctx, const std::string& source) {
    const ComponentType* type = component.type();
    const std::string typeName = type ? type->name : std::string("component");
    if (!fields.is_object()) {
        ReportUnusable(source, component.gameObject()->name(), typeName, "an object of fields", fields);
        return;
    }
    for (auto& [key, value] : fields.items()) {
        // These two belong to the component entry and are dealt with in addComponents.
        if (key == "type" || key == "enabled") continue;
        const FieldInfo* field = type ? type->field(key) : nullptr;
        if (!field) {
            Log::Warning(source + ": " + typeName + " has no field \"" + key + "\"");
            continue;
        }
        // A fresh scope for each key charges a failure to that field alone. A JSON exception is
        // turned into the same kind of report, so one bad value does not stop the fields after it.
        FieldReadScope scope;
        try {
            field->set(component, value, ctx);
        } catch (const Json::exception&) {
            // A codec that reads without looking first: the value is not of the kind it wants.
            scope.Report("a value of another kind");
        }
        if (scope.failed()) ReportUnusable(source, component.gameObject()->name(), typeName + "." + key, scope.wanted(), value);
    }
}

std::vector<GameObject*> SceneLoader::BuildScene(const Json& file, const std::string& source) {
    LoadScope scope;
    FileContext ctx(false, source);
    if (!file.is_object() || !file.contains("objects") || !file["objects"].is_array()) {
        Log::Warning(source + ": a scene file needs an \"objects\" list");
        return {};
    }
    // Nodes that were not built stay out of roots. Fixups wait until the loop is over, so the
    // first object can refer to the last.
    for (const Json& node : file["objects"])
        if (GameObject* go = buildObject(node, nullptr, ctx, source, 0)) ctx.roots.push_back(go);
    ctx.RunFixups();
    return ctx.roots;
}

// The source also serves as the name in the prefab chain. Pass the text a "prefab" key would use;
// with any other, a prefab that contains itself is expanded once more before the cycle is noticed.
GameObject* SceneLoader::BuildPrefab(const Json& file, Transform* parent, const std::string& source) {
    // Tested before the push: with 16 prefabs open a seventeenth is still built, with 17 open the
    // next is refused.
    if (load().prefabs.size() > 16) {
        Log::Warning(source + ": prefabs nested too deep");
        return nullptr;
    }
    LoadScope scope;
    load().prefabs.push_back(source);
    FileContext ctx(true, source);
    GameObject* root = buildObject(file, parent, ctx, source, 0);
    if (root) {
        ctx.roots.push_back(root);
        ctx.RunFixups();
    }
    // Popped for a failed build too; a name left behind would make the next use of that prefab
    // look like a cycle.
    load().prefabs.pop_back();
    return root;
}

}  // namespace talon
