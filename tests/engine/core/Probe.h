// Test components that write their hooks into one shared log, so a test can compare the
// order of events with a table.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

namespace probe {

inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}
inline void Record(const std::string& e) { Events().push_back(e); }

class Probe : public talon::Component {
public:
    std::string id = "p";
    talon::Ref<talon::GameObject> target;
    talon::Ref<Probe> partner;
    int updates = 0;
    int fixedUpdates = 0;
    int calls = 0;

    void Awake() override {
        rootNameAtAwake = transform()->root()->gameObject()->name();
        Record("Awake:" + id);
    }
    void OnEnable() override { Record("OnEnable:" + id); }
    void Start() override { Record("Start:" + id); }
    void Update() override {
        ++updates;
        if (logUpdates) Record("Update:" + id);
    }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { Record("OnDisable:" + id); }
    void OnDestroy() override { Record("OnDestroy:" + id); }
    void Ping() {
        ++calls;
        Record("Ping:" + id + "@" + std::to_string(talon::Time::frameCount));
    }
    bool logUpdates = false;
    std::string rootNameAtAwake;
};

// Runs its hooks before everything else, like the game's start-up object.
class EarlyProbe : public Probe {};

// Creates a child object from inside its Awake, to check that nested creation completes first.
class Spawner : public Probe {
public:
    void Awake() override {
        Record("Awake:" + id + ":begin");
        talon::Resources::Instantiate("test/Made");
        Record("Awake:" + id + ":end");
    }
};

// A component without per-frame hooks of its own, to see that the scene stops calling them.
class Quiet : public talon::Component {
public:
    int awakes = 0;
    void Awake() override { ++awakes; }
};

// Runs its first frame after everything else.
class LateProbe : public Probe {};

void Reset();

}  // namespace probe
