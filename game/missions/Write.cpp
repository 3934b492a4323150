/*
 * Keeps the texts of the in-game display and draws them in OnGUI. Callers set a text through the
 * ecrire methods, which raise a flag; the draw methods follow those flags. Changing the title or
 * top line also clears its init flag, so the next draw measures the text again and keeps the
 * rectangle. Update turns the positions of player and beacon into an angle, used both to rotate
 * the arrow and to detect driving the wrong way in a race. The score lines are rebuilt from Config
 * at each draw.
 */
#include "game/missions/Write.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/GUI.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"

using talon::FormatFixed;
using talon::FormatShortest;

namespace {
constexpr int kGuiDepth = 1;
constexpr float kWrongWayAngle = 90.0f;
constexpr float kWrongWayDelay = 2.0f;      // seconds the wrong way before the warning
constexpr float kWrongWayRecovery = 1.5f;   // the counter runs down this much faster
const talon::Color kChaseNear{0.9f, 0.46f, 0.17f, 1.0f};
const talon::Color kChaseFar{0.9f, 0.18f, 0.18f, 1.0f};
const talon::Color kLineRed{0.88f, 0.0f, 0.0f, 1.0f};

// Scales design units to whole pixels, as font sizes and padding need: 10 units at a WidthRatio of
// 1.5 give 15.
int Units(float n) { return talon::RoundToInt(n * Config::WidthRatio); }
float ScreenW() { return static_cast<float>(talon::Screen::width); }
float ScreenH() { return static_cast<float>(talon::Screen::height); }

talon::GUISkin& Skin() {
    // The game's skin is put in place whenever it is set; without it the current skin is used, so
    // callers always get one to work with.
    if (Config::guiskin) talon::GUI::skin = Config::guiskin;
    return talon::GUI::currentSkin();
}

std::string TouchedLine(float opt1, float score, talon::Color& tint) {
    // opt1 selects the obstacle; a value other than 0, 1 or 2 gives an empty line, which is then
    // not drawn. The caller's tint changes only when something was touched.
    const char* what = opt1 == 0.0f ? "Cone" : opt1 == 1.0f ? "Grass" : opt1 == 2.0f ? "Border" : nullptr;
    if (!what) return "";
    const bool touched = score != 0.0f;
    if (touched) tint = kLineRed;
    return std::string("Touched ") + what + " : " + (touched ? "YES" : "NO");
}

Write::ScoreLines ChaseLines(const OneMission& mission, bool over) {
    Write::ScoreLines lines;
    // Once the chase is over winScore holds the maximum distance; while it runs, winScore is the
    // present distance and currentScore the maximum.
    if (over) {
        lines.a = "Max Distance : " + Config::winScore + " m";
        return lines;
    }
    // -1 marks a chase without a measurement yet, shown as dashes.
    if (Config::currentScore == -1.0f) {
        lines.a = "Distance : -- m";
        lines.b = "Max Distance : -- m";
        return lines;
    }
    // The distance is kept as text, so it is parsed back for the comparison. Text that is not a
    // number counts as 0.
    const double d = talon::ParseDouble(Config::winScore).value_or(0.0);
    // The far limit is tested first, since a distance beyond it also passes the near one. With
    // opt1 at 20 and opt2 at 40, a distance of 45 gets the far colour, 25 the near one and 10
    // keeps the default.
    if (d >= mission.opt2) lines.tintA = kChaseFar;
    else if (d >= mission.opt1) lines.tintA = kChaseNear;
    lines.a = "Distance : " + Config::winScore + " m";
    lines.b = "Max Distance : " + FormatFixed(Config::currentScore, 1) + " m";
    return lines;
}
}  // namespace

