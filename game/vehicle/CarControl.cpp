/*
 * Feeds the vehicle physics from this component's fields. Awake registers a callback that builds
 * fresh commands from them on each call, so other code steers the vehicle just by writing the
 * fields.
 */
#include "game/vehicle/CarControl.h"

#include "engine/core/Registry.h"
#include "engine/physics/WheeledVehicle.h"

void CarControl::Awake() {
    auto* vehicle = GetComponent<talon::WheeledVehicle>();
    if (!vehicle) return;
    if (AICar) {
        car = vehicle;
        vehicle->computerDriven = true;
    }
    // Replaces whatever maxSpeed held before Awake; later writes to it reach the physics through
    // the callback.
    maxSpeed = vehicle->maxForwardSpeed;
    // The physics reads the record as it is at each step.
    talon::Ref<CarControl> self(this);
    vehicle->SetCommandSource([self]() -> talon::VehicleCommands {
        const CarControl* c = self.get();
        // The callback can outlive this component; the Ref then gives null and default commands go
        // out instead of a read from a dead object.
        if (!c) return {};
        return {c->steerInput, c->motorInput, c->brakeInput, c->handbrakeInput, c->maxSpeed};
    });
}

TALON_REGISTER(CarControl, talon::TypeBuilder<CarControl>("CarControl")
                               .field("CenterOfMass", &CarControl::CenterOfMass)
                               .field("maxSpeed", &CarControl::maxSpeed)
                               .field("steerInput", &CarControl::steerInput)
                               .field("motorInput", &CarControl::motorInput)
                               .field("handbrakeInput", &CarControl::handbrakeInput)
                               .field("brakeInput", &CarControl::brakeInput)
                               .field("cantControl", &CarControl::cantControl)
                               .field("AICar", &CarControl::AICar)
                               .field("car", &CarControl::car));
