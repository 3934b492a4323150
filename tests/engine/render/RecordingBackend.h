// A backend that draws nothing and writes down every draw: which mesh, which shader, how
// many instances and their per-instance values. Culling and batching tests read it.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"

namespace rendertest {

struct RecordedDraw {
    std::string mesh;
    std::string material;
    talon::ShaderKind shader;
    talon::BlendMode blend;
    std::vector<talon::InstanceData> instances;
    std::string texture;  // the material's main texture, "" without one
    bool shadowPass = false;  // drawn into the sun's shadow map
};

class RecordingBackend : public talon::NullBackend {
public:
    RecordingBackend() : NullBackend(true) {}
    void BeginFrame(int w, int h) override {
        NullBackend::BeginFrame(w, h);
        draws.clear();
    }
    void Draw(const talon::Mesh& mesh, const talon::Material& material, const talon::InstanceData* instances, size_t count) override {
        NullBackend::Draw(mesh, material, instances, count);
        draws.push_back({mesh.name, material.name, material.shader, material.blend, {instances, instances + count},
                         material.mainTexture ? material.mainTexture->name() : std::string(), inShadowPass()});
    }
    // Instances drawn with meshes of this name (all draws together).
    size_t InstancesOf(const std::string& meshName) const {
        size_t n = 0;
        for (const auto& d : draws)
            if (d.mesh == meshName) n += d.instances.size();
        return n;
    }
    size_t DrawsOf(const std::string& meshName) const {
        size_t n = 0;
        for (const auto& d : draws) n += d.mesh == meshName ? 1 : 0;
        return n;
    }
    std::vector<RecordedDraw> draws;
};

}  // namespace rendertest
