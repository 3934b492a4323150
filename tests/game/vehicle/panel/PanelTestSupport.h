// The panel tests' small world: a truck on "Player" whose speed the test sets, a mission
// manager and a control layout standing in under their real names, the UI system on an
// 800 x 480 screen, and a look at which pictures a frame drew where.
#pragma once

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Texture.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Config.h"
#include "game/vehicle/CarPhysics.h"
#include "tests/game/vehicle/panel/StandIn.h"
#include "engine/core/SourceTree.h"

namespace panel_test {

class PanelWorld : public ::testing::Test {
protected:
    void SetUp() override {
        talon::Engine::Get().Reset();
        talon::Resources::SetAssetsRoot(talon::SourceAssetsDir());
        talon::PlayerPrefs::DeleteAll();
        Config::ResetToDefaults();
        Config::Step = Config::stepInGame;
        Config::guiskin = talon::Resources::Load<talon::GUISkin>("MainGui");
        talon::Screen::width = 800;
        talon::Screen::height = 480;
        missionType = std::make_unique<StandInRegistration>(FakeManageMission::Type());
        layoutType = std::make_unique<StandInRegistration>(FakeManageGUI::Type());
        buttonType = std::make_unique<StandInRegistration>(FakeGuiButtonRect::Type());
        padType = std::make_unique<StandInRegistration>(FakeStartMission::Type());
        missionsObject = talon::GameObject::Create("Missions");
        missions = missionsObject->AddComponent<FakeManageMission>();
        layout = talon::GameObject::Create("GuiControl")->AddComponent<FakeManageGUI>();
        layout->rectPause = talon::Rect(0.0f, 0.0f, 60.0f, 60.0f);
        player = talon::GameObject::Create("Player");
        player->setLayer(8);
        car = player->AddComponent<CarPhysics>();  // no body: its Speed is the test's
    }
    void TearDown() override {
        talon::Engine::Get().Reset();
        talon::Resources::ClearCache();  // a test may have resized the shared skin's fonts
        talon::PlayerPrefs::DeleteAll();
        Config::ResetToDefaults();
        talon::Screen::width = 800;
        talon::Screen::height = 480;
        padType.reset();
        buttonType.reset();
        layoutType.reset();
        missionType.reset();
    }

    void Frame(float dt = 1.0f / 60.0f) { talon::Engine::Get().Frame(dt); }
    void RunSeconds(float seconds, float dt = 1.0f / 60.0f) {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) Frame(dt);
    }

    // A picture the test can find again in the draw list.
    talon::TextureRef Picture(const std::string& name) {
        auto texture = std::make_shared<talon::Texture>(talon::Image(8, 8, talon::Color32{255, 255, 255, 255}), name);
        textures.push_back(texture);
        return talon::MakeTextureRef(*texture);
    }
    talon::ui::UiSystem& InstallUi() { return talon::ui::UiSystem::Install(); }

    std::unique_ptr<StandInRegistration> missionType, layoutType, buttonType, padType;
    talon::GameObject* missionsObject = nullptr;
    FakeManageMission* missions = nullptr;
    FakeManageGUI* layout = nullptr;
    talon::GameObject* player = nullptr;
    CarPhysics* car = nullptr;
    std::vector<std::shared_ptr<talon::Texture>> textures;
};

// Where one picture was drawn in the last frame: its vertices, in drawing order.
struct Drawn {
    std::vector<ImDrawVert> vertices;
    int quads() const { return static_cast<int>(vertices.size() / 6); }
    talon::Rect bounds() const {
        if (vertices.empty()) return {};
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const ImDrawVert& v : vertices) {
            x0 = std::min(x0, v.pos.x), y0 = std::min(y0, v.pos.y);
            x1 = std::max(x1, v.pos.x), y1 = std::max(y1, v.pos.y);
        }
        return talon::Rect::MinMaxRect(x0, y0, x1, y1);
    }
    // The screen point drawn with texture coordinate (u, v) (ImGui's: v = 0 at the top row).
    ImVec2 PositionOfUv(float u, float v) const {
        for (const ImDrawVert& vert : vertices)
            if (std::abs(vert.uv.x - u) < 1e-4f && std::abs(vert.uv.y - v) < 1e-4f) return vert.pos;
        return ImVec2(-1.0f, -1.0f);
    }
};

inline Drawn DrawnWith(const talon::TextureRef& picture) {
    Drawn out;
    const ImDrawData* data = talon::ui::UiSystem::Find() ? talon::ui::UiSystem::Find()->drawData() : nullptr;
    if (!data) return out;
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList& list = *data->CmdLists[l];
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (reinterpret_cast<uintptr_t>(cmd.GetTexID()) != picture.id) continue;
            for (unsigned int i = 0; i < cmd.ElemCount; ++i)
                out.vertices.push_back(list.VtxBuffer[cmd.VtxOffset + list.IdxBuffer[cmd.IdxOffset + i]]);
        }
    }
    return out;
}

}  // namespace panel_test
