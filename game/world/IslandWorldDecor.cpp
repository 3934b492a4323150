// The island's moving decorations in the scene: windmill sails and the water wheel turning,
// flags and windsocks swinging, each on its own small object on the props layer, switched
// off by distance like other scattered objects.
#include <cmath>
#include <map>

#include "engine/render/MeshRenderer.h"
#include "game/world/DistanceObject.h"
#include "game/world/IslandWorld.h"
#include "game/world/PropModels.h"
#include "game/world/Rotators.h"
#include "game/world/WorldLayers.h"

using talon::GameObject;
using talon::Mesh;

namespace {

constexpr float kSailDegreesPerSecond = 36.0f;

// A phase from the position, so that neighbouring flags do not swing in step.
float PhaseAt(const talon::Vector3& p) {
    const float h = std::fabs(std::sin(p.x * 12.9898f + p.z * 78.233f)) * 43758.547f;
    return (h - std::floor(h)) * 6.2831855f;
}

void Animate(GameObject* o, const PropPlacement& prop) {
    if (prop.kind == "windmill") {
        auto* sails = o->AddComponent<RotationModel>();
        sails->direction = {0, 0, 1};
        sails->speed = kSailDegreesPerSecond;
    } else if (prop.kind == "water_wheel") {
        o->AddComponent<Muehlenrad>();
    } else {
        auto* sway = o->AddComponent<SinRotate>();
        const bool flag = prop.kind == "flag";
        sway->DistX = flag ? 25.0f : 12.0f;
        sway->HzX = flag ? 1.6f : 0.7f;
        sway->timeX = PhaseAt(prop.position);
    }
}

}  // namespace

void IslandWorld::BuildDecorations(GameObject* root) {
    if (!buildRender) return;
    GameObject* group = GameObject::Create("Decorations", root->transform());
    group->setLayer(WorldLayers::kProps);
    auto material = std::make_shared<talon::Material>("Decorations", talon::ShaderKind::Lit);
    // Props of one kind and size share their mesh.
    std::map<std::string, std::shared_ptr<Mesh>> meshes;
    int index = 0;
    for (const PropPlacement& prop : island_->props()) {
        if (!PropModels::HasMovingPart(prop)) continue;
        const std::string key = prop.kind + " " + std::to_string(prop.size.x) + " " + std::to_string(prop.size.y) + " " +
                                std::to_string(prop.size.z);
        std::shared_ptr<Mesh>& mesh = meshes[key];
        if (!mesh) {
            mesh = std::make_shared<Mesh>(prop.kind + " moving part");
            PropModels::AppendMovingPart(*mesh, prop);
            mesh->RecalculateBounds();
            mesh->MarkChanged();
        }
        const std::string name = prop.name.empty() ? prop.kind + " " + std::to_string(index) : prop.name;
        GameObject* o = GameObject::Create(name, group->transform());
        o->setLayer(WorldLayers::kProps);
        o->transform()->setPosition(PropModels::MovingPartPivot(prop));
        o->transform()->setEulerAngles({0.0f, PropModels::MovingPartYaw(prop), 0.0f});
        o->AddComponent<talon::MeshFilter>()->setSharedMesh(mesh);
        o->AddComponent<talon::MeshRenderer>()->setSharedMaterial(material);
        o->AddComponent<DistanceObject>();
        Animate(o, prop);
        ++index;
    }
}
