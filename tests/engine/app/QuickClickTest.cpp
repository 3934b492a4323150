// A click quicker than a frame (a touchpad tap, a quick mouse click): the press and the
// release arrive as SDL events before one frame, and every retained control still sees
// both, in the order they came, through the real path (SDL translator, input state, the
// UI's pointer source).
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/app/Options.h"
#include "engine/app/Systems.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputTranslator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Element.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace {

// Receives the controls' events. The layout reaches it by object, component and method name, so
// the tests see what a scene's own handlers would see.
class QuickClickProbe : public talon::Component {
public:
    int clicks = 0;
    // Keeps every reported value rather than the last one: a toggle that flipped twice on one
    // click would end where it began, but leave two entries.
    std::vector<bool> toggled;
    void onClickGo() { ++clicks; }
    void onToggle(bool on) { toggled.push_back(on); }
};
// These strings must match the component and method names in the layout below, since the handlers
// are bound by name.
TALON_REGISTER(QuickClickProbe, talon::TypeBuilder<QuickClickProbe>("QuickClickProbe")
                                    .method("onClickGo", &QuickClickProbe::onClickGo)
                                    .method("onToggle", &QuickClickProbe::onToggle));

// The controls sit at different heights and do not overlap, so a click at the centre of one cannot
// land on another.
const char* kLayout = R"({
  "objects": [
    {"name": "Handlers", "components": [{"type": "QuickClickProbe"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Go", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [160, 60]},
        {"type": "Image", "color": [0.2, 0.7, 0.2, 1]},
        {"type": "Button", "onClick": [{"target": "Handlers", "component": "QuickClickProbe", "method": "onClickGo"}]}]},
      {"name": "Sound", "components": [
        {"type": "RectTransform", "anchoredPosition": [-150, 100], "sizeDelta": [40, 40]},
        {"type": "Toggle", "onValueChanged": [{"target": "Handlers", "component": "QuickClickProbe", "method": "onToggle"}]}]},
      {"name": "Quality", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, 30], "sizeDelta": [300, 40]},
        {"type": "Slider"}]}
    ]}
  ]
})";

class QuickClick : public ::testing::Test {
protected:
    void SetUp() override {
        talon::Engine::Get().Reset();
        talon::Screen::width = 800;
        talon::Screen::height = 480;
        talon::AppOptions headless;
        headless.headless = true;
        talon::InstallEngineSystems(headless, nullptr);
        // Both sizes equal the Screen size set above, so a position read from a control's screen
        // rectangle can be sent as a mouse position without scaling.
        talon::InputSystem::Install().sdl().SetWindowSize(800, 480, 800, 480);
        auto roots = talon::SceneLoader::BuildScene(talon::Json::parse(kLayout), "layout");
        talon::Engine::Get().scene().AwakenAll(roots);
        // One frame runs before any input is sent, so the tests start from a scene that has
        // already been through a frame.
        Frame();
        probe = talon::GameObject::Find("Handlers")->GetComponent<QuickClickProbe>();
    }
    void TearDown() override { talon::Engine::Get().Reset(); }

    static void Frame() { talon::Engine::Get().Frame(1.0f / 60.0f); }
    static void Send(Uint32 type, talon::Vector2 at) {
        // Zeroed first, so the fields not set here have a known value. SDL mouse positions are
        // whole numbers, so the fraction of a centre is cut off below.
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
        talon::InputSystem::Install().HandleEvent(e);
    }
    // Press and release at one place, both before the next frame.
    static void QuickClickAt(talon::Vector2 at) {
        Send(SDL_MOUSEBUTTONDOWN, at);
        Send(SDL_MOUSEBUTTONUP, at);
        Frame();
    }
    // Headless, canvases are placed only for pointer frames: place them to look.
    static talon::Vector2 CentreOf(const char* name) {
        for (talon::ui::Canvas* canvas : talon::ui::Canvas::RootCanvases()) canvas->Place();
        return talon::GameObject::Find(name)->GetComponent<talon::ui::Element>()->ScreenRect().center();
    }
    // Tells a finished click from a stuck one: if the release were lost, the control would still
    // be pressed after the frame.
    static bool Held() { return talon::ui::UiSystem::Find()->IsPointerPressingControl(talon::ui::PointerEvent::kMouse); }

    QuickClickProbe* probe = nullptr;
};

TEST_F(QuickClick, ButtonToggleAndSliderEachSeePressAndRelease) {
    QuickClickAt(CentreOf("Go"));
    EXPECT_EQ(probe->clicks, 1) << "the button fires on the release";
    EXPECT_FALSE(Held());
    // A second click at the same place shows that the first left no state behind that would
    // swallow it.
    QuickClickAt(CentreOf("Go"));
    EXPECT_EQ(probe->clicks, 2) << "and again on a second quick click";

    QuickClickAt(CentreOf("Sound"));
    EXPECT_EQ(probe->toggled.size(), 1u) << "the toggle flips";
    EXPECT_FALSE(Held());

    auto* slider = talon::GameObject::Find("Quality")->GetComponent<talon::ui::Slider>();
    // The slider is 300 wide, so 100 right of its centre is (150 + 100) / 300, about 0.83 of the
    // way along. The check for more than 0.6 leaves room for the handle and its margins.
    const talon::Vector2 right = CentreOf("Quality") + talon::Vector2(100.0f, 0.0f);
    QuickClickAt(right);
    const float set = slider->value;
    EXPECT_GT(set, 0.6f) << "the slider jumps to the click";
    EXPECT_FALSE(Held()) << "and lets go of it";
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    // Far to the left of the slider, at its own height: a drag still going on would pull the value
    // down towards its low end.
    move.motion.x = 10;
    move.motion.y = static_cast<int>(right.y);
    talon::InputSystem::Install().HandleEvent(move);
    Frame();
    EXPECT_FLOAT_EQ(slider->value, set) << "a move after the click does not drag it";
}

// The first press is held across a frame, then its release and a new press on another control
// arrive together. Taking only the latest button state would show the mouse down in both frames
// and lose the click on the button.
TEST_F(QuickClick, AReleaseThenPressInOneFrameEndsTheOldPressFirst) {
    Send(SDL_MOUSEBUTTONDOWN, CentreOf("Go"));
    Frame();
    EXPECT_TRUE(Held());
    Send(SDL_MOUSEBUTTONUP, CentreOf("Go"));
    Send(SDL_MOUSEBUTTONDOWN, CentreOf("Sound"));
    Frame();
    EXPECT_EQ(probe->clicks, 1) << "the release came first: the button fired";
    EXPECT_TRUE(Held()) << "the toggle is being pressed now";
    // Ends the second press too, so that the toggle gets its own full press and release and
    // reports exactly one change.
    Send(SDL_MOUSEBUTTONUP, CentreOf("Sound"));
    Frame();
    EXPECT_EQ(probe->toggled.size(), 1u);
}

}  // namespace
