#include "game/vehicle/ManageGUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/ui/GUI.h"
#include "game/core/Config.h"
#include "game/vehicle/GuiButtonRect.h"
#include "game/vehicle/GuiPad.h"
#include "game/vehicle/GuiPadHorizontale.h"
#include "game/vehicle/GuiPadVertical.h"
#include "game/vehicle/GuiSteerWheel.h"
#include "game/vehicle/PartLinks.h"

namespace {

template <class T>
T* componentOn(const char* objectName) {
    talon::GameObject* go = talon::GameObject::Find(objectName);
    return go ? go->GetComponent<T>() : nullptr;
}

// Sizes in fictitious units, one row per device class, in field order: size_Pad,
// size_OneBTX, size_CameraX, size_FireX, size_FireY, pad_8, padY_8, pad_16, pad_20, pad_32,
// pad_40. Horizontal lengths scale with WidthRatio, vertical ones with HeightRatio.
constexpr int kSizeCount = 11;
constexpr bool kVertical[kSizeCount] = {false, false, false, false, true, false, true, true, true, false, false};
constexpr float kPhone[kSizeCount] = {198, 80, 60, 150, 70, 8, 8, 16, 20, 32, 40};
// Caps (times screenDPI * 1.6 / 164) keeping controls at one physical size on big tablets;
// a negative entry leaves the size alone.
constexpr float kTabletCap[kSizeCount] = {150, 71, 50, 130, 61, 8, -1, 16, 20, 32, 40};
constexpr float kSmallTabletCap[kSizeCount] = {192, 80, 60, 150, 70, 8, 8, 16, 20, 32, 40};
constexpr float kSmallPhone[kSizeCount] = {204, 80, 60, 165, 77, 8, -1, 15, 18, 20, 38};

}  // namespace

talon::Color ManageGUI::ScreenTint(const talon::Color& t) {
    return {std::min(1.0f, 2.0f * t.r), std::min(1.0f, 2.0f * t.g), std::min(1.0f, 2.0f * t.b),
            std::min(1.0f, 2.0f * t.a)};
}

bool ManageGUI::PauseButtonShown(int step) {
    return step == Config::stepRotation || step == Config::stepInGame || step == Config::stepPause ||
           step == Config::stepInGameButNotReady;
}

void ManageGUI::ComputeSizes() {
    float* sizes[kSizeCount] = {&size_Pad, &size_OneBTX, &size_CameraX, &size_FireX, &size_FireY, &pad_8,
                                &padY_8,   &pad_16,      &pad_20,       &pad_32,     &pad_40};
    auto ratio = [](int i) { return kVertical[i] ? Config::HeightRatio : Config::WidthRatio; };
    const float r1 = Config::screenDPI * 1.6f / 164.0f;
    const float r2 = Config::screenDPI * 1.6f / 306.0f;
    for (int i = 0; i < kSizeCount; ++i) {
        float v = kPhone[i] * ratio(i);
        if (Config::Tablette && kTabletCap[i] >= 0.0f) v = std::min(v, r1 * kTabletCap[i]);
        if (Config::MiniTablette) v = std::min(v, r2 * kSmallTabletCap[i]);
        if (Config::Mini && kSmallPhone[i] >= 0.0f) v = kSmallPhone[i] * ratio(i);
        *sizes[i] = v;
    }
}

void ManageGUI::Awake() {
    Break0 = talon::ResolveTexture("img/break0");
    Break1 = talon::ResolveTexture("img/break1");
    ComputeSizes();
    findParts();
    tintControls();
    placeControls();
}

void ManageGUI::Start() { RefreshBreakTexture(false); }

void ManageGUI::findParts() {
    auto picture = [](const char* name) { return componentOn<talon::ScreenTexture>(name); };
    guiSteerPad = picture("SteerPad");
    padSteerPad = componentOn<GuiSteerWheel>("SteerPad");
    guiLeftPad = picture("LeftPad");
    padLeftPad = componentOn<GuiPadVertical>("LeftPad");
    guiRightPad = picture("RightPad");
    padRightPad = componentOn<GuiPadHorizontale>("RightPad");
    guiCenterPad = picture("CenterPad");
    padCenterPad = componentOn<GuiPad>("CenterPad");
    buttonBreak = componentOn<GuiButton>("BreakButton");
    guiBreak = picture("BreakButton");
    buttonMap = componentOn<GuiButtonRect>("MapButton");
    myMap = PartLinks::Find("MapButton", "MapGui");
    pauseMenu = PartLinks::Find("PauseBox", "PauseGui");
}

void ManageGUI::tintControls() {
    const talon::Color tint = ScreenTint(CONTROL_TINT);
    for (talon::ScreenTexture* picture : {guiLeftPad.get(), guiRightPad.get(), guiSteerPad.get(), guiBreak.get()})
        if (picture) picture->color = tint;
}

