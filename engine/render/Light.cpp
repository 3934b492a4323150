/*
 * Keeps enabled lights in a shared scene list, which Sun() scans afresh on each call.
 */
#include "engine/render/Light.h"

#include "engine/core/Registry.h"
#include "engine/render/SceneList.h"

namespace talon {

// Also removed here, so the list keeps no pointer to a destroyed light.
Light::~Light() { SceneList<Light>::Remove(this); }
void Light::OnEnable() { SceneList<Light>::Add(this); }
void Light::OnDisable() { SceneList<Light>::Remove(this); }

Light* Light::Sun() {
    Light* best = nullptr;
    // The strict comparison lets the earlier light in the list win a tie.
    for (Light* l : SceneList<Light>::items())
        if (l->type == LightType::Directional && l->isActiveAndEnabled() && (!best || l->intensity > best->intensity)) best = l;
    return best;
}

TALON_REGISTER(Light, TypeBuilder<Light>("Light")
                          .field("type", &Light::type)
                          .field("color", &Light::color)
                          .field("intensity", &Light::intensity));

}  // namespace talon
