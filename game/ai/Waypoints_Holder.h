// A waypoint path: its points in order under one holder. At run time it can chain the
// route groups (AIChecks) on its points into an AI car's route, closed into a circuit on
// request, and scale the points' speeds; the other operations lay a path out.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

class Waypoint;

class Waypoints_Holder : public talon::Component {
public:
    bool EditMode = false;
    bool AirMode = false;
    bool showPoint = false;
    bool showLines = true;
    talon::Color color = talon::Color(1.0f, 0.0f, 1.0f, 1.0f);
    std::vector<talon::Ref<Waypoint>> waypoints;
    bool colorizeWaypoints = false;
    bool loopGizmos = false;
    std::string wayinst;  // resource of a new point ("" : an empty object with a Waypoint)
    talon::Vector3 posToSpawn{0.0f};
    talon::Vector3 nowPoint{0.0f};
    bool useInreaseSpeed = false;
    float increaseX = 1.0f;
    std::vector<float> speeds;
    bool checksMod = false;
    bool circleChecks = false;

    void setChecks();

    // Building operations (scene preparation only).
    void addwaypoint(bool editorcamera);
    void checkRay(const talon::Vector3& pos);
    void groundall();
    void deleteallwaypoints();

protected:
    void Awake() override;
    void Update() override;

private:
    Waypoint* newPoint(const talon::Vector3& at);
};
