/*
 * Draws the sky through a camera of its own. Awake moves this object to the sky layer, creates the
 * sky camera and takes that layer away from the listed cameras. From then on LateUpdate copies
 * their rotation, but not their position, to the sky camera, while the optional spin routine turns
 * the sky object itself.
 */
#include "game/world/RealSky.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

void RealSky::Awake() {
    if (skySpeed > 0.0f) {
        // Speed is tested only here: a sky that starts at zero does not begin to spin if skySpeed
        // is raised later.
        if (syncSky) StartCoroutine(spin());
        else talon::Log::Message("The RealSky sky rotation has been disabled because you have syncSky disabled!");
    }
    if (cameras.empty()) talon::Log::Message("No cameras are attached to RealSky! Disabling RealSky..");
    gameObject()->setLayer(skyBoxLayer);
    makeSkyCamera();
    for (const auto& ref : cameras) {
        talon::Camera* camera = ref.get();
        if (!camera) continue;
        // Clearing depth alone leaves the sky's colours in place behind the world.
        camera->clearFlags = talon::ClearFlags::Depth;
        // The world cameras draw over the sky; they must not draw the sky object a second time.
        camera->cullingMask &= ~(1 << skyBoxLayer);
    }
}

void RealSky::makeSkyCamera() {
    talon::GameObject* o = talon::GameObject::Create("SkyboxCamera");
    auto* camera = o->AddComponent<talon::Camera>();
    camera->depth = kSkyCameraDepth;
    camera->clearFlags = talon::ClearFlags::SolidColor;
    // A mask with a single bit: layer 8 gives 256, so this camera draws nothing but the sky layer.
    camera->cullingMask = 1 << skyBoxLayer;
    o->transform()->setPosition(transform()->position());
    o->transform()->SetParent(transform());
    skyCamera = o;
}

void RealSky::LateUpdate() {
    if (cameras.empty() || !skyCamera) return;
    for (const auto& ref : cameras) {
        talon::Camera* camera = ref.get();
        // With several active cameras, the last one in the list decides the rotation.
        if (camera && camera->isActiveAndEnabled()) skyCamera->transform()->setRotation(camera->transform()->rotation());
    }
}

talon::Routine RealSky::spin() {
    for (;;) {
        // Waiting first in each pass hands control back every frame; the endless loop would
        // otherwise never return.
        co_await talon::NextFrame{};
        transform()->Rotate({0.0f, skySpeed * talon::Time::deltaTime, 0.0f}, talon::Space::World);
    }
}

TALON_REGISTER(RealSky, talon::TypeBuilder<RealSky>("RealSky")
                            .field("dayTime", &RealSky::dayTime)
                            .field("skySpeed", &RealSky::skySpeed)
                            .field("syncSky", &RealSky::syncSky)
                            .field("cameras", &RealSky::cameras)
                            .field("skyBoxLayer", &RealSky::skyBoxLayer)
                            .field("skyCamera", &RealSky::skyCamera));
