// The renderer interface: what the scene-side render system asks of a backend (views,
// instanced draws, the 2D UI pass, reading the frame back). The GL backend draws; the null
// backend of headless runs only counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

struct ImDrawData;

namespace talon {

class Mesh;
class Material;
class ShadowFootprints;

// Per-instance values. params.x: visibility 0..1 (cross-fades dither the rest away);
// params.y: wind phase (grass) or spare; params.w: 1 when the instance takes no shadows.
struct InstanceData {
    Matrix4 model{1.0f};
    Vector4 color{1.0f};
    Vector4 params{1.0f, 0.0f, 0.0f, 0.0f};
};

// The camera values that match the engine's numbering (Skybox = 1 ... Nothing = 4).
enum class ClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct LightingSetup {
    Vector3 lightDirection{0.3f, -1.0f, 0.4f};  // the way the light travels
    Color lightColor = Color::white;            // already multiplied by intensity
    Color ambient{0.4f, 0.4f, 0.45f, 1.0f};
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    // Distance haze towards the sky's horizon colour (apart from fog): none before hazeStart,
    // hazeAmount at hazeEnd and beyond (world units).
    bool haze = false;
    Color hazeColor{0.8f, 0.88f, 0.94f, 1.0f};
    float hazeStart = 200.0f;
    float hazeEnd = 800.0f;
    float hazeAmount = 0.8f;
    // See RenderSettings::waterDepthMap; null: water shaded evenly.
    const Texture* waterDepthMap = nullptr;
    Vector4 waterDepthRect{0.0f, 0.0f, 1.0f, 1.0f};
};

struct ViewSetup {
    int x = 0, y = 0, width = 1, height = 1;  // pixels, origin bottom-left
    ClearFlags clear = ClearFlags::Skybox;
    Color background{0.19f, 0.3f, 0.47f, 1.0f};
    Matrix4 view{1.0f};        // GL-style (looks down -z)
    Matrix4 projection{1.0f};
    Vector3 cameraPosition{0.0f};
    Vector3 cameraRight{1, 0, 0};
    Vector3 cameraUp{0, 1, 0};
    LightingSetup lighting;
    float time = 0.0f;  // seconds, for waves and wind
    // The part of the depth range this view draws into (stacked cameras share the buffer).
    float depthNear = 0.0f, depthFar = 1.0f;
    // Carries on a camera begun earlier in the frame (after another was drawn behind it):
    // not counted as a view of its own.
    bool resumes = false;
    // The sun's shadows on this view (the map of the last shadow pass).
    bool shadows = false;
    bool softShadows = false;
    Matrix4 worldToShadowMap{1.0f};
    Vector3 shadowCentre{0.0f};
    float shadowRadius = 0.0f;
    float shadowTexel = 0.0f;
    // Where the map's casters may shade (null: anywhere in the region); draws beyond take no look-up.
    const ShadowFootprints* shadowFootprints = nullptr;
};

// A pass that draws shadow casters into the sun's depth map.
struct ShadowPassSetup {
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    int mapSize = 1024;
    float time = 0.0f;  // seconds, for casters that sway in the wind
};

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int instances = 0;
    int views = 0;
    int uiDrawCalls = 0;
    int shadowDrawCalls = 0;  // of drawCalls, those into the shadow map
    void Add(const FrameStats& o) {
        drawCalls += o.drawCalls;
        triangles += o.triangles;
        instances += o.instances;
        views += o.views;
        uiDrawCalls += o.uiDrawCalls;
        shadowDrawCalls += o.shadowDrawCalls;
    }
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // False for the null backend: the render system then skips the scene walk entirely.
    virtual bool draws() const = 0;
    virtual const char* name() const = 0;

    virtual void BeginFrame(int width, int height) = 0;
    virtual void BeginView(const ViewSetup& view) = 0;
    // Draws until EndShadowPass go into the shadow map as depth only. False when the
    // backend has no shadow maps (nothing should then be drawn for it).
    virtual bool BeginShadowPass(const ShadowPassSetup&) { return false; }
    virtual void EndShadowPass() {}
    virtual void Draw(const Mesh& mesh, const Material& material, const InstanceData* instances, size_t count) = 0;
    // The 2D pass: ImGui draw lists in pixels, origin top-left; each command's texture id
    // is a Texture::id() (0 or an unknown id: plain colour).
    virtual void DrawUi(const ImDrawData& data) = 0;
    virtual void EndFrame() = 0;
    // The last finished frame, top row first.
    virtual bool ReadPixels(Image& out) = 0;
    // Copies the finished frame to the window's framebuffer (scaled to its size), when it
    // was not drawn there.
    virtual void PresentToScreen(int, int) {}
    // The window's framebuffer (of this size, with a depth buffer) takes frames of its size
    // directly; 0 x 0: it cannot, frames go to the backend's own and are copied.
    virtual void SetWindowTarget(int, int) {}
    // Frames drawn into the window stay readable after they are shown (a copy is kept, as
    // costly as the copy it saves); without it ReadPixels fails once the frame was shown.
    virtual void KeepFramesReadable(bool) {}
    // Waits until the GPU has finished the frame (benchmarks time whole frames).
    virtual void Finish() {}

    const FrameStats& stats() const { return stats_; }
    const FrameStats& lastFrameStats() const { return lastFrame_; }
    int width() const { return width_; }
    int height() const { return height_; }

protected:
    void beginStats(int w, int h) {
        width_ = w;
        height_ = h;
        stats_ = {};
    }
    void endStats() { lastFrame_ = stats_; }
    FrameStats stats_;
    FrameStats lastFrame_;
    int width_ = 0, height_ = 0;
};

// Counts what would have been drawn; draws nothing. `walkScene` asks the render system
// to cull and batch anyway (tests of culling and draw-call budgets).
class NullBackend : public RenderBackend {
public:
    explicit NullBackend(bool walkScene = false) : walkScene_(walkScene) {}
    bool draws() const override { return walkScene_; }
    const char* name() const override { return "null"; }
    void BeginFrame(int width, int height) override { beginStats(width, height); }
    void BeginView(const ViewSetup& view) override { stats_.views += view.resumes ? 0 : 1; }
    bool BeginShadowPass(const ShadowPassSetup&) override { return inShadowPass_ = walkScene_; }
    void EndShadowPass() override { inShadowPass_ = false; }
    bool inShadowPass() const { return inShadowPass_; }
    void Draw(const Mesh& mesh, const Material& material, const InstanceData* instances, size_t count) override;
    void DrawUi(const ImDrawData& data) override;
    void EndFrame() override { endStats(); }
    bool ReadPixels(Image&) override { return false; }

private:
    bool walkScene_;
    bool inShadowPass_ = false;
};

// The GL 3.3 backend on the current context (made by the window or by OffscreenContext).
// nullptr when the context is missing or too old.
std::unique_ptr<RenderBackend> CreateGlBackend();

// A GL context with no window or display (EGL, surfaceless), for screenshot tests and
// tools. Rendering goes to the backend's own framebuffer.
class OffscreenContext {
public:
    virtual ~OffscreenContext() = default;
    virtual void MakeCurrent() = 0;
    // nullptr (with a log line) when no EGL device can give a 3.3 core context.
    static std::unique_ptr<OffscreenContext> Create();
    // One context for the whole process, made current; never torn down, because Mesa's
    // drivers leak on teardown and a test binary would report it. nullptr as for Create.
    static OffscreenContext* Shared();
};

}  // namespace talon
