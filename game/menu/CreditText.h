// The credits of the About panel, drawn with the immediate-mode interface while this object
// is active: centred lines around the middle of the screen, titles and texts in the skin's
// two credit styles.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

class CreditText : public talon::Component {
public:
    std::string gameTitle = "Kestrel Run";
    std::string studio = "Brindle Games 2026";
    std::string contact = "hello@kestrel-run.example";
    std::string composer = "Menu and garage themes synthesised by the game";
    std::string assetsHeading = "Built with";
    std::string assetCredit = "SDL2, Bullet Physics, Dear ImGui, SQLite, DejaVu fonts";

    struct Line {
        int k;             // rows of 0.9 title heights from the middle of the screen
        bool title;
        std::string text;
    };
    std::vector<Line> Lines() const;

protected:
    void Start() override;
    void OnGUI() override;

private:
    int titleSize_ = 30;
    int textSize_ = 20;
};
