// Cameras: perspective (or orthographic) views of the scene with the engine's camera
// settings (field of view, clip planes, per-layer cull distances, drawing order, clear
// flags, culling mask, viewport) and the world/screen conversions game code uses.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/render/Bounds.h"
#include "engine/render/RenderBackend.h"

namespace talon {

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class RenderingPath { VertexLit = 0, Forward = 1, DeferredLighting = 2, UsePlayerSettings = -1 };

class Camera : public Component {
public:
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;         // lower draws first
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    int cullingMask = -1;       // bit per layer
    // Per layer; 0 means the far plane. Distances are measured to the object's bounds centre.
    std::vector<float> layerCullDistances = std::vector<float>(32, 0.0f);
    bool layerCullSpherical = false;
    Vector4 viewport{0, 0, 1, 1};  // normalised x, y (bottom-left), width, height
    bool orthographic = false;
    float orthographicSize = 5.0f;
    RenderingPath renderingPath = RenderingPath::Forward;

    // The enabled camera tagged "MainCamera" (the first made), or nullptr.
    static Camera* main();
    // Enabled cameras in drawing order (depth, then creation).
    static std::vector<Camera*> allCameras();

    void SetLayerCullDistances(const std::vector<float>& distances);
    // 32 entries, padded with 0 (the far plane).
    std::vector<float> GetLayerCullDistances() const;
    // The distance beyond which objects of `layer` are not drawn.
    float CullDistance(int layer) const;

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    Rect pixelRect() const;  // bottom-left origin

    // GL-style matrices: view looks down -z (the engine's +z forward is flipped here).
    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;
    Frustum frustum() const;

    // Screen points: pixels from the bottom-left, z = distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewportPoint) const;

    // The pixel size cameras project to when no renderer set one (the screen's).
    static void SetTargetSize(int width, int height);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t order_ = 0;
};

}  // namespace talon
