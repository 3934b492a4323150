// The once-per-run part of start-up: screen classification and fictitious screen, the
// mission catalogue and the stored settings. Whichever scene starts first runs it.
#pragma once

// Does nothing once Config.isInitailzed is set. Returns true when the audio listener must
// be paused (all sound off).
bool InitializeRunOnce(int screenWidth, int screenHeight, float screenDpi);
