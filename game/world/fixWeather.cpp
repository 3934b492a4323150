/*
 * Switches the scene between fair and rainy looks by writing the global render settings, the
 * scene's directional light and the two sky objects. Each fixWeather applies the fair look when it
 * wakes and again when it starts; rain comes only through changeOnRain. fixico holds a static
 * reference, so its fix can be called without an instance, and changeFod sets the main camera's
 * flare layer.
 */
#include "game/world/fixWeather.h"

#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace {
talon::Light* SceneLight() {
    // Looked up by name on each call. The result is null if the object or its Light is absent, so
    // callers test it.
    talon::GameObject* o = talon::GameObject::Find("Directional light");
    return o ? o->GetComponent<talon::Light>() : nullptr;
}
}  // namespace

// fix writes the same values each time, so the second run from Start is harmless.
void fixWeather::Awake() { fix(); }
void fixWeather::Start() { fix(); }

void fixWeather::fix() {
    changeFog = true;
    if (talon::Light* light = SceneLight()) {
        light->intensity = 1.0f;
        light->color = directionLightColor;
    }
    if (rainSky) rainSky->SetActive(false);
    if (normSky) normSky->SetActive(true);
    talon::RenderSettings::fog = false;
    // The distance fades into the fair sky's horizon.
    talon::RenderSettings::hazeColor = kFairHaze;
}

// Touches only fog, haze and light intensity, all of which fix() sets back; the light's colour and
// the skies stay as they are.
void fixWeather::changeOnRain() {
    talon::RenderSettings::fog = true;
    talon::RenderSettings::hazeColor = fogColor;  // and into the rain's grey
    if (talon::Light* light = SceneLight()) light->intensity = rainLightIntens;
}

// The latest Awake wins, even with an empty fixw, after which the static fix() does nothing.
void fixico::Awake() { fixm = fixw; }

void fixico::fix() {
    if (fixWeather* w = fixm.get()) w->fix();
}

// Nothing here undoes the setting on disable, so the flares keep it when this object is switched
// off.
void changeFod::OnEnable() {
    talon::Camera* camera = talon::Camera::main();
    if (!camera) return;
    if (auto* flares = camera->GetComponent<talon::FlareLayer>()) flares->setEnabled(enabl);
}

// The quoted names match the members, so renaming a member means checking the data that uses its
// name.
TALON_REGISTER(fixWeather, talon::TypeBuilder<fixWeather>("fixWeather")
                               .field("fogColor", &fixWeather::fogColor)
                               .field("ambientColor", &fixWeather::ambientColor)
                               .field("directionLightColor", &fixWeather::directionLightColor)
                               .field("rainAmbientColor", &fixWeather::rainAmbientColor)
                               .field("rainDirectionColor", &fixWeather::rainDirectionColor)
                               .field("fogDensity", &fixWeather::fogDensity)
                               .field("rainLightIntens", &fixWeather::rainLightIntens)
                               .field("rainSky", &fixWeather::rainSky)
                               .field("normSky", &fixWeather::normSky)
                               .method("fix", &fixWeather::fix)
                               .method("changeOnRain", &fixWeather::changeOnRain));
TALON_REGISTER(fixico, talon::TypeBuilder<fixico>("fixico").field("fixw", &fixico::fixw));
TALON_REGISTER(changeFod, talon::TypeBuilder<changeFod>("changeFod").field("fl", &changeFod::fl).field("enabl", &changeFod::enabl));
