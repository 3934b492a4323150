/*
 * Gives a wheel its starting state and registers its settings by name; the vehicle's runtime
 * overwrites the measured state after each step.
 */
#include "engine/physics/VehicleWheel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace talon {

void VehicleWheel::Awake() {
    // A visual already set wins. It must be chosen before VehicleRuntime::Build, which records its
    // rest rotation; a wheel left without one is simulated but moves nothing.
    if (!visual && transform()->childCount() > 0) visual = transform()->GetChild(0);
    // Until a physics step writes the measured length, suspensionLength() reports the unloaded
    // spring rather than 0.
    suspensionLength_ = suspensionRestLength;
}

TALON_REGISTER(VehicleWheel, TypeBuilder<VehicleWheel>("VehicleWheel")
                                 .field("radius", &VehicleWheel::radius)
                                 .field("suspensionRestLength", &VehicleWheel::suspensionRestLength)
                                 .field("steer", &VehicleWheel::steer)
                                 .field("steerFactor", &VehicleWheel::steerFactor)
                                 .field("drive", &VehicleWheel::drive)
                                 .field("brake", &VehicleWheel::brake)
                                 .field("handbrake", &VehicleWheel::handbrake)
                                 .field("visual", &VehicleWheel::visual));

}  // namespace talon
