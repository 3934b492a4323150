// Skins: the game's "MainGui" resource and its readability, style inheritance, lookups,
// sharing, and the fonts underneath (fallback, wrapping).
#include <cmath>
#include <filesystem>
#include <fstream>

#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/TextLayout.h"
#include "tests/support/TestPaths.h"

namespace uitest {
namespace {

using talon::Color;
using talon::GUISkin;
using talon::GUIStyle;
using talon::Json;

// The weights add up to 1, so white measures 1, black 0 and pure green 0.7152. Alpha plays no
// part, so callers test opacity separately.
float Luminance(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

class SkinTest : public UiTest {};

TEST_F(SkinTest, MainGuiHasEveryStyleTheGameDrawsWith) {
    auto skin = talon::Resources::Load<GUISkin>("MainGui");
    ASSERT_TRUE(skin);
    for (const char* name : {"GameLabelTopLeft", "GameLabelLimit", "GameLabelLeft", "GameLabelLeft2", "GameLabelMission",
                             "GameLabelSpeed", "GameLabelDist", "Label", "PauseBT", "CreditTitre", "CreditText", "button",
                             "box"})
        EXPECT_NE(skin->FindStyle(name), nullptr) << name;
    // Comparing addresses rather than contents shows that label() and the lookup lead to one
    // object, so an edit through either is seen by both.
    EXPECT_EQ(skin->FindStyle("Label"), &skin->label()) << "style names ignore case";
}

// Texts drawn over the moving scene must stand out from any background: a dark rim (or a
// dark plate) far from the text's own brightness, and sizes that stay legible.
TEST_F(SkinTest, MainGuiTextsReadOverAnyBackground) {
    auto skin = talon::Resources::Load<GUISkin>("MainGui");
    ASSERT_TRUE(skin);
    for (const GUIStyle* style : skin->styles()) {
        // Neither of these is held to the text rules; PauseBT gets its own checks after the loop.
        if (style->symbol == "pause" || style->name == "box") continue;
        SCOPED_TRACE(style->name);
        const Color text = style->normal.textColor;
        // A rim counts only if it is opaque enough, wide enough and far enough in brightness.
        // White on black differs by 1 and passes; grey text of 0.55 on a black rim misses the 0.6
        // limit, but on a half-opaque black plate it clears the 0.5 limit below.
        const bool outlined = style->outlineColor.a >= 0.75f && style->outlineWidth >= 0.05f &&
                              std::fabs(Luminance(text) - Luminance(style->outlineColor)) >= 0.6f;
        const Color plate = style->normal.backgroundColor;
        const bool onPlate = plate.a >= 0.5f && std::fabs(Luminance(text) - Luminance(plate)) >= 0.5f;
        EXPECT_TRUE(outlined || onPlate);
        EXPECT_GE(style->effectiveFontSize(), 10);
        EXPECT_FALSE(style->wordWrap) << "the HUD measures single lines";
    }
    const GUIStyle& pause = skin->GetStyle("PauseBT");
    EXPECT_GE(pause.normal.backgroundColor.a, 0.5f) << "the pause button shows on a bright sky";
    EXPECT_GE(pause.normal.borderColor.a, 0.75f);
    // Only red is compared, so a pressed colour that differed just in green, blue or alpha would
    // fail here.
    EXPECT_NE(pause.active.backgroundColor.r, pause.normal.backgroundColor.r) << "a press shows";
}

TEST_F(SkinTest, LoadedSkinIsSharedAndChangedInPlace) {
    auto first = talon::Resources::Load<GUISkin>("MainGui");
    auto second = talon::Resources::Load<GUISkin>("MainGui");
    ASSERT_EQ(first, second);
    // GetStyle returns a reference into the skin, so this write needs no saving step to show
    // through the second handle. The lowercase lookup below must reach the same style.
    first->GetStyle("GameLabelTopLeft").fontSize = 46;
    first->GetStyle("GameLabelTopLeft").padding.right = 24;
    EXPECT_EQ(second->GetStyle("gamelabeltopleft").fontSize, 46);
    EXPECT_EQ(second->GetStyle("GameLabelTopLeft").padding.right, 24);
}

TEST_F(SkinTest, StylesInheritFromTheirBaseWhereverItIsWritten) {
    // Each base comes after the style that names it, both as written and alphabetically, so a
    // single forward pass would meet A before B was complete. A keeps its own size 30, takes
    // alignment, padding and outline from B, and gets bold from label through B.
    const Json data = Json::parse(R"({"styles": {
        "A": {"base": "B", "fontSize": 30, "hover": {"textColor": [1, 0, 0, 1]}},
        "B": {"base": "label", "alignment": "MiddleRight", "padding": [1, 2, 3, 4],
              "normal": {"textColor": [0, 1, 0, 1], "backgroundColor": "#00000080"},
              "outline": {"color": [0, 0, 0, 1], "width": 0.1}},
        "label": {"fontSize": 12, "fontStyle": "bold"}}})");
    auto skin = GUISkin::FromJson(data, "test");
    const GUIStyle& a = skin->GetStyle("A");
    EXPECT_EQ(a.name, "A");
    EXPECT_EQ(a.fontSize, 30);
    EXPECT_EQ(a.fontStyle, talon::FontStyle::Bold) << "from the base's base, written after it";
    EXPECT_EQ(a.alignment, talon::TextAnchor::MiddleRight);
    EXPECT_EQ(a.padding, (talon::RectOffset{1, 2, 3, 4}));
    EXPECT_EQ(a.normal.textColor, Color(0, 1, 0, 1));
    // Neither A nor B mentions the active state, so its green can only come from B's normal
    // colour. The hover colour, which A does set, wins over it.
    EXPECT_EQ(a.active.textColor, Color(0, 1, 0, 1)) << "normal holds in every state";
    EXPECT_EQ(a.hover.textColor, Color(1, 0, 0, 1));
    // The last pair of hex digits is alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(a.normal.backgroundColor.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(a.outlineWidth, 0.1f);
    EXPECT_EQ(skin->GetStyle("B").fontSize, 12) << "a derived style leaves its base alone";
}

TEST_F(SkinTest, BadSkinDataIsReportedAndSkipped) {
    std::vector<std::string> log;
    // The sink holds a reference to the local log, so it has to be removed before the test
    // returns. That happens right after loading, ahead of the ASSERT that could leave early.
    talon::Log::SetSink([&](const std::string& line) { log.push_back(line); });
    // One fault of each kind: a cycle of bases, a base that doesn't exist, a misspelled key and a
    // style that isn't an object. Loading must still give a skin, and Orphan must keep its own
    // size.
    const Json data = Json::parse(R"({"styles": {
        "Loop1": {"base": "Loop2"}, "Loop2": {"base": "Loop1"},
        "Orphan": {"base": "Nobody", "fontSize": 20},
        "Typo": {"fontSzie": 20},
        "Odd": 7}})");
    auto skin = GUISkin::FromJson(data, "bad");
    talon::Log::SetSink(nullptr);
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->GetStyle("Orphan").fontSize, 20);
    // Counts log lines containing the word, so a line that repeats it still counts once.
    auto mentions = [&](const char* word) {
        return std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.find(word) != std::string::npos; });
    };
    // At least one report is asked for, since the cycle has two members and either may be named;
    // the other faults must be reported exactly once.
    EXPECT_GE(mentions("its own base"), 1);
    EXPECT_EQ(mentions("Nobody"), 1);
    EXPECT_EQ(mentions("fontSzie"), 1);
    EXPECT_EQ(mentions("Odd"), 1);
}

