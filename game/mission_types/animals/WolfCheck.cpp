/*
 * Registers WolfCheck with its two fields, so that waypoint chains can be set as data.
 */
#include "game/mission_types/animals/WolfCheck.h"

#include "engine/core/Registry.h"

TALON_REGISTER(WolfCheck, talon::TypeBuilder<WolfCheck>("WolfCheck")
                              .field("nextId", &WolfCheck::nextId)
                              .field("minDistanceOK", &WolfCheck::minDistanceOK));
