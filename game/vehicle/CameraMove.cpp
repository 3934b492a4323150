/*
 * Places the camera for three views: behind the truck, at the seat in the cab, or at a fixed stand
 * beside the road that follows with its lens. LateUpdate finds the target when there is none and
 * hands the frame to the current view. The view behind the truck is split: FixedUpdate smooths the
 * height and yaw, and LateUpdate turns them into a position, shortened when something blocks the
 * line. The player's turn of the view, rotateView, is shared by the first two views and can ease
 * back to zero. ChangeAngleCam switches views and resets the lens for the new one.
 */
#include "game/vehicle/CameraMove.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "game/core/Config.h"
#include "game/menu/DesktopSettings.h"
#include "game/core/Utils.h"

namespace {
constexpr float kNearClip = 0.65f;
constexpr float kNearClipInterior = 0.1f;  // the cab's pillars sit close to the eye
constexpr float kFieldOfView = 60.0f;
constexpr float kStartYaw = 80.0f;  // the first view swings in from the truck's side
constexpr float kReturnSmoothTime = 0.6f;
constexpr float kReturnMaxSpeed = 80.0f;  // degrees per second
// Degrees on each axis under which the returning view counts as back.
constexpr float kSettledAngle = 0.1f;
// Free mode: a stand this far (|dx| + |dz|) from the truck is given up for a new one.
constexpr float kFreeRestandDistance = 260.0f;
constexpr float kFreeZoomFull = 180.0f;  // distance at which the lens is fully zoomed
constexpr float kFreeFovWide = 60.0f;
constexpr float kFreeFovNarrow = 8.0f;
// The two sound limits are lens angles in degrees: closing below the wide one and opening above
// the narrow one each play the sound.
constexpr float kZoomSoundWide = 24.0f;
constexpr float kZoomSoundNarrow = 10.0f;

// Unit direction from the pivot to the camera, behind and above. The sine is set against a fixed
// -1, so the real elevation is lower than the angle given: 30 degrees yields (0, 0.5, -1) before
// scaling, about 26.6 degrees up.
talon::Vector3 BackwardUp(float angleDegrees) {
    return talon::Normalized(talon::Vector3(0.0f, std::sin(angleDegrees * talon::Deg2Rad), -1.0f));
}
}  // namespace

void CameraMove::Awake() {
    thisTransform = transform();
    thisCamera = GetComponent<talon::Camera>();
    if (!thisCamera) thisCamera = talon::Camera::main();
    zoomSound = GetComponent<talon::AudioSource>();
    if (thisCamera) thisCamera->nearClipPlane = kNearClip;
}

void CameraMove::Start() {
    // Overrides whatever distance and currentDistance held before, so DistanceDefault is the value
    // to tune.
    distance = currentDistance = DistanceDefault;
    // No truck yet is not an error: LateUpdate keeps looking for one.
    if (!findTarget()) return;
    beginFollowing();
    // The view the player chose in the Options screen.
    const int view = DesktopSettings::CameraMode();
    if (view == modeFree || (view == modeInterior && InterieurCam)) ChangeAngleCam(view);
}

bool CameraMove::findTarget() {
    // A target that is already set wins; the search by name runs only without one.
    if (!target) target = talon::GameObject::Find("Player");
    myAircraft = target;
    // Looked up after the target, because the search starts in the target's own hierarchy.
    if (!InterieurCam && target) InterieurCam = findSeatPoint();
    return static_cast<bool>(target);
}

talon::GameObject* CameraMove::findSeatPoint() const {
    // The followed truck's own seat first (AI cars may carry one too), then one the scene
    // placed elsewhere.
    if (target) {
        // Walks the whole hierarchy, the root included, with a list of its own instead of
        // recursion. The last one added is visited first, so with several matches the result
        // depends on the order of children.
        std::vector<talon::Transform*> open{target->transform()};
        while (!open.empty()) {
            talon::Transform* t = open.back();
            open.pop_back();
            if (t->gameObject()->name() == "InterieurCam") return t->gameObject();
            for (talon::Transform* child : t->children()) open.push_back(child);
        }
    }
    return talon::GameObject::Find("InterieurCam");
}

// Needs a target. Puts the smoothed height and yaw straight on the starting pose, so that the
// damping does not have to travel from stale values.
void CameraMove::beginFollowing() {
    following = true;
    backwardUp = BackwardUp(AngleDefault);
    rotateView = talon::Vector3(0.0f, kStartYaw, 0.0f);
    talon::Transform* truck = target->transform();
    targetPosition = truck->position() + talon::Vector3(0.0f, UpDefault, 0.0f);
    const float yaw = truckYaw();
    normalCam = targetPosition + talon::Euler(rotateView.x, yaw + rotateView.y, rotateView.z) * backwardUp * distance;
    currentHeight = normalCam.y;
    currentRotationAngle = yaw;
}

