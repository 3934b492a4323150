// A raycast vehicle on the Rigidbody of its object: any number of VehicleWheel children,
// an engine with a torque curve and a forward speed limit, brakes, handbrake, steering
// whose lock narrows with speed, anti-roll bars and air drag. It is driven through a
// command record (VehicleCommands) read every physics step.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/VehicleInput.h"

namespace talon {

class VehicleWheel;
namespace detail {
class VehicleRuntime;
class VehicleLink;
}

class WheeledVehicle : public Component {
public:
    WheeledVehicle();
    ~WheeledVehicle() override;

    // ---- engine and brakes ----
    float motorForce = 9000.0f;     // newtons at the driven wheels, full throttle, from rest
    // Share of motorForce by forward speed over the speed limit (0 .. 1 and a bit past).
    AnimationCurve torqueCurve;
    float reverseForce = 5000.0f;
    float maxReverseSpeed = 9.0f;    // units per second
    float maxForwardSpeed = 35.0f;   // the vehicle's own forward speed limit
    float brakeForce = 2500.0f;      // newtons per braked wheel at full brake
    float handbrakeForce = 5000.0f;  // newtons per handbrake wheel
    float coastBrake = 150.0f;       // newtons per wheel with no throttle: engine drag, holds on slopes
    float dragCoefficient = 0.35f;   // air drag: newtons per (unit/s)^2
    float downforce = 0.0f;          // newtons per (unit/s)^2 pressing the wheels down

    // ---- steering ----
    float maxSteerAngle = 32.0f;        // degrees at standstill
    float highSpeedSteerAngle = 6.0f;   // degrees at and above highSpeedSteerSpeed
    float highSpeedSteerSpeed = 40.0f;
    float steerRate = 180.0f;           // degrees per second the wheels can turn

    // ---- suspension and tyres (all wheels) ----
    float suspensionFrequency = 1.6f;   // bounces per second of the body on its springs
    float suspensionDampingRatio = 0.35f;
    float suspensionTravel = 0.25f;     // each way from rest
    float frictionSlip = 1.4f;          // tyre grip as a share of the wheel's load
    float rollInfluence = 0.1f;         // 1: real body roll from tyre forces; 0: none
    float antiRoll = 6000.0f;           // newtons per metre of compression difference on an axle
    int wheelRayMask = kAllLayers;      // what the wheels ride on

    // ---- command adapter ----
    bool continuousForwardReverse = true;
    bool separateThrottleBrakeAxes = false;
    // Takes the commands as they are, without the player's rules or the command's speed limit.
    bool computerDriven = false;

    // The command record, read at the start of every physics step.
    void SetCommandSource(std::function<VehicleCommands()> source);
    // Commands given directly (when there is no source).
    void SetCommands(const VehicleCommands& commands) { commands_ = commands; }
    const VehicleCommands& commands() const { return commands_; }

    // ---- state ----
    float forwardSpeed() const;          // units per second, negative backwards
    float speedLimit() const;            // the forward limit applied in the last step
    const VehicleDrive& drive() const { return drive_; }  // what the adapter made of the commands
    int wheelCount() const { return static_cast<int>(wheels_.size()); }
    VehicleWheel* wheel(int index) const;
    int groundedWheels() const;
    // Builds the vehicle anew (after wheels were added or moved).
    void Rebuild();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::VehicleRuntime;
    friend class detail::VehicleLink;
    std::unique_ptr<detail::VehicleLink> link_;  // takes part in the world's steps
    std::unique_ptr<detail::VehicleRuntime> runtime_;
    std::function<VehicleCommands()> source_;
    VehicleCommands commands_;
    VehicleDrive drive_;
    float appliedLimit_ = 0.0f;
    std::vector<Ref<VehicleWheel>> wheels_;
};

}  // namespace talon
