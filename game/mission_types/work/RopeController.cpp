/*
 * Drives a talon::Rope from the arrow keys and builds the visible mesh for its links. Start fixes
 * the rope's limits and anchors its root, Update turns the keys into a rope velocity, and
 * dressLinks, run at Start and after each Update, adds a mesh to links that have none. A missing
 * Rope component makes every step do nothing.
 */
#include "game/mission_types/work/RopeController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rope.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {
constexpr const char* kLookName = "Look";
}  // namespace

void RopeController::Start() {
    rope = GetComponent<talon::Rope>();
    talon::Rope* r = rope.get();
    if (!r) return;
    // A looped rope keeps its own settings: disabling the component stops the updates, and the
    // early return leaves the links undressed and the root free.
    if (r->isLoop) {
        setEnabled(false);
        return;
    }
    r->minLinkCount = minJointCount;
    // Collision is switched off for whole layers, so layer 0 is left out; otherwise everything
    // else on it would pass through the ground as well.
    if (r->linkLayer != 0 && r->linkLayer != groundLayer) talon::Physics::IgnoreLayerCollision(r->linkLayer, groundLayer);
    if (!r->canResize) {
        // The limit is taken from the present count before resizing is allowed, so the rope can be
        // reeled in but not paid out beyond its starting length.
        r->maxLinkCount = r->linkCount();
        r->canResize = true;
        r->Regenerate();
    }
    // Done after Regenerate, so that the flag goes on the last link of the chain as it then
    // stands.
    if (rootIsKinematic && r->linkCount() > 0)
        if (talon::Rigidbody* root = r->LinkBody(r->linkCount() - 1)) root->setIsKinematic(true);
    dressLinks();
}

void RopeController::Update() {
    talon::Rope* r = rope.get();
    if (!r) return;
    r->velocityAcceleration = acceleration;
    r->velocityDampening = dampening;
    // With both keys held, the up arrow wins.
    if (talon::Input::GetKey(talon::KeyCode::UpArrow)) r->velocity = maxSpeed;
    else if (talon::Input::GetKey(talon::KeyCode::DownArrow)) r->velocity = -maxSpeed;
    else r->velocity = 0.0f;
}

// Links come and go at the root as the rope pays out: each new one gets its look here.
void RopeController::LateUpdate() { dressLinks(); }

void RopeController::dressLinks() {
    talon::Rope* r = rope.get();
    if (!r) return;
    if (!material_) {
        material_ = std::make_shared<talon::Material>("Rope");
        material_->color = ropeColor;
        material_->useVertexColors = false;
    }
    for (const talon::Ref<talon::GameObject>& link : r->links()) {
        talon::GameObject* go = link.get();
        // The child named kLookName marks a link as dressed; without this test every frame would
        // add another mesh.
        if (!go || go->transform()->Find(kLookName)) continue;
        const auto* capsule = go->GetComponent<talon::CapsuleCollider>();
        const float radius = capsule ? capsule->radius() : 0.05f;
        const float span = capsule ? capsule->height() : 0.5f;
        // The capsule mesh stands 2 tall along y; the link lies along its own z.
        talon::GameObject* look = talon::GameObject::Create(kLookName, go->transform());
        look->setLayer(go->layer());
        look->transform()->setLocalEulerAngles({90.0f, 0.0f, 0.0f});
        // With radius 0.05 and span 0.5 the y scale is 0.5 * (0.5 + 0.1) = 0.3, which makes the
        // 2-tall mesh 0.6 long: the span plus a radius at each end.
        look->transform()->setLocalScale({2.0f * radius, 0.5f * (span + 2.0f * radius), 2.0f * radius});
        auto* renderer = look->AddComponent<talon::MeshRenderer>();
        renderer->primitive = "capsule";
        renderer->setSharedMaterial(material_);
    }
}

TALON_REGISTER(RopeController, talon::TypeBuilder<RopeController>("RopeController")
                                   .field("minJointCount", &RopeController::minJointCount)
                                   .field("maxSpeed", &RopeController::maxSpeed)
                                   .field("acceleration", &RopeController::acceleration)
                                   .field("dampening", &RopeController::dampening)
                                   .field("rootIsKinematic", &RopeController::rootIsKinematic)
                                   .field("ropeColor", &RopeController::ropeColor)
                                   .field("groundLayer", &RopeController::groundLayer));
