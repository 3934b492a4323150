// A GL 3.3 core context without a window: EGL on Mesa's surfaceless platform (no display
// server needed), falling back to the default display. Screenshot tests render through it.
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"

namespace talon {
namespace {

// Owns both handles from construction on: Create hands them over only once the context has been
// made current successfully.
class EglContext : public OffscreenContext {
public:
    EglContext(EGLDisplay display, EGLContext context) : display_(display), context_(context) {}
    ~EglContext() override {
        // Unbound first, since EGL puts off destroying a context for as long as it is current.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
        eglTerminate(display_);
    }
    void MakeCurrent() override { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_); }

private:
    EGLDisplay display_;
    EGLContext context_;
};

// Returns a display that is already initialised, so whoever gets it has to terminate it; the
// failure paths in Create do so.
EGLDisplay openDisplay() {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLint major = 0, minor = 0;
    if (getPlatformDisplay) {
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d != EGL_NO_DISPLAY && eglInitialize(d, &major, &minor)) return d;
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, &major, &minor)) return d;
    return EGL_NO_DISPLAY;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create() {
    EGLDisplay display = openDisplay();
    if (display == EGL_NO_DISPLAY) {
        Log::Warning("offscreen rendering: no EGL display");
        return nullptr;
    }
    // EGL creates OpenGL ES contexts unless told otherwise, so the API is chosen before the
    // context is made.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        eglTerminate(display);
        Log::Warning("offscreen rendering: EGL has no desktop GL");
        return nullptr;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(display, configAttributes, &config, 1, &count);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    // When no config matched, a context without one is requested; a driver that cannot do that
    // fails here and is handled below.
    EGLContext context = eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        eglTerminate(display);
        Log::Warning("offscreen rendering: no GL 3.3 core context");
        return nullptr;
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        eglDestroyContext(display, context);
        eglTerminate(display);
        Log::Warning("offscreen rendering: the context cannot be made current without a surface");
        return nullptr;
    }
    return std::make_unique<EglContext>(display, context);
}

OffscreenContext* OffscreenContext::Shared() {
    // Runs Create once: a failure is remembered as null and not tried again. The released pointer
    // is not deleted at exit.
    static OffscreenContext* shared = Create().release();
    // Made current on each call, as another context may have been bound since the last one.
    if (shared) shared->MakeCurrent();
    return shared;
}

}  // namespace talon
