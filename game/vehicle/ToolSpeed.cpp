/*
 * Draws the truck's speed as a single line of text near the bottom of the screen. Start looks up
 * the layout object and the truck and then calls LayOut, which fixes the label's rectangle and
 * text size; OnGUI formats the current speed at draw time. LayOut has to run before the first
 * OnGUI, because the font size is copied to the style once.
 */
#include "game/vehicle/ToolSpeed.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/ui/GUI.h"
#include "game/core/Config.h"
#include "game/vehicle/CarPhysics.h"
#include "game/vehicle/PartLinks.h"

namespace {
constexpr int kGuiDepth = 2;

// The layout's vertical margin; its phone value when there is no layout.
float MarginY(const talon::Component* layout) {
    // This value stands unless the layout has a padY_8 field to read over it.
    float margin = 8.0f * Config::HeightRatio;
    if (layout && layout->type())
        if (const talon::FieldInfo* f = layout->type()->field("padY_8"))
            talon::FieldCodec<float>::Read(f->get(*layout), margin, nullptr);
    return margin;
}
}  // namespace

std::string ToolSpeed::SpeedText(float speed) {
    // Rounding to tenths before printing lets the zero test below work: -0.04 becomes -0.4, then
    // -0, whereas printf alone would give "-0.0".
    float shown = std::round(speed * Config::SpeedAdjust * 10.0f) / 10.0f;
    if (shown == 0.0f) shown = 0.0f;  // no "-0.0" for a truck creeping backwards
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(shown));
    return text;
}

void ToolSpeed::Start() {
    if (!myGui) myGui = PartLinks::Find("GuiControl", "ManageGUI");
    if (!myAircraft)
        if (talon::GameObject* player = talon::GameObject::Find("Player")) myAircraft = player->GetComponent<CarPhysics>();
    // Comes last because the margin is read through myGui.
    LayOut();
}

void ToolSpeed::LayOut() {
    // Rounded before use, so the label's height and the font size are the same whole number.
    const float t = static_cast<float>(talon::RoundToInt(20.0f * Config::WidthRatio));
    tailleTexte = static_cast<int>(t);
    const float SW = static_cast<float>(talon::Screen::width), SH = static_cast<float>(talon::Screen::height);
    // The box is ten text heights wide and centred. On an 800 x 480 screen with t = 20 and a
    // margin of 8 it spans x 300 to 500 and y 452 to 472.
    rectLabel = talon::Rect(SW / 2.0f - 5.0f * t, SH - t - MarginY(myGui.get()), 10.0f * t, t);
}

void ToolSpeed::OnGUI() {
    if (Config::guiskin) talon::GUI::skin = Config::guiskin;
    talon::GUI::depth = kGuiDepth;
    talon::GUIStyle& style = talon::GUI::currentSkin().GetStyle("GameLabelSpeed");
    if (!initFont) {
        initFont = true;
        style.fontSize = tailleTexte;
    }
    if (!talon::GUI::IsDrawing()) return;  // a text only: nothing to make when nothing is drawn
    // Without a truck the readout shows 0.0.
    talon::GUI::Label(rectLabel, SpeedText(myAircraft ? myAircraft->Speed : 0.0f), style);
}

TALON_REGISTER(ToolSpeed, talon::TypeBuilder<ToolSpeed>("ToolSpeed")
                              .field("myGui", &ToolSpeed::myGui)
                              .field("myAircraft", &ToolSpeed::myAircraft)
                              .field("rectLabel", &ToolSpeed::rectLabel)
                              .field("tailleTexte", &ToolSpeed::tailleTexte)
                              .field("initFont", &ToolSpeed::initFont)
                              .method("LayOut", &ToolSpeed::LayOut));
