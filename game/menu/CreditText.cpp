/*
 * Draws the credits as full-width labels stacked by row number. Start fixes the two font sizes
 * from Config::WidthRatio, and OnGUI writes them into the skin's styles before placing each entry
 * of Lines.
 */
#include "game/menu/CreditText.h"

#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/ui/GUI.h"
#include "game/core/Config.h"

std::vector<CreditText::Line> CreditText::Lines() const {
    return {{-7, true, gameTitle},      {-6, false, studio},    {-5, false, contact},
            {-3, true, "Music"},        {-2, false, composer},  {1, true, assetsHeading},
            {2, false, assetCredit},    {5, true, "Thank you for playing"}};
}

void CreditText::Start() {
    // A WidthRatio of 1.5 gives 45 and 30. The ratio is read here and not while drawing, so a
    // later change of it leaves the sizes as they are.
    titleSize_ = talon::RoundToInt(Config::WidthRatio * 30.0f);
    textSize_ = talon::RoundToInt(Config::WidthRatio * 20.0f);
}

void CreditText::OnGUI() {
    if (Config::guiskin) talon::GUI::skin = Config::guiskin;
    talon::GUISkin& skin = talon::GUI::currentSkin();
    talon::GUIStyle& titleStyle = skin.GetStyle("CreditTitre");
    talon::GUIStyle& textStyle = skin.GetStyle("CreditText");
    titleStyle.fontSize = titleSize_;
    textStyle.fontSize = textSize_;
    const float w = static_cast<float>(talon::Screen::width);
    const float h = static_cast<float>(talon::Screen::height);
    const float size = static_cast<float>(titleSize_);
    const float row = 0.9f * size;
    // k places the top edge of a label, not its middle: with a screen height of 480 and a title
    // size of 30 a row is 27, so k = -7 starts at 51 and k = 5 at 375.
    for (const Line& line : Lines())
        talon::GUI::Label(talon::Rect(0.0f, h / 2.0f + static_cast<float>(line.k) * row, w, size), line.text,
                          line.title ? titleStyle : textStyle);
}

TALON_REGISTER(CreditText, talon::TypeBuilder<CreditText>("CreditText")
                               .field("gameTitle", &CreditText::gameTitle)
                               .field("studio", &CreditText::studio)
                               .field("contact", &CreditText::contact)
                               .field("composer", &CreditText::composer)
                               .field("assetsHeading", &CreditText::assetsHeading)
                               .field("assetCredit", &CreditText::assetCredit));
