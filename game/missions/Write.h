// The mission texts of the driving screen, drawn with the immediate GUI on the fictitious
// 800 x 480 screen: the top line with its direction arrow, the limit (warning) line, the title
// line of the result dialogs, the pause title and the running mission's two score lines.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiTypes.h"
#include "game/core/Param2Point.h"

struct OneMission;

class Write : public talon::Component {
public:
    // The two score lines of a running mission and their tints (white unless a line says).
    struct ScoreLines {
        std::string a, b;
        talon::Color tintA = talon::Color::white;
        talon::Color tintB = talon::Color::white;
    };

    std::string msgTopLeft, msgMission;
    talon::Color colorTopLeft = talon::Color::white;
    bool isPause = false;
    talon::Rect labelRectTopLeft, labelRectMission, labelRectPause, labelRectLeft;
    talon::Rect radarRectTopLeft;
    bool hasFailedExplication = false;
    std::string failedExplication;
    bool labelTopLeft = false, labelMission = false;
    bool initLabelTopLeft = false, initLabelLeft = false, initPause = false, initLabelMission = false;
    talon::Color colorMission = talon::Color::white;
    talon::Color colorRouge{0.88f, 0.0f, 0.0f, 1.0f};
    talon::Color colorVert{0.0f, 0.88f, 0.0f, 1.0f};
    talon::TextureRef RadarTexture;  // "img/fleche"
    bool hasRadar = false;
    talon::Vector2 radarCenter{0.0f, 0.0f};
    talon::Ref<talon::Transform> radarTarget;
    talon::Ref<talon::Transform> radarFrom;  // "Player"
    Param2Point myParam2Point;
    bool isFin = false;
    bool labelLimit = false;
    bool radarAlert = false;
    float beginCountAlert = 0.0f;
    bool activeAlert = false;
    std::string msgLimit;

    // color: 0 white, 1 red, 2 green, anything else keeps the last colour.
    void ecrireTopLeft(std::string msg, int color, bool radar);
    void changeBeacon(talon::Ref<talon::Transform> t);
    void changeTextFin();
    // color true: red (a loss), else white.
    void ecrireMission(std::string msg, bool color);
    void ecrireLimit(bool write, std::string msg);
    void ecrirePause();
    void clearPause();
    void Clear();

    // What the score lines say for a mission of this record with the live Config values.
    static ScoreLines ScoreLinesFor(const OneMission& mission, bool copterChaseOver);
    // The pause title for the current mission step and number.
    static std::string PauseTitle();

protected:
    void Awake() override;
    void Update() override;
    void OnGUI() override;

private:
    void updateWrongWay();
    talon::Rect layOutRightLine(const std::string& styleName, int fontUnits, const talon::Color& color,
                                const std::string& text);
    void drawPauseTitle();
    void drawTitleLine();
    void drawLimitLine();
    void drawTopLine();
    void drawScoreLines();
    bool scoreStylesReady_ = false;
};
