/*
 * Reads and writes the player's settings in PlayerPrefs and hands them to the engine. The readers
 * bring stored numbers that are out of range back to a limit or to a default. The Store functions
 * save at once but apply nothing; ApplyAtStart and ApplyVolumes do that, reading the store again.
 */
#include "game/menu/DesktopSettings.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/StoredKeys.h"
#include "game/menu/KeyBindings.h"

using talon::PlayerPrefs;

namespace {
int StoredInt(const char* key) { return PlayerPrefs::GetInt(key, StoredKeys::IntDefault(key)); }
float StoredVolume(const char* key) {
    const float v = PlayerPrefs::GetFloat(key, StoredKeys::FloatDefault(key));
    return v >= 0.0f && v <= 1.0f ? v : StoredKeys::FloatDefault(key);  // NaN and out of range too
}
}  // namespace

const std::vector<talon::DisplayMode>& DesktopSettings::WindowSizes() {
    static const std::vector<talon::DisplayMode> sizes = {
        {false, 800, 480}, {false, 1024, 600}, {false, 1280, 720}, {false, 1600, 900}, {false, 1920, 1080}};
    return sizes;
}

const std::vector<float>& DesktopSettings::RenderScales() {
    static const std::vector<float> scales = {0.5f, 0.67f, 0.75f, 0.85f, 1.0f};
    return scales;
}

const std::vector<int>& DesktopSettings::FrameCaps() {
    static const std::vector<int> caps = {0, 30, 60, 120, 144};
    return caps;
}

talon::DisplayMode DesktopSettings::StoredDisplay() {
    talon::DisplayMode m;
    m.fullscreen = StoredInt(StoredKeys::Fullscreen) != 0;
    // Clamping takes the nearest allowed size: a stored width of 100 becomes 320.
    m.width = std::clamp(StoredInt(StoredKeys::WindowWidth), 320, 16384);
    m.height = std::clamp(StoredInt(StoredKeys::WindowHeight), 240, 16384);
    m.vsync = StoredInt(StoredKeys::Vsync) != 0;
    m.frameCap = std::clamp(StoredInt(StoredKeys::FrameCap), 0, 1000);
    const float scale = PlayerPrefs::GetFloat(StoredKeys::RenderScale, 1.0f);
    // Unlike the sizes, a bad scale is not moved to the nearest bound: 0.2 gives 1.0, not 0.25. A
    // NaN fails the comparisons and gives 1.0 too.
    m.renderScale = scale >= 0.25f && scale <= 1.0f ? scale : 1.0f;
    return m;
}

// The values are written unclamped; StoredDisplay applies the limits when it reads them back.
void DesktopSettings::StoreDisplay(const talon::DisplayMode& m) {
    PlayerPrefs::SetInt(StoredKeys::Fullscreen, m.fullscreen ? 1 : 0);
    PlayerPrefs::SetInt(StoredKeys::WindowWidth, m.width);
    PlayerPrefs::SetInt(StoredKeys::WindowHeight, m.height);
    PlayerPrefs::SetInt(StoredKeys::Vsync, m.vsync ? 1 : 0);
    PlayerPrefs::SetInt(StoredKeys::FrameCap, m.frameCap);
    PlayerPrefs::SetFloat(StoredKeys::RenderScale, m.renderScale);
    PlayerPrefs::Save();
}

float DesktopSettings::SoundVolume() { return StoredVolume(StoredKeys::SoundVolume); }
float DesktopSettings::MusicVolume() { return StoredVolume(StoredKeys::MusicVolume); }

void DesktopSettings::StoreVolumes(float sound, float music) {
    PlayerPrefs::SetFloat(StoredKeys::SoundVolume, std::clamp(sound, 0.0f, 1.0f));
    PlayerPrefs::SetFloat(StoredKeys::MusicVolume, std::clamp(music, 0.0f, 1.0f));
    PlayerPrefs::Save();
}

// A stored 7 gives 2 and a negative number gives 0.
int DesktopSettings::CameraMode() { return std::clamp(StoredInt(StoredKeys::CameraMode), 0, 2); }

void DesktopSettings::ApplyVolumes() { talon::AudioListener::setVolume(SoundVolume()); }

void DesktopSettings::ApplyAtStart(bool windowFromCommandLine) {
    // The whole display mode is skipped when the command line set the window, so the stored vsync,
    // frame cap and render scale are not applied here either.
    if (!windowFromCommandLine) talon::Display::Apply(StoredDisplay());
    ApplyVolumes();
    KeyBindings::Apply();
}
