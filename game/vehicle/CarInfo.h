// The garage's record of a vehicle: its key and name, ratings, paint and price or lock.
// Enabling it makes its default paint the current one and stores it once as the
// vehicle's own colour.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace talon {
class Material;
}

class CarInfo : public talon::Component {
public:
    std::string ID;
    std::string Name;
    float Acc100 = 50.0f;
    float Speed100 = 50.0f;
    float Hand100 = 50.0f;
    std::shared_ptr<talon::Material> MainTexture;
    talon::Color defaultColor = talon::Color::white;
    bool canColor = false;
    int StarToUnlock = 0;
    bool TimeToUnlock = false;
    bool DateToUnlock = false;

protected:
    void OnEnable() override;
};
