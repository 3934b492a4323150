/*
 * Turns a camera's transform and lens settings into matrices, a culling frustum and conversions
 * between world, viewport and screen points. Enabled cameras enter a shared scene list, from which
 * main() and allCameras() pick. Sizes start from one render target size shared by all cameras;
 * pixelRect() cuts the viewport out of it, aspect() follows from that and shapes the projection.
 * Matrices are computed anew on each call, so a changed field or transform takes effect at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneList.h"

namespace talon {
namespace {
// A width or height of zero or less falls back to the Screen's, itself raised to at least 1.
int targetWidth = 0, targetHeight = 0;
// Starts at 1 because an order_ of 0 means the camera has no number yet.
uint64_t nextOrder = 1;
int screenWidth() { return targetWidth > 0 ? targetWidth : std::max(1, Screen::width); }
int screenHeight() { return targetHeight > 0 ? targetHeight : std::max(1, Screen::height); }
}  // namespace

void Camera::SetTargetSize(int width, int height) {
    targetWidth = width;
    targetHeight = height;
}

// Keeps the list from holding a pointer to a destroyed camera.
Camera::~Camera() { SceneList<Camera>::Remove(this); }

void Camera::OnEnable() {
    // Numbered once only, so a camera switched off and on again keeps its place among equals.
    if (!order_) order_ = nextOrder++;
    SceneList<Camera>::Add(this);
}

void Camera::OnDisable() { SceneList<Camera>::Remove(this); }

Camera* Camera::main() {
    Camera* found = nullptr;
    // Of several tagged cameras, the one enabled first wins, whatever the list order.
    for (Camera* c : SceneList<Camera>::items())
        if (c->isActiveAndEnabled() && c->gameObject()->CompareTag("MainCamera") && (!found || c->order_ < found->order_))
            found = c;
    return found;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : SceneList<Camera>::items())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // Lower depth comes first, then the earlier enabled: depths 1, 0, 0 with orders 1, 2, 3 give
    // orders 2, 3, 1.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->order_ < b->order_;
    });
    return out;
}

void Camera::SetLayerCullDistances(const std::vector<float>& distances) {
    layerCullDistances = distances;
    // Pads or cuts to 32 layers; CullDistance reads a zero as the far plane.
    layerCullDistances.resize(32, 0.0f);
}

std::vector<float> Camera::GetLayerCullDistances() const {
    auto out = layerCullDistances;
    out.resize(32, 0.0f);
    return out;
}

float Camera::CullDistance(int layer) const {
    // The list is also a registered field, so its length is checked here. A distance of 500 with a
    // far plane at 300 gives 300.
    float d = layer >= 0 && layer < static_cast<int>(layerCullDistances.size()) ? layerCullDistances[layer] : 0.0f;
    return d > 0.0f ? std::min(d, farClipPlane) : farClipPlane;
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(screenWidth()), h = static_cast<float>(screenHeight());
    // Clamps the edges, not the size: x = -0.5 with width 1 shows the left half of the target. The
    // one pixel minimum keeps aspect() and the screen conversions from dividing by zero.
    float x0 = std::clamp(viewport.x, 0.0f, 1.0f), y0 = std::clamp(viewport.y, 0.0f, 1.0f);
    float x1 = std::clamp(viewport.x + viewport.z, 0.0f, 1.0f), y1 = std::clamp(viewport.y + viewport.w, 0.0f, 1.0f);
    return Rect(x0 * w, y0 * h, std::max(1.0f, (x1 - x0) * w), std::max(1.0f, (y1 - y0) * h));
}

int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height); }
float Camera::aspect() const {
    Rect r = pixelRect();
    return r.width / r.height;
}

Matrix4 Camera::worldToCameraMatrix() const {
    // The transform's scale is left out, so a scaled object does not distort the view.
    Matrix4 pose = glm::translate(Matrix4(1.0f), transform()->position()) * glm::mat4_cast(transform()->rotation());
    // Forward is +z in the pose, while the GL-style projection looks down -z, hence the flip.
    return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(pose);
}

Matrix4 Camera::projectionMatrix() const {
    // Keeps near positive and far beyond it, since equal planes would divide by zero: near 0 and
    // far 0 become 0.0001 and 0.0011.
    float nearPlane = std::max(nearClipPlane, 1e-4f);
    float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
    if (orthographic) {
        // orthographicSize is half the height of the view.
        float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, nearPlane, farPlane);
    }
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1e-2f, 179.0f)), aspect(), nearPlane, farPlane);
}

Frustum Camera::frustum() const { return Frustum(projectionMatrix() * worldToCameraMatrix()); }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector4 clip = projectionMatrix() * worldToCameraMatrix() * Vector4(world, 1.0f);
    // The z returned is a world distance along the forward axis, negative behind the camera, not a
    // depth buffer value.
    float distance = glm::dot(world - transform()->position(), transform()->forward());
    // In perspective, w nears zero for points level with the camera, where the division would blow
    // up; they report the viewport's centre.
    if (std::fabs(clip.w) < 1e-8f) return {0.5f, 0.5f, distance};
    Vector3 ndc = Vector3(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, distance};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& p) const {
    // A point at distance p.z along the forward axis, through the viewport point.
    Ray ray = ViewportPointToRay(p);
    // A slanted ray must run further to reach the same depth: at 60 degrees off the axis, along is
    // 0.5, so a p.z of 10 takes 20 units.
    float along = glm::dot(ray.direction, transform()->forward());
    if (orthographic) return ray.origin + transform()->forward() * p.z;
    return ray.origin + ray.direction * (along > 1e-6f ? p.z / along : p.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
    Rect r = pixelRect();
    return ViewportToWorldPoint({(s.x - r.x) / r.width, (s.y - r.y) / r.height, s.z});
}

Ray Camera::ViewportPointToRay(const Vector3& p) const {
    Matrix4 inverse = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    // Maps 0..1 to clip space's -1..1; z of -1 and 1 are the near and far planes.
    Vector4 nearPoint = inverse * Vector4(p.x * 2 - 1, p.y * 2 - 1, -1, 1);
    Vector4 farPoint = inverse * Vector4(p.x * 2 - 1, p.y * 2 - 1, 1, 1);
    Vector3 a = Vector3(nearPoint) / nearPoint.w, b = Vector3(farPoint) / farPoint.w;
    Ray ray;
    ray.direction = glm::normalize(b - a);
    // Perspective rays all leave from the camera's position; orthographic ones run parallel, each
    // from its own point on the near plane.
    ray.origin = orthographic ? a : transform()->position();
    return ray;
}

Ray Camera::ScreenPointToRay(const Vector3& s) const {
    Rect r = pixelRect();
    // s.z plays no part in the ray.
    return ViewportPointToRay({(s.x - r.x) / r.width, (s.y - r.y) / r.height, 0});
}

TALON_REGISTER(Camera, TypeBuilder<Camera>("Camera")
                           .field("fieldOfView", &Camera::fieldOfView)
                           .field("nearClipPlane", &Camera::nearClipPlane)
                           .field("farClipPlane", &Camera::farClipPlane)
                           .field("depth", &Camera::depth)
                           .field("clearFlags", &Camera::clearFlags)
                           .field("backgroundColor", &Camera::backgroundColor)
                           .field("cullingMask", &Camera::cullingMask)
                           .field("layerCullDistances", &Camera::layerCullDistances)
                           .field("layerCullSpherical", &Camera::layerCullSpherical)
                           .field("viewport", &Camera::viewport)
                           .field("orthographic", &Camera::orthographic)
                           .field("orthographicSize", &Camera::orthographicSize)
                           .field("renderingPath", &Camera::renderingPath));

}  // namespace talon
