// Small builders for render test scenes: shapes, cameras, a sun.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace rendertest {

// The primitive's name serves twice, as the object's name and as the mesh to draw. Callers can
// still swap the material on the returned renderer.
inline talon::MeshRenderer* Shape(const std::string& primitive, talon::Vector3 position, talon::Color color,
                                  talon::Vector3 scale = talon::Vector3(1.0f)) {
    talon::GameObject* go = talon::GameObject::Create(primitive);
    go->transform()->setPosition(position);
    go->transform()->setLocalScale(scale);
    auto* r = go->AddComponent<talon::MeshRenderer>();
    r->setPrimitiveField(primitive);
    r->color = color;
    return r;
}

inline talon::Camera* LookFrom(talon::Vector3 position, talon::Vector3 target, const std::string& name = "Main Camera") {
    talon::GameObject* go = talon::GameObject::Create(name);
    // The tag goes on whatever the name is, so a test with a second camera has to retag one of
    // them.
    go->setTag("MainCamera");
    go->transform()->setPosition(position);
    // LookAt turns from where the transform stands, so the position has to be set first.
    go->transform()->LookAt(target);
    return go->AddComponent<talon::Camera>();
}

inline talon::Light* Sun(talon::Vector3 euler, float intensity = 1.0f) {
    talon::GameObject* go = talon::GameObject::Create("Directional light");
    // The light travels along the object's forward axis: zero angles send it along +z, and a
    // positive first angle tips it downwards.
    go->transform()->setEulerAngles(euler);
    auto* light = go->AddComponent<talon::Light>();
    light->intensity = intensity;
    light->color = talon::Color::white;
    return light;
}

}  // namespace rendertest
