/*
 * Turns the truck's speed into distance and fuel use, and draws speed, fuel and distance as three
 * stacked plates. Awake restores the stored values, Start finds the other objects and then lays
 * out the plates, Update advances the counters, and OnGUI draws from the rectangles LayOut
 * computed. The distance lives in Config, so other code can read it, while the fuel level is a
 * field of the component. LayOut has to come before the first OnGUI, which takes its font sizes
 * from it.
 */
#include "game/vehicle/ToolBoard.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/GUI.h"
#include "game/core/Config.h"
#include "game/core/StoredKeys.h"
#include "game/vehicle/CarPhysics.h"
#include "game/vehicle/PartLinks.h"

namespace {
constexpr int kGuiDepth = 2;
// The plates were drawn 256 x 50 and are shown at 45 % of that on the fictitious screen.
constexpr float kPlateWidth = 256.0f * 0.45f;
constexpr float kPlateHeight = 50.0f * 0.45f;
// Where the text starts on a plate, and where the gauge's window is, as parts of its width.
constexpr float kTextStart = 0.296875f;
constexpr float kFillStart = 0.2265625f;
constexpr float kFillEnd = 0.95703125f;

// Reads the field by name through the type registry, so the layout's class need not be known here.
// With no layout, or none with that field, the caller gets a default-constructed Rect.
talon::Rect PauseRect(const talon::Component* layout) {
    talon::Rect r;
    if (!layout || !layout->type()) return r;
    if (const talon::FieldInfo* f = layout->type()->field("rectPause"))
        talon::FieldCodec<talon::Rect>::Read(f->get(*layout), r, nullptr);
    return r;
}

// Rounded first so that a truck creeping backwards reads 0, not -0.
std::string Fixed(float value, int decimals) {
    const float scale = decimals == 0 ? 1.0f : std::pow(10.0f, static_cast<float>(decimals));
    float rounded = std::round(value * scale) / scale;
    // Minus zero compares equal to zero, so this assignment drops the sign that printf would
    // print. For example, -0.3 at 0 decimals rounds to -0.
    if (rounded == 0.0f) rounded = 0.0f;
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(rounded));
    return text;
}
}  // namespace

// The sign is kept, so a negative speed reads with a minus.
std::string ToolBoard::SpeedText(float speed) { return Fixed(speed * Config::SpeedAdjust, 0) + " km/h"; }
std::string ToolBoard::DistanceText(float km) { return Fixed(km, 1) + " km"; }

void ToolBoard::Awake() {
    FillFuelCL = talon::PlayerPrefs::GetFloat(StoredKeys::Fuel, 1.0f);
    // The game closed as the tank ran dry: the next drive starts full.
    if (!(FillFuelCL > 0.0f)) {
        // The negated test above also catches a stored NaN, which a plain "<= 0" would let
        // through.
        FillFuelCL = 1.0f;
        talon::PlayerPrefs::SetFloat(StoredKeys::Fuel, 1.0f);
    }
    if (FillFuelCL > 1.0f) FillFuelCL = 1.0f;
    // These two go to Config rather than to fields; a missing key reads as 0.
    Config::DistanceKM = talon::PlayerPrefs::GetFloat(StoredKeys::DistanceKm, 0.0f);
    Config::MaxSpeed = talon::PlayerPrefs::GetFloat(StoredKeys::MaxSpeed, 0.0f);
}

void ToolBoard::Start() {
    // Must run before LayOut, which reads the pause button's rectangle through myGui.
    findCompanions();
    LayOut();
}

// Fills just the references that are still empty, so it can be called repeatedly; Update does so
// while the truck or the mission object is missing.
void ToolBoard::findCompanions() {
    if (!myGui) myGui = PartLinks::Find("GuiControl", "ManageGUI");
    if (!manageMission) manageMission = PartLinks::Find("Missions", "ManageMission");
    if (!myAircraft)
        if (talon::GameObject* player = talon::GameObject::Find("Player")) myAircraft = player->GetComponent<CarPhysics>();
}

// With a width ratio of 1 the plates are 115.2 x 22.5 and the text size is 16. If the pause button
// ends at y 60, the plates start at y 58, 84.5 and 111.
void ToolBoard::LayOut() {
    const float W = Config::WidthRatio;
    const float w = kPlateWidth * W, h = kPlateHeight * W;
    tailleTexte = talon::RoundToInt(16.0f * W);
    const talon::Rect pause = PauseRect(myGui.get());
    rectImgSpeed = talon::Rect(0.0f, pause.y + pause.height - 2.0f * W, w, h);
    rectLabelSpeed = talon::Rect(kTextStart * w, rectImgSpeed.y, 6.0f * tailleTexte, h);
    // Offsets from the plate's left edge, not screen positions: 26.1 and 110.25 on a plate 115.2
    // wide.
    fillwaterMin = kFillStart * w;
    fillwaterMax = kFillEnd * w;
    rectTexture = talon::Rect(0.0f, rectImgSpeed.y + h + 4.0f * W, w, h);
    // The width stays 0 here because OnGUI sets it from the fuel level before drawing.
    rectTextureFill = talon::Rect(rectTexture.x + fillwaterMin, rectTexture.y, 0.0f, h);
    rectImgDist = talon::Rect(0.0f, rectTexture.y + h + 4.0f * W, w, h);
    rectLabelKm = talon::Rect(kTextStart * w, rectImgDist.y, 6.0f * tailleTexte, h);
}

