// The autopilot's hands and feet: each frame, from where the truck is, how it points and
// how fast it goes, the steering and throttle that keep it on its route at the route's
// speed (pure pursuit on a look-ahead point, speed held by throttle and brake).
#pragma once

#include <vector>

#include "game/autopilot/Route.h"

namespace autopilot {

struct TruckState {
    talon::Vector3 position{0.0f};
    talon::Vector3 forward{0.0f, 0.0f, 1.0f};
    float speed = 0.0f;  // m/s along forward, negative backwards
};

// What goes to PlayerMove: Turn(steer), Forward(throttle); both -1 .. +1.
struct DriveCommand {
    float steer = 0.0f;
    float throttle = 0.0f;
};

struct FollowerTuning {
    float lookAheadBase = 5.0f;      // metres
    float lookAheadPerSpeed = 0.45f; // extra metres per m/s
    float steerPerDegree = 1.0f / 22.0f;
    float speedGain = 0.35f;         // throttle per m/s of speed error
};

class RouteFollower {
public:
    explicit RouteFollower(FollowerTuning tuning = {}) : tuning_(tuning) {}

    void SetRoute(std::vector<RoutePoint> route);
    DriveCommand Step(const TruckState& truck);

    // For the next steps: keep `metres` to the right of the line (negative: to the left) and
    // go no faster than `speed` (a pilot making room round another car); 0 and none clear them.
    void SetLane(float metres) { lane_ = metres; }
    void CapSpeed(float speed) { speedCap_ = speed; }

    // The truck has passed the last point (or there is none).
    bool finished() const { return finished_; }
    const std::vector<RoutePoint>& route() const { return route_; }
    size_t progress() const { return index_; }
    float targetSpeed() const { return targetSpeed_; }

private:
    void advance(const TruckState& truck);
    talon::Vector3 lookAheadPoint(float distance) const;

    FollowerTuning tuning_;
    std::vector<RoutePoint> route_;
    size_t index_ = 0;  // the segment index_ -> index_ + 1 is being driven
    bool finished_ = true;
    float targetSpeed_ = 0.0f;
    float lane_ = 0.0f;
    float speedCap_ = 1e9f;
};

}  // namespace autopilot