TEST_F(SkinTest, UnknownStyleIsAStandInThatChangesNothingElse) {
    auto skin = std::make_shared<GUISkin>();
    std::vector<std::string> log;
    talon::Log::SetSink([&](const std::string& line) { log.push_back(line); });
    GUIStyle& missing = skin->GetStyle("NoSuchStyle");
    missing.fontSize = 99;
    GUIStyle& again = skin->GetStyle("nosuchstyle");
    talon::Log::SetSink(nullptr);
    EXPECT_EQ(&missing, &again);
    EXPECT_EQ(log.size(), 1u) << "logged once";
    EXPECT_NE(skin->label().fontSize, 99);
    EXPECT_EQ(skin->FindStyle("NoSuchStyle"), nullptr);
}

// ---- fonts -------------------------------------------------------------------------------------

TEST_F(SkinTest, TextMeasuresAndDrawsAlikeWithoutTheFontFiles) {
    const auto dir = std::filesystem::path(kestrel_test::BinaryDir()) / "ui_bad_fonts";
    std::filesystem::create_directories(dir);
    // The file exists under the expected name but holds no font, so the fallback has to cope with
    // unusable content, not just with a missing file.
    std::ofstream(dir / "DejaVuSans.ttf") << "not a font at all";
    const auto previous = talon::ui::FontLibrary::FontDirectory();
    talon::Log::SetSink([](const std::string&) {});
    // The directory is changed before Reset so that the library used afterwards starts from the
    // bad folder.
    talon::ui::FontLibrary::SetFontDirectory(dir);
    talon::ui::FontLibrary::Reset();
    ASSERT_TRUE(talon::ui::FontLibrary::Get().usingFallbackFont());

    GUIStyle style("probe");
    style.fontSize = 26;
    const talon::GUIContent content{std::string("Fallback 42")};
    const talon::Vector2 size = style.CalcSize(content);
    EXPECT_GT(size.x, 0.0f);
    // Given a rectangle of exactly the measured size, the text must fill its width, which shows
    // that measuring and placing agree on the fallback's metrics too.
    const talon::Rect drawn = style.TextRect(talon::Rect(0, 0, size.x, size.y), content);
    EXPECT_FLOAT_EQ(drawn.width, size.x);

    // The library is shared by the whole process, so the old directory goes back and the library
    // is reset again; otherwise later tests would run on the fallback font.
    talon::ui::FontLibrary::SetFontDirectory(previous);
    talon::ui::FontLibrary::Reset();
    talon::Log::SetSink(nullptr);
    EXPECT_FALSE(talon::ui::FontLibrary::Get().usingFallbackFont());
}