// Without a truck the speed is 0, so Update then adds no distance and burns no fuel.
float ToolBoard::speed() const { return myAircraft ? myAircraft->Speed : 0.0f; }

void ToolBoard::Update() {
    // Distance and fuel stand still outside the game step and during a mission step.
    if (Config::Step != Config::stepInGame || Config::MissionStep != Config::mstepNone) return;
    if (!myAircraft || !manageMission) findCompanions();
    // The absolute value makes reversing burn fuel and add distance as well. At speed 20, one
    // second adds 0.06 km and takes 0.005 of the tank.
    const float travelled = std::abs(speed()) * talon::Time::deltaTime;
    Config::DistanceKM += travelled * kmPerUnit;
    FillFuelCL -= travelled * fuelPerUnit;
    // Refuelling sets the level back to 1, so an empty tank triggers this once and not again on
    // the next frame.
    if (FillFuelCL <= 0.0f) refuel();
}

void ToolBoard::refuel() {
    // Refilled before the call: the refuel screen only has to show, and a game closed on
    // it starts with a full tank.
    FillFuelCL = 1.0f;
    talon::PlayerPrefs::SetFloat(StoredKeys::Fuel, 1.0f);
    // Called by name, so ManageMission's type is not needed here.
    PartLinks::Call(manageMission.get(), "LoadingRefuel");
}

void ToolBoard::OnGUI() {
    if (Config::guiskin) talon::GUI::skin = Config::guiskin;
    talon::GUI::depth = kGuiDepth;
    talon::GUISkin& skin = talon::GUI::currentSkin();
    // Done once and ahead of the drawing test, so the sizes are set even if the first call draws
    // nothing. A later LayOut moves the plates but leaves the font sizes until initFont is
    // cleared.
    if (!initFont) {
        initFont = true;
        skin.GetStyle("GameLabelSpeed").fontSize = tailleTexte;
        skin.GetStyle("GameLabelDist").fontSize = talon::RoundToInt(0.8f * static_cast<float>(tailleTexte));
    }
    // Plates and texts only, no controls: with nothing drawn the texts need not be made.
    if (!talon::GUI::IsDrawing()) return;
    talon::GUI::DrawTexture(rectImgSpeed, SpeedTxt);
    talon::GUI::Label(rectLabelSpeed, SpeedText(speed()), skin.GetStyle("GameLabelSpeed"));
    // During a mission step the speed plate is the only one shown.
    if (Config::MissionStep != Config::mstepNone) return;
    // Half a tank at width ratio 1 gives (110.25 - 26.1) * 0.5, about 42 pixels. The clamp keeps
    // the bar inside the frame.
    rectTextureFill.width = (fillwaterMax - fillwaterMin) * talon::Clamp01(FillFuelCL);
    // Drawn before the gauge plate, so that the plate's frame lies over the bar.
    talon::GUI::DrawTexture(rectTextureFill, JaugeFill);
    talon::GUI::DrawTexture(rectTexture, JaugeWater);
    talon::GUI::DrawTexture(rectImgDist, DistTxt);
    talon::GUI::Label(rectLabelKm, DistanceText(Config::DistanceKM), skin.GetStyle("GameLabelDist"));
}

TALON_REGISTER(ToolBoard, talon::TypeBuilder<ToolBoard>("ToolBoard")
                              .field("myGui", &ToolBoard::myGui)
                              .field("myAircraft", &ToolBoard::myAircraft)
                              .field("manageMission", &ToolBoard::manageMission)
                              .field("rectImgSpeed", &ToolBoard::rectImgSpeed)
                              .field("rectLabelSpeed", &ToolBoard::rectLabelSpeed)
                              .field("rectTexture", &ToolBoard::rectTexture)
                              .field("rectTextureFill", &ToolBoard::rectTextureFill)
                              .field("rectImgDist", &ToolBoard::rectImgDist)
                              .field("rectLabelKm", &ToolBoard::rectLabelKm)
                              .field("tailleTexte", &ToolBoard::tailleTexte)
                              .field("SpeedTxt", &ToolBoard::SpeedTxt)
                              .field("JaugeWater", &ToolBoard::JaugeWater)
                              .field("JaugeFill", &ToolBoard::JaugeFill)
                              .field("DistTxt", &ToolBoard::DistTxt)
                              .field("fillwaterMin", &ToolBoard::fillwaterMin)
                              .field("fillwaterMax", &ToolBoard::fillwaterMax)
                              .field("FillFuelCL", &ToolBoard::FillFuelCL)
                              .field("initFont", &ToolBoard::initFont)
                              .method("LayOut", &ToolBoard::LayOut));
