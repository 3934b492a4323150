// The start-up object of every scene: the once-per-run initialisation, the service objects
// the whole program shares, and in the driving scene the player's vehicle where the last
// drive ended.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

class StartUp : public talon::Component {
public:
    bool initCAR = false;                                 // create the player's vehicle (driving scene)
    talon::Color color{0.4862745f, 0.0f, 0.0f, 1.0f};     // first vehicle's paint on a fresh install
    bool menuOne = false;                                 // the main menu's start-up: seeds that paint

protected:
    void Awake() override;

private:
    void seedFirstVehiclePaint();
    void createServiceObjects();
    void createPlayerVehicle();
};
