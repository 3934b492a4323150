// A scene-preparation tool: gives the first 20 pads below its object new places by
// shuffling their placements (pad, start point, respawn point) in the order `newNumber`
// names. The game never runs it; it leaves its placement snapshots in the scene.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class SortPositions : public talon::Component {
public:
    static constexpr int padCount = 20;

    std::vector<talon::Ref<talon::Transform>> spawnstart, respawn, missionPos;      // snapshots
    std::vector<talon::Ref<talon::Transform>> spawnstartT, respawnT, missionPosT;   // pad parts
    std::vector<int> newNumber;  // child i takes the placement of child newNumber[i]

    SortPositions();

    // Returns how many pads were moved (an entry of newNumber outside the snapshots, or a
    // pad part that is missing, leaves that part where it was).
    int changeAll();
    // `one` takes the position and rotation of `two`.
    static void copy(talon::Transform* one, talon::Transform* two);

private:
    void snapshot(int i, talon::Transform* pad);
};
