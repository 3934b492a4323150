// The menu's Options screen: pages for the display (full screen, window size, vsync, frame
// cap, quality), the sound (mute, volumes), the controls (left hand, scheme, camera view) and
// the keys, with a screen that waits for the next key or pad button to bind. Everything is
// kept in the settings store as soon as it changes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace talon::ui {
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace talon::ui

class OptionsMenu : public talon::Component {
public:
    std::vector<talon::Ref<talon::GameObject>> pages;  // display, sound, controls, keys
    std::vector<talon::Ref<talon::ui::Image>> tabs;
    talon::Ref<talon::ui::Toggle> optFullscreen, optVsync;
    talon::Ref<talon::ui::Toggle> optAnalytics;  // whether usage statistics may leave the device
    talon::Ref<talon::ui::Text> txtSize, txtFrameCap, txtRenderScale, txtQuality, txtScheme, txtCamera;
    talon::Ref<talon::ui::Slider> sliderSound, sliderMusic;
    std::vector<talon::Ref<talon::ui::Text>> keyLabels, padLabels;
    talon::Ref<talon::GameObject> waitPanel;
    talon::Ref<talon::ui::Text> waitText;
    int page = 0;
    int waitingAction = -1;  // the action whose key the wait screen asks for, or -1
    bool waitingPad = false;

    bool IsCapturing() const { return waitingAction >= 0; }

    void showPage(int index);
    void onClickFullscreen();
    void onClickVsync();
    void onClickAnalytics();
    void changeSize(int step);
    void changeFrameCap(int step);
    void changeRenderScale(int step);
    void changeQuality(int step);
    void onSoundVolume();
    void onMusicVolume();
    void changeScheme(int step);
    void changeCamera(int step);
    void bindKey(int action);
    void bindPad(int action);
    void resetKeys();
    void cancelWait();

    static std::string SizeText(int width, int height);
    static std::string FrameCapText(int cap);
    static std::string RenderScaleText(float scale);
    static std::string QualityText(int quality);
    static std::string SchemeText(int padMode);
    static std::string CameraText(int mode);

protected:
    void Start() override;
    void OnDisable() override;
    void Update() override;

private:
    void refresh();
    void beginWait(int action, bool pad);
};
