/*
 * Finds the assets root, loads resources by name from beneath it and keeps the results in two
 * caches, one for parsed JSON and one for typed values made by registered loaders. Prefabs are
 * built from the cached JSON and then awakened. A missing or refused resource is cached as null
 * too, so it is not tried again until the caches are cleared, which changing the root also does.
 */
#include "engine/core/Resources.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/SourceTree.h"

namespace talon {
namespace {
// An installed program keeps its assets in <prefix>/share/kestrelrun/assets, beside
// <prefix>/bin where it runs from; a program in its build tree reads the source tree's.
std::filesystem::path installedAssets() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    // From /opt/game/bin/run the two parent steps give /opt/game, and so
    // /opt/game/share/kestrelrun/assets. It counts only if it holds a scenes directory.
    const std::filesystem::path dir = exe.parent_path().parent_path() / "share" / "kestrelrun" / "assets";
    return std::filesystem::is_directory(dir / "scenes", ec) ? dir : std::filesystem::path();
}

std::filesystem::path& rootPath() {
    // Decided once, on first use: the environment variable wins, then an installed tree, then the
    // source tree. Changing the variable later has no effect; SetAssetsRoot does.
    static std::filesystem::path root = [] {
        if (const char* env = std::getenv("KESTREL_ASSETS"); env && *env) return std::filesystem::path(env);
        if (std::filesystem::path installed = installedAssets(); !installed.empty()) return installed;
        return std::filesystem::path(SourceAssetsDir());
    }();
    return root;
}
std::map<std::string, std::shared_ptr<const Json>>& jsonCache() {
    static std::map<std::string, std::shared_ptr<const Json>> cache;
    return cache;
}
// The type is part of the key, so one name can be cached as several kinds of resource.
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& typedCache() {
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    return cache;
}
}  // namespace

void Resources::SetAssetsRoot(const std::filesystem::path& root) {
    rootPath() = root;
    // Entries are keyed by name alone, so old ones would go on answering for the previous root.
    ClearCache();
}

const std::filesystem::path& Resources::AssetsRoot() { return rootPath(); }

bool Resources::IsSafeName(const std::string& name) {
    // A leading slash must go because joining an absolute path discards the root before it. Two
    // dots are refused anywhere, so "a..b" fails as well as "../a".
    if (name.empty() || name.size() > 200 || name.front() == '/' || name.find("..") != std::string::npos) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  c == '.' || c == '/' || c == ' ';
        if (!ok) return false;
    }
    return true;
}

std::filesystem::path Resources::PathOf(const std::string& name, const std::string& extension) {
    return rootPath() / "resources" / (name + extension);
}

std::shared_ptr<const Json> Resources::LoadJson(const std::string& name) {
    auto& cache = jsonCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<const Json> result;
    if (!IsSafeName(name)) {
        Log::Warning("resource name refused: \"" + name + "\"");
    } else if (std::error_code missing; std::filesystem::exists(PathOf(name), missing)) {
        std::string error;
        Json parsed = ReadJsonFile(PathOf(name), error);
        if (parsed.is_discarded()) Log::Warning("resource \"" + name + "\": " + error);
        else result = std::make_shared<const Json>(std::move(parsed));
    }
    // Null is stored as well, so a bad file warns once and not at each load.
    cache[name] = result;
    return result;
}

bool Resources::Exists(const std::string& name) { return LoadJson(name) != nullptr; }

GameObject* Resources::Instantiate(const std::string& name, const Vector3& position, const Quaternion& rotation,
                                   const std::string& newName, Transform* parent) {
    auto data = LoadJson(name);
    if (!data) return nullptr;
    GameObject* root = SceneLoader::BuildPrefab(*data, parent, name);
    if (!root) return nullptr;
    // Name and pose are set before Awaken, so whatever it runs already sees the final ones.
    if (!newName.empty()) root->setName(newName);
    root->transform()->setPosition(position);
    root->transform()->setRotation(rotation);
    Engine::Get().scene().Awaken(root);
    return root;
}

GameObject* Resources::Instantiate(const std::string& name, Transform* parent) {
    auto data = LoadJson(name);
    if (!data) return nullptr;
    GameObject* root = SceneLoader::BuildPrefab(*data, parent, name);
    if (root) Engine::Get().scene().Awaken(root);
    return root;
}

// Values are shared pointers: callers that still hold one keep it, while the next load makes a new
// one.
void Resources::ClearCache() {
    jsonCache().clear();
    typedCache().clear();
}

std::unordered_map<std::type_index, Resources::AnyLoader>& Resources::loaders() {
    static std::unordered_map<std::type_index, AnyLoader> table;
    return table;
}

std::shared_ptr<void> Resources::loadTyped(std::type_index type, const std::string& name) {
    auto key = std::make_pair(type, name);
    auto& cache = typedCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto loader = loaders().find(type);
    if (loader == loaders().end()) {
        // This failure is not cached, so a loader registered later is still picked up.
        Log::Warning("no loader for the resource \"" + name + "\"");
        return nullptr;
    }
    // The entry is stored only after the loader returns, so a loader may load other resources
    // meanwhile. A refused name becomes a cached null here.
    std::shared_ptr<void> value = IsSafeName(name) ? loader->second(name) : nullptr;
    cache[key] = value;
    return value;
}

}  // namespace talon
