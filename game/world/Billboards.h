// Pictures and stand-ins that face the viewer: turned as the main camera is, looking the way
// it looks, or switched between a model, a flat stand-in and nothing; and objects that copy
// another's local placement.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace talon {
class Camera;
}

// Copies the main camera's rotation after the camera has moved for the frame.
class BillBoard : public talon::Component {
protected:
    void Start() override;
    void LateUpdate() override;

private:
    talon::Ref<talon::Transform> thisTransform;
    talon::Ref<talon::Transform> cameraTransform;
};

// Faces the way the camera faces, keeping the camera's up.
class BillboardLook : public talon::Component {
public:
    talon::Ref<talon::Camera> m_Camera;  // the main camera when unset

protected:
    void Start() override;
    void LateUpdate() override;
};

// Shows a model, its flat stand-in or neither; a switch to the current state does nothing.
class BillboardOne : public talon::Component {
public:
    static constexpr int stateMesh = 0;
    static constexpr int stateBillboard = 1;
    static constexpr int stateNone = 2;

    talon::Ref<talon::GameObject> theMesh;
    talon::Ref<talon::GameObject> theBB;
    int currentState = -1;

    void SetMESH();
    void SetBB();
    void SetNO();

private:
    void show(int state, bool mesh, bool billboard);
};

// Takes CopyObj's local position and rotation every frame.
class copyY : public talon::Component {
public:
    talon::Ref<talon::GameObject> CopyObj;

protected:
    void Update() override;
};