// In the steps listed here neither FixedUpdate nor LateUpdate touches the camera.
bool CameraMove::stepAllowsCamera() const {
    switch (Config::Step) {
    case Config::stepFin:
    case Config::stepFinFailed:
    case Config::stepIntroCam:
    case Config::stepWinMission: return false;
    default: return true;
    }
}

float CameraMove::truckYaw() const { return target ? target->transform()->eulerAngles().y : 0.0f; }

// The player's turn is added on top of the smoothed yaw, so it acts at once while the truck's own
// turning is followed with a delay.
talon::Quaternion CameraMove::viewRotation() const {
    return talon::Euler(rotateView.x, currentRotationAngle + rotateView.y, rotateView.z);
}

// ---- operations ------------------------------------------------------------------------

void CameraMove::setRotate(float x, float y, float z) {
    rotateView += talon::Vector3(x, y, z);
    // Only the view behind the truck has a lower limit, and no upper one is applied here.
    if (ModeAngle == modeNormal && rotateView.x < minAngle) rotateView.x = minAngle;
    // Tells returnToNormalView that there is a turn to undo.
    isRotation = true;
}

void CameraMove::setResetView(bool b) { isRetourAngleNormal = b; }

void CameraMove::SetAngle(float angleY) {
    AngleDefault = angleY;
    // Rebuilt at once, because lateNormal does so only when isFollowPitch is set.
    backwardUp = BackwardUp(angleY);
}

void CameraMove::ChangeAngleCam(int mode) {
    ModeAngle = mode;
    // An unknown mode is stored all the same; LateUpdate then matches no view and the camera stays
    // where it is.
    if (mode != modeNormal && mode != modeInterior && mode != modeFree) return;
    if (mode == modeFree) pickFreeStand();
    if (talon::Camera* camera = thisCamera.get()) {
        camera->nearClipPlane = mode == modeInterior ? kNearClipInterior : kNearClip;
        // The free view may have left the lens as narrow as 8 degrees, so every switch starts
        // again from the normal angle.
        camera->fieldOfView = kFieldOfView;
        // Flares are switched off for the cab view and on again for the others.
        if (auto* flares = camera->gameObject()->GetComponent<talon::FlareLayer>())
            flares->setEnabled(mode != modeInterior);
    }
}

int CameraMove::NextMode(int mode) const {
    int next = (mode + 1) % 3;
    // Without a seat point the cab view has nothing to stand on, so the cycle goes on to the free
    // view.
    if (next == modeInterior && !InterieurCam) next = modeFree;
    return next;
}

// ---- frame -----------------------------------------------------------------------------

void CameraMove::Update() {
    if (!cycleWithKey || !talon::Input::GetButtonDown("Camera")) return;
    // The key works only in these two steps; elsewhere the press is ignored.
    if (Config::Step != Config::stepInGame && Config::Step != Config::stepInGameButNotReady) return;
    ChangeAngleCam(NextMode(ModeAngle));
}

void CameraMove::FixedUpdate() {
    // Only the view behind the truck uses the smoothed values, so the others skip the work.
    if (!stepAllowsCamera() || ModeAngle != modeNormal || !following || !target) return;
    currentRotation = viewRotation();
    direction = currentRotation * backwardUp;
    // The goal for the height below, measured from the pivot the last LateUpdate stored.
    normalCam = targetPosition + direction * distance;
    if (DynamicCam) {
        // Per step, not per second: the blend is tuned to the fixed physics rate.
        currentRotationAngle = talon::LerpAngle(currentRotationAngle, truckYaw(), rotationDamping);
        // Closes a fixed share of the gap in each step: with heightDamping 0.1, a gap of 2 units
        // shrinks by 0.2, then by 0.18.
        currentHeight += (normalCam.y - currentHeight) * heightDamping;
    } else {
        // Without damping the values are copied, so lateNormal can read them the same way in both
        // cases.
        currentRotationAngle = truckYaw();
        currentHeight = normalCam.y;
    }
}

void CameraMove::LateUpdate() {
    if (!stepAllowsCamera()) return;
    // The truck can arrive after the camera, or be replaced by another vehicle.
    if (!target) following = false;
    // Starting afresh also resets the player's turn and the smoothed values, so that nothing
    // carries over from a vehicle that is gone.
    if (!following) {
        if (!findTarget()) return;
        beginFollowing();
    }
    if (ModeAngle == modeNormal) lateNormal();
    else if (ModeAngle == modeInterior) lateInterior();
    else if (ModeAngle == modeFree) lateFree();
}

