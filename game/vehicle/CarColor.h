// Paints one body part of a vehicle: from the stored colour of its vehicle in the driving
// scene, or following the colour being picked in the garage.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace talon {
class MeshRenderer;
}

class CarColor : public talon::Component {
public:
    talon::Ref<talon::MeshRenderer> rend;
    int matN = 0;
    bool isUpd = false;
    bool notGarage = false;
    int carId = 0;  // zero-based vehicle number
    talon::Color colorM;

protected:
    void Start() override;
    void Update() override;

private:
    void paint(const talon::Color& c);
};
