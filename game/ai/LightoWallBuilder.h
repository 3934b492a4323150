// Guide walls along a waypoint path, laid out while a course is prepared: one wall per
// pair of consecutive points (and from the last back to the first on a loop).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class Waypoints_Holder;

class LightoWallBuilder : public talon::Component {
public:
    talon::Ref<Waypoints_Holder> wayholder;
    std::string wallMesh;  // resource of one wall ("" : an empty object)
    float HeigthWall = 2.0f;
    float WeightWall = 0.3f;
    bool loopWall = false;
    std::vector<talon::Ref<talon::GameObject>> walls;

    void BuildWalls();
    void ChangeSettings();
    void DeleteWalls();
};
