#include "engine/app/Systems.h"

#include <SDL.h>

#include <filesystem>
#include <string>

#include "engine/app/Runner.h"
#include "engine/app/ScenarioInput.h"
#include "engine/app/Window.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Display.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputTranslator.h"
#include "engine/input/Touch.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/LinkOpener.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

namespace talon {
namespace {
ui::PointerPhase pointerPhase(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return ui::PointerPhase::Began;
        case TouchPhase::Moved: return ui::PointerPhase::Moved;
        case TouchPhase::Stationary: return ui::PointerPhase::Stationary;
        case TouchPhase::Ended: return ui::PointerPhase::Ended;
        case TouchPhase::Canceled: return ui::PointerPhase::Canceled;
    }
    return ui::PointerPhase::Hover;
}

// The UI reads this frame's fingers and, unless it already acts as a finger, the mouse.
ui::PointerFrame pointersFromInput() {
    ui::PointerFrame frame;
    for (const Touch& t : Input::touches()) frame.push_back(ui::PointerEvent{t.fingerId, t.position, pointerPhase(t.phase)});
    if (!Input::mouseAsTouch()) {
        // Every press and release of the left button in the order they came, so a click
        // quicker than a frame still reaches the control as a press and a release.
        bool changed = false;
        for (const InputState::MouseButtonChange& c : Input::mouseButtonChanges()) {
            if (c.button != 0) continue;
            frame.push_back(ui::PointerEvent{ui::PointerEvent::kMouse, c.position,
                                             c.down ? ui::PointerPhase::Began : ui::PointerPhase::Ended});
            changed = true;
        }
        const Vector3 m = Input::mousePosition();
        const ui::PointerPhase now = Input::GetMouseButton(0) ? ui::PointerPhase::Moved : ui::PointerPhase::Hover;
        if (!changed || frame.back().position != Vector2(m.x, m.y) || now == ui::PointerPhase::Hover)
            frame.push_back(ui::PointerEvent{ui::PointerEvent::kMouse, {m.x, m.y}, now});
    }
    return frame;
}

void connectWindowInput(Window& window) {
    InputSystem& input = InputSystem::Install();
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    input.sdl().OpenDevices();
    auto resize = [&window, &input] {
        int w = 0, h = 0;
        SDL_GetWindowSize(window.sdlWindow(), &w, &h);
        input.sdl().SetWindowSize(w, h, window.drawableWidth(), window.drawableHeight());
    };
    resize();
    Window::AddEventListener([resize](const SDL_Event& e) {
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) resize();
            // Leaving the app is where the phone platform saves the store; do the same.
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) App::SaveStore();
        }
        InputSystem::Install().HandleEvent(e);
    });
}
}  // namespace

void InstallEngineSystems(const AppOptions& options, Window* window) {
    PhysicsWorld::Instance();
    InputSystem::Install();
    RegisterInputScenarioSteps();
    Input::SetMouseAsTouch(options.touch);
    ui::UiSystem::Install().SetPointerSource(pointersFromInput);
    // Headless, nobody sees the interface: it is routed and run, not laid out and drawn.
    ui::UiSystem::Install().SetDrawing(window != nullptr);
    AudioSystem::Install(window ? AudioSystem::Output::Device : AudioSystem::Output::NullKeepingTime);
    if (window) {
        connectWindowInput(*window);
        // A player at a window gets links in the browser; runs without one only record them.
        LinkOpener::SetLauncher(LinkOpener::LaunchWithDesktopOpener);
        // Extra game-controller mappings in SDL's format, for pads SDL does not know yet.
        const std::filesystem::path mappings = PersistentDataPath() / "gamecontrollerdb.txt";
        std::error_code ec;
        if (std::filesystem::is_regular_file(mappings, ec) && SDL_GameControllerAddMappingsFromFile(mappings.c_str()) < 0)
            Log::Warning(std::string("game-controller mappings not read: ") + SDL_GetError());
        Display::SetApplier([window](const DisplayMode& mode) {
            if (!mode.fullscreen) window->SetSize(mode.width, mode.height);
            window->SetFullscreen(mode.fullscreen);
            window->SetVsync(mode.vsync);
            window->SetFrameCap(mode.frameCap);
            window->SetRenderScale(mode.renderScale);
        });
    } else if (!RenderSystem::Get()) {
        RenderSystem::Install(std::make_unique<NullBackend>());
    }
}

}  // namespace talon