void CameraMove::returnToNormalView() {
    if (!isRetourAngleNormal || !isRotation) return;
    // Damping only creeps towards zero, so a remainder under the limit on all three axes is cut
    // off and the return ends.
    if (std::abs(rotateView.x) < kSettledAngle && std::abs(rotateView.y) < kSettledAngle &&
        std::abs(rotateView.z) < kSettledAngle) {
        rotateView = talon::Vector3(0.0f);
        isRotation = false;
        return;
    }
    // velocity is carried from frame to frame by the damping and must not be shared with another
    // movement.
    rotateView = talon::SmoothDamp(rotateView, talon::Vector3(0.0f), velocity, kReturnSmoothTime, kReturnMaxSpeed,
                                   talon::Time::deltaTime);
}

void CameraMove::lateNormal() {
    returnToNormalView();
    talon::Transform* truck = target->transform();
    // Adds the truck's pitch to the set angle. The sine makes 370 degrees equal to 10, so a pitch
    // given as 350 instead of -10 does no harm.
    if (isFollowPitch) backwardUp = BackwardUp(truck->eulerAngles().x + AngleDefault);
    currentRotation = viewRotation();
    direction = currentRotation * backwardUp;
    targetPosition = truck->position() + talon::Vector3(0.0f, UpDefault, 0.0f);
    normalCam = targetPosition + direction * distance;
    // Swaps in the smoothed height. This changes the line from the pivot to the camera, so
    // newDirection has to be worked out after it.
    normalCam.y = currentHeight;
    distanceFromheli = distance;
    newDirection = talon::Normalized(normalCam - targetPosition);

    const float used = obstructedDistance(distanceFromheli, talon::Time::deltaTime);
    // A negative result means a clear line: the camera takes normalCam itself, whose distance from
    // the pivot can differ from distance because of the smoothed height.
    talon::Vector3 position = used < 0.0f ? normalCam : targetPosition + newDirection * used;
    thisTransform->setPosition(position);
    // Comes after the move, since the aim depends on where the camera stands.
    thisTransform->LookAt(targetPosition);
}

// The distance to stand at this frame, or -1 for the unobstructed point itself. An
// obstruction pulls in at once; the way back out is taken at `dezoom` units a second.
float CameraMove::obstructedDistance(float wanted, float frameTime) {
    // The most the camera may move outwards in this frame.
    const float step = dezoom * frameTime;
    if (talon::Physics::SphereCast(targetPosition, radiusCam, newDirection, hit, wanted, layerMask)) {
        // With currentDistance 3 and a step of 0.1, a hit at 6 moves the camera out to 3.1, while
        // a hit at 2 pulls it in to 2 at once.
        if (hit.distance > currentDistance + step) currentDistance += step;
        else currentDistance = hit.distance;
        return currentDistance;
    }
    // The line is clear and the camera is fully out, so no limit applies. Otherwise it keeps
    // moving out by one step, never past wanted.
    if (currentDistance >= wanted) return -1.0f;
    currentDistance = std::min(currentDistance + step, wanted);
    return currentDistance;
}

void CameraMove::lateInterior() {
    returnToNormalView();
    talon::GameObject* seat = InterieurCam.get();
    // Without a seat the camera keeps its last position and rotation.
    if (!seat) return;
    thisTransform->setPosition(seat->transform()->position());
    // The player's turn is applied inside the seat's own rotation, so looking around stays
    // relative to the cab as the truck tilts.
    thisTransform->setRotation(seat->transform()->rotation() * talon::Euler(rotateView));
}

void CameraMove::lateFree() {
    talon::Vector3 truck = target->transform()->position();
    cameraFreeRefreshDist = Utils::DistanceFast(truck, cameraFreePos);
    if (cameraFreeRefreshDist > kFreeRestandDistance) {
        pickFreeStand();
        // Measured again from the new stand; the old distance would leave the lens fully zoomed
        // for this frame.
        cameraFreeRefreshDist = Utils::DistanceFast(truck, cameraFreePos);
    }
    // The lens narrows as the truck moves off: at distance 90 it is 34 degrees, from 180 on it
    // stays at 8.
    const float fov = talon::Clamp(talon::Lerp(kFreeFovWide, kFreeFovNarrow, cameraFreeRefreshDist / kFreeZoomFull),
                                   kFreeFovNarrow, kFreeFovWide);
    if (thisCamera) thisCamera->fieldOfView = fov;
    // Each flag is set on one side of its limit and used up on the other, so the sound plays once
    // per crossing and not on every frame beyond it.
    if (fov < kZoomSoundNarrow) playDeZoom = true;
    if (fov > kZoomSoundWide) playZoom = true;
    if (fov < kZoomSoundWide && playZoom) {
        playZoomSound();
        playZoom = false;
    }
    if (fov > kZoomSoundNarrow && playDeZoom) {
        playZoomSound();
        playDeZoom = false;
    }
    thisTransform->setPosition(cameraFreePos);
    thisTransform->LookAt(truck);
}