void ManageGUI::placeControls() {
    const float SW = static_cast<float>(talon::Screen::width);
    const float SH = static_cast<float>(talon::Screen::height);
    const bool L = Config::leftHand;
    const float P = size_Pad, B = size_OneBTX, C = size_CameraX;
    const float w3 = 1.4f * P / 3.0f;  // the sliders' thickness

    if (guiLeftPad) {
        const float x = L ? SW - w3 - pad_32 - pad_8 : pad_32 + pad_8;
        TouchControl::PlaceAt(*guiLeftPad, talon::Rect(x, pad_32, w3, 1.28f * P));
        if (padLeftPad) padLeftPad->StartMe();
    }
    if (guiRightPad) {
        const float x = L ? pad_32 : SW - 1.4f * P - pad_32;
        TouchControl::PlaceAt(*guiRightPad, talon::Rect(x, pad_32 + pad_8, 1.4f * P, w3));
        if (padRightPad) padRightPad->StartMe();
    }
    if (guiSteerPad) {
        const float x = L ? pad_32 : SW - 1.1f * P - pad_32;
        TouchControl::PlaceAt(*guiSteerPad, talon::Rect(x, pad_32, 1.1f * P, 1.1f * P));
        if (padSteerPad) padSteerPad->StartMe();
    }
    if (guiBreak) {
        // Just beyond the throttle slider, on whichever side it is.
        const float x = L ? SW - w3 - 2.0f * pad_32 - pad_8 - 1.2f * B : w3 + 2.0f * pad_32 + pad_8;
        TouchControl::PlaceAt(*guiBreak, talon::Rect(x, pad_32, 1.2f * B, 1.2f * B));
        if (buttonBreak) buttonBreak->StartMe();
    }
    if (buttonMap) {
        buttonMap->myRect = talon::Rect(SW - 0.7f * P, SH - 0.7f * P, 0.7f * P, 0.7f * P);
        buttonMap->StartMe();
        PartLinks::Call(myMap.get(), "StartMe");  // the minimap sizes itself from that rectangle
    }
    if (guiCenterPad) {
        // The middle band of the screen, between the side controls.
        const float side = 1.1f * P + 1.5f * pad_32;
        TouchControl::PlaceAt(*guiCenterPad, talon::Rect(side, 0.35f * SH, SW - 2.0f * side, 0.5f * SH));
        if (padCenterPad) padCenterPad->StartMe();
    }
    rectPause = talon::Rect(0.0f, 0.0f, C, C);
    rectCam = talon::Rect(1.2f * C, 0.0f, C, C);
    posXTool = 0.0f;
    size_ToolX = B;
    posYTool = 5.0f * Config::HeightRatio;
}

void ManageGUI::RefreshBreakTexture(bool onoff) {
    if (guiBreak) guiBreak->texture = onoff ? Break0 : Break1;
}

void ManageGUI::OnGUI() {
    initGui = true;
    talon::GUI::skin = Config::guiskin;
    if (PauseButtonShown(Config::Step) && talon::GUI::Button(rectPause, "", "PauseBT"))
        PartLinks::Call(pauseMenu.get(), "askForPause");
}

TALON_REGISTER(ManageGUI, talon::TypeBuilder<ManageGUI>("ManageGUI")
                              .field("guiSteerPad", &ManageGUI::guiSteerPad)
                              .field("padSteerPad", &ManageGUI::padSteerPad)
                              .field("guiLeftPad", &ManageGUI::guiLeftPad)
                              .field("padLeftPad", &ManageGUI::padLeftPad)
                              .field("guiRightPad", &ManageGUI::guiRightPad)
                              .field("padRightPad", &ManageGUI::padRightPad)
                              .field("guiCenterPad", &ManageGUI::guiCenterPad)
                              .field("padCenterPad", &ManageGUI::padCenterPad)
                              .field("buttonBreak", &ManageGUI::buttonBreak)
                              .field("guiBreak", &ManageGUI::guiBreak)
                              .field("buttonMap", &ManageGUI::buttonMap)
                              .field("Break0", &ManageGUI::Break0)
                              .field("Break1", &ManageGUI::Break1)
                              .field("rectPause", &ManageGUI::rectPause)
                              .field("rectCam", &ManageGUI::rectCam)
                              .field("size_Pad", &ManageGUI::size_Pad)
                              .field("size_OneBTX", &ManageGUI::size_OneBTX)
                              .field("size_CameraX", &ManageGUI::size_CameraX)
                              .field("size_FireX", &ManageGUI::size_FireX)
                              .field("size_FireY", &ManageGUI::size_FireY)
                              .field("pad_8", &ManageGUI::pad_8)
                              .field("padY_8", &ManageGUI::padY_8)
                              .field("pad_16", &ManageGUI::pad_16)
                              .field("pad_20", &ManageGUI::pad_20)
                              .field("pad_32", &ManageGUI::pad_32)
                              .field("pad_40", &ManageGUI::pad_40)
                              .field("posXTool", &ManageGUI::posXTool)
                              .field("posYTool", &ManageGUI::posYTool)
                              .field("size_ToolX", &ManageGUI::size_ToolX)
                              .field("size_GearY", &ManageGUI::size_GearY)
                              .field("initGui", &ManageGUI::initGui)
                              .method("RefreshBreakTexture", &ManageGUI::RefreshBreakTexture));