// Chooses the text by mission type, reading the scores from Config without changing anything. What
// currentScore, currentScore2 and winScore mean depends on the type. An empty first line, as for
// types not listed, makes drawScoreLines draw nothing.
Write::ScoreLines Write::ScoreLinesFor(const OneMission& mission, bool copterChaseOver) {
    const std::string score = FormatShortest(Config::currentScore);
    const std::string timeLine = "Time : " + Config::winScore + " sec";
    const std::string timeLeftLine = "Timeleft : " + Config::winScore + " sec";
    ScoreLines lines;
    switch (mission.Type) {
    case Config::typeParking:
    case Config::typeParcours:
    case Config::typeRescueHiker:
    case Config::typeTowingCar: lines.a = "Stars collected: " + score + " / 2"; break;
    case Config::typeCheckpoint:
        lines.a = timeLine;
        lines.b = TouchedLine(mission.opt1, Config::currentScore, lines.tintB);
        break;
    case Config::typeFollowMe: return ChaseLines(mission, copterChaseOver);
    case Config::typeBirds:
        lines.a = (mission.opt1 == 1.0f ? "Wolf hurt : " : "Sheep hurt : ") + score;
        // The distance line appears only while there is a positive distance to show.
        if (Config::currentScore2 > 0.0f) lines.b = "Distance : " + FormatFixed(Config::currentScore2, 1);
        break;
    case Config::typeRace:
        // The position is held as a float and rounded down, so 2.9 still counts as 2.
        lines.a = "Position : " + Utils::NbToPos(talon::FloorToInt(Config::currentScore2));
        break;
    case Config::typeNoEscape: lines.a = "Gangsters Crashed: " + score + " / 3"; break;
    case Config::typePedestrian:
        lines.a = timeLeftLine;
        lines.b = "Animals down : " + score;
        break;
    case Config::typeDodge: lines.a = "Collision Cars : " + score; break;
    case Config::typeDemolitionCount: lines.a = "Exploded things : " + score + " / 9"; break;
    case Config::typeRescue:
        lines.a = timeLeftLine;
        lines.b = "Car Accident : " + score + " m";
        break;
    case Config::typeRadar:
        lines.a = timeLine;
        // currentScore2 counts the damage here: 30 shows a health of 70%.
        lines.b = "Car Health: " + FormatShortest(100.0f - Config::currentScore2) + "%";
        break;
    case Config::typeCargo: lines.a = "Whole Cargo: " + score + " / 3"; break;
    case Config::typeSpeedTrap: lines.a = timeLine; break;
    default: break;
    }
    return lines;
}

std::string Write::PauseTitle() {
    if (Config::MissionStep == Config::mstepNone) return "Pause";
    return "Pause : Mission " + std::to_string(Config::nbMission);
}

void Write::Awake() {
    const float W = Config::WidthRatio;
    colorTopLeft = talon::Color::white;
    colorRouge = talon::Color(0.88f, 0.0f, 0.0f, 1.0f);
    colorVert = talon::Color(0.0f, 0.88f, 0.0f, 1.0f);
    if (!RadarTexture.valid()) RadarTexture = talon::ResolveTexture("img/fleche");
    radarRectTopLeft = talon::Rect(0.0f, 2.0f * W, 54.0f * W, 54.0f * W);
    // Half of the 54-unit arrow square, relative to its corner, so it remains the centre when
    // drawTopLine moves the rectangle.
    radarCenter = talon::Vector2(27.0f * W, 27.0f * W);
    if (talon::GameObject* player = talon::GameObject::Find("Player")) radarFrom = player->transform();
    myParam2Point = Param2Point();
    isFin = false;
    isPause = false;
}

// ---- operations -------------------------------------------------------------------------

void Write::ecrireTopLeft(std::string msg, int color, bool radar) {
    // Arms the wrong-way check for races only. It stays armed until Clear or until a top line is
    // written for another mission type.
    radarAlert = Config::currentMISSION.Type == Config::typeRace;
    hasRadar = radar;
    // If no beacon is found the previous target is kept, including one set through changeBeacon.
    if (talon::GameObject* beacon = talon::GameObject::Find("Beacon")) radarTarget = beacon->transform();
    msgTopLeft = std::move(msg);
    // Other colour numbers leave the colour of the previous line in place.
    if (color == 0) colorTopLeft = talon::Color::white;
    else if (color == 1) colorTopLeft = colorRouge;
    else if (color == 2) colorTopLeft = colorVert;
    labelTopLeft = true;
    // The rectangle depends on the width of the text, so a new message has to be measured again.
    initLabelTopLeft = false;
}

