// One camera's frame as a list of draws: each renderer adds instances of (mesh, material);
// Submit sorts them (opaque front-to-back by state, see-through back-to-front) and merges
// equal (mesh, material) runs into instanced draws, which keeps the draw-call count low.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/RenderBackend.h"

namespace talon {

class Camera;
class Mesh;
class Material;
class ShadowFootprints;

// What a renderer needs to know about the camera it is drawn for.
struct CameraView {
    const Camera* camera = nullptr;
    Vector3 position{0.0f};
    Vector3 forward{0, 0, 1};
    Vector3 right{1, 0, 0};
    Vector3 up{0, 1, 0};
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Frustum frustum;
    int cullingMask = -1;
    float farClip = 1000.0f;
    float cullDistance[32] = {};
    int pixelWidth = 1, pixelHeight = 1;
    float fieldOfView = 60.0f;
    // For the camera the sun's shadow map is drawn for: the region it covers and where its
    // casters may shade (renderers may split their surfaces by it).
    const ShadowFootprints* shadowFootprints = nullptr;
    Vector3 shadowCentre{0.0f};
    float shadowRadius = 0.0f;

    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }
    // Layer mask, layer cull distance (to the box centre) and frustum together.
    bool Sees(int layer, const Bounds& worldBounds) const;
};

class DrawList {
public:
    void Add(const Mesh& mesh, const Material& material, const InstanceData& instance, float distance);
    // Instances that belong together (the trees of one kind): kept as one group.
    void AddInstances(const Mesh& mesh, const Material& material, std::vector<InstanceData> instances, float distance);
    // Keeps per-frame meshes (particles, flares) alive until the list is submitted.
    void Keep(std::shared_ptr<const void> resource) { kept_.push_back(std::move(resource)); }

    // Opaque and cut-out surfaces with the sky (queues below 2500), or the see-through rest.
    enum class Part { All, Solid, SeeThrough };
    // Draws the part and forgets it; once all of it is drawn, the list is empty again.
    void Submit(RenderBackend& backend, Part part = Part::All);
    void Clear();
    size_t size() const { return items_.size(); }

private:
    struct Item {
        const Mesh* mesh;
        const Material* material;
        int queue;
        float distance;
        float groupDistance;  // nearest item with the same mesh and material
        size_t first;   // into instances_
        size_t count;
    };
    void drawRuns(RenderBackend& backend, size_t begin, size_t end);

    std::vector<Item> items_;
    size_t solidEnd_ = 0;  // after a solid-only submit: where the see-through items begin
    std::vector<InstanceData> instances_;
    std::vector<InstanceData> merged_;
    std::vector<std::shared_ptr<const void>> kept_;
};

}  // namespace talon
