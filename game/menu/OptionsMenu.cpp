/*
 * Runs the Options screen: its pages and tabs, the display, quality, sound and control settings,
 * and the capture of a new key. The step buttons follow one path: read the current setting, move
 * it round its list, store it, then let refresh redraw the controls from the stored values.
 * Rebinding takes several frames: bindKey or bindPad opens the wait, Update looks for a press, and
 * KeyBindings::Set accepts or refuses it. While a wait is open, Menu46 leaves the back key alone,
 * so every way out of the screen has to end the wait.
 */
#include "game/services/GoogleAnalytics.h"
#include "game/menu/OptionsMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/Config.h"
#include "game/core/StoredKeys.h"
#include "game/menu/DesktopSettings.h"
#include "game/menu/KeyBindings.h"
#include "game/menu/Menu46.h"

using talon::PlayerPrefs;

namespace {
const talon::Color kTabOn{0.95f, 0.52f, 0.1f, 1.0f};
const talon::Color kTabOff{0.3f, 0.34f, 0.42f, 1.0f};

void SetText(const talon::Ref<talon::ui::Text>& label, const std::string& text) {
    if (label) label->text = text;
}
// Brings a value into 0..count-1 in both directions. In C++ -1 % 3 is -1, so count is added and
// the remainder taken again: Wrap(-1, 3) is 2 and Wrap(3, 3) is 0. The count must be above 0.
int Wrap(int value, int count) { return ((value % count) + count) % count; }

// A size that is not in the list counts as entry 2, so the list needs at least three entries, and
// stepping on from an unlisted size starts there.
int SizeIndex(const talon::DisplayMode& m) {
    const auto& sizes = DesktopSettings::WindowSizes();
    for (size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i].width == m.width && sizes[i].height == m.height) return static_cast<int>(i);
    return 2;  // 1280 x 720
}
// A cap that is not in the list counts as the first entry.
int CapIndex(int cap) {
    const auto& caps = DesktopSettings::FrameCaps();
    auto it = std::find(caps.begin(), caps.end(), cap);
    return it == caps.end() ? 0 : static_cast<int>(it - caps.begin());
}
// Every display change goes through here, so the stored mode and the one on screen stay the same.
void ApplyDisplay(const talon::DisplayMode& m) {
    DesktopSettings::StoreDisplay(m);
    talon::Display::Apply(m);
}
}  // namespace

std::string OptionsMenu::SizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }
// Rounded and not cut, so a product that falls just short of 67 still reads "67 %".
std::string OptionsMenu::RenderScaleText(float scale) { return std::to_string(std::lround(scale * 100.0f)) + " %"; }
std::string OptionsMenu::FrameCapText(int cap) { return cap <= 0 ? "Off" : std::to_string(cap) + " fps"; }
std::string OptionsMenu::QualityText(int quality) { return quality < 0 ? "Low" : quality > 0 ? "High" : "Normal"; }
// The index is wrapped, so a stored number outside 0..2 cannot read past the table: 4 shows
// "Buttons" and -1 shows "Wheel".
std::string OptionsMenu::SchemeText(int padMode) {
    static const char* names[] = {"Tilt", "Buttons", "Wheel"};
    return names[Wrap(padMode, 3)];
}
std::string OptionsMenu::CameraText(int mode) {
    static const char* names[] = {"Behind", "Inside", "Roadside"};
    return names[Wrap(mode, 3)];
}

void OptionsMenu::Start() {
    showPage(0);
    refresh();
}

// Hiding the screen in the middle of a wait has to end it, or Menu46 would go on ignoring the back
// key.
void OptionsMenu::OnDisable() { cancelWait(); }

// Redraws everything from the stored settings, never from the controls, so it can be called after
// any change. The toggles are set without notifying, which keeps their handlers from storing and
// applying the same values again.
void OptionsMenu::refresh() {
    const talon::DisplayMode m = DesktopSettings::StoredDisplay();
    if (optFullscreen) optFullscreen->SetIsOnWithoutNotify(m.fullscreen);
    if (optVsync) optVsync->SetIsOnWithoutNotify(m.vsync);
    if (optAnalytics) optAnalytics->SetIsOnWithoutNotify(GoogleAnalytics::IsSendingEnabled());
    SetText(txtSize, SizeText(m.width, m.height));
    SetText(txtFrameCap, FrameCapText(m.frameCap));
    SetText(txtRenderScale, RenderScaleText(m.renderScale));
    SetText(txtQuality, QualityText(Config::Quality));
    SetText(txtScheme, SchemeText(Config::PadMode));
    SetText(txtCamera, CameraText(DesktopSettings::CameraMode()));
    if (sliderSound) sliderSound->value = DesktopSettings::SoundVolume();
    if (sliderMusic) sliderMusic->value = DesktopSettings::MusicVolume();
    // The label lists may be shorter than the list of actions; actions without a label are passed
    // over. The last argument of Get chooses the keyboard (false) or the pad (true).
    for (size_t i = 0; i < KeyBindings::Actions().size(); ++i) {
        if (i < keyLabels.size()) SetText(keyLabels[i], KeyBindings::DisplayName(KeyBindings::Get(static_cast<int>(i), false)));
        if (i < padLabels.size()) SetText(padLabels[i], KeyBindings::DisplayName(KeyBindings::Get(static_cast<int>(i), true)));
    }
}

