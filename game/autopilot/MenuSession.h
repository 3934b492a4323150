// The player's way from the main menu into the driving scene for the autoplay: the menu's
// Play button, the wait for Go, and Go, all pressed as a click would press them.
#pragma once

namespace MenuSession {

// Loads the menu, presses Play, then Go once it shows; true when the driving scene runs.
bool PlayFromMenu();

}  // namespace MenuSession
