// The renderers each camera's draw list is filled from: meshes, terrains (chunks, trees,
// grass), water, particles and 3D text; lens flares come last, over the finished view.
#pragma once

#include "engine/render/ShadowCascade.h"

#include "engine/render/DrawList.h"

namespace talon {

void CollectSceneRenderers(const CameraView& view, DrawList& list);
void CollectMeshRenderers(const CameraView& view, DrawList& list);
void CollectLensFlares(const CameraView& view, DrawList& list);
// What casts into the sun's shadow map: opaque lit, unlit or terrain-shaded meshes of renderers that cast
// shadows, on the layers `cullingMask` shows, that reach the map; and terrain trees.
void CollectShadowCasters(const ShadowCascade& cascade, int cullingMask, DrawList& list);
// Whether a material's surfaces darken the shadow map.
bool CastsShadows(const Material& material);

}  // namespace talon
