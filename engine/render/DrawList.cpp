#include "engine/render/DrawList.h"

#include <algorithm>
#include <map>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace talon {

bool CameraView::Sees(int layer, const Bounds& b) const {
    if (!SeesLayer(layer)) return false;
    if (b.valid) {
        float limit = cullDistance[layer] > 0 ? cullDistance[layer] : farClip;
        // The box may reach towards the camera: measure to its centre minus its radius only
        // for the far plane, so big objects crossing it are not dropped.
        float d = glm::length(b.center() - position);
        float radius = glm::length(b.extents());
        if (cullDistance[layer] > 0 ? d > limit : d - radius > limit) return false;
    }
    return frustum.Intersects(b);
}

void DrawList::Add(const Mesh& mesh, const Material& material, const InstanceData& instance, float distance) {
    items_.push_back({&mesh, &material, material.queue(), distance, distance, instances_.size(), 1});
    instances_.push_back(instance);
}

void DrawList::AddInstances(const Mesh& mesh, const Material& material, std::vector<InstanceData> instances, float distance) {
    if (instances.empty()) return;
    items_.push_back({&mesh, &material, material.queue(), distance, distance, instances_.size(), instances.size()});
    instances_.insert(instances_.end(), instances.begin(), instances.end());
}

void DrawList::Submit(RenderBackend& backend, Part part) {
    if (part == Part::SeeThrough) {
        // The solid part was sorted and drawn already; the see-through items follow it.
        drawRuns(backend, solidEnd_, items_.size());
        Clear();
        return;
    }
    // Opaque: by queue, then groups of equal (material, mesh) near to far, so the groups
    // merge into one draw each and near surfaces hide far ones before they are shaded.
    // See-through: far to near.
    std::map<std::pair<const Material*, const Mesh*>, float> nearest;
    for (const Item& item : items_) {
        auto [it, added] = nearest.try_emplace({item.material, item.mesh}, item.distance);
        if (!added) it->second = std::min(it->second, item.distance);
    }
    for (Item& item : items_) item.groupDistance = nearest[{item.material, item.mesh}];
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.queue >= 2500) return a.distance > b.distance;
        if (a.groupDistance != b.groupDistance) return a.groupDistance < b.groupDistance;
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.distance < b.distance;
    });
    if (part == Part::Solid) {
        solidEnd_ = static_cast<size_t>(
            std::partition_point(items_.begin(), items_.end(), [](const Item& item) { return item.queue < 2500; }) -
            items_.begin());
        drawRuns(backend, 0, solidEnd_);
        return;
    }
    drawRuns(backend, 0, items_.size());
    Clear();
}

void DrawList::drawRuns(RenderBackend& backend, size_t begin, size_t end) {
    for (size_t i = begin; i < end;) {
        size_t j = i + 1;
        while (j < end && items_[j].mesh == items_[i].mesh && items_[j].material == items_[i].material &&
               items_[j].queue == items_[i].queue)
            ++j;
        if (j == i + 1) {
            backend.Draw(*items_[i].mesh, *items_[i].material, &instances_[items_[i].first], items_[i].count);
        } else {
            merged_.clear();
            for (size_t k = i; k < j; ++k)
                merged_.insert(merged_.end(), instances_.begin() + items_[k].first,
                               instances_.begin() + items_[k].first + items_[k].count);
            backend.Draw(*items_[i].mesh, *items_[i].material, merged_.data(), merged_.size());
        }
        i = j;
    }
}

void DrawList::Clear() {
    items_.clear();
    solidEnd_ = 0;
    instances_.clear();
    kept_.clear();
}

}  // namespace talon
