/*
 * Makes a waypoint marker's link and reach distance settable by name from scene data.
 */
#include "game/mission_types/rescue/ManCheck.h"

#include "engine/core/Registry.h"

TALON_REGISTER(ManCheck, talon::TypeBuilder<ManCheck>("ManCheck")
                             .field("nextId", &ManCheck::nextId)
                             .field("minDistanceOK", &ManCheck::minDistanceOK));
