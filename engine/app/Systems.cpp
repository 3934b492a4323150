#include "engine/app/Systems.h"

#include <SDL.h>

#include "engine/app/Runner.h"
#include "engine/app/Window.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputTranslator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

namespace talon {
namespace {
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
    Input::SetMouseAsTouch(options.touch);
    ui::UiSystem::Install();
    AudioSystem::Install(window ? AudioSystem::Output::Device : AudioSystem::Output::NullKeepingTime);
    if (window) {
        connectWindowInput(*window);
    } else if (!RenderSystem::Get()) {
        RenderSystem::Install(std::make_unique<NullBackend>());
    }
}

}  // namespace talon
