// The two weather looks of the driving scene, switched on "SkyBox": fair (full sunlight in
// its colour, the fair sky, no fog) and rain (fog, dimmer light; the rain mission swaps the
// sky children itself); the distance haze takes the look's horizon colour. Also the shared entry fixico and the lens-flare switch changeFod.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

class fixWeather : public talon::Component {
public:
    talon::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    talon::Color ambientColor{0.4f, 0.4f, 0.45f, 1.0f};
    talon::Color directionLightColor{1.0f, 0.96f, 0.88f, 1.0f};
    talon::Color rainAmbientColor{0.3f, 0.3f, 0.33f, 1.0f};
    talon::Color rainDirectionColor{0.6f, 0.62f, 0.66f, 1.0f};
    float fogDensity = 0.01f;
    float rainLightIntens = 0.5f;
    talon::Ref<talon::GameObject> rainSky;
    talon::Ref<talon::GameObject> normSky;
    static inline bool changeFog = false;  // one for the whole game
    // The colour the distance fades into in fair weather: the sky dome's horizon.
    static constexpr talon::Color kFairHaze{0.8f, 0.88f, 0.94f, 1.0f};

    void fix();           // fair weather
    void changeOnRain();  // rain

protected:
    void Awake() override;
    void Start() override;
};

// A shared way to restore fair weather, through the last one created.
class fixico : public talon::Component {
public:
    talon::Ref<fixWeather> fixw;
    static inline talon::Ref<fixWeather> fixm;  // one for the whole game

    static void fix();

protected:
    void Awake() override;
};

// Turns the main camera's lens flares on or off whenever its object is enabled (the fair
// sky has its sun flare, the rain sky none).
class changeFod : public talon::Component {
public:
    talon::Ref<talon::GameObject> fl;
    bool enabl = true;

protected:
    void OnEnable() override;
};
