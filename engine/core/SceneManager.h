// Loading scenes by name (case-insensitive, from assets/scenes): at once at the end of the
// frame, or in the background with progress and held activation. The later request wins.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace talon {

class AsyncOperation {
public:
    float progress = 0.0f;             // 0.9 once loaded and waiting for activation, 1 when done
    bool isDone = false;
    bool allowSceneActivation = true;
    bool superseded = false;           // a later request took its place; it will never finish
};

class SceneManager {
public:
    // Returns false (with a log line) when there is no such scene; nothing else happens then.
    bool LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Loads at once (program start, tests): unload, build, wake.
    bool LoadSceneNow(const std::string& name);

    const std::string& activeSceneName() const { return active_; }
    std::vector<std::string> SceneNames() const;
    // The file name's stem for a case-insensitive scene name, or "" when there is none.
    std::string ResolveName(const std::string& name) const;

    // End of frame: carries out a pending load.
    void ProcessPending();
    void AddLoadedListener(std::function<void(const std::string&)> listener) { listeners_.push_back(std::move(listener)); }

private:
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;  // null for a plain load
        int stage = 0;                               // async: 0 requested, 1 read and parsed
        std::shared_ptr<void> parsed;
    };
    void supersede();
    bool activate(const std::string& name, const void* parsedJson);

    std::unique_ptr<Pending> pending_;
    std::string active_;
    std::vector<std::function<void(const std::string&)>> listeners_;
};

}  // namespace talon
