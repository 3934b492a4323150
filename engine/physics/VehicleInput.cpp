#include "engine/physics/VehicleInput.h"

#include <algorithm>

namespace talon {

namespace {
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float clamp11(float v) { return std::clamp(v, -1.0f, 1.0f); }
// Below this speed the vehicle counts as standing, so the direction of drive may change.
constexpr float kStandingSpeed = 0.1f;
// Inputs below this count as released.
constexpr float kDeadZone = 0.1f;
}  // namespace

VehicleDrive AdaptPlayerCommands(const VehicleCommands& in, float speed, const PlayerAdapterSettings& settings) {
    VehicleDrive out;
    out.steer = clamp11(in.steer);
    out.handbrake = clamp01(in.handbrake);
    float forward = clamp01(in.motor);
    float reverse = settings.separateThrottleBrakeAxes ? clamp01(in.brake) : clamp01(-in.motor);
    if (!settings.continuousForwardReverse) {
        out.throttle = forward;
        out.brake = reverse;
    } else if (speed <= kStandingSpeed && reverse > kDeadZone) {
        out.throttle = -reverse;
        out.brake = 0.0f;
    } else if (speed <= kStandingSpeed && forward <= kDeadZone) {
        out.throttle = 0.0f;
        out.brake = 0.0f;
    } else if (speed < -kStandingSpeed && forward > kDeadZone) {
        out.throttle = 0.0f;
        out.brake = forward;
    } else {
        out.throttle = forward;
        out.brake = speed > kStandingSpeed ? reverse : 0.0f;
    }
    // With one axis and the motor command let go, the brake command holds the wheels: a truck
    // told to wait braked stays put, on a slope too. While the driver asks for anything, the
    // brake follows that axis alone.
    if (!settings.separateThrottleBrakeAxes && in.motor == 0.0f) out.brake = std::max(out.brake, clamp01(in.brake));
    return ClampDrive(out);
}

VehicleDrive AdaptComputerCommands(const VehicleCommands& in) {
    return {in.steer, in.motor, in.brake, in.handbrake};
}

VehicleDrive ClampDrive(const VehicleDrive& d) {
    return {clamp11(d.steer), clamp11(d.throttle), clamp01(d.brake), clamp01(d.handbrake)};
}

}  // namespace talon
