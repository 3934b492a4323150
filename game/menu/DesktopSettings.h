// The settings a desktop player expects, as kept in the settings store: the window (full
// screen or a size), vsync, a frame cap and the render scale, the sound and music volumes, the camera view the
// drive starts in. Applying them hands each to the engine part that acts on it.
#pragma once

#include <vector>

#include "engine/core/Display.h"

struct DesktopSettings {
    // Window sizes the Options screen offers.
    static const std::vector<talon::DisplayMode>& WindowSizes();
    static const std::vector<int>& FrameCaps();  // 0: none
    static const std::vector<float>& RenderScales();

    static talon::DisplayMode StoredDisplay();
    static void StoreDisplay(const talon::DisplayMode& mode);
    static float SoundVolume();
    static float MusicVolume();
    static void StoreVolumes(float sound, float music);
    static int CameraMode();

    // At start: the stored window unless the command line chose one, the volumes and the
    // key bindings.
    static void ApplyAtStart(bool windowFromCommandLine);
    static void ApplyVolumes();
};
