// The developer overlay (F1): Dear ImGui widgets in their own context over the frame:
// frame time, draw calls, and the scene hierarchy with every registered component's
// fields, edited live through the same reflection that loads scenes.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"

union SDL_Event;
struct SDL_Window;
struct ImGuiContext;

namespace talon {

class Component;
class GameObject;
class RenderSystem;
class Texture;
struct FieldInfo;

class DevOverlay {
public:
    DevOverlay();
    ~DevOverlay();

    // With a window the overlay takes SDL input; without one (tests) it only draws.
    void Attach(SDL_Window* window, void* glContext);
    void Toggle() { visible_ = !visible_; }
    void SetVisible(bool v) { visible_ = v; }
    bool visible() const { return visible_; }

    // True when the overlay used the event (pointer over a panel, typing in a field).
    bool HandleEvent(const SDL_Event& event);
    // Builds the panels and draws them through the render system (when visible).
    void Draw(RenderSystem& system);

    // The inspector's edit path, public for tests: applies `value` to a field by name.
    static bool SetField(Component& component, const std::string& field, const Json& value);
    static Json GetField(const Component& component, const std::string& field);

private:
    void buildFrame(RenderSystem& system);
    void statsPanel(RenderSystem& system);
    void hierarchyPanel();
    void hierarchyNode(GameObject* object);
    void inspectorPanel();
    void componentFields(Component& component);
    void fieldEditor(Component& component, const FieldInfo& field);

    ImGuiContext* context_ = nullptr;
    std::shared_ptr<Texture> fontTexture_;
    SDL_Window* window_ = nullptr;
    bool visible_ = false;
    bool platformReady_ = false;
    Ref<GameObject> selected_;
    std::vector<float> frameTimes_;
    size_t frameCursor_ = 0;
    std::map<std::string, std::string> editBuffers_;
};

}  // namespace talon
