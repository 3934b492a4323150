// In a headless run nobody sees the interface: it is still routed and every hook runs (a
// retained button clicks, an immediate-mode button fires), but nothing is laid out or drawn.
#include <gtest/gtest.h>

#include "engine/app/Options.h"
#include "engine/app/Systems.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/GUI.h"
#include "engine/ui/UiSystem.h"

#include <imgui.h>

namespace {

class GuiPanel : public talon::Component {
public:
    int presses = 0;
    int drawnPasses = 0;
    void OnGUI() override {
        if (talon::GUI::IsDrawing()) ++drawnPasses;
        talon::GUI::Label(talon::Rect(10, 10, 300, 40), "A long line of text to lay out");
        if (talon::GUI::Button(talon::Rect(100, 100, 200, 80), "GO")) ++presses;
    }
};

// A fresh headless engine on a phone-sized screen with one panel of text and a button;
// `unbakedFonts`: the font library starts over too, with no atlas made yet.
GuiPanel* HeadlessPanel(bool unbakedFonts = false) {
    talon::Engine::Get().Reset();
    if (unbakedFonts) talon::ui::FontLibrary::Reset();
    talon::Screen::width = 800;
    talon::Screen::height = 480;
    talon::AppOptions headless;
    headless.headless = true;
    talon::InstallEngineSystems(headless, nullptr);
    return talon::GameObject::Create("Panel")->AddComponent<GuiPanel>();
}

TEST(HeadlessUi, RunsAndRoutesButDrawsNothing) {
    GuiPanel* panel = HeadlessPanel();
    talon::ui::UiSystem& ui = *talon::ui::UiSystem::Find();
    EXPECT_FALSE(ui.drawing());
    ui.Feed(talon::ui::PointerEvent::FromTopLeft(0, {200, 140}, talon::ui::PointerPhase::Began));
    ui.Feed(talon::ui::PointerEvent::FromTopLeft(0, {200, 140}, talon::ui::PointerPhase::Ended));
    talon::Engine::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(panel->presses, 1) << "the button still fires";
    EXPECT_EQ(panel->drawnPasses, 0);
    EXPECT_EQ(ui.drawData()->TotalVtxCount, 0) << "no text laid out, nothing drawn";

    ui.SetDrawing(true);  // as with a window
    talon::Engine::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(panel->drawnPasses, 1);
    EXPECT_GT(ui.drawData()->TotalVtxCount, 0);
    talon::Engine::Get().Reset();
}

// Baking the fonts is the costliest thing the interface does at start: a headless run whose
// frames lay out no text never bakes them; the first drawn frame does.
TEST(HeadlessUi, TheFontAtlasIsBuiltOnlyWhenAFrameIsDrawn) {
    GuiPanel* panel = HeadlessPanel(true);
    talon::ui::UiSystem& ui = *talon::ui::UiSystem::Find();
    for (int frame = 0; frame < 3; ++frame) {
        ui.Feed(talon::ui::PointerEvent::FromTopLeft(0, {200, 140}, talon::ui::PointerPhase::Began));
        ui.Feed(talon::ui::PointerEvent::FromTopLeft(0, {200, 140}, talon::ui::PointerPhase::Ended));
        talon::Engine::Get().Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(panel->presses, 3) << "routed as ever";
    EXPECT_FALSE(talon::ui::FontLibrary::Built()) << "no frame was drawn";
    EXPECT_EQ(ui.drawData()->CmdListsCount, 0);

    ui.SetDrawing(true);
    talon::Engine::Get().Frame(1.0f / 60.0f);
    EXPECT_TRUE(talon::ui::FontLibrary::Built());
    EXPECT_EQ(ui.drawData()->CmdListsCount, 1);
    talon::Engine::Get().Reset();
}

}  // namespace
