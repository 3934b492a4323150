// The render system: once a frame, after LateUpdate, draws every enabled camera in depth
// order through the backend (culling, batching, sky, flares; first the sun's shadow map
// for the main camera when shadows are on), then takes the UI pass's
// draw lists, and ends the frame. Headless runs give it the null backend.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ShadowCascade.h"
#include "engine/render/ShadowFootprints.h"

struct ImDrawData;

namespace talon {

class Camera;
class Material;
class Mesh;

class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
    ~RenderSystem() override;

    // The system of the running engine, or nullptr.
    static RenderSystem* Get();
    // A render system is installed whose backend draws nothing (a headless run): work done
    // only for the picture (billboards, particles, blob shadows) can be skipped. False when
    // there is no render system at all, so scene tests without one see everything run.
    static bool NobodyLooks() { return nobodyLooks_; }
    // Creates the system and adds it to the engine; returns it.
    static RenderSystem* Install(std::unique_ptr<RenderBackend> backend);

    int order() const override { return 1000; }
    void Render() override;
    void EndFrame() override;

    // Draws UI draw lists over the frame (call between Render and EndFrame, i.e. in the
    // GUI pass or a system's EndFrame of lower order).
    void DrawUi(const ImDrawData& data);

    // Passes drawn over the finished 3D frame at the end of every frame, in the order added
    // (the UI's draw lists come in this way, after the GUI pass has built them).
    using OverlayPass = std::function<void(RenderBackend&)>;
    void AddOverlayPass(OverlayPass pass) { overlays_.push_back(std::move(pass)); }

    // The frame size; 0 follows the screen size.
    void SetTargetSize(int width, int height);
    int targetWidth() const;
    int targetHeight() const;

    RenderBackend& backend() { return *backend_; }
    // A camera that clears only depth over one of the same rectangle drawn just before it
    // (the world over a sky camera) is drawn first and the other behind it, so that pixels
    // the world covers are not shaded twice. On by default; the picture is the same.
    void SetCameraStacking(bool on) { stackCameras_ = on; }
    // Surfaces that no shadow caster of the frame can shade (and the parts of the ground near
    // the camera that none can) are drawn without looking the shadow map up. On by default;
    // the picture is the same.
    void SetShadowFootprints(bool on) { useFootprints_ = on; }
    // Counts of the last finished frame (draw calls, triangles, instances, views).
    const FrameStats& lastFrameStats() const { return last_; }
    bool ReadPixels(Image& out) { return backend_->ReadPixels(out); }

private:
    static inline bool nobodyLooks_ = false;
    // The share of the depth range the front camera of a stacked pair draws in.
    static constexpr float kFrontDepthShare = 0.99f;
    void renderCamera(Camera& camera);
    bool drawsBehind(const Camera& back, const Camera& front) const;
    void renderStacked(Camera& back, Camera& front);
    void drawCameraContents(Camera& camera, const ViewSetup& setup);
    CameraView makeView(Camera& camera) const;
    ViewSetup makeSetup(Camera& camera, const CameraView& view) const;
    void drawSky(const CameraView& view);
    // The sun's shadow map for the main camera, when the quality switches allow it.
    void renderShadows();
    void drawFlares(const CameraView& view);

    std::unique_ptr<RenderBackend> backend_;
    std::vector<OverlayPass> overlays_;
    DrawList list_, frontList_;
    bool stackCameras_ = true;
    bool useFootprints_ = true;
    FrameStats last_;
    bool frameOpen_ = false;
    int width_ = 0, height_ = 0;
    std::shared_ptr<Mesh> skyMesh_;
    std::shared_ptr<Material> skyMaterial_;
    ShadowCascade shadow_;
    ShadowFootprints footprints_;            // of this frame's casters
    const Camera* shadowCamera_ = nullptr;  // the camera the map of this frame is for
};

}  // namespace talon