// A window's renderer keeps the only copy of the atlas picture it uploaded: text laid out
// after the library dropped its own is the same to the last glyph.
TEST_F(SkinTest, TextLaysOutTheSameAfterTheAtlasPixelsAreReleased) {
    using talon::ui::LayoutText;
    talon::ui::FontLibrary::Reset();
    // The escapes are UTF-8 for a dash and two accented letters, so the comparison covers
    // multi-byte characters as well as ASCII.
    const std::string text = "Gare du Nord: 12,5 km \xe2\x80\x94 d\xc3\xa9j\xc3\xa0 vu";
    std::vector<talon::ui::TextBlock> before;
    for (float size : {11.0f, 16.0f, 26.0f, 90.0f}) before.push_back(LayoutText(text, talon::ui::FontFace::Bold, size, 120.0f));
    ASSERT_NE(talon::ui::FontLibrary::Get().atlasAlpha().alpha, nullptr);
    const uint64_t generation = talon::ui::FontLibrary::Get().generation();

    talon::ui::FontLibrary::Get().ReleaseAtlasPixels();
    EXPECT_EQ(talon::ui::FontLibrary::Get().atlasAlpha().alpha, nullptr);
    EXPECT_EQ(talon::ui::FontLibrary::Get().atlasImage().rgba, nullptr);
    EXPECT_EQ(talon::ui::FontLibrary::Get().generation(), generation) << "nothing to upload again";
    size_t i = 0;
    // The sizes must be in the same order as in the first loop, because i pairs each new layout
    // with its earlier one.
    for (float size : {11.0f, 16.0f, 26.0f, 90.0f}) {
        const auto after = LayoutText(text, talon::ui::FontFace::Bold, size, 120.0f);
        ASSERT_EQ(after.lines.size(), before[i].lines.size()) << size;
        EXPECT_EQ(after.width, before[i].width) << size;
        for (size_t l = 0; l < after.lines.size(); ++l) EXPECT_EQ(after.lines[l].end, before[i].lines[l].end) << size;
        ++i;
    }
    // A second renderer (a new window, a new context) asks for the picture and gets it back,
    // glyph for glyph.
    talon::ui::FontLibrary& again = talon::ui::FontLibrary::GetWithPixels();
    EXPECT_NE(again.atlasAlpha().alpha, nullptr) << "baked again for whoever needs the pixels";
    // Index 2 is the layout made at size 26, the third in the list.
    EXPECT_EQ(LayoutText(text, talon::ui::FontFace::Bold, 26.0f, 120.0f).width, before[2].width);
    EXPECT_EQ(&talon::ui::FontLibrary::GetWithPixels(), &again) << "no second bake while it has them";
}

TEST_F(SkinTest, WrappedTextBreaksBetweenWordsWithinTheWidth) {
    using talon::ui::LayoutText;
    const std::string text = "Drive the hiker back to the village before night";
    const float width = 160.0f;
    const auto block = LayoutText(text, talon::ui::FontFace::Regular, 20.0f, width);
    ASSERT_GT(block.lines.size(), 1u);
    // The space at a break belongs to neither line, so joining the parts with single spaces must
    // give back the whole text; a lost or doubled character would show.
    std::string rejoined;
    for (const auto& line : block.lines) {
        EXPECT_LE(line.width, width);
        const std::string part = text.substr(line.begin, line.end - line.begin);
        EXPECT_NE(part.front(), ' ');
        EXPECT_NE(part.back(), ' ');
        rejoined += (rejoined.empty() ? "" : " ") + part;
    }
    EXPECT_EQ(rejoined, text);
    // Each line is as tall as the font size, so three lines at 20 would make 60.
    EXPECT_FLOAT_EQ(block.height(), 20.0f * block.lines.size());

    // With no space to break at, the only way to stay within 60 is to cut inside the word.
    const auto longWord = LayoutText("Supercalifragilistic", talon::ui::FontFace::Bold, 20.0f, 60.0f);
    EXPECT_GT(longWord.lines.size(), 1u) << "a word wider than the line is split";
    for (const auto& line : longWord.lines) EXPECT_LE(line.width, 60.0f);
}

}  // namespace
}  // namespace uitest
