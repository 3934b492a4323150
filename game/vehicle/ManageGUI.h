// The driving screen's control layout ("GuiControl"): sizes the touch controls for the
// device class, places them (mirrored for left-handed players), starts them, keeps the
// light-bar button's two pictures and draws the pause button. Sizes are worked out on the
// fictitious 800 x 480 screen; the instrument panel reads rectPause and padY_8.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/ScreenTexture.h"
#include "engine/ui/UiTypes.h"

class GuiButton;
class GuiButtonRect;
class GuiPad;
class GuiPadHorizontale;
class GuiPadVertical;
class GuiSteerWheel;

class ManageGUI : public talon::Component {
public:
    talon::Ref<talon::ScreenTexture> guiSteerPad;
    talon::Ref<GuiSteerWheel> padSteerPad;       // "SteerPad"
    talon::Ref<talon::ScreenTexture> guiLeftPad;
    talon::Ref<GuiPadVertical> padLeftPad;       // "LeftPad"
    talon::Ref<talon::ScreenTexture> guiRightPad;
    talon::Ref<GuiPadHorizontale> padRightPad;   // "RightPad"
    talon::Ref<talon::ScreenTexture> guiCenterPad;
    talon::Ref<GuiPad> padCenterPad;             // "CenterPad"
    talon::Ref<GuiButton> buttonBreak;           // "BreakButton"
    talon::Ref<talon::ScreenTexture> guiBreak;
    talon::Ref<GuiButtonRect> buttonMap;         // "MapButton"
    talon::Ref<talon::Component> myMap;          // MapGui on "MapButton"
    talon::Ref<talon::Component> pauseMenu;      // PauseGui on "PauseBox"
    talon::TextureRef Break0;                    // "img/break0": lights off
    talon::TextureRef Break1;                    // "img/break1": lights on
    talon::Rect rectPause;                       // GUI space (origin top-left)
    talon::Rect rectCam;                         // computed, not drawn

    // Pixels; the constructor values stand until the sizes are worked out at creation.
    float size_Pad = 208.0f;
    float size_OneBTX = 80.0f;
    float size_CameraX = 48.0f;
    float size_FireX = 150.0f;
    float size_FireY = 70.0f;
    float pad_8 = 8.0f;
    float padY_8 = 8.0f;
    float pad_16 = 16.0f;
    float pad_20 = 20.0f;
    float pad_32 = 32.0f;
    float pad_40 = 40.0f;
    // The tool strip's values; nothing reads them.
    float posXTool = 0.0f;
    float posYTool = 0.0f;
    float size_ToolX = 0.0f;
    float size_GearY = 0.0f;
    talon::Ref<talon::Component> myMove;  // unused
    bool initGui = false;                 // set on the first GUI pass

    // The tint of the throttle, steering and light-bar pictures, in the convention where 0.5
    // grey leaves a picture's colours as drawn: mid grey at 100/255 reads as the picture's own
    // colours at about 78 % opacity. Screen textures tint at face value, so it goes on doubled.
    static constexpr talon::Color CONTROL_TINT{0.5f, 0.5f, 0.5f, 100.0f / 255.0f};
    static talon::Color ScreenTint(const talon::Color& halfStrengthTint);

    // The sizes and margins for Config's device class and fictitious-screen ratios.
    void ComputeSizes();
    // Shows the lights-off picture when onoff is true, the lights-on one otherwise.
    void RefreshBreakTexture(bool onoff);
    // The steps in which the pause button is drawn: starting, driving, paused, waiting.
    static bool PauseButtonShown(int step);

protected:
    void Awake() override;
    void Start() override;
    void OnGUI() override;

private:
    void findParts();
    void tintControls();
    void placeControls();
};