void Write::changeBeacon(talon::Ref<talon::Transform> t) { radarTarget = t; }

// Switches the chase score to its final form, which shows only the maximum distance. Clear resets
// it.
void Write::changeTextFin() { isFin = true; }

void Write::ecrireMission(std::string msg, bool color) {
    colorMission = color ? colorRouge : talon::Color::white;
    msgMission = std::move(msg);
    // The reason is joined to the title now, not at drawing time, so flag and reason must be set
    // before this call.
    if (hasFailedExplication) msgMission += "\n" + failedExplication;
    labelMission = true;
    initLabelMission = false;
}

void Write::ecrireLimit(bool write, std::string msg) {
    // While the wrong-way check is active, updateWrongWay overwrites both the flag and the text at
    // the next Update.
    labelLimit = write;
    msgLimit = std::move(msg);
}

void Write::ecrirePause() {
    isPause = true;
    // The title contains the mission number, so it is measured again for each pause.
    initPause = false;
}

void Write::clearPause() {
    isPause = false;
    // The pause title shares its style with the mission title and the top line, and its layout
    // leaves its own font size and colour there. Laying both out again restores theirs.
    initLabelMission = false;
    initLabelTopLeft = false;
}

void Write::Clear() {
    labelTopLeft = false;
    isFin = false;  // the last copter chase's final line must not open the next mission
    labelMission = false;
    labelLimit = false;
    msgLimit.clear();
    radarAlert = false;
    hasFailedExplication = false;
    // A warning left over from the last race would otherwise show the moment the next race
    // starts, before the player has driven the wrong way at all.
    activeAlert = false;
    beginCountAlert = 0.0f;
}

// ---- each frame -------------------------------------------------------------------------

void Write::Update() {
    if (!radarFrom)
        if (talon::GameObject* player = talon::GameObject::Find("Player")) radarFrom = player->transform();
    // If the target or the player is missing, the angle keeps its last value.
    if (hasRadar && radarTarget && radarFrom)
        myParam2Point.calculParam(radarFrom->position(), radarTarget->position(), radarFrom->eulerAngles().y);
    updateWrongWay();
}

void Write::updateWrongWay() {
    // Outside active driving the counter stands still, so time spent in other steps counts neither
    // for nor against the player.
    if (!radarAlert || Config::Step != Config::stepInGame) return;
    const float a = std::abs(myParam2Point.angleXZ);
    const float dt = talon::Time::deltaTime;
    // The counter stops growing once the warning is on, so a long wrong way does not lengthen the
    // recovery. From just over 2 seconds, running down at 1.5 per second, the warning clears after
    // about 1.33 seconds the right way.
    if (a > kWrongWayAngle && !activeAlert) {
        beginCountAlert += dt;
        if (beginCountAlert > kWrongWayDelay) activeAlert = true;
    } else if (a < kWrongWayAngle && beginCountAlert > 0.0f) {
        // The counter also runs down before the warning shows, so brief swerves do not stay on the
        // account in full.
        beginCountAlert -= kWrongWayRecovery * dt;
        if (beginCountAlert <= 0.0f) activeAlert = false;
    }
    msgLimit = "!! Wrong Way !!";
    // The label follows the alert in both directions, which also takes the warning off the screen.
    labelLimit = activeAlert;
}

// ---- drawing ----------------------------------------------------------------------------

