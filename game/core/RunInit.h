// The once-per-run part of start-up: screen classification and fictitious screen, the
// mission catalogue and the stored settings. Whichever scene starts first runs it.
#pragma once

// Device settings (never sleep, quality level 1, 60 frames a second), the screen
// classification, the catalogue, the stored settings (the audio listener is paused exactly
// when all sound is off) and the GUI skin "MainGui". Does nothing once Config.isInitailzed
// is set. Returns true when all sound is off.
bool InitializeRunOnce(int screenWidth, int screenHeight, float screenDpi);
