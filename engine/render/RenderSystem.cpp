/*
 * Draws each frame through a backend. Render opens the frame, fills the sun's shadow map and walks
 * the cameras; DrawUi and EndFrame act only while that frame is open. For each camera, makeView
 * gathers what culling needs, makeSetup turns it into backend state, and the collectors fill a
 * draw list that is then submitted. Shadows come first because both builders read shadow_,
 * footprints_ and shadowCamera_. The passes share list_, so each submits it before the next one
 * fills it.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneList.h"
#include "engine/render/SceneRenderers.h"

namespace talon {

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
    // From here on backend_ is never null, so the other methods use it without a check.
    if (!backend_) backend_ = std::make_unique<NullBackend>();
    nobodyLooks_ = !backend_->draws();
    skyMesh_ = MakeSkyDome({0.27f, 0.5f, 0.85f, 1}, {0.8f, 0.88f, 0.94f, 1}, {0.5f, 0.55f, 0.55f, 1}, 1.0f);
    skyMaterial_ = std::make_shared<Material>("Default-Sky", ShaderKind::Sky);
}

// Both values are static and would outlive this object, so they go back to what they mean when no
// render system exists.
RenderSystem::~RenderSystem() {
    Camera::SetTargetSize(0, 0);
    nobodyLooks_ = false;
}

RenderSystem* RenderSystem::Get() { return Engine::Get().GetSystem<RenderSystem>(); }

RenderSystem* RenderSystem::Install(std::unique_ptr<RenderBackend> backend) {
    auto system = std::make_shared<RenderSystem>(std::move(backend));
    Engine::Get().AddSystem(system);
    return system.get();
}

void RenderSystem::SetTargetSize(int width, int height) {
    width_ = width;
    height_ = height;
    Camera::SetTargetSize(width, height);
}

// Each side falls back on its own: a set width of 800 with height 0 gives 800 by the screen's
// height. The result of the fallback is at least 1 even if the screen reports 0.
int RenderSystem::targetWidth() const { return width_ > 0 ? width_ : std::max(1, Screen::width); }
int RenderSystem::targetHeight() const { return height_ > 0 ? height_ : std::max(1, Screen::height); }

void RenderSystem::Render() {
    // Returning before frameOpen_ is set also turns DrawUi and EndFrame into no-ops for this
    // frame.
    if (!backend_->draws()) return;
    backend_->BeginFrame(targetWidth(), targetHeight());
    frameOpen_ = true;
    renderShadows();
    const std::vector<Camera*> cameras = Camera::allCameras();
    // A stacked pair takes two entries, hence the extra ++i: if cameras 0 and 1 pair up, the loop
    // goes on at 2.
    for (size_t i = 0; i < cameras.size(); ++i) {
        if (i + 1 < cameras.size() && drawsBehind(*cameras[i], *cameras[i + 1])) {
            renderStacked(*cameras[i], *cameras[i + 1]);
            ++i;
        } else {
            renderCamera(*cameras[i]);
        }
    }
}

// The back camera must clear the colour itself, because its clear becomes the one clear of the
// pair, and the front must clear depth alone, or it would wipe the back's picture. Differing
// rectangles rule the pair out, since both share one cleared area.
bool RenderSystem::drawsBehind(const Camera& back, const Camera& front) const {
    if (!stackCameras_ || front.clearFlags != ClearFlags::Depth) return false;
    if (back.clearFlags != ClearFlags::Skybox && back.clearFlags != ClearFlags::SolidColor) return false;
    const Rect a = back.pixelRect(), b = front.pixelRect();
    if (a.x != b.x || a.y != b.y || a.width != b.width || a.height != b.height) return false;
    // Flares ignore depth: the back camera's would end up over the front camera's world.
    const auto* flares = back.GetComponent<FlareLayer>();
    return !flares || !flares->enabled();
}

void RenderSystem::renderStacked(Camera& back, Camera& front) {
    // The front camera's solid surfaces first, in the near part of the depth range; then the
    // back camera behind them (it shades only what they leave uncovered); then the front
    // camera's see-through surfaces, which blend over both as before.
    CameraView frontView = makeView(front);
    ViewSetup frontSetup = makeSetup(front, frontView);
    ViewSetup backSetup = makeSetup(back, makeView(back));
    // The back camera's clear happens here, before anything is drawn. The two later passes clear
    // nothing, or they would erase the front surfaces already in place.
    frontSetup.clear = backSetup.clear;
    frontSetup.background = backSetup.background;
    // The front camera draws up to depth 0.99 and the back from 0.99 on, so a back surface stays
    // behind the front's solid ones however near it is to its own camera.
    frontSetup.depthFar = kFrontDepthShare;
    backend_->BeginView(frontSetup);
    // The front needs a list of its own: its see-through part must last until the final pass,
    // while drawCameraContents refills list_ in between.
    CollectSceneRenderers(frontView, frontList_);
    frontList_.Submit(*backend_, DrawList::Part::Solid);

    backSetup.clear = ClearFlags::Nothing;
    backSetup.depthNear = kFrontDepthShare;
    // The sky is still drawn, because that choice looks at the camera's own clearFlags and not at
    // the changed setup.
    drawCameraContents(back, backSetup);

    frontSetup.clear = ClearFlags::Nothing;
    frontSetup.resumes = true;
    backend_->BeginView(frontSetup);
    frontList_.Submit(*backend_, DrawList::Part::SeeThrough);
    CollectLensFlares(frontView, list_);
    list_.Submit(*backend_);
}

void RenderSystem::renderShadows() {
    // Cleared before the early returns, so a frame without a shadow pass does not use the map of
    // an earlier one.
    shadowCamera_ = nullptr;
    if (QualitySettings::shadows == ShadowQuality::Disable) return;
    Camera* camera = Camera::main();
    Light* sun = Light::Sun();
    if (!camera || !sun || sun->intensity <= 0.0f) return;
    Transform* t = camera->transform();
    // The range ends at the far plane if that is nearer: a shadow distance of 150 with a far plane
    // at 100 is fitted to 100, which keeps the texels smaller.
    shadow_ = ShadowCascade::Fit(t->position(), t->forward(), sun->transform()->forward(),
                                 std::min(QualitySettings::shadowDistance, camera->farClipPlane), QualitySettings::shadowMapSize);
    ShadowPassSetup pass;
    pass.view = shadow_.view;
    pass.projection = shadow_.projection;
    pass.mapSize = shadow_.mapSize;
    pass.time = Time::time;
    if (!backend_->BeginShadowPass(pass)) return;
    footprints_.Reset(shadow_);
    CollectShadowCasters(shadow_, camera->cullingMask, list_, &footprints_);
    list_.Submit(*backend_);
    backend_->EndShadowPass();
    // Set only once the map is complete; makeView and makeSetup compare against it to decide which
    // camera gets shadows.
    shadowCamera_ = camera;
}

void RenderSystem::DrawUi(const ImDrawData& data) {
    if (!frameOpen_) return;
    backend_->DrawUi(data);
}

void RenderSystem::EndFrame() {
    if (!frameOpen_) return;
    // Overlays still draw into the open frame, so they run before the backend ends it.
    for (auto& pass : overlays_) pass(*backend_);
    backend_->EndFrame();
    last_ = backend_->lastFrameStats();
    frameOpen_ = false;
}

CameraView RenderSystem::makeView(Camera& camera) const {
    CameraView v;
    v.camera = &camera;
    Transform* t = camera.transform();
    v.position = t->position();
    v.forward = t->forward();
    v.right = t->right();
    v.up = t->up();
    v.view = camera.worldToCameraMatrix();
    v.projection = camera.projectionMatrix();
    // Built from projection times view, so its planes are in world space and world bounds can be
    // tested directly.
    v.frustum = Frustum(v.projection * v.view);
    v.cullingMask = camera.cullingMask;
    v.farClip = camera.farClipPlane;
    auto distances = camera.GetLayerCullDistances();
    for (int i = 0; i < 32; ++i) v.cullDistance[i] = distances[i];
    v.pixelWidth = camera.pixelWidth();
    v.pixelHeight = camera.pixelHeight();
    v.fieldOfView = camera.fieldOfView;
    // The view only points at footprints_, so it must not be kept past the next shadow pass, which
    // resets them.
    if (&camera == shadowCamera_ && useFootprints_) {
        v.shadowFootprints = &footprints_;
        v.shadowCentre = shadow_.centre;
        v.shadowRadius = shadow_.radius;
    }
    return v;
}

void RenderSystem::renderCamera(Camera& camera) { drawCameraContents(camera, makeSetup(camera, makeView(camera))); }

// The sky is listed before the scene. Flares get a submit of their own after it, since they ignore
// depth and must land on the finished view.
void RenderSystem::drawCameraContents(Camera& camera, const ViewSetup& setup) {
    CameraView view = makeView(camera);
    backend_->BeginView(setup);
    if (camera.clearFlags == ClearFlags::Skybox) drawSky(view);
    CollectSceneRenderers(view, list_);
    list_.Submit(*backend_);
    CollectLensFlares(view, list_);
    list_.Submit(*backend_);
}

ViewSetup RenderSystem::makeSetup(Camera& camera, const CameraView& view) const {
    ViewSetup setup;
    Rect r = camera.pixelRect();
    setup.x = static_cast<int>(r.x);
    setup.y = static_cast<int>(r.y);
    setup.width = static_cast<int>(r.width);
    setup.height = static_cast<int>(r.height);
    setup.clear = camera.clearFlags;
    setup.background = camera.backgroundColor;
    setup.view = view.view;
    setup.projection = view.projection;
    setup.cameraPosition = view.position;
    setup.cameraRight = view.right;
    setup.cameraUp = view.up;
    setup.time = Time::time;
    if (&camera == shadowCamera_) {
        setup.shadows = true;
        setup.softShadows = QualitySettings::shadows == ShadowQuality::All;
        setup.worldToShadowMap = shadow_.worldToMap();
        setup.shadowCentre = shadow_.centre;
        setup.shadowRadius = shadow_.radius;
        setup.shadowTexel = shadow_.texel;
        if (useFootprints_) setup.shadowFootprints = &footprints_;
    }
    LightingSetup& l = setup.lighting;
    if (Light* sun = Light::Sun()) {
        l.lightDirection = sun->transform()->forward();
        l.lightColor = sun->color * sun->intensity;
    } else {
        l.lightColor = Color::black;
    }
    l.ambient = RenderSettings::ambientLight;
    l.fog = RenderSettings::fog;
    l.fogMode = RenderSettings::fogMode;
    l.fogColor = RenderSettings::fogColor;
    l.fogDensity = RenderSettings::fogDensity;
    l.fogStart = RenderSettings::fogStartDistance;
    l.fogEnd = RenderSettings::fogEndDistance;
    // The map is passed as a plain pointer; RenderSettings keeps the texture alive, so it must not
    // be replaced while a view is using it.
    if (RenderSettings::waterDetail && RenderSettings::waterDepthMap) {
        l.waterDepthMap = RenderSettings::waterDepthMap.get();
        l.waterDepthRect = RenderSettings::waterDepthRect;
    }
    if (RenderSettings::haze && &camera == Camera::main()) {
        l.haze = true;
        l.hazeColor = RenderSettings::hazeColor;
        l.hazeEnd = camera.farClipPlane;
        // The fraction becomes a distance: 0.2 with a far plane at 1000 starts the haze at 200 and
        // ends it at 1000. Clamping keeps the start from passing the end.
        l.hazeStart = std::clamp(RenderSettings::hazeStart, 0.0f, 1.0f) * camera.farClipPlane;
        l.hazeAmount = std::clamp(RenderSettings::hazeAmount, 0.0f, 1.0f);
    }
    // The dome covers the view; clearing to its horizon colour hides any gap at the far plane.
    if (camera.clearFlags == ClearFlags::Skybox) setup.background = Color(0.8f, 0.88f, 0.94f, 1);
    return setup;
}

// Centred on the camera, so moving never brings the sky closer, and scaled to 0.9 of the far
// distance so the far plane does not cut it: 1000 gives 900. This only adds to list_; the caller
// submits.
void RenderSystem::drawSky(const CameraView& view) {
    InstanceData sky;
    float radius = view.farClip * 0.9f;
    sky.model = glm::scale(glm::translate(Matrix4(1.0f), view.position), Vector3(radius));
    list_.Add(*skyMesh_, *skyMaterial_, sky, 0);
}

}  // namespace talon
