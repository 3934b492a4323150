// Pictures a pilot takes of its mission's moments (a burst, a tow, a barrel falling) when the
// autoplay runs with --shots DIR in a window: "M<n>-<moment>.png" there.
#pragma once

#include <string>

namespace PilotShot {

// Whether pictures are wanted in this run.
bool Wanted();
// Saves the frame just drawn as DIR/M<mission>-<moment>.png; false when none was written.
bool Take(int mission, const std::string& moment);

}  // namespace PilotShot