void OptionsMenu::showPage(int index) {
    // The wait belongs to the page being left, so it ends before the switch.
    cancelWait();
    // The size is turned into an int before 1 is taken off, so an empty list gives -1 and not a
    // huge number; max then lifts it to 0, as clamp needs an upper bound no lower than the lower
    // one. With four pages, index 9 opens page 3.
    page = std::clamp(index, 0, std::max(0, static_cast<int>(pages.size()) - 1));
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i]) pages[i]->SetActive(static_cast<int>(i) == page);
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i]) tabs[i]->color = static_cast<int>(i) == page ? kTabOn : kTabOff;
}

// ---- display -----------------------------------------------------------------------------

void OptionsMenu::onClickFullscreen() {
    // Starts from the whole stored mode and changes one member, so the size, cap and scale
    // survive. A toggle that is not set counts as off.
    talon::DisplayMode m = DesktopSettings::StoredDisplay();
    m.fullscreen = optFullscreen && optFullscreen->isOn;
    ApplyDisplay(m);
}

void OptionsMenu::onClickVsync() {
    talon::DisplayMode m = DesktopSettings::StoredDisplay();
    m.vsync = optVsync && optVsync->isOn;
    ApplyDisplay(m);
}

void OptionsMenu::onClickAnalytics() { GoogleAnalytics::SetSendingEnabled(optAnalytics && optAnalytics->isOn); }

void OptionsMenu::changeSize(int step) {
    talon::DisplayMode m = DesktopSettings::StoredDisplay();
    const auto& sizes = DesktopSettings::WindowSizes();
    // Steps round the ends: with five sizes, +1 from entry 4 gives entry 0, and -1 from entry 0
    // gives entry 4. An empty list would make the count 0, which Wrap cannot take.
    const talon::DisplayMode& next = sizes[static_cast<size_t>(Wrap(SizeIndex(m) + step, static_cast<int>(sizes.size())))];
    // Only the two measures are taken from the list entry; its other members are left out so that
    // the player's own choices stay.
    m.width = next.width;
    m.height = next.height;
    ApplyDisplay(m);
    refresh();
}

void OptionsMenu::changeFrameCap(int step) {
    talon::DisplayMode m = DesktopSettings::StoredDisplay();
    const auto& caps = DesktopSettings::FrameCaps();
    m.frameCap = caps[static_cast<size_t>(Wrap(CapIndex(m.frameCap) + step, static_cast<int>(caps.size())))];
    ApplyDisplay(m);
    refresh();
}

void OptionsMenu::changeRenderScale(int step) {
    talon::DisplayMode m = DesktopSettings::StoredDisplay();
    const auto& scales = DesktopSettings::RenderScales();
    // The last scale stands in when the stored one matches none.
    int index = static_cast<int>(scales.size()) - 1;
    // Compared with a tolerance, because a stored float need not equal the list's value exactly.
    for (size_t i = 0; i < scales.size(); ++i)
        if (std::fabs(scales[i] - m.renderScale) < 0.01f) index = static_cast<int>(i);
    m.renderScale = scales[static_cast<size_t>(Wrap(index + step, static_cast<int>(scales.size())))];
    ApplyDisplay(m);
    refresh();
}

void OptionsMenu::changeQuality(int step) {
    // Quality runs from -1 to 1, so it is moved up by 1 for the wrap and back down after it. One
    // step up from high: (1 + 1 + 1) wraps to 0, minus 1 gives -1, low.
    Config::Quality = Wrap(Config::Quality + 1 + step, 3) - 1;  // -1 low, 0 normal, 1 high
    PlayerPrefs::SetInt(StoredKeys::Quality, Config::Quality);
    PlayerPrefs::Save();
    refresh();
}

// ---- sound -------------------------------------------------------------------------------

void OptionsMenu::onSoundVolume() {
    // Both volumes are stored in one call, so the one that did not change is read back and passed
    // along. A missing slider counts as full volume.
    DesktopSettings::StoreVolumes(sliderSound ? sliderSound->value : 1.0f, DesktopSettings::MusicVolume());
    DesktopSettings::ApplyVolumes();
}

void OptionsMenu::onMusicVolume() {
    DesktopSettings::StoreVolumes(DesktopSettings::SoundVolume(), sliderMusic ? sliderMusic->value : 1.0f);
    // Sets the menu's own music source at once, with the same product Menu46::OnEnable uses: a
    // slider at 0.5 gives 0.6 * 0.5 = 0.3. Without it the slider would be heard only when the menu
    // is next enabled.
    if (auto* menu = GetComponentInParent<Menu46>())
        if (auto* music = menu->GetComponent<talon::AudioSource>()) music->volume = Menu46::MusicLevel * DesktopSettings::MusicVolume();
}

// ---- controls ----------------------------------------------------------------------------

