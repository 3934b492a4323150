// The driving camera on "Main Camera": follows behind and above the truck with damped yaw
// and height, turns with the player's drag and swings back, pulls in when scenery comes
// between it and the truck; also an interior seat view and a free roadside camera.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsTypes.h"

namespace talon {
class Camera;
class AudioSource;
}  // namespace talon

class CameraMove : public talon::Component {
public:
    static constexpr int modeNormal = 0;
    static constexpr int modeInterior = 1;
    static constexpr int modeFree = 2;
    // Physics layers 4 and 9: the scenery that may come between the camera and the truck.
    static constexpr int obstructionLayers = (1 << 4) | (1 << 9);

    float DistanceDefault = 9.0f;
    float AngleDefault = 19.0f;  // degrees looking down
    float UpDefault = 3.0f;      // aim point above the truck's origin
    float minAngle = -22.0f;     // lowest pitch a drag reaches in the normal mode
    bool DynamicCam = true;
    float heightDamping = 0.1f;     // per physics step
    float rotationDamping = 0.13f;  // per physics step
    talon::Ref<talon::GameObject> target;
    float distance = 9.0f;          // wanted; missions write it
    float dezoom = 2.5f;            // units per second back out after an obstruction
    float radiusCam = 0.6f;
    float currentDistance = 9.0f;   // used; missions write it
    talon::Vector3 normalCam{0.0f};
    int layerMask = obstructionLayers;
    talon::Quaternion currentRotation{1.0f, 0.0f, 0.0f, 0.0f};
    talon::Vector3 direction{0.0f};
    talon::Vector3 backwardUp{0.0f};
    talon::Vector3 rotateView{0.0f};  // the player's extra view turn (pitch, yaw, roll)
    bool isRetourAngleNormal = true;
    bool isRotation = true;
    talon::Vector3 velocity{0.0f};
    talon::Ref<talon::GameObject> myAircraft;
    talon::Vector3 targetPosition{0.0f};
    float distanceFromheli = 0.0f;
    talon::RaycastHit hit;
    int ModeAngle = modeNormal;
    talon::Ref<talon::GameObject> InterieurCam;
    float currentHeight = 0.0f;
    float currentRotationAngle = 0.0f;
    bool isFollowPitch = false;
    talon::Vector3 newDirection{0.0f};
    float cameraFreeRefreshDist = 0.0f;
    talon::Vector3 cameraFreePos{0.0f};
    bool playZoom = false;
    bool playDeZoom = false;

    // Desktop: C cycles normal, interior (when the truck has a seat point) and free views.
    bool cycleWithKey = true;

    void setRotate(float x, float y, float z);
    void setResetView(bool b);
    void SetAngle(float angleY);
    void ChangeAngleCam(int mode);
    // The next view in the desktop cycle after `mode`.
    int NextMode(int mode) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    bool findTarget();
    void beginFollowing();
    bool stepAllowsCamera() const;
    talon::Quaternion viewRotation() const;
    float truckYaw() const;
    void returnToNormalView();
    void lateNormal();
    void lateInterior();
    void lateFree();
    float obstructedDistance(float wanted, float frameTime);
    void pickFreeStand();
    void playZoomSound();
    talon::GameObject* findSeatPoint() const;

    talon::Ref<talon::Camera> thisCamera;
    talon::Ref<talon::AudioSource> zoomSound;
    talon::Ref<talon::Transform> thisTransform;
    bool following = false;  // the truck was found and the view set up
};
