/*
 * Fills draw lists from the live component lists, in one path with what a camera sees and in
 * another with what can darken the sun's shadow map. For meshes, both paths drop disabled
 * renderers, hidden layers and empty meshes before testing world bounds, against the view or
 * against the cascade. Terrain, water, text and particles gather their own draws through Collect.
 * Nothing is submitted here; that is left to the caller.
 */
#include "engine/render/SceneRenderers.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneList.h"
#include "engine/render/Terrain.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Water.h"

namespace talon {

void CollectMeshRenderers(const CameraView& view, DrawList& list) {
    for (MeshRenderer* r : SceneList<MeshRenderer>::items()) {
        if (!r->isActiveAndEnabled()) continue;
        GameObject* go = r->gameObject();
        if (!view.SeesLayer(go->layer())) continue;
        auto mesh = r->mesh();
        if (!mesh || mesh->triangles.empty()) continue;
        Matrix4 model = r->localToWorld();
        Bounds world = mesh->bounds().Transformed(model);
        if (!view.Sees(go->layer(), world)) continue;
        InstanceData instance;
        instance.model = model;
        instance.color = r->color.ToVector4();
        if (!r->receiveShadows) instance.params.w = 1.0f;
        // Measured to the middle of the bounds, not to the object's origin, which may lie far from
        // its geometry.
        float distance = glm::length(world.center() - view.position);
        const auto& materials = r->sharedMaterials();
        // An empty first slot means one draw with the default material, even if later slots are
        // filled. Otherwise each material set draws the whole mesh once more.
        if (materials.empty() || !materials[0]) {
            list.Add(*mesh, *Material::Default(), instance, distance);
            continue;
        }
        for (const auto& m : materials)
            if (m) list.Add(*mesh, *m, instance, distance);
    }
}

bool CastsShadows(const Material& m) {
    return (m.shader == ShaderKind::Lit || m.shader == ShaderKind::Unlit || m.shader == ShaderKind::Terrain) && !m.transparent();
}

// With a sway of 0.02 and a top at 5 the result is 0.02 * 25 = 0.5. A mesh wholly below its origin
// gives 0.
float SwaySpread(const Mesh& mesh, const Material* material) {
    if (!material || material->windSway <= 0.0f) return 0.0f;
    // The shader moves a vertex by up to windSway * y * y across, y its height in the model.
    const float top = std::max(mesh.bounds().max.y, 0.0f);
    return material->windSway * top * top;
}

void CollectShadowCasters(const ShadowCascade& cascade, int cullingMask, DrawList& list, ShadowFootprints* footprints) {
    for (MeshRenderer* r : SceneList<MeshRenderer>::items()) {
        if (!r->castShadows || !r->isActiveAndEnabled()) continue;
        const int layer = r->gameObject()->layer();
        // The range is checked before the shift, because shifting an int by a negative count or by
        // 32 is undefined.
        if (layer < 0 || layer >= 32 || (cullingMask & (1 << layer)) == 0) continue;
        auto mesh = r->mesh();
        if (!mesh || mesh->triangles.empty()) continue;
        const Matrix4 model = r->localToWorld();
        const Bounds world = mesh->bounds().Transformed(model);
        // The box is tested as a sphere around its centre, which is cheap and does not depend on
        // the light's direction.
        if (!cascade.MayCast(world.center(), glm::length(world.extents()))) continue;
        InstanceData instance;
        instance.model = model;
        const auto& materials = r->sharedMaterials();
        const Material& first = materials.empty() || !materials[0] ? *Material::Default() : *materials[0];
        // One depth draw is enough for a mesh however many materials paint it.
        const Material* caster = nullptr;
        for (const auto& m : materials)
            if (m && CastsShadows(*m)) {
                caster = m.get();
                break;
            }
        // An empty first slot overrides the search, so the caster matches the default material the
        // camera path draws. Without this, a mesh with no materials would cast nothing.
        if (materials.empty() || !materials[0]) caster = &first;
        if (!caster) continue;
        list.Add(*mesh, *caster, instance, 0.0f);
        // The sway goes along with the mesh because wind can carry vertices outside its resting
        // shape.
        if (footprints) footprints->AddMesh(*mesh, model, SwaySpread(*mesh, caster));
    }
    for (Terrain* t : SceneList<Terrain>::items())
        if (t->isActiveAndEnabled() && (cullingMask & (1 << t->gameObject()->layer())) != 0)
            t->CollectShadowCasters(cascade, list, footprints);
}

namespace {
// Works for component types that keep a SceneList and offer Collect; each does its own culling
// against the view.
template <class T>
void collectAll(const CameraView& view, DrawList& list) {
    for (T* item : SceneList<T>::items())
        if (item->isActiveAndEnabled()) item->Collect(view, list);
}
}  // namespace

void CollectSceneRenderers(const CameraView& view, DrawList& list) {
    CollectMeshRenderers(view, list);
    collectAll<Terrain>(view, list);
    collectAll<WaterSurface>(view, list);
    collectAll<TextMesh>(view, list);
    collectAll<ParticleSystem>(view, list);
}

}  // namespace talon
