// The driving screen's controls on a headless engine: the controls resource, a map button
// and the layout, on an 800 x 480 screen unless a test says otherwise; finger helpers for
// offering touches straight to a control; and a recorder of the routers' driving commands.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "game/core/Config.h"
#include "game/vehicle/DrivingCommands.h"
#include "engine/core/SourceTree.h"

namespace controls_test {

inline talon::Touch Finger(int id, talon::Vector2 position, talon::TouchPhase phase) {
    talon::Touch t;
    t.fingerId = id;
    t.position = position;
    t.phase = phase;
    return t;
}
inline talon::Touch Began(int id, talon::Vector2 p) { return Finger(id, p, talon::TouchPhase::Began); }
inline talon::Touch Moved(int id, talon::Vector2 p) { return Finger(id, p, talon::TouchPhase::Moved); }
inline talon::Touch Ended(int id, talon::Vector2 p) { return Finger(id, p, talon::TouchPhase::Ended); }

// Every driving command a router sends, in order, one frame at a time.
struct Command {
    std::string name;
    float a = 0.0f;
    float b = 0.0f;
    bool operator==(const Command&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Command& c) {
    return os << c.name << "(" << c.a << ", " << c.b << ")";
}

class CommandRecorder : public DrivingCommands {
public:
    std::vector<Command> calls;
    void Forward(float f) override { calls.push_back({"Forward", f}); }
    void Turn(float f) override { calls.push_back({"Turn", f}); }
    void Breaks() override { calls.push_back({"Breaks"}); }
    void ShowMap(int b) override { calls.push_back({"ShowMap", static_cast<float>(b)}); }
    void ResetView(int b) override { calls.push_back({"ResetView", static_cast<float>(b)}); }
    void RotateView(float x, float y) override { calls.push_back({"RotateView", x, y}); }

    std::vector<Command> named(const std::string& name) const {
        std::vector<Command> out;
        for (const Command& c : calls)
            if (c.name == name) out.push_back(c);
        return out;
    }
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        talon::Engine::Get().Reset();
        talon::Input::Reset();
        talon::InputSystem::Install();
        talon::Resources::SetAssetsRoot(talon::SourceAssetsDir());
        Config::ResetToDefaults();
        talon::Screen::width = 800;
        talon::Screen::height = 480;
    }
    void TearDown() override {
        talon::ScriptedInput::ReleaseAll();
        talon::Engine::Get().Reset();
        talon::Input::Reset();
        Config::ResetToDefaults();
    }

    // The controls resource, a map button and the layout (placed last, as in the scene).
    static void BuildDrivingScreen() {
        talon::Json scene = {{"objects",
                              {{{"prefab", "controls/AllControls"}},
                               {{"name", "MapButton"}, {"components", {{{"type", "GuiButtonRect"}}}}},
                               {{"prefab", "controls/GuiControl"}}}}};
        talon::Engine::Get().scene().AwakenAll(talon::SceneLoader::BuildScene(scene, "controls test"));
    }

    template <class T>
    static T* On(const char* objectName) {
        talon::GameObject* go = talon::GameObject::Find(objectName);
        return go ? go->GetComponent<T>() : nullptr;
    }
    static talon::ScreenTexture* PictureOf(const char* objectName) { return On<talon::ScreenTexture>(objectName); }

    static void Frame() { talon::Engine::Get().Frame(1.0f / 60.0f); }
};

}  // namespace controls_test
