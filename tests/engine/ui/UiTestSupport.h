// Shared pieces of the UI tests: a fresh engine with the UI system on an 800 × 480 screen,
// a component whose OnGUI runs a test's lambda, pointer helpers in GUI (top-left) space, and
// a look at the draw list the frame produced.
#pragma once

#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/ui/GUI.h"
#include "engine/ui/UiSystem.h"
#include "engine/core/SourceTree.h"

namespace uitest {

class GuiProbe : public talon::Component {
public:
    std::function<void()> draw;
    void OnGUI() override {
        if (draw) draw();
    }
};

class UiTest : public ::testing::Test {
public:
    // A finger (id 0) at a GUI position, top-left origin.
    static talon::ui::PointerEvent Finger(talon::ui::PointerPhase phase, float x, float y, int id = 0) {
        return talon::ui::PointerEvent::FromTopLeft(id, {x, y}, phase);
    }

protected:
    void SetUp() override {
        talon::Engine::Get().Reset();
        talon::Resources::SetAssetsRoot(talon::SourceAssetsDir());
        talon::Screen::width = 800;
        talon::Screen::height = 480;
        ui = &talon::ui::UiSystem::Install();
    }
    void TearDown() override { talon::Engine::Get().Reset(); }

    GuiProbe* AddGui(const std::string& name, std::function<void()> draw) {
        auto* probe = talon::GameObject::Create(name)->AddComponent<GuiProbe>();
        probe->draw = std::move(draw);
        return probe;
    }
    void Frame(const talon::ui::PointerFrame& events = {}) {
        ui->Feed(events);
        talon::Engine::Get().Frame(1.0f / 60.0f);
    }
    // A tap within one frame.
    void Tap(float x, float y, int id = 0) {
        Frame({Finger(talon::ui::PointerPhase::Began, x, y, id), Finger(talon::ui::PointerPhase::Ended, x, y, id)});
    }
    const ImDrawList& List() const { return *ui->drawData()->CmdLists[0]; }

    talon::ui::UiSystem* ui = nullptr;
};

// Vertices drawn with a texture id, in drawing order.
inline std::vector<ImDrawVert> VerticesWithTexture(const ImDrawList& list, uint64_t id) {
    std::vector<ImDrawVert> out;
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
        if (reinterpret_cast<uintptr_t>(cmd.GetTexID()) != id) continue;
        for (unsigned int i = 0; i < cmd.ElemCount; ++i)
            out.push_back(list.VtxBuffer[cmd.VtxOffset + list.IdxBuffer[cmd.IdxOffset + i]]);
    }
    return out;
}

// Index of the first draw command using a texture id, or -1.
inline int FirstCommandWithTexture(const ImDrawList& list, uint64_t id) {
    for (int i = 0; i < list.CmdBuffer.Size; ++i)
        if (reinterpret_cast<uintptr_t>(list.CmdBuffer[i].GetTexID()) == id && list.CmdBuffer[i].ElemCount > 0) return i;
    return -1;
}

}  // namespace uitest