void OptionsMenu::changeScheme(int step) {
    Config::PadMode = Wrap(Config::PadMode + step, 3);
    PlayerPrefs::SetInt(StoredKeys::Pad, Config::PadMode);
    PlayerPrefs::Save();
    refresh();
}

void OptionsMenu::changeCamera(int step) {
    // The wrapped number is what gets stored, so 0..2 is kept; refresh then reads it back through
    // CameraMode.
    PlayerPrefs::SetInt(StoredKeys::CameraMode, Wrap(DesktopSettings::CameraMode() + step, 3));
    PlayerPrefs::Save();
    refresh();
}

// ---- keys --------------------------------------------------------------------------------

void OptionsMenu::bindKey(int action) { beginWait(action, false); }
void OptionsMenu::bindPad(int action) { beginWait(action, true); }

void OptionsMenu::beginWait(int action, bool pad) {
    // An action outside the list is ignored and leaves a wait already open as it was. A valid one
    // replaces it, since there is one waitingAction for keys and pad alike.
    if (action < 0 || action >= static_cast<int>(KeyBindings::Actions().size())) return;
    waitingAction = action;
    waitingPad = pad;
    SetText(waitText, std::string(pad ? "Press a pad button for " : "Press a key for ") +
                          KeyBindings::Actions()[static_cast<size_t>(action)].label);
    if (waitPanel) waitPanel->SetActive(true);
}

void OptionsMenu::cancelWait() {
    // -1 is no valid action and marks that nothing is awaited. Calling this without an open wait
    // does no harm, which showPage and OnDisable rely on.
    waitingAction = -1;
    if (waitPanel) waitPanel->SetActive(false);
}

void OptionsMenu::resetKeys() {
    KeyBindings::ResetToDefaults();
    refresh();
}

void OptionsMenu::Update() {
    if (!IsCapturing()) return;
    const talon::KeyCode key = talon::Input::State().FirstKeyDown();
    if (key == talon::KeyCode::None) return;
    // Tested before Set, which refuses Escape: the refusal below would only keep the wait open,
    // and the player could not leave it by key.
    if (key == talon::KeyCode::Escape) {
        cancelWait();
        return;
    }
    // A key while a pad button is asked for (or the other way round) keeps waiting.
    if (!KeyBindings::Set(waitingAction, waitingPad, key)) return;
    // A successful binding closes the wait the same way as a cancelled one. refresh then redraws
    // all the labels, the new binding's among them.
    cancelWait();
    refresh();
}

// Scene data and buttons reach these members by the strings, so a string must stay when its member
// is renamed.
TALON_REGISTER(OptionsMenu, talon::TypeBuilder<OptionsMenu>("OptionsMenu")
                                .field("pages", &OptionsMenu::pages)
                                .field("tabs", &OptionsMenu::tabs)
                                .field("optFullscreen", &OptionsMenu::optFullscreen)
                                .field("optVsync", &OptionsMenu::optVsync)
                                .field("optAnalytics", &OptionsMenu::optAnalytics)
                                .field("txtSize", &OptionsMenu::txtSize)
                                .field("txtFrameCap", &OptionsMenu::txtFrameCap)
                                .field("txtRenderScale", &OptionsMenu::txtRenderScale)
                                .field("txtQuality", &OptionsMenu::txtQuality)
                                .field("txtScheme", &OptionsMenu::txtScheme)
                                .field("txtCamera", &OptionsMenu::txtCamera)
                                .field("sliderSound", &OptionsMenu::sliderSound)
                                .field("sliderMusic", &OptionsMenu::sliderMusic)
                                .field("keyLabels", &OptionsMenu::keyLabels)
                                .field("padLabels", &OptionsMenu::padLabels)
                                .field("waitPanel", &OptionsMenu::waitPanel)
                                .field("waitText", &OptionsMenu::waitText)
                                .field("page", &OptionsMenu::page)
                                .field("waitingAction", &OptionsMenu::waitingAction)
                                .field("waitingPad", &OptionsMenu::waitingPad)
                                .method("showPage", &OptionsMenu::showPage)
                                .method("onClickFullscreen", &OptionsMenu::onClickFullscreen)
                                .method("onClickVsync", &OptionsMenu::onClickVsync)
                                .method("onClickAnalytics", &OptionsMenu::onClickAnalytics)
                                .method("changeSize", &OptionsMenu::changeSize)
                                .method("changeFrameCap", &OptionsMenu::changeFrameCap)
                                .method("changeRenderScale", &OptionsMenu::changeRenderScale)
                                .method("changeQuality", &OptionsMenu::changeQuality)
                                .method("onSoundVolume", &OptionsMenu::onSoundVolume)
                                .method("onMusicVolume", &OptionsMenu::onMusicVolume)
                                .method("changeScheme", &OptionsMenu::changeScheme)
                                .method("changeCamera", &OptionsMenu::changeCamera)
                                .method("bindKey", &OptionsMenu::bindKey)
                                .method("bindPad", &OptionsMenu::bindPad)
                                .method("resetKeys", &OptionsMenu::resetKeys)
                                .method("cancelWait", &OptionsMenu::cancelWait));
