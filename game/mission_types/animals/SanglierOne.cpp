/*
 * Drives one crossing animal in physics steps: it stays hidden until the truck is near, starts
 * once when the truck comes within ActiveDist, and falls when the truck touches it. FixedUpdate
 * deals first with drawing, then with the start, the movement and the turning. isOnceActivate
 * stays set, so an animal that has covered its distance does not start again, while isDead stops
 * everything except the drawing.
 */
#include "game/mission_types/animals/SanglierOne.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Utils.h"
#include "game/creatures/CreatureGround.h"
#include "game/mission_types/animals/AnimalRules.h"
#include "game/mission_types/animals/SanglierMain.h"
#include "game/mission_types/checkpoint/CourseLinks.h"

void SanglierOne::Awake() {
    thisTransform = transform();
    if (!thisRigidbody) thisRigidbody = GetComponent<talon::Rigidbody>();
    if (!myAnim) myAnim = GetComponent<talon::Animation>();
    if (!myRenderer)
        if (talon::Transform* model = transform()->Find("Model")) myRenderer = model->gameObject();
}

void SanglierOne::Start() {
    if (talon::GameObject* mission = talon::GameObject::Find("Mission")) myMission = mission->GetComponent<SanglierMain>();
    if (talon::GameObject* truck = talon::GameObject::Find("Player")) player = truck->transform();
    if (talon::Animation* anim = myAnim.get()) {
        // Offsets the idle clip by ID seconds so that animals with different IDs are not in step.
        if (talon::AnimationState* idle = anim->state("idle1")) idle->time = static_cast<float>(ID);
        anim->Play("idle1");
    }
    isActivate = false;
    distTotal = 0.0f;
    // Hidden until FixedUpdate finds the truck within distActiveMesh.
    showMesh(false);
}

// Switches only the model's object; the animal's own object has to stay active to go on measuring
// the distance.
void SanglierOne::showMesh(bool on) {
    meshActive = on;
    if (myRenderer) myRenderer->SetActive(on);
}

void SanglierOne::FixedUpdate() {
    if (!player || !thisTransform) return;
    // Both distActiveMesh and ActiveDist are compared with this fast distance, so they must be
    // tuned to its measure, not to the true one.
    const float d = Utils::DistanceFast(thisTransform->position(), player->position());
    // Comes before the play test so that animals are still shown and hidden outside play and after
    // death. The model is switched only when the answer changes.
    if (AnimalRules::MeshShown(d, distActiveMesh, meshActive) != meshActive) showMesh(!meshActive);
    if (!CourseLinks::InPlay() || isDead) return;
    if (!isOnceActivate && d < ActiveDist) {
        isActivate = isOnceActivate = true;
        // An animal that does not move keeps its idle clip, but it can still turn below.
        if (mover() && myAnim) myAnim->CrossFade(typeMoveFast ? "run" : "walk");
    }
    if (!isActivate) return;
    if (mover()) {
        // Speed is in metres per physics step, and accMove is added once per step: at 0.02 s
        // steps, a maxSpeed of 0.1 is 5 metres per second. maxSpeed must not be negative, or the
        // clamp limits would cross.
        vitesseXZ = std::clamp(vitesseXZ + accMove, -maxSpeed, maxSpeed);
        moveForward(vitesseXZ);
        distTotal += vitesseXZ;
        if (distTotal > distMove) {
            // Ends the turning too, though the current step still makes its turn below.
            isActivate = false;
            if (myAnim) myAnim->CrossFade("idle1");
        }
    }
    // The circle wins if both are set, and there accRot is degrees per step. In the zigzag accRot
    // sets the pace of the sine instead, and aRot the largest turn per step: an accRot of 2
    // repeats about every 3.1 s.
    if (typeTurnCircle) turnBy(accRot);
    else if (typeTurnZigZag) turnBy(std::sin(talon::Time::time * accRot) * aRot);
}

void SanglierOne::moveForward(float metres) {
    const talon::Vector3 to = CreatureGround::OnGround(thisTransform->position() + thisTransform->forward() * metres);
    // With a rigidbody the move goes through physics instead of writing the transform directly.
    if (thisRigidbody) thisRigidbody->MovePosition(to);
    else thisTransform->setPosition(to);
}

void SanglierOne::turnBy(float degrees) {
    // Multiplying on the left turns about the world's vertical, even when the animal is tilted.
    const talon::Quaternion to = talon::AngleAxis(degrees, {0.0f, 1.0f, 0.0f}) * thisTransform->rotation();
    if (thisRigidbody) thisRigidbody->MoveRotation(to);
    else thisTransform->setRotation(to);
}

void SanglierOne::OnTriggerEnter(talon::Collider& other) {
    // The isDead test makes each animal count as one hit at most, however often the truck touches
    // it again.
    if (!CourseLinks::IsPlayer(other) || !CourseLinks::InPlay() || isDead) return;
    if (SanglierMain* referee = myMission.get()) referee->TouchObject();
    Death();
}

void SanglierOne::Death() {
    isActivate = false;
    isDead = true;
    if (talon::Animation* anim = myAnim.get()) {
        // Plays the fall from its beginning at double speed, with a short blend so it follows the
        // impact closely.
        if (talon::AnimationState* fall = anim->state("death")) {
            fall->speed = 2.0f;
            fall->time = 0.0f;
        }
        anim->CrossFade("death", 0.1f);
    }
}

TALON_REGISTER(SanglierOne, talon::TypeBuilder<SanglierOne>("SanglierOne")
                                .field("ID", &SanglierOne::ID)
                                .field("ActiveDist", &SanglierOne::ActiveDist)
                                .field("typeMoveSlow", &SanglierOne::typeMoveSlow)
                                .field("typeMoveFast", &SanglierOne::typeMoveFast)
                                .field("typeTurnCircle", &SanglierOne::typeTurnCircle)
                                .field("typeTurnZigZag", &SanglierOne::typeTurnZigZag)
                                .field("distMove", &SanglierOne::distMove)
                                .field("maxSpeed", &SanglierOne::maxSpeed)
                                .field("accMove", &SanglierOne::accMove)
                                .field("accRot", &SanglierOne::accRot)
                                .field("aRot", &SanglierOne::aRot)
                                .field("isActivate", &SanglierOne::isActivate)
                                .field("isOnceActivate", &SanglierOne::isOnceActivate)
                                .field("vitesseXZ", &SanglierOne::vitesseXZ)
                                .field("distTotal", &SanglierOne::distTotal)
                                .field("isDead", &SanglierOne::isDead)
                                .field("distActiveMesh", &SanglierOne::distActiveMesh)
                                .field("meshActive", &SanglierOne::meshActive)
                                .field("myRenderer", &SanglierOne::myRenderer)
                                .method("Death", &SanglierOne::Death));
