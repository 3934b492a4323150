#include "engine/core/SceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"

namespace talon {
namespace {

class FileContext : public LoadContext {
public:
    FileContext(bool prefab, std::string source) : prefab_(prefab), source_(std::move(source)) {}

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

void applyPose(Transform* t, const Json& node) {
    if (auto it = node.find("position"); it != node.end()) {
        Vector3 p = t->localPosition();
        FieldCodec<Vector3>::Read(*it, p, nullptr);
        t->setLocalPosition(p);
    }
    if (auto it = node.find("rotation"); it != node.end()) {
        Quaternion q = t->localRotation();
        FieldCodec<Quaternion>::Read(*it, q, nullptr);
        t->setLocalRotation(q);
    }
    if (auto it = node.find("scale"); it != node.end()) {
        Vector3 s = t->localScale();
        if (it->is_number()) s = Vector3(it->get<float>());
        else FieldCodec<Vector3>::Read(*it, s, nullptr);
        t->setLocalScale(s);
    }
}

void applyObjectSettings(GameObject* go, const Json& node) {
    if (auto it = node.find("name"); it != node.end() && it->is_string()) go->setName(it->get<std::string>());
    if (auto it = node.find("layer"); it != node.end() && it->is_number_integer()) go->setLayer(it->get<int>());
    if (auto it = node.find("tag"); it != node.end() && it->is_string()) go->setTag(it->get<std::string>());
    if (auto it = node.find("active"); it != node.end() && it->is_boolean()) go->SetActive(it->get<bool>());
    applyPose(go->transform(), node);
}

void addComponents(GameObject* go, const Json& list, FileContext& ctx, const std::string& source) {
    if (!list.is_array()) return;
    for (const Json& entry : list) {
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
        if (auto it = entry.find("enabled"); it != entry.end() && it->is_boolean()) c->setEnabled(it->get<bool>());
        SceneLoader::ApplyFields(*c, entry, &ctx, source);
    }
}

GameObject* buildObject(const Json& node, Transform* parent, FileContext& ctx, const std::string& source, int depth);

void buildChildren(GameObject* go, const Json& node, FileContext& ctx, const std::string& source, int depth) {
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const Json& child : *it) buildObject(child, go->transform(), ctx, source, depth + 1);
}

// {"prefab": "props/Cone", ...overrides}: a nested resource with its own references.
GameObject* buildNestedPrefab(const Json& node, Transform* parent, FileContext& ctx, const std::string& source,
                              int depth) {
    std::string name = node["prefab"].get<std::string>();
    auto data = Resources::LoadJson(name);
    if (!data) {
        Log::Warning(source + ": no prefab \"" + name + "\"");
        return nullptr;
    }
    GameObject* go = SceneLoader::BuildPrefab(*data, parent, name);
    if (!go) return nullptr;
    applyObjectSettings(go, node);
    if (auto it = node.find("set"); it != node.end() && it->is_object()) {
        for (auto& [typeName, fields] : it->items()) {
            Component* c = go->GetComponent(typeName);
            if (!c) Log::Warning(source + ": prefab \"" + name + "\" has no " + typeName + " to set");
            else SceneLoader::ApplyFields(*c, fields, &ctx, source);
        }
    }
    addComponents(go, node.value("components", Json::array()), ctx, source);
    buildChildren(go, node, ctx, source, depth);
    return go;
}

GameObject* buildObject(const Json& node, Transform* parent, FileContext& ctx, const std::string& source, int depth) {
    if (!node.is_object()) return nullptr;
    if (depth > 64) {
        Log::Warning(source + ": objects nested too deep");
        return nullptr;
    }
    if (node.contains("prefab") && node["prefab"].is_string()) return buildNestedPrefab(node, parent, ctx, source, depth);
    std::string name = node.value("name", std::string("GameObject"));
    GameObject* go = Engine::Get().scene().CreateObject(name, parent, true);
    applyObjectSettings(go, node);
    addComponents(go, node.value("components", Json::array()), ctx, source);
    buildChildren(go, node, ctx, source, depth);
    return go;
}

}  // namespace

void SceneLoader::ApplyFields(Component& component, const Json& fields, LoadContext* ctx, const std::string& source) {
    if (!fields.is_object()) return;
    const ComponentType* type = component.type();
    for (auto& [key, value] : fields.items()) {
        if (key == "type" || key == "enabled") continue;
        const FieldInfo* field = type ? type->field(key) : nullptr;
        if (!field) {
            Log::Warning(source + ": " + (type ? type->name : std::string("component")) + " has no field \"" + key + "\"");
            continue;
        }
        field->set(component, value, ctx);
    }
}

std::vector<GameObject*> SceneLoader::BuildScene(const Json& file, const std::string& source) {
    FileContext ctx(false, source);
    if (!file.is_object() || !file.contains("objects") || !file["objects"].is_array()) {
        Log::Warning(source + ": a scene file needs an \"objects\" list");
        return {};
    }
    for (const Json& node : file["objects"])
        if (GameObject* go = buildObject(node, nullptr, ctx, source, 0)) ctx.roots.push_back(go);
    ctx.RunFixups();
    return ctx.roots;
}

GameObject* SceneLoader::BuildPrefab(const Json& file, Transform* parent, const std::string& source) {
    static int nesting = 0;
    if (nesting > 16) {
        Log::Warning(source + ": prefabs nested too deep (a prefab that contains itself?)");
        return nullptr;
    }
    ++nesting;
    FileContext ctx(true, source);
    GameObject* root = buildObject(file, parent, ctx, source, 0);
    if (root) {
        ctx.roots.push_back(root);
        ctx.RunFixups();
    }
    --nesting;
    return root;
}

}  // namespace talon