talon::Rect Write::layOutRightLine(const std::string& styleName, int fontUnits, const talon::Color& color,
                                   const std::string& text) {
    // The returned style belongs to the skin and is shared: the size, padding and colour written
    // here stay in force for later labels until another layout changes them.
    talon::GUIStyle& style = Skin().GetStyle(styleName);
    const float r10 = static_cast<float>(Units(10.0f));
    style.fontSize = Units(static_cast<float>(fontUnits));
    style.padding.right = Units(10.0f);
    style.normal.textColor = color;
    const talon::Vector2 size = style.CalcSize(text);
    // Right-aligned by measuring: on a screen 1280 wide, a text of 200 with r10 at 10 gives x =
    // 1070 and a width of 210, ending at the edge.
    return talon::Rect(ScreenW() - (size.x + r10), 12.0f * Config::HeightRatio, size.x + r10,
                       size.y + 4.0f * Config::WidthRatio);
}

void Write::OnGUI() {
    Skin();
    talon::GUI::depth = kGuiDepth;
    // The order sets the priority. A pause title or a mission title is drawn alone, whereas the
    // limit line lets the rest follow. showGUI hides only the top line and the scores, and the
    // scores also need a mission in progress.
    if (isPause) return drawPauseTitle();
    if (labelMission) return drawTitleLine();
    if (labelLimit) drawLimitLine();
    if (!Config::showGUI) return;
    if (labelTopLeft) drawTopLine();
    if (Config::MissionStep != Config::mstepInGame) return;
    drawScoreLines();
}

void Write::drawPauseTitle() {
    const std::string title = PauseTitle();
    // Measured once per pause; later frames reuse the rectangle and the style settings made with
    // it.
    if (!initPause) {
        initPause = true;
        labelRectPause = layOutRightLine("GameLabelTopLeft", 22, talon::Color::white, title);
    }
    talon::GUI::Label(labelRectPause, title, Skin().GetStyle("GameLabelTopLeft"));
}

void Write::drawTitleLine() {
    if (!initLabelMission) {
        initLabelMission = true;
        labelRectMission = layOutRightLine("GameLabelTopLeft", 30, colorMission, msgMission);
    }
    talon::GUI::Label(labelRectMission, msgMission, Skin().GetStyle("GameLabelTopLeft"));
}

void Write::drawLimitLine() {
    talon::GUIStyle& style = Skin().GetStyle("GameLabelLimit");
    // Set at every draw, so this line needs no init flag; its rectangle spans the screen and does
    // not depend on the text.
    style.fontSize = Units(32.0f);
    talon::GUI::Label(talon::Rect(0.0f, 0.15f * ScreenH(), ScreenW(), 50.0f * Config::WidthRatio), msgLimit, style);
}

void Write::drawTopLine() {
    if (!initLabelTopLeft) {
        initLabelTopLeft = true;
        labelRectTopLeft = layOutRightLine("GameLabelTopLeft", 19, colorTopLeft, msgTopLeft);
        // Puts the arrow to the left of the text with a tenth of its width overlapping. With the
        // text at 1000 and an arrow 54 wide, x is 951.4.
        if (hasRadar) radarRectTopLeft.x = labelRectTopLeft.x - 0.9f * radarRectTopLeft.width;
    }
    talon::GUI::Label(labelRectTopLeft, msgTopLeft, Skin().GetStyle("GameLabelTopLeft"));
    if (!hasRadar || !radarTarget) return;
    // The rotation applies to whatever is drawn after it, so the matrix is put back once the arrow
    // is done; otherwise the score lines would turn as well.
    const talon::Matrix4 saved = talon::GUI::matrix;
    talon::GUIUtility::RotateAroundPivot(
        myParam2Point.angleXZ,
        talon::Vector2(radarRectTopLeft.x + radarCenter.x, radarRectTopLeft.y + radarCenter.y));
    talon::GUI::DrawTexture(radarRectTopLeft, RadarTexture);
    talon::GUI::matrix = saved;
}

