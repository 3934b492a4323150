#include "engine/input/InputSystem.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputTranslator.h"

namespace talon {

InputSystem::InputSystem() : sdl_(std::make_unique<SdlInputTranslator>(Input::State())) {}
InputSystem::~InputSystem() = default;

// Axis smoothing runs on real time, so menus shown at time scale 0 still read the keys.
void InputSystem::BeginFrame() { Input::State().AdvanceFrame(Time::unscaledDeltaTime); }

bool InputSystem::HandleEvent(const SDL_Event& event) { return sdl_->Translate(event); }

InputSystem& InputSystem::Install() {
    if (auto* existing = Engine::Get().GetSystem<InputSystem>()) return *existing;
    auto system = std::make_shared<InputSystem>();
    InputSystem& ref = *system;
    Engine::Get().AddSystem(std::move(system));
    return ref;
}

}  // namespace talon
