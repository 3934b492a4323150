/*
 * Ties an SDL window and its GL context to the renderer, and keeps the screen size and the
 * renderer's target in step with the window. Open builds the parts in an order where each needs
 * those before it: video, window, context, backend, render system, UI hookup, overlay. After that
 * PumpEvents deals out the input and Present puts the picture on show. Size changes, from SDL or
 * from the setters, end in refreshSize. The listener list belongs to the process rather than to a
 * window, so Close leaves it as it is.
 */
#include "engine/app/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/app/DevOverlay.h"
#include "engine/app/Screenshot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

namespace talon {
namespace {
// Set by Open only once nothing in it can fail any more, and cleared by Close.
Window* current = nullptr;
std::vector<Window::EventListener>& listeners() {
    static std::vector<Window::EventListener> list;
    return list;
}
}  // namespace

void ConnectUiToRenderer(RenderSystem& system) {
    SetTextureResolver([](const std::string& name) {
        auto texture = Resources::Load<Texture>(name);  // the resource cache keeps it alive
        return texture ? MakeTextureRef(*texture) : TextureRef{};
    });
    struct AtlasUpload {
        std::shared_ptr<Texture> texture;
        uint64_t generation = 0;
    };
    // Held through a shared_ptr because the lambda is copied into the overlay pass: the call made
    // here and the later ones must see the same texture after this function has returned.
    auto atlas = std::make_shared<AtlasUpload>();
    // Set before the first GUI pass so the first frame's text already names our texture.
    auto ensureAtlas = [atlas] {
        // A missing texture forces the first upload; after that only a changed generation does, so
        // an ordinary frame costs one comparison.
        if (!atlas->texture || atlas->generation != ui::FontLibrary::Get().generation()) {
            // A renderer before this one may have taken the picture: the library bakes it again.
            ui::FontLibrary& fonts = ui::FontLibrary::GetWithPixels();
            const ui::FontAtlasImage image = fonts.atlasAlpha();
            std::vector<uint8_t> alpha;
            // Copied before ReleaseAtlasPixels, which gives up the pixels that image.alpha points
            // to. There is one byte a pixel, so a 512 x 256 atlas takes 131072 bytes.
            if (image.alpha) alpha.assign(image.alpha, image.alpha + static_cast<size_t>(image.width) * image.height);
            fonts.ReleaseAtlasPixels();  // the texture has them now, and soon only the GPU
            atlas->texture = std::make_shared<Texture>(Image(), "ui-font-atlas");
            atlas->texture->SetCoverage(image.width, image.height, std::move(alpha));
            atlas->texture->wrapMode = TextureWrap::Clamp;
            atlas->texture->filterMode = TextureFilter::Bilinear;
            // Nobody reads the atlas back: its pixels leave the CPU once uploaded.
            atlas->texture->readable = false;
            // Read after the bake above, so the generation stored is that of the pixels just
            // uploaded and the next pass does not upload them again.
            atlas->generation = fonts.generation();
            fonts.setAtlasTextureId(atlas->texture->id());
        }
    };
    ensureAtlas();
    system.AddOverlayPass([ensureAtlas](RenderBackend& backend) {
        ui::UiSystem* uiSystem = ui::UiSystem::Find();
        const ImDrawData* data = uiSystem ? uiSystem->drawData() : nullptr;
        if (!data) return;
        // Checked on every pass with something to draw, since the fonts may have been rebuilt
        // after the last one; it has to come before DrawUi, which needs the current texture.
        ensureAtlas();
        backend.DrawUi(*data);
    });
}

Window::Window() = default;
Window::~Window() { Close(); }

Window* Window::Current() { return current; }
void Window::AddEventListener(EventListener listener) { listeners().push_back(std::move(listener)); }
void Window::ClearEventListeners() { listeners().clear(); }

// Returns false with a warning when video, window or context cannot be had, and false without one
// here when there is no backend. Failures after video has started go through Close, so the object
// ends up with null handles and PumpEvents and Present then do nothing.
bool Window::Open(const AppOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("no video: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    // SDL reads the GL attributes when it creates the window and context, so they must all be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Frames of the window's size are drawn straight into it, with its own depth buffer (as
    // deep as the renderer's framebuffer, so the pictures are the same either way).
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    fullscreen_ = options.fullscreen;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int w = std::max(64, options.windowWidth), h = std::max(64, options.windowHeight);
    window_ = SDL_CreateWindow("Kestrel Run", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        // A display without such a framebuffer still shows frames drawn off it and copied.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        window_ = SDL_CreateWindow("Kestrel Run", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    }
    if (!window_) {
        Log::Warning(std::string("no window: ") + SDL_GetError());
        Close();
        return false;
    }
    glContext_ = SDL_GL_CreateContext(window_);
    if (!glContext_) {
        Log::Warning(std::string("no GL 3.3 core context: ") + SDL_GetError());
        Close();
        return false;
    }
    // Needs the context just made: the attributes set above were only requests, and this asks what
    // was granted.
    takesFrames_ = windowTakesFrames();
    auto backend = CreateGlBackend();
    if (!backend) {
        Close();
        return false;
    }
    SetVsync(true);
    // Both sizes must be positive to count. The target is then set once, and refreshSize leaves it
    // and Screen's width and height alone when the window is resized.
    fixedScreenSize_ = options.screenWidth > 0 && options.screenHeight > 0;
    RenderSystem* system = RenderSystem::Install(std::move(backend));
    if (fixedScreenSize_) system->SetTargetSize(options.screenWidth, options.screenHeight);
    ConnectUiToRenderer(*system);
    current = this;
    // Comes after the render system is installed, so that the backend and the target get their
    // first sizes here.
    refreshSize();
    overlay_ = std::make_unique<DevOverlay>();
    overlay_->Attach(window_, glContext_);
    lastPresent_ = Now();
    return true;
}

void Window::SetVsync(bool on) {
    // Offscreen and some X servers refuse a swap interval; the frame cap still applies.
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on) SDL_GL_SetSwapInterval(-1);
}

void Window::SetFullscreen(bool on) {
    if (!window_) return;
    fullscreen_ = on;
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    Screen::fullScreen = on;
    refreshSize();
}

void Window::SetSize(int width, int height) {
    if (!window_) return;
    SDL_SetWindowSize(window_, width, height);
    refreshSize();
}

void Window::SetRenderScale(float scale) {
    // The scale is kept even with no window open; the refreshSize call in Open then applies it.
    renderScale_ = std::clamp(scale, 0.25f, 1.0f);
    if (window_) refreshSize();
}

bool Window::windowTakesFrames() {
    int red = 0, green = 0, blue = 0, depth = 0;
    SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &red);
    SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &green);
    SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &blue);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
    // A deeper depth buffer is fine, but colours must be exactly 8 bits. A window from the second
    // attempt in Open, which asked for no depth, passes only if the driver gave 24 bits anyway.
    return red == 8 && green == 8 && blue == 8 && depth >= 24;
}

