/*
 * Gives two render layers a draw distance of their own on a camera. The layer names come from the
 * first two entries of RenderLimitData, the distances from renderDist's first element and
 * midleCull. Start hands the camera a table built from these, and ChangeValue swaps the first
 * distance and sends a fresh table.
 */
#include "game/world/LimitRenderDistance.h"

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"

namespace talon {

Json FieldCodec<LayerRenderLimitData>::Write(const LayerRenderLimitData& d) {
    return Json{{"LayerName", d.LayerName}, {"RenderDistance", d.RenderDistance}};
}

// A missing key, or JSON that is not an object, leaves the values already in `d` as they were.
void FieldCodec<LayerRenderLimitData>::Read(const Json& json, LayerRenderLimitData& d, LoadContext* ctx) {
    if (!json.is_object()) return;
    if (json.contains("LayerName")) FieldCodec<std::string>::Read(json["LayerName"], d.LayerName, ctx);
    if (json.contains("RenderDistance")) FieldCodec<float>::Read(json["RenderDistance"], d.RenderDistance, ctx);
}

}  // namespace talon

void LimitRenderDistance::Start() {
    // The far plane goes to the camera on this same object, the cull table to SelfCamera; this one
    // is set even when SelfCamera is empty.
    if (auto* own = GetComponent<talon::Camera>()) own->farClipPlane = kFarPlane;
    if (!SelfCamera) {
        talon::Log::Error("LimitRenderDistance was not attached to a camera!");
        return;
    }
    SelfCamera->SetLayerCullDistances(CullDistances());
}

void LimitRenderDistance::setEntry(std::vector<float>& distances, size_t element, float value) const {
    // Short lists and unknown names leave the far plane rather than write outside the table.
    if (element >= RenderLimitData.size()) return;
    const std::string& name = RenderLimitData[element].LayerName;
    const int layer = talon::LayerMask::NameToLayer(name);
    if (layer < 0) {
        talon::Log::Warning("LimitRenderDistance: no layer is named \"" + name + "\"");
        return;
    }
    // The layer number is the index, so the caller's table needs a slot for it; CullDistances
    // passes 32.
    distances[static_cast<size_t>(layer)] = value;
}

// Layers left at 0 keep the far plane. With entries naming layers 8 and 10, renderDist {300} and
// midleCull 150, slot 8 holds 300 and slot 10 holds 150. If both name one layer, midleCull wins,
// being written last.
std::vector<float> LimitRenderDistance::CullDistances() const {
    std::vector<float> distances(32, 0.0f);
    if (!renderDist.empty()) setEntry(distances, 0, renderDist.front());
    setEntry(distances, 1, midleCull);
    return distances;
}

// Without a camera the distance is still stored, so a later Start applies it.
void LimitRenderDistance::ChangeValue(float dist) {
    if (renderDist.empty()) renderDist.push_back(dist);
    else renderDist.front() = dist;
    if (SelfCamera) SelfCamera->SetLayerCullDistances(CullDistances());
}

TALON_REGISTER(LimitRenderDistance, talon::TypeBuilder<LimitRenderDistance>("LimitRenderDistance")
                                        .field("SelfCamera", &LimitRenderDistance::SelfCamera)
                                        .field("renderDist", &LimitRenderDistance::renderDist)
                                        .field("lowDist", &LimitRenderDistance::lowDist)
                                        .field("normDist", &LimitRenderDistance::normDist)
                                        .field("highDist", &LimitRenderDistance::highDist)
                                        .field("RenderLimitData", &LimitRenderDistance::RenderLimitData)
                                        .field("distNorm", &LimitRenderDistance::distNorm)
                                        .field("distHight", &LimitRenderDistance::distHight)
                                        .field("midleCull", &LimitRenderDistance::midleCull)
                                        .method("ChangeValue", &LimitRenderDistance::ChangeValue));
