/*
 * Finds scene files by name and swaps the running scene for a new one. LoadScene and
 * LoadSceneAsync only record a request in pending_, which ProcessPending carries out later;
 * LoadSceneNow does the work within the call. These routes meet in activate, which unloads,
 * builds, wakes and notifies in a fixed order. There is one pending slot, so a newer valid request
 * replaces the older.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FreedMemory.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneLoader.h"

namespace talon {
namespace {
std::string lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // plain char can give for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::shared_ptr<Json> readScene(const std::string& stem) {
    const std::filesystem::path path = Resources::AssetsRoot() / "scenes" / (stem + ".json");
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) return nullptr;
    std::string error;
    Json parsed = ReadJsonFile(path, error);
    if (parsed.is_discarded()) {
        Log::Warning("scene \"" + stem + "\": " + error);
        return nullptr;
    }
    return std::make_shared<Json>(std::move(parsed));
}
}  // namespace

std::vector<std::string> SceneManager::SceneNames() const {
    std::vector<std::string> names;
    std::error_code ec;
    // With an error code passed in, a missing folder gives an empty list instead of an exception.
    for (auto& entry : std::filesystem::directory_iterator(Resources::AssetsRoot() / "scenes", ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string SceneManager::ResolveName(const std::string& name) const {
    // The names are sorted, so of two files that differ only in case the first in byte order wins:
    // "Level1" before "level1".
    for (const std::string& stem : SceneNames())
        if (lower(stem) == lower(name)) return stem;
    return "";
}

void SceneManager::supersede() {
    // The caller may still hold the operation, and this flag is how it learns that waiting is
    // pointless. A plain load has no operation to mark.
    if (pending_ && pending_->operation) pending_->operation->superseded = true;
    pending_.reset();
}

bool SceneManager::LoadScene(const std::string& name) {
    std::string stem = ResolveName(name);
    if (stem.empty()) {
        Log::Warning("no scene named \"" + name + "\": load refused");
        return false;
    }
    // Comes after the name check, so a request for an unknown scene leaves an earlier pending load
    // in place.
    supersede();
    pending_ = std::make_unique<Pending>();
    pending_->name = stem;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    std::string stem = ResolveName(name);
    if (stem.empty()) {
        Log::Warning("no scene named \"" + name + "\": load refused");
        return nullptr;
    }
    supersede();
    pending_ = std::make_unique<Pending>();
    pending_->name = stem;
    pending_->operation = std::make_shared<AsyncOperation>();
    return pending_->operation;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    std::string stem = ResolveName(name);
    if (stem.empty()) {
        Log::Warning("no scene named \"" + name + "\"");
        return false;
    }
    supersede();
    auto parsed = readScene(stem);
    if (!parsed) return false;
    return activate(stem, parsed.get());
}

void SceneManager::ProcessPending() {
    if (!pending_) return;
    if (!pending_->operation) {
        // Moved out before activating, so a load requested by a listener lands in an empty
        // pending_ and is kept for the next call.
        auto p = std::move(pending_);
        auto parsed = readScene(p->name);
        if (parsed) activate(p->name, parsed.get());
        return;
    }
    // Background load, one stage per frame so that a headless run repeats exactly.
    if (pending_->stage == 0) {
        pending_->parsed = readScene(pending_->name);
        if (!pending_->parsed) {
            pending_.reset();
            return;
        }
        pending_->stage = 1;
        pending_->operation->progress = 0.9f;
        return;
    }
    if (!pending_->operation->allowSceneActivation) return;
    auto p = std::move(pending_);
    activate(p->name, p->parsed.get());
    p->operation->progress = 1.0f;
    p->operation->isDone = true;
}

bool SceneManager::activate(const std::string& name, const void* parsedJson) {
    Engine& engine = Engine::Get();
    // The pointer is untyped, so callers must pass a Json, as readScene returns.
    const Json& file = *static_cast<const Json*>(parsedJson);
    // The unload notice goes out before the old objects are unloaded. The new name is set before
    // building, so code run while objects wake already sees it.
    engine.NotifySceneUnload();
    engine.scene().UnloadSceneObjects();
    active_ = name;
    auto roots = SceneLoader::BuildScene(file, "scene " + name);
    engine.scene().AwakenAll(roots);
    engine.NotifySceneLoaded();
    for (auto& listener : listeners_) listener(name);
    // What the last scene freed and this one did not reuse goes back to the system.
    ReturnFreedMemory();
    return true;
}

}  // namespace talon
