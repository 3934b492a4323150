// What the immediate GUI draws: picture placement and texture coordinates, tints, the state
// a held button shows, disabled controls, and clipping.
#include <algorithm>

#include "UiTestSupport.h"
#include "engine/ui/Painter.h"

namespace uitest {
namespace {

using talon::Color;
using talon::GUI;
using talon::GUIStyle;
using talon::Rect;
using talon::ScaleMode;
using talon::TextureRef;
using talon::ui::PointerPhase;

// Registers small GUI callbacks, runs a frame and inspects the ImGui draw list that comes out,
// without looking at rendered pixels. Pictures get id numbers of their own, so VerticesWithTexture
// can pick out one picture's vertices and BoundsOf can reduce them to a rectangle of positions and
// texture coordinates. Tints are read from the vertex colours and clipping from the draw commands.
// The callbacks run during Frame and capture locals by reference, so a change to a local shows
// only after the next Frame.
struct Bounds {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    float u0 = 1e9f, v0 = 1e9f, u1 = -1e9f, v1 = -1e9f;
};

// Starts with the box inside out, so the first vertex sets every side. With no vertices it stays
// that way, with x0 at 1e9, and the comparisons in the tests fail.
Bounds BoundsOf(const std::vector<ImDrawVert>& vertices) {
    Bounds b;
    for (const ImDrawVert& v : vertices) {
        b.x0 = std::min(b.x0, v.pos.x), b.x1 = std::max(b.x1, v.pos.x);
        b.y0 = std::min(b.y0, v.pos.y), b.y1 = std::max(b.y1, v.pos.y);
        b.u0 = std::min(b.u0, v.uv.x), b.u1 = std::max(b.u1, v.uv.x);
        b.v0 = std::min(b.v0, v.uv.y), b.v1 = std::max(b.v1, v.uv.y);
    }
    return b;
}

// One scale mode with the area and texture window it should give. A Rect holds a corner and a
// size, so {10, 45, 100, 50} ends at (110, 95).
struct PictureCase {
    const char* name;
    ScaleMode mode;
    Rect expectedArea;
    Rect expectedUv;  // draw-list convention: v = 0 is the picture's top row
};

class DrawTextureModes : public UiTest, public ::testing::WithParamInterface<PictureCase> {};

// A 200 × 100 picture into a 100 × 100 square at (10, 20).
TEST_P(DrawTextureModes, PlaceThePictureAsAsked) {
    const PictureCase& c = GetParam();
    AddGui("picture", [&] { GUI::DrawTexture(Rect(10, 20, 100, 100), TextureRef{7, 200, 100, "wide"}, c.mode); });
    Frame();
    const Bounds b = BoundsOf(VerticesWithTexture(List(), 7));
    EXPECT_FLOAT_EQ(b.x0, c.expectedArea.x);
    EXPECT_FLOAT_EQ(b.y0, c.expectedArea.y);
    EXPECT_FLOAT_EQ(b.x1, c.expectedArea.xMax());
    EXPECT_FLOAT_EQ(b.y1, c.expectedArea.yMax());
    EXPECT_FLOAT_EQ(b.u0, c.expectedUv.x);
    EXPECT_FLOAT_EQ(b.v0, c.expectedUv.y);
    EXPECT_FLOAT_EQ(b.u1, c.expectedUv.xMax());
    EXPECT_FLOAT_EQ(b.v1, c.expectedUv.yMax());
}

// Fit halves the picture to 100 × 50 and splits the spare 50 pixels above and below, hence y = 20
// + 25 = 45. Crop keeps it at 100 high and shows 100 of its 200 columns, which is half the width
// starting a quarter in. The last argument names each case in the test's output.
INSTANTIATE_TEST_SUITE_P(Gui, DrawTextureModes,
                         ::testing::Values(PictureCase{"Stretch", ScaleMode::StretchToFill, {10, 20, 100, 100}, {0, 0, 1, 1}},
                                           PictureCase{"Fit", ScaleMode::ScaleToFit, {10, 45, 100, 50}, {0, 0, 1, 1}},
                                           PictureCase{"Crop", ScaleMode::ScaleAndCrop, {10, 20, 100, 100}, {0.25f, 0, 0.5f, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, TexCoordsCountFromThePicturesBottomLeft) {
    // The minimap's window: a part of the picture given from its bottom-left corner, which
    // may reach past the picture's edge.
    AddGui("map", [&] {
        GUI::DrawTextureWithTexCoords(Rect(0, 0, 50, 50), TextureRef{8, 64, 64, "map"}, Rect(0.25f, 0.5f, 0.5f, 0.25f));
        // Another id than the first picture's, or the two would merge into one set of bounds.
        GUI::DrawTextureWithTexCoords(Rect(60, 0, 50, 50), TextureRef{9, 64, 64, "map"}, Rect(-0.1f, 0.9f, 0.3f, 0.3f));
    });
    Frame();
    const Bounds inner = BoundsOf(VerticesWithTexture(List(), 8));
    EXPECT_FLOAT_EQ(inner.u0, 0.25f);
    EXPECT_FLOAT_EQ(inner.u1, 0.75f);
    EXPECT_FLOAT_EQ(inner.v0, 0.25f);  // 1 − (0.5 + 0.25)
    EXPECT_FLOAT_EQ(inner.v1, 0.5f);
    const Bounds outer = BoundsOf(VerticesWithTexture(List(), 9));
    EXPECT_FLOAT_EQ(outer.u0, -0.1f);
    // The flip gives 1 - (0.9 + 0.3) = -0.2, which floats do not hit exactly, hence the tolerance.
    EXPECT_NEAR(outer.v0, -0.2f, 1e-6f);
}

TEST_F(UiTest, ColourTintsPicturesAndResetsForTheNextComponent) {
    AddGui("tinted", [&] {
        // Not set back here: the component added next must start with white again by itself.
        GUI::color = Color(1, 1, 1, 220.0f / 255.0f);
        GUI::DrawTexture(Rect(0, 0, 10, 10), TextureRef{11, 4, 4, "wheel"});
    });
    AddGui("plain", [&] { GUI::DrawTexture(Rect(0, 0, 10, 10), TextureRef{12, 4, 4, "plate"}); });
    Frame();
    // The shift brings the alpha byte down, and 220 / 255 has to come back as exactly 220.
    for (const ImDrawVert& v : VerticesWithTexture(List(), 11)) EXPECT_EQ(v.col >> IM_COL32_A_SHIFT, 220u);
    for (const ImDrawVert& v : VerticesWithTexture(List(), 12)) EXPECT_EQ(v.col, IM_COL32_WHITE);
}

TEST_F(UiTest, HeldButtonShowsItsActiveLookAndDisabledOneNeitherShowsNorFires) {
    GUIStyle style("probe");
    style.normal.backgroundColor = Color(0, 0, 1, 1);
    // Copied after the blue is set, so hovering changes nothing and red can only mean the active
    // look.
    style.hover = style.normal;
    style.active = style.normal;
    style.active.backgroundColor = Color(1, 0, 0, 1);
    bool enabled = true;
    int fired = 0;
    AddGui("button", [&] {
        GUI::enabled = enabled;
        // The label is empty, so no letters add colours of their own to the list.
        if (GUI::Button(Rect(0, 0, 100, 50), "", style)) ++fired;
    });
    auto plateColours = [&] {
        std::vector<ImU32> colours;
        for (const ImDrawVert& v : List().VtxBuffer) colours.push_back(v.col);
        return colours;
    };
    // Reads the list anew on each call, so it speaks of the latest Frame. The packed colour must
    // match exactly, alpha included.
    auto shows = [&](const Color& c) {
        auto colours = plateColours();
        return std::find(colours.begin(), colours.end(), talon::ui::PackColor(c)) != colours.end();
    };
    Frame();
    EXPECT_TRUE(shows(Color(0, 0, 1, 1)));
    Frame({Finger(PointerPhase::Began, 50, 25)});
    EXPECT_TRUE(shows(Color(1, 0, 0, 1))) << "held";
    // x = 150 is beyond the button's 100 units, with the finger still down.
    Frame({Finger(PointerPhase::Moved, 150, 25)});
    EXPECT_TRUE(shows(Color(0, 0, 1, 1))) << "held but slid off";
    Frame({Finger(PointerPhase::Ended, 150, 25)});

    enabled = false;
    Tap(50, 25);
    // The count is never reset, so this covers the release outside the button as well as the tap
    // while disabled.
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(shows(Color(0, 0, 1, 0.5f))) << "faded";
}

TEST_F(UiTest, ClippedStyleScissorsItsText) {
    GUIStyle style("clipped");
    style.fontSize = 30;
    style.clipping = talon::TextClipping::Clip;
    AddGui("label", [&] { GUI::Label(Rect(20, 30, 40, 20), "A long line of text", style); });
    Frame();
    bool clipped = false;
    // ImGui's clip rectangle holds two corners and not a size, so the label at (20, 30) of 40 × 20
    // must give 20, 30, 60, 50. Commands without elements draw nothing and are passed over.
    for (const ImDrawCmd& cmd : List().CmdBuffer)
        if (cmd.ElemCount > 0 && cmd.ClipRect.x == 20 && cmd.ClipRect.y == 30 && cmd.ClipRect.z == 60 && cmd.ClipRect.w == 50)
            clipped = true;
    EXPECT_TRUE(clipped);
}

TEST_F(UiTest, StyleNamedByTheGameComesFromTheCurrentSkin) {
    auto skin = talon::Resources::Load<talon::GUISkin>("MainGui");
    ASSERT_TRUE(skin);
    // Changes the style inside the loaded skin. The height measured below must come back as 33,
    // which ties it to this skin.
    skin->GetStyle("GameLabelMission").fontSize = 33;
    float measured = 0;
    AddGui("label", [&] {
        GUI::skin = skin;
        measured = GUI::currentSkin().GetStyle("GameLabelMission").CalcSize("12").y;
        GUI::Label(Rect(0, 0, 100, 40), "12", "GameLabelMission");
    });
    // Compares addresses, so a copy of the default skin would not pass. The check runs inside
    // Frame, after the label's callback has set its own skin.
    AddGui("other", [&] { EXPECT_EQ(&GUI::currentSkin(), talon::GUISkin::Default().get()) << "skins are per call"; });
    Frame();
    EXPECT_FLOAT_EQ(measured, 33.0f);
    // Text takes its glyphs from the font atlas, so vertices with that texture show the label was
    // really drawn.
    EXPECT_FALSE(VerticesWithTexture(List(), talon::ui::FontLibrary::Get().atlasTextureId()).empty());
}

}  // namespace
}  // namespace uitest
