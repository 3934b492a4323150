/*
 * Turns the vehicle's drive state into lamp materials. Update reduces brake, handbrake and
 * throttle to two flags each frame, and show touches the renderers only when a flag has changed.
 * Without a WheeledVehicle the lamps stay as Start left them, dark.
 */
#include "game/vehicle/CarLights.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/WheeledVehicle.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {

void SetAll(const std::vector<talon::Ref<talon::MeshRenderer>>& lamps, const std::shared_ptr<talon::Material>& m) {
    // An unassigned material leaves the lamps with the one they have.
    if (!m) return;
    for (const auto& lamp : lamps)
        if (lamp) lamp->setSharedMaterial(m);
}

}  // namespace

void CarLights::Start() {
    vehicle_ = GetComponent<talon::WheeledVehicle>();
    show(false, false);
}

void CarLights::Update() {
    if (!vehicle_) return;
    const talon::VehicleDrive& d = vehicle_->drive();
    // The 0.05 margin ignores tiny inputs: a brake of 0.03 leaves the lamps dark, 0.2 lights them.
    // Reversing follows the throttle, not the motion, so a truck rolling backwards without
    // throttle shows no reversing light.
    show(d.brake > 0.05f || d.handbrake > 0.05f, d.throttle < -0.05f);
}

void CarLights::show(bool braking, bool reversing) {
    // shown_ lets the first call through; both flags start false, so Start's show(false, false)
    // would otherwise return before setting the dark materials.
    if (shown_ && braking == braking_ && reversing == reversing_) return;
    shown_ = true;
    braking_ = braking;
    reversing_ = reversing;
    SetAll(brakeLights, braking ? brakeOn : brakeOff);
    SetAll(reverseLights, reversing ? reverseOn : reverseOff);
    SetAll(brakeGlows, braking ? glowOn : glowOff);
    for (const auto& glow : reverseGlows)
        if (glow) glow->setEnabled(reversing);
}

TALON_REGISTER(CarLights, talon::TypeBuilder<CarLights>("CarLights")
                              .field("brakeLights", &CarLights::brakeLights)
                              .field("reverseLights", &CarLights::reverseLights)
                              .field("brakeOff", &CarLights::brakeOff)
                              .field("brakeOn", &CarLights::brakeOn)
                              .field("reverseOff", &CarLights::reverseOff)
                              .field("reverseOn", &CarLights::reverseOn)
                              .field("brakeGlows", &CarLights::brakeGlows)
                              .field("glowOff", &CarLights::glowOff)
                              .field("glowOn", &CarLights::glowOn)
                              .field("reverseGlows", &CarLights::reverseGlows));
