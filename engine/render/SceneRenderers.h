// The renderers each camera's draw list is filled from: meshes, terrains (chunks, trees,
// grass), water, particles and 3D text; lens flares come last, over the finished view.
#pragma once

#include "engine/render/DrawList.h"

namespace talon {

void CollectSceneRenderers(const CameraView& view, DrawList& list);
void CollectMeshRenderers(const CameraView& view, DrawList& list);
void CollectLensFlares(const CameraView& view, DrawList& list);

}  // namespace talon
