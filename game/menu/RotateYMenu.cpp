/*
 * Turns one menu object a little each frame; SetCarActive only swaps which object Update turns,
 * and the one left behind keeps its angle.
 */
#include "game/menu/RotateYMenu.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"

void RotateYMenu::SetCarActive(int index) {
    if (index == 0) target = Car1;
    else if (index == 1) target = Car2;
    else if (index == 2) target = Car3;
}

void RotateYMenu::Update() {
    // With no target set, the component spins its own object.
    talon::GameObject* spun = target ? target.get() : gameObject();
    // Scaled by the frame time: 30 degrees per second over a 0.02 s frame gives 0.6 degrees.
    const float degrees = rotationSpeedInit * talon::Time::deltaTime;
    talon::Transform* t = spun->transform();
    t->setLocalRotation(t->localRotation() * talon::Euler(0.0f, degrees, 0.0f));
}

TALON_REGISTER(RotateYMenu, talon::TypeBuilder<RotateYMenu>("RotateYMenu")
                                .field("rotationSpeedInit", &RotateYMenu::rotationSpeedInit)
                                .field("target", &RotateYMenu::target)
                                .field("Car1", &RotateYMenu::Car1)
                                .field("Car2", &RotateYMenu::Car2)
                                .field("Car3", &RotateYMenu::Car3)
                                .method("SetCarActive", &RotateYMenu::SetCarActive));
