// The command record a vehicle is driven by, and the adapter that turns it into what the
// vehicle applies: the player's rules (continuous forward/reverse, one or two axes) or a
// computer driver's values taken as they are.
#pragma once

namespace talon {

// What a driver asks for. steer and motor in -1 .. 1, brake and handbrake in 0 .. 1.
struct VehicleCommands {
    float steer = 0.0f;
    float motor = 0.0f;
    float brake = 0.0f;
    float handbrake = 0.0f;
    float speedLimit = 0.0f;  // forward limit for a player-driven vehicle; <= 0: none
};

// What the vehicle applies this step: throttle -1 .. 1 (negative drives backwards).
struct VehicleDrive {
    float steer = 0.0f;
    float throttle = 0.0f;
    float brake = 0.0f;
    float handbrake = 0.0f;
};

struct PlayerAdapterSettings {
    bool continuousForwardReverse = true;
    // Reverse comes from the brake command instead of a negative motor command.
    bool separateThrottleBrakeAxes = false;
};

// The player's rules; `speed` is the vehicle's signed forward speed.
VehicleDrive AdaptPlayerCommands(const VehicleCommands& in, float speed, const PlayerAdapterSettings& settings);
// A computer driver's commands, unchanged.
VehicleDrive AdaptComputerCommands(const VehicleCommands& in);
// The ranges the physics accepts: throttle -1 .. 1, brake and handbrake 0 .. 1, steer -1 .. 1.
VehicleDrive ClampDrive(const VehicleDrive& drive);

}  // namespace talon