// Must be called with a window. Sizes are in pixels, which on a high-DPI display can be more than
// the units given to SetSize.
void Window::refreshSize() {
    SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
    if (RenderSystem* system = RenderSystem::Get())
        system->backend().SetWindowTarget(takesFrames_ ? drawableW_ : 0, takesFrames_ ? drawableH_ : 0);
    if (!fixedScreenSize_) {
        Screen::width = drawableW_;
        Screen::height = drawableH_;
        // The frame is drawn this much smaller and stretched onto the window.
        const int w = std::max(1, static_cast<int>(std::lround(drawableW_ * renderScale_)));
        const int h = std::max(1, static_cast<int>(std::lround(drawableH_ * renderScale_)));
        if (RenderSystem* system = RenderSystem::Get()) system->SetTargetSize(w, h);
    }
}

void Window::handleWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        // SDL can send both events for one resize. Running refreshSize twice does no harm, as it
        // reads the size afresh and ignores the one in the event, which is not in pixels.
        case SDL_WINDOWEVENT_RESIZED: refreshSize(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Engine::Get().ApplicationFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Engine::Get().ApplicationFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: Engine::Get().ApplicationPause(true); break;
        case SDL_WINDOWEVENT_RESTORED: Engine::Get().ApplicationPause(false); break;
        default: break;
    }
}

// Empties the whole queue even after SDL_QUIT, so events behind it are still handled; the false
// result comes at the end. Each event goes to the window first, then the overlay, then the
// listeners, and the shortcuts and whatever the overlay takes stop on the way.
bool Window::PumpEvents() {
    if (!window_) return false;
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) running = false;
        if (e.type == SDL_WINDOWEVENT) handleWindowEvent(e);
        // Repeats are left out so that holding F11 toggles once rather than flickering; the
        // repeated presses go on to the overlay and listeners.
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            SDL_Keycode key = e.key.keysym.sym;
            if (key == SDLK_F11 || (key == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
                SetFullscreen(!fullscreen_);
                continue;
            }
            if (key == SDLK_F1 && overlay_) {
                overlay_->Toggle();
                continue;
            }
        }
        // The overlay keeps the pointer and keys it is using away from the game.
        if (overlay_ && overlay_->HandleEvent(e)) continue;
        for (auto& listener : listeners()) listener(e);
    }
    return running;
}

void Window::Present() {
    if (!window_) return;
    RenderSystem* system = RenderSystem::Get();
    // The overlay has to be drawn before PresentToScreen to be part of this frame.
    if (overlay_ && system) overlay_->Draw(*system);
    if (system) system->backend().PresentToScreen(drawableW_, drawableH_);
    SDL_GL_SwapWindow(window_);
    if (frameCap_ > 0) {
        // Only what is left of the frame's time is slept. With a cap of 60 a frame has 16.67 ms;
        // if 10 ms have gone, 6.67 remain and the cast makes that 6 ms.
        double wait = 1.0 / frameCap_ - (Now() - lastPresent_);
        if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    // Taken after the sleep, so each frame is timed from the end of the last one and a slow frame
    // is not made up for by shorter ones.
    lastPresent_ = Now();
}

bool Window::SaveScreenshot(const std::string& pngPath) { return SaveFrameScreenshot(pngPath); }

// May be called again, as the destructor does: by then the pointers are null and nothing is
// removed twice. The overlay goes first, while the window and context it was attached to are still
// there.
void Window::Close() {
    overlay_.reset();
    if (current == this) current = nullptr;
    if (RenderSystem* system = RenderSystem::Get(); system && glContext_) Engine::Get().RemoveSystem(system);
    // The GL context and the video subsystem stay until the process ends: unloading Mesa's
    // driver leaks inside it, which the sanitizer build would report as our failure.
    if (window_) SDL_HideWindow(window_);
    glContext_ = nullptr;
    window_ = nullptr;
    sdlStarted_ = false;
}

// Seconds from an arbitrary start, so only differences between two calls mean anything.
double Window::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

std::unique_ptr<FrontEnd> MakeWindowFrontEnd() { return std::make_unique<Window>(); }

}  // namespace talon
