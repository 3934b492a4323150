#include "game/vehicle/Gyrophare.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/render/LensFlare.h"

namespace {
constexpr float kPi = 3.14159265f;
void setBrightness(talon::LensFlare* flare, float b) {
    if (flare) flare->brightness = b;
}
void setOn(talon::LensFlare* flare, bool on) {
    if (flare) flare->setEnabled(on);
}
}  // namespace

void Gyrophare::SetActive(bool yes) {
    isActive = yes;
    setEnabled(yes);
    for (talon::LensFlare* f : {blue.get(), red.get(), white.get(), blue2.get(), red2.get(), white2.get()}) setOn(f, yes);
}

void Gyrophare::Update() {
    time += talon::Time::deltaTime * 15.0f;
    float b = MaxBright / 2.0f;
    float redLevel = b + b * std::sin(time);
    float whiteLevel = b + b * std::sin(time + kPi / 2.0f);
    float blueLevel = b + b * std::sin(time + kPi);
    setBrightness(red.get(), redLevel);
    setBrightness(red2.get(), redLevel);
    setBrightness(white.get(), whiteLevel);
    setBrightness(white2.get(), whiteLevel);
    setBrightness(blue.get(), blueLevel);
    setBrightness(blue2.get(), blueLevel);
}

TALON_REGISTER(Gyrophare, talon::TypeBuilder<Gyrophare>("Gyrophare")
                              .field("blue", &Gyrophare::blue)
                              .field("red", &Gyrophare::red)
                              .field("white", &Gyrophare::white)
                              .field("blue2", &Gyrophare::blue2)
                              .field("red2", &Gyrophare::red2)
                              .field("white2", &Gyrophare::white2)
                              .field("MaxBright", &Gyrophare::MaxBright)
                              .field("isActive", &Gyrophare::isActive)
                              .field("time", &Gyrophare::time)
                              .method("SetActive", &Gyrophare::SetActive));
