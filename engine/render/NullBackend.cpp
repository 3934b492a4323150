/*
 * Counts draw calls, instances and triangles in its statistics and draws nothing itself.
 */
#include <imgui.h>

#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"

namespace talon {

void NullBackend::Draw(const Mesh& mesh, const Material&, const InstanceData*, size_t count) {
    if (count == 0 || mesh.triangles.empty()) return;
    ++stats_.drawCalls;
    if (inShadowPass_) ++stats_.shadowDrawCalls;
    stats_.instances += static_cast<int>(count);
    // Triangles count once per instance: 12 triangles drawn 10 times add 120.
    stats_.triangles += static_cast<int>(mesh.triangleCount() * count);
}

void NullBackend::DrawUi(const ImDrawData& data) {
    for (int i = 0; i < data.CmdListsCount; ++i) stats_.uiDrawCalls += data.CmdLists[i]->CmdBuffer.Size;
}

}  // namespace talon
