/*
 * After the frame's updates, moves its own object to a point above and ahead of the main camera;
 * with no main camera it stays where it was.
 */
#include "game/world/RainAroundCamera.h"

#include "engine/core/Registry.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/render/Camera.h"

void RainAroundCamera::LateUpdate() {
    talon::Camera* camera = talon::Camera::main();
    if (!camera) return;
    talon::Transform* eye = camera->transform();
    talon::Vector3 heading = eye->forward();
    heading.y = 0.0f;
    // Unit length keeps the lead equal to `ahead` at any pitch. A camera looking straight up or
    // down has no level heading to normalize.
    if (talon::SqrMagnitude(heading) > 1e-6f) heading = talon::Normalized(heading);
    transform()->setPosition(eye->position() + talon::Vector3(0, height, 0) + heading * ahead);
    transform()->setRotation(talon::Euler(90.0f, 0.0f, 0.0f));  // the emitter's forward straight down
}

TALON_REGISTER(RainAroundCamera, talon::TypeBuilder<RainAroundCamera>("RainAroundCamera")
                                     .field("height", &RainAroundCamera::height)
                                     .field("ahead", &RainAroundCamera::ahead));
