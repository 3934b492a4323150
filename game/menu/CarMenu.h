// The menu's vehicle: the model of the equipped vehicle, in its paint, standing where this
// object stands (and turning with it), named "Player".
#pragma once

#include "engine/core/Component.h"

class CarMenu : public talon::Component {
public:
    // The model resource of a vehicle number ("carModel/Car" + number); out-of-range numbers
    // fall back to the first vehicle.
    static std::string ModelFor(int car);

protected:
    void Awake() override;
};
