// The renderers each camera's draw list is filled from: meshes, terrains (chunks, trees,
// grass), water, particles and 3D text; lens flares come last, over the finished view.
#pragma once

#include "engine/render/ShadowCascade.h"
#include "engine/render/ShadowFootprints.h"

#include "engine/render/DrawList.h"

namespace talon {

void CollectSceneRenderers(const CameraView& view, DrawList& list);
void CollectMeshRenderers(const CameraView& view, DrawList& list);
void CollectLensFlares(const CameraView& view, DrawList& list);
// What casts into the sun's shadow map: opaque lit, unlit or terrain-shaded meshes of renderers that cast
// shadows, on the layers `cullingMask` shows, that reach the map; and terrain trees. Each
// caster's box goes into `footprints` when given.
void CollectShadowCasters(const ShadowCascade& cascade, int cullingMask, DrawList& list, ShadowFootprints* footprints = nullptr);
// How far across the wind may swing a mesh painted with `material` (world units).
float SwaySpread(const Mesh& mesh, const Material* material);
// Whether a material's surfaces darken the shadow map.
bool CastsShadows(const Material& material);

}  // namespace talon
