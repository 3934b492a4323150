// Free driving for measurements: the autopilot tours the island from one pad's respawn
// point to the next (round every pad, so no mission starts) for a given span of game time,
// the same way every run.
#pragma once

// Drives in the scene that is loaded (the driving scene); returns the game seconds driven.
double DriveAround(double seconds);
