// One point of a waypoint path, with the speed at that point and how it is drawn while a
// path is laid out.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

class Waypoint : public talon::Component {
public:
    int holderId = 0;
    int id = 0;
    float percentspeed = 100.0f;
    float changedist = 30.0f;
    float radius = 1.0f;
    talon::Color color = talon::Color(1.0f, 0.0f, 1.0f, 1.0f);
    bool isTurn = false;
    bool Turns = false;
    bool useByChecker = false;
    bool disabledForSpawn = false;
    bool hit = false;  // the last ground probe found ground
    float NextAngle = 0.0f;

    // Building operations (scene preparation only).
    void addWaypoint(bool cameraEditor);  // forwards to the holder above
    void ToGround();

    // The marker: a cube of edge radius, or for a turn a sphere of 3 x radius in a shifted colour.
    float markerSize() const { return isTurn ? 3.0f * radius : radius; }
    talon::Color markerColor() const;
};
