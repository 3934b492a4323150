// Markers for objects switched on and off by their distance to the truck on each refresh
// tick: within the object distance, within a third of it, or within it outside missions
// only (a running mission owns those). They carry no fields; ManageObject does the work.
#pragma once

#include "engine/core/Component.h"

class DistanceObject : public talon::Component {};
class DistanceObjectMini : public talon::Component {};
class DistanceObjectMission : public talon::Component {};
