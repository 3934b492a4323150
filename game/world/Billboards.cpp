/*
 * Both camera followers work in LateUpdate, skip it when NobodyLooks() is true, and look for the
 * main camera again on later frames while they have none, so one that appears after Start is still
 * picked up. copyY runs in Update without that check. BillboardOne does nothing per frame: its
 * three setters go through show(), which remembers the last state.
 */
#include "game/world/Billboards.h"

#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

void BillBoard::Start() {
    thisTransform = transform();
    if (talon::Camera* camera = talon::Camera::main()) cameraTransform = camera->transform();
}

void BillBoard::LateUpdate() {
    if (talon::RenderSystem::NobodyLooks()) return;
    if (!cameraTransform) {
        if (talon::Camera* camera = talon::Camera::main()) cameraTransform = camera->transform();
        if (!cameraTransform) return;
    }
    thisTransform->setRotation(cameraTransform->rotation());
}

void BillboardLook::Start() {
    if (!m_Camera) m_Camera = talon::Camera::main();
}

void BillboardLook::LateUpdate() {
    if (talon::RenderSystem::NobodyLooks()) return;
    if (!m_Camera) m_Camera = talon::Camera::main();
    talon::Camera* camera = m_Camera.get();
    if (!camera) return;
    talon::Transform* eye = camera->transform();
    // The target lies ahead along the camera's view direction, not at the camera, so such objects
    // stay parallel to each other wherever they stand.
    transform()->LookAt(transform()->position() + eye->forward(), eye->up());
}

void BillboardOne::show(int state, bool mesh, bool billboard) {
    // currentState starts at -1, which matches no state, so the first call gets through. The state
    // is recorded even when an object is unset, and repeating the call later will not apply it.
    if (currentState == state) return;
    currentState = state;
    if (theMesh) theMesh->SetActive(mesh);
    if (theBB) theBB->SetActive(billboard);
}

void BillboardOne::SetMESH() { show(stateMesh, true, false); }
void BillboardOne::SetBB() { show(stateBillboard, false, true); }
void BillboardOne::SetNO() { show(stateNone, false, false); }

void copyY::Update() {
    talon::GameObject* source = CopyObj.get();
    if (!source) return;
    // Local values are copied as they are, so the two line up in the world only if their parents
    // do.
    transform()->setLocalPosition(source->transform()->localPosition());
    transform()->setLocalRotation(source->transform()->localRotation());
}

TALON_REGISTER(BillBoard, talon::TypeBuilder<BillBoard>("BillBoard"));
TALON_REGISTER(BillboardLook, talon::TypeBuilder<BillboardLook>("BillboardLook").field("m_Camera", &BillboardLook::m_Camera));
TALON_REGISTER(BillboardOne, talon::TypeBuilder<BillboardOne>("BillboardOne")
                                 .field("theMesh", &BillboardOne::theMesh)
                                 .field("theBB", &BillboardOne::theBB)
                                 .field("currentState", &BillboardOne::currentState)
                                 .method("SetMESH", &BillboardOne::SetMESH)
                                 .method("SetBB", &BillboardOne::SetBB)
                                 .method("SetNO", &BillboardOne::SetNO));
TALON_REGISTER(copyY, talon::TypeBuilder<copyY>("copyY").field("CopyObj", &copyY::CopyObj));