void CameraMove::pickFreeStand() {
    // Can be called from ChangeAngleCam before a truck is known; the old stand is then kept.
    if (!target && !findTarget()) return;
    talon::Transform* truck = target->transform();
    const float ahead = static_cast<float>(Utils::nbRandomSens());
    const float side = static_cast<float>(Utils::nbRandomSens());
    const float up = 5.0f + static_cast<float>(Utils::nbRandom(5));
    const float along = 5.0f + static_cast<float>(Utils::nbRandom(10));
    const float across = 5.0f + static_cast<float>(Utils::nbRandom(10));
    cameraFreePos = truck->position() + talon::Vector3(0.0f, up, 0.0f) + truck->forward() * (along * ahead) +
                    truck->right() * (across * side);
    // Ready for the first zoom-in from the new stand. Clearing the other flag keeps the jump from
    // a far stand, with the lens at 8 degrees, to a near one from sounding like a zoom-out.
    playZoom = true;
    playDeZoom = false;
}

void CameraMove::playZoomSound() {
    // The sound is optional: an object without an audio source zooms silently.
    if (talon::AudioSource* sound = zoomSound.get()) sound->Play();
}

// Registers the running state next to the tuning values, and four operations as methods that can
// be found by name.
TALON_REGISTER(CameraMove, talon::TypeBuilder<CameraMove>("CameraMove")
                               .field("DistanceDefault", &CameraMove::DistanceDefault)
                               .field("AngleDefault", &CameraMove::AngleDefault)
                               .field("UpDefault", &CameraMove::UpDefault)
                               .field("minAngle", &CameraMove::minAngle)
                               .field("DynamicCam", &CameraMove::DynamicCam)
                               .field("heightDamping", &CameraMove::heightDamping)
                               .field("rotationDamping", &CameraMove::rotationDamping)
                               .field("target", &CameraMove::target)
                               .field("distance", &CameraMove::distance)
                               .field("dezoom", &CameraMove::dezoom)
                               .field("radiusCam", &CameraMove::radiusCam)
                               .field("currentDistance", &CameraMove::currentDistance)
                               .field("normalCam", &CameraMove::normalCam)
                               .field("layerMask", &CameraMove::layerMask)
                               .field("currentRotation", &CameraMove::currentRotation)
                               .field("direction", &CameraMove::direction)
                               .field("backwardUp", &CameraMove::backwardUp)
                               .field("rotateView", &CameraMove::rotateView)
                               .field("isRetourAngleNormal", &CameraMove::isRetourAngleNormal)
                               .field("isRotation", &CameraMove::isRotation)
                               .field("velocity", &CameraMove::velocity)
                               .field("myAircraft", &CameraMove::myAircraft)
                               .field("targetPosition", &CameraMove::targetPosition)
                               .field("distanceFromheli", &CameraMove::distanceFromheli)
                               .field("ModeAngle", &CameraMove::ModeAngle)
                               .field("InterieurCam", &CameraMove::InterieurCam)
                               .field("currentHeight", &CameraMove::currentHeight)
                               .field("currentRotationAngle", &CameraMove::currentRotationAngle)
                               .field("isFollowPitch", &CameraMove::isFollowPitch)
                               .field("newDirection", &CameraMove::newDirection)
                               .field("cameraFreeRefreshDist", &CameraMove::cameraFreeRefreshDist)
                               .field("cameraFreePos", &CameraMove::cameraFreePos)
                               .field("playZoom", &CameraMove::playZoom)
                               .field("playDeZoom", &CameraMove::playDeZoom)
                               .field("cycleWithKey", &CameraMove::cycleWithKey)
                               .method("setRotate", &CameraMove::setRotate)
                               .method("setResetView", &CameraMove::setResetView)
                               .method("SetAngle", &CameraMove::SetAngle)
                               .method("ChangeAngleCam", &CameraMove::ChangeAngleCam));
