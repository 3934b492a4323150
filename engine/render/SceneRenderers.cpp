#include "engine/render/SceneRenderers.h"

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
        float distance = glm::length(world.center() - view.position);
        const auto& materials = r->sharedMaterials();
        if (materials.empty() || !materials[0]) {
            list.Add(*mesh, *Material::Default(), instance, distance);
            continue;
        }
        for (const auto& m : materials)
            if (m) list.Add(*mesh, *m, instance, distance);
    }
}

namespace {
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
