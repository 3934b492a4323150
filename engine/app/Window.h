// The desktop front end: an SDL window with a GL 3.3 core context (resizable, fullscreen
// toggle on F11 or Alt+Enter, vsync, frame cap), the GL render system, the F1 developer
// overlay, and SDL events handed to whoever listens (the input module).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/FrontEnd.h"

union SDL_Event;
struct SDL_Window;

namespace talon {

class DevOverlay;
class RenderSystem;

// Shows the UI module's frame through the renderer: uploads its font atlas (again when it
// is rebuilt), resolves its texture names to loaded textures, and draws its draw lists
// over every finished frame. The window does this itself; offscreen tools and tests call it.
void ConnectUiToRenderer(RenderSystem& system);

class Window : public FrontEnd {
public:
    Window();
    ~Window() override;

    bool Open(const AppOptions& options) override;
    bool PumpEvents() override;
    void Present() override;
    bool SaveScreenshot(const std::string& pngPath) override;
    void Close() override;
    double Now() override;

    void SetVsync(bool on);
    // Frames a second at most (0: no cap beyond vsync).
    void SetFrameCap(int framesPerSecond) { frameCap_ = framesPerSecond; }
    void SetFullscreen(bool on);
    // The window's size when not full screen.
    void SetSize(int width, int height);
    // The frame is drawn at this fraction of the window's pixels (0.25 .. 1) and stretched.
    void SetRenderScale(float scale);
    bool fullscreen() const { return fullscreen_; }
    int drawableWidth() const { return drawableW_; }
    int drawableHeight() const { return drawableH_; }
    SDL_Window* sdlWindow() const { return window_; }

    // The open window, or nullptr (headless).
    static Window* Current();
    // Every SDL event of the window is passed on, in the order listeners were added.
    using EventListener = std::function<void(const SDL_Event&)>;
    static void AddEventListener(EventListener listener);
    static void ClearEventListeners();

private:
    void handleWindowEvent(const SDL_Event& event);
    void refreshSize();
    // The context's own framebuffer can take the renderer's frames (8-bit colours, depth).
    static bool windowTakesFrames();

    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    std::unique_ptr<DevOverlay> overlay_;
    bool fullscreen_ = false;
    bool fixedScreenSize_ = false;
    bool takesFrames_ = false;  // the game's screen size was set on the command line
    int frameCap_ = 0;
    float renderScale_ = 1.0f;
    int drawableW_ = 0, drawableH_ = 0;
    double lastPresent_ = 0.0;
    bool sdlStarted_ = false;
};

}  // namespace talon