void Write::drawScoreLines() {
    talon::GUISkin& skin = Skin();
    talon::GUIStyle& styleA = skin.GetStyle("GameLabelLeft");
    talon::GUIStyle& styleB = skin.GetStyle("GameLabelLeft2");
    // Both styles are used only for the scores in this class, so size and padding are set once and
    // never reset; the colours are written again at each draw.
    if (!initLabelLeft) {
        initLabelLeft = true;
        for (auto [style, units] : {std::pair{&styleA, 15.0f}, std::pair{&styleB, 13.0f}}) {
            style->fontSize = Units(units);
            style->padding.right = Units(10.0f);
            style->normal.textColor = talon::Color::white;
        }
    }
    const ScoreLines lines = ScoreLinesFor(Config::currentMISSION, isFin);
    if (lines.a.empty()) return;
    talon::Vector2 size = styleA.CalcSize(lines.a);
    if (!lines.b.empty()) {
        const talon::Vector2 sizeB = styleB.CalcSize(lines.b);
        // The wider line sets the size for both, so their left edges match. With widths of 120 and
        // 150, both get the 150 one, together with its height.
        if (sizeB.x > size.x) size = sizeB;
    }
    const float r10 = static_cast<float>(Units(10.0f));
    // Placed below the rectangle of the top line and measured at each draw, because the score text
    // can change from frame to frame.
    labelRectLeft = talon::Rect(ScreenW() - (size.x + r10),
                                labelRectTopLeft.y + labelRectTopLeft.height + 6.0f * Config::HeightRatio,
                                size.x + r10, size.y + 6.0f * Config::WidthRatio);
    styleA.normal.textColor = lines.tintA;
    talon::GUI::Label(labelRectLeft, lines.a, styleA);
    if (lines.b.empty()) return;
    // The second line reuses the rectangle, moved down by its height plus one unit of spacing.
    labelRectLeft.y += labelRectLeft.height + Config::WidthRatio;
    styleB.normal.textColor = lines.tintB;
    talon::GUI::Label(labelRectLeft, lines.b, styleB);
}

TALON_REGISTER(Write, talon::TypeBuilder<Write>("Write")
                          .field("msgTopLeft", &Write::msgTopLeft)
                          .field("msgMission", &Write::msgMission)
                          .field("colorTopLeft", &Write::colorTopLeft)
                          .field("isPause", &Write::isPause)
                          .field("labelRectTopLeft", &Write::labelRectTopLeft)
                          .field("labelRectMission", &Write::labelRectMission)
                          .field("labelRectPause", &Write::labelRectPause)
                          .field("labelRectLeft", &Write::labelRectLeft)
                          .field("radarRectTopLeft", &Write::radarRectTopLeft)
                          .field("hasFailedExplication", &Write::hasFailedExplication)
                          .field("failedExplication", &Write::failedExplication)
                          .field("labelTopLeft", &Write::labelTopLeft)
                          .field("labelMission", &Write::labelMission)
                          .field("colorMission", &Write::colorMission)
                          .field("RadarTexture", &Write::RadarTexture)
                          .field("hasRadar", &Write::hasRadar)
                          .field("radarTarget", &Write::radarTarget)
                          .field("isFin", &Write::isFin)
                          .field("labelLimit", &Write::labelLimit)
                          .field("radarAlert", &Write::radarAlert)
                          .field("beginCountAlert", &Write::beginCountAlert)
                          .field("activeAlert", &Write::activeAlert)
                          .field("msgLimit", &Write::msgLimit)
                          .method("ecrireTopLeft", &Write::ecrireTopLeft)
                          .method("changeBeacon", &Write::changeBeacon)
                          .method("changeTextFin", &Write::changeTextFin)
                          .method("ecrireMission", &Write::ecrireMission)
                          .method("ecrireLimit", &Write::ecrireLimit)
                          .method("ecrirePause", &Write::ecrirePause)
                          .method("clearPause", &Write::clearPause)
                          .method("Clear", &Write::Clear));
