// The immediate GUI's rules: when a button fires, which depth is on top and reached first,
// CalcSize against what is drawn, rotation about a pivot, and the edges of screen textures.
#include <algorithm>
#include <cmath>
#include <string>

#include "UiTestSupport.h"
#include "engine/ui/ScreenTexture.h"

namespace uitest {
namespace {

using talon::GUI;
using talon::GUIContent;
using talon::GUIStyle;
using talon::GUIUtility;
using talon::Rect;
using talon::TextureRef;
using talon::Vector2;
using talon::ui::PointerEvent;
using talon::ui::PointerFrame;
using talon::ui::PointerPhase;

// Covers x 100..300 and y 100..180. The edge cases further down spell out 100, 180 and 300 as
// plain numbers, so moving or resizing this rectangle means changing them too.
constexpr Rect kButton(100, 100, 200, 80);
// The first point lies well inside kButton, the second to the left of it and above it, so a slide
// from one to the other crosses the button's edge.
constexpr float kInX = 150, kInY = 140, kOutX = 50, kOutY = 50;

// The tests look up pictures in the draw list by this id, so two pictures that must be told apart
// in one test need different ids.
TextureRef TestPicture(uint64_t id) { return TextureRef{id, 16, 16, "test"}; }

// ---- a button fires once, on release inside ------------------------------------------------

struct ClickCase {
    const char* name;
    std::vector<PointerFrame> frames;
    // Counted from the first scripted frame; the start-up frame has no index of its own. An empty
    // list means the button must stay silent for the whole script.
    std::vector<int> firingFrames;  // frame indices in which the button reports a click
};

// Joins the shared UI fixture with a case parameter, so each script runs as a test of its own on a
// newly constructed fixture.
class ButtonClicks : public UiTest, public ::testing::WithParamInterface<ClickCase> {};

// Lets the case table, which stands outside the fixture's member functions, build finger events
// briefly. Coordinates are in GUI space with y counted from the top, like kButton.
PointerEvent F(PointerPhase phase, float x, float y, int id = 0) { return UiTest::Finger(phase, x, y, id); }

TEST_P(ButtonClicks, FireOnlyOnReleaseOverTheButton) {
    int frame = 0;
    std::vector<int> fired;
    // The callback records the frame index at the moment Button returns true. Should it report the
    // same click twice within one frame, the index is recorded twice and the comparison at the end
    // fails.
    AddGui("buttons", [&] {
        if (GUI::Button(kButton, "Go")) fired.push_back(frame);
    });
    Frame();  // the component starts
    for (const PointerFrame& events : GetParam().frames) {
        Frame(events);
        // Advanced after the frame has run, so that the callback still sees the index of the frame
        // whose events it is handling.
        ++frame;
    }
    // Comparing the whole list checks the number of clicks as well as their timing: where {3} is
    // expected, an extra click on the press in frame 0 would give {0, 3} and fail.
    EXPECT_EQ(fired, GetParam().firingFrames);
}

// In SlidOutAndBackIn the press is frame 0, the slide out 1, the slide back 2 and the release 3,
// hence {3}. The outside edges follow from kButton: 100 + 200 = 300 and 100 + 80 = 180 are the
// first coordinates that miss. The names become part of the test names, so they must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Gui, ButtonClicks,
    ::testing::Values(
        ClickCase{"PressThenReleaseInside", {{F(PointerPhase::Began, kInX, kInY)}, {F(PointerPhase::Ended, kInX, kInY)}}, {1}},
        ClickCase{"TapWithinOneFrame", {{F(PointerPhase::Began, kInX, kInY), F(PointerPhase::Ended, kInX, kInY)}}, {0}},
        ClickCase{"HeldForFramesFiresAtReleaseOnly",
                  {{F(PointerPhase::Began, kInX, kInY)},
                   {F(PointerPhase::Stationary, kInX, kInY)},
                   {F(PointerPhase::Stationary, kInX, kInY)},
                   {F(PointerPhase::Ended, kInX, kInY)},
                   {},
                   {}},
                  {3}},
        ClickCase{"ReleasedOutside",
                  {{F(PointerPhase::Began, kInX, kInY)}, {F(PointerPhase::Moved, kOutX, kOutY)}, {F(PointerPhase::Ended, kOutX, kOutY)}},
                  {}},
        ClickCase{"SlidOutAndBackIn",
                  {{F(PointerPhase::Began, kInX, kInY)},
                   {F(PointerPhase::Moved, kOutX, kOutY)},
                   {F(PointerPhase::Moved, kInX, kInY)},
                   {F(PointerPhase::Ended, kInX, kInY)}},
                  {3}},
        ClickCase{"PressedOutsideReleasedInside",
                  {{F(PointerPhase::Began, kOutX, kOutY)}, {F(PointerPhase::Moved, kInX, kInY)}, {F(PointerPhase::Ended, kInX, kInY)}},
                  {}},
        ClickCase{"CancelledTouch", {{F(PointerPhase::Began, kInX, kInY)}, {F(PointerPhase::Canceled, kInX, kInY)}}, {}},
        ClickCase{"TwoTapsFireTwice",
                  {{F(PointerPhase::Began, kInX, kInY), F(PointerPhase::Ended, kInX, kInY)},
                   {F(PointerPhase::Began, kInX, kInY), F(PointerPhase::Ended, kInX, kInY)}},
                  {0, 1}},
        // The GUI follows one pointer: while the first finger is down elsewhere, a second
        // finger's tap does not reach its buttons.
        ClickCase{"SecondFingerDoesNotReachTheGui",
                  {{F(PointerPhase::Began, kOutX, kOutY, 0)},
                   {F(PointerPhase::Stationary, kOutX, kOutY, 0), F(PointerPhase::Began, kInX, kInY, 1)},
                   {F(PointerPhase::Stationary, kOutX, kOutY, 0), F(PointerPhase::Ended, kInX, kInY, 1)}},
                  {}},
        ClickCase{"LeftAndTopEdgesAreInside",
                  {{F(PointerPhase::Began, 100, 100), F(PointerPhase::Ended, 100, 100)}}, {0}},
        ClickCase{"RightAndBottomEdgesAreOutside",
                  {{F(PointerPhase::Began, 300, 140), F(PointerPhase::Ended, 300, 140)},
                   {F(PointerPhase::Began, 150, 180), F(PointerPhase::Ended, 150, 180)}},
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A button can vanish between press and release. The press it had taken must then be forgotten, or
// a later release over the same place would count as a click.
TEST_F(UiTest, ButtonPressedWhenItIsNoLongerDrawnFiresNothingLater) {
    bool drawButton = true;
    int fired = 0;
    AddGui("buttons", [&] {
        if (drawButton && GUI::Button(kButton, "Go")) ++fired;
    });
    Frame();
    Frame({Finger(PointerPhase::Began, kInX, kInY)});
    // The release in the next frame finds no button to deliver itself to, so the GUI has to drop
    // the hold without the button's help.
    drawButton = false;
    Frame({Finger(PointerPhase::Ended, kInX, kInY)});
    drawButton = true;
    // This press misses the button at (50, 50) and the release hits it, so a click here could come
    // only from a hold left over from the first press.
    Frame({Finger(PointerPhase::Began, kOutX, kOutY), Finger(PointerPhase::Ended, kInX, kInY)});
    EXPECT_EQ(fired, 0);
    // hotControl is shared by the whole GUI; 0 means that no control holds the pointer.
    EXPECT_EQ(GUIUtility::hotControl, 0);
}

// ---- lower depth draws on top and gets input first ---------------------------------------------

struct DepthCase {
    const char* name;
    int depthA, depthB;
    // Picks the order of the AddGui calls. With unequal depths it must make no difference, which
    // is why depths 2 and 1 are tried both ways round; with equal depths it decides.
    bool aCreatedFirst;
    char onTop;  // the one drawn last and reached first
};

// Fixture for two GUI components that cover the same rectangle, so that only depth and creation
// order can decide between them.
class DepthOrder : public UiTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(DepthOrder, LowerDepthDrawsOnTopAndGetsTheTapFirst) {
    const DepthCase& c = GetParam();
    int firedA = 0, firedB = 0;
    // Depth is set inside the callback, so it becomes known only by running the component. The
    // picture gives the test something to find in the draw list, and the button shows who gets the
    // tap.
    auto a = [&] {
        GUI::depth = c.depthA;
        GUI::DrawTexture(kButton, TestPicture(101));
        if (GUI::Button(kButton, "A")) ++firedA;
    };
    auto b = [&] {
        GUI::depth = c.depthB;
        GUI::DrawTexture(kButton, TestPicture(102));
        if (GUI::Button(kButton, "B")) ++firedB;
    };
    if (c.aCreatedFirst) {
        AddGui("A", a);
        AddGui("B", b);
    } else {
        AddGui("B", b);
        AddGui("A", a);
    }
    Frame();  // the first frame already knows the depths the components set
    // These are positions in the list of draw commands, where a later command paints over an
    // earlier one. A negative result means the picture was not found, and the assertions below
    // stop the test before such values are compared.
    const int drawnA = FirstCommandWithTexture(List(), 101), drawnB = FirstCommandWithTexture(List(), 102);
    ASSERT_GE(drawnA, 0);
    ASSERT_GE(drawnB, 0);
    // Both sides are booleans, so one check serves both outcomes: with 'B' on top the left side is
    // false, and drawnA > drawnB must be false as well.
    EXPECT_EQ(c.onTop == 'A', drawnA > drawnB) << "the one on top is drawn after the other";

    Tap(kInX, kInY);
    // Both buttons lie under the tap, so the two counts together show that the upper one fires
    // once and that the lower one does not see the tap too.
    EXPECT_EQ(firedA, c.onTop == 'A' ? 1 : 0);
    EXPECT_EQ(firedB, c.onTop == 'B' ? 1 : 0);
}

// Equal depths fall back on creation order: A is added first and B second, so B is drawn last and
// takes the tap. In NegativeDepth -1 beats 0 although A was created first, so depth outweighs
// creation order.
INSTANTIATE_TEST_SUITE_P(Gui, DepthOrder,
                         ::testing::Values(DepthCase{"LowerCreatedLast", 2, 1, true, 'B'},
                                           DepthCase{"LowerCreatedFirst", 2, 1, false, 'B'},
                                           DepthCase{"NegativeDepth", -1, 0, true, 'A'},
                                           DepthCase{"EqualDepthLaterCreatedOnTop", 1, 1, true, 'B'}),
                         [](const auto& info) { return std::string(info.param.name); });

// Starts with B on top (1 against 2), then drops A to 0 and expects the tap to go to A.
TEST_F(UiTest, ChangingDepthReordersFromTheNextEvent) {
    int depthA = 2, firedA = 0, firedB = 0;
    AddGui("A", [&] {
        GUI::depth = depthA;
        if (GUI::Button(kButton, "A")) ++firedA;
    });
    AddGui("B", [&] {
        GUI::depth = 1;
        if (GUI::Button(kButton, "B")) ++firedB;
    });
    Frame();
    depthA = 0;
    // Runs A's callback once with the new value, so that GUI::depth is set before the tap arrives.
    Frame();
    Tap(kInX, kInY);
    EXPECT_EQ(firedA, 1);
    EXPECT_EQ(firedB, 0);
}

// ---- CalcSize equals what is drawn ------------------------------------------------------------

struct Ink {
    // The bounds start inside out, so the first vertex replaces all four. If nothing was drawn
    // they stay that way, and a check such as x0 <= text.x + 0.2 * em then fails instead of
    // passing on an empty drawing.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

// Bounds of what was drawn with the font atlas. Glyphs are told from other drawing by their
// texture alone, so whatever else uses the atlas texture widens the result.
Ink InkOf(const ImDrawList& list) {
    Ink ink;
    for (const ImDrawVert& v : VerticesWithTexture(list, talon::ui::FontLibrary::Get().atlasTextureId())) {
        ink.x0 = std::min(ink.x0, v.pos.x);
        ink.x1 = std::max(ink.x1, v.pos.x);
        ink.y0 = std::min(ink.y0, v.pos.y);
        ink.y1 = std::max(ink.y1, v.pos.y);
    }
    return ink;
}

// One text and style to measure and then draw. The padding counts as part of the measured size:
// with {0, 24, 0, 0} the text itself gets 24 pixels less than the measured width.
struct SizeCase {
    const char* name;
    const char* text;
    int fontSize;
    talon::TextAnchor alignment;
    talon::RectOffset padding;
    bool bold;
};

class CalcSizeMatchesDrawing : public UiTest, public ::testing::WithParamInterface<SizeCase> {};

// Draws the label in a rectangle of exactly the measured size. With no room to spare, the
// alignments must all put the text in the same place, just inside the padding.
TEST_P(CalcSizeMatchesDrawing, TextFillsTheMeasuredBoxExactly) {
    const SizeCase& c = GetParam();
    GUIStyle style("probe");
    style.fontSize = c.fontSize;
    style.alignment = c.alignment;
    style.padding = c.padding;
    style.fontStyle = c.bold ? talon::FontStyle::Bold : talon::FontStyle::Normal;
    const GUIContent content{std::string(c.text)};
    const Vector2 size = style.CalcSize(content);
    // Placed away from the origin, so that an offset left out in measuring or drawing would show
    // up.
    const Rect position(40, 60, size.x, size.y);
    AddGui("label", [&] { GUI::Label(position, content, style); });
    Frame();

    const Rect text = style.TextRect(position, content);
    EXPECT_FLOAT_EQ(text.width, size.x - c.padding.horizontal());
    EXPECT_FLOAT_EQ(text.height, size.y - c.padding.vertical());
    EXPECT_FLOAT_EQ(text.x, position.x + c.padding.left) << "no slack left for the alignment to use";
    EXPECT_FLOAT_EQ(text.y, position.y + c.padding.top);

    // The glyphs lie in the measured box (a pixel of snapping) and reach across it: the box
    // is neither too small nor too generous for what is drawn.
    const Ink ink = InkOf(List());
    // The tolerance grows with the font, because the blank space beside a glyph does too: at size
    // 30 the ink may start up to 6 pixels inside the box. Reach is checked across the width only,
    // as a line's height also holds room for ascenders and descenders that a text may not use.
    const float em = static_cast<float>(c.fontSize);
    EXPECT_GE(ink.x0, text.x - 1.0f);
    EXPECT_LE(ink.x1, text.xMax() + 1.0f);
    EXPECT_GE(ink.y0, text.y - 1.0f);
    EXPECT_LE(ink.y1, text.yMax() + 1.0f);
    EXPECT_LE(ink.x0, text.x + 0.2f * em);
    EXPECT_GE(ink.x1, text.xMax() - 0.2f * em);
}

// The cases vary what could make measuring and drawing disagree: alignment, padding, bold, a line
// break, and font sizes between and beyond the baked ones. The double space in two of the texts
// must count the same way in both.
INSTANTIATE_TEST_SUITE_P(
    Gui, CalcSizeMatchesDrawing,
    ::testing::Values(SizeCase{"Plain", "Mission 7", 19, talon::TextAnchor::UpperLeft, {}, false},
                      SizeCase{"RightAlignedWithRightMargin", "Stars collected: 1 / 2", 30,
                               talon::TextAnchor::MiddleRight, {0, 24, 0, 0}, true},
                      SizeCase{"PaddedCentred", "Go !", 42, talon::TextAnchor::MiddleCenter, {6, 9, 4, 2}, false},
                      SizeCase{"SmallBetweenBakedSizes", "Distance : 12.5 m", 13, talon::TextAnchor::LowerRight, {}, false},
                      SizeCase{"TwoLines", "Mission  Failed\nToo slow", 30, talon::TextAnchor::UpperRight,
                               {0, 10, 0, 0}, true},
                      SizeCase{"LargerThanEveryBakedSize", "WAVE", 120, talon::TextAnchor::UpperCenter, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, RightAlignedLineEndsAtTheRightMargin) {
    // The HUD's layout: the rectangle is the measured width plus one more margin, placed
    // against the right screen edge; the text must end one margin before that edge.
    GUIStyle style("hud");
    style.fontSize = 46;
    style.alignment = talon::TextAnchor::UpperRight;
    style.padding.right = 24;
    const GUIContent content{std::string("!! Wrong Way !!")};
    const Vector2 size = style.CalcSize(content);
    // CalcSize already includes the right padding of 24. The rectangle ends at 800, so the text
    // ends at 800 - 24 = 776; its own width is size.x - 24, so it starts at 776 - (size.x - 24) =
    // 800 - size.x. The extra 24 in the width stays free on the left.
    const Rect position(800 - (size.x + 24), 12, size.x + 24, size.y + 10);
    AddGui("hud", [&] { GUI::Label(position, content, style); });
    Frame();
    const Ink ink = InkOf(List());
    EXPECT_LE(ink.x1, 800 - 24 + 1.0f);
    // The last glyph may stop short by its own blank margin, here 0.2 * 46 = 9.2 pixels, so the
    // ink has to reach at least x 766.8.
    EXPECT_GE(ink.x1, 800 - 24 - 0.2f * 46);
    EXPECT_GE(ink.x0, 800 - size.x - 1.0f);
}

// ---- rotation about a pivot ----------------------------------------------------------------------

struct RotationCase {
    const char* name;
    // In degrees. Screen y grows downwards, so a positive angle turns clockwise to the eye.
    float angle;
    Vector2 pivot;
    Vector2 point;
    Vector2 expected;
};

class RotateAroundPivot : public UiTest, public ::testing::WithParamInterface<RotationCase> {};

// Checks the mapping alone: the matrix is set and read outside a GUI callback, and nothing is
// drawn.
TEST_P(RotateAroundPivot, MapsPointsOnScreen) {
    const RotationCase& c = GetParam();
    GUIUtility::RotateAroundPivot(c.angle, c.pivot);
    const Vector2 p = GUIUtility::GUIToScreenPoint(c.point);
    // The matrix is static state and this test runs no callback that would start from a fresh one,
    // so it is put back by hand. This has to follow the conversion above, which reads it.
    GUI::matrix = talon::Matrix4(1.0f);
    EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
}

// A quarter turn takes an offset (x, y) from the pivot to (-y, x). For the far corner, (150, 120)
// is (50, 20) from the pivot, which becomes (-20, 50) and so lands on (80, 150).
INSTANTIATE_TEST_SUITE_P(Gui, RotateAroundPivot,
                         ::testing::Values(RotationCase{"PivotStays", 73, {100, 100}, {100, 100}, {100, 100}},
                                           RotationCase{"QuarterTurnIsClockwiseOnScreen", 90, {100, 100}, {150, 100}, {100, 150}},
                                           RotationCase{"QuarterTurnFarCorner", 90, {100, 100}, {150, 120}, {80, 150}},
                                           RotationCase{"NegativeTurnsAnticlockwise", -90, {400, 240}, {400, 200}, {360, 240}},
                                           RotationCase{"HalfTurn", 180, {0, 0}, {10, 5}, {-10, -5}},
                                           RotationCase{"Diagonal", 45, {0, 0}, {10, 0}, {7.0710678f, 7.0710678f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Drawing and hit testing must use the same matrix. The rectangle x 100..150, y 100..120 turned by
// 90 degrees about its top-left corner covers x 80..100, y 100..150.
TEST_F(UiTest, RotatedPictureCornersAndButtonHitFollowTheMatrix) {
    const Rect rect(100, 100, 50, 20);
    int fired = 0;
    AddGui("wheel", [&] {
        GUIUtility::RotateAroundPivot(90, {100, 100});
        GUI::DrawTexture(rect, TestPicture(103));
        if (GUI::Button(rect, "")) ++fired;
    });
    // Draws the same rectangle without touching the matrix, to show whether the rotation of the
    // other component leaks into this one.
    AddGui("unrotated", [&] { GUI::DrawTexture(rect, TestPicture(104)); });
    Frame();

    std::vector<Vector2> corners;
    for (const ImDrawVert& v : VerticesWithTexture(List(), 103)) corners.push_back({v.pos.x, v.pos.y});
    ASSERT_EQ(corners.size(), 6u);  // two triangles
    for (Vector2 expected : {Vector2{100, 100}, Vector2{100, 150}, Vector2{80, 150}, Vector2{80, 100}})
        EXPECT_TRUE(std::any_of(corners.begin(), corners.end(),
                                [&](Vector2 p) { return std::fabs(p.x - expected.x) < 1e-3f && std::fabs(p.y - expected.y) < 1e-3f; }))
            << "corner " << expected.x << "," << expected.y;
    // The next OnGUI call starts from the identity matrix.
    for (const ImDrawVert& v : VerticesWithTexture(List(), 104)) {
        EXPECT_TRUE(v.pos.x == 100 || v.pos.x == 150);
        EXPECT_TRUE(v.pos.y == 100 || v.pos.y == 120);
    }

    // Chosen to tell the two rectangles apart: x 125 lies right of the turned one, which ends at
    // 100. The second tap at (90, 125) lies left of the unrotated one, which starts at 100.
    Tap(125, 110);  // inside the unrotated rectangle only
    EXPECT_EQ(fired, 0);
    Tap(90, 125);  // inside the rotated one
    EXPECT_EQ(fired, 1);
}

// ---- screen textures: left/bottom edges inside, right/top outside --------------------------------

struct EdgeCase {
    const char* name;
    Vector2 anchor;  // the object's position, fractions of the screen
    Vector2 tap;     // pixels, bottom-left origin
    bool hit;
};

// Fixture for taps on or beside the border of one screen texture.
class ScreenTextureEdges : public UiTest, public ::testing::WithParamInterface<EdgeCase> {};

// Asks HitTest directly and then sends a real press and release, so the two routes have to agree
// about the border.
TEST_P(ScreenTextureEdges, IncludeLeftAndBottomExcludeRightAndTop) {
    const EdgeCase& c = GetParam();
    auto* go = talon::GameObject::Create("banner");
    go->transform()->setPosition({c.anchor.x, c.anchor.y, 0});
    auto* texture = go->AddComponent<talon::ScreenTexture>();
    texture->texture = TestPicture(105);
    // Pixels added to the anchor point. With the anchor at (0, 0) the picture covers x 100..300
    // and y 50..150, counted from the bottom-left.
    texture->pixelInset = Rect(100, 50, 200, 100);
    int taps = 0;
    texture->onTapReleased.AddListener([&] { ++taps; });

    EXPECT_EQ(texture->HitTest(c.tap), c.hit);
    // Built by hand instead of through Finger, because these coordinates already count from the
    // bottom-left.
    Frame({PointerEvent{0, c.tap, PointerPhase::Began}});
    Frame({PointerEvent{0, c.tap, PointerPhase::Ended}});
    EXPECT_EQ(taps, c.hit ? 1 : 0);
}

// On the 800 × 480 screen the anchor (0.5, 0.5) is the point (400, 240). The inset then starts at
// (500, 290), which is a hit, and its right edge is at 400 + 100 + 200 = 700, which is a miss.
INSTANTIATE_TEST_SUITE_P(Gui, ScreenTextureEdges,
                         ::testing::Values(EdgeCase{"BottomLeftCorner", {0, 0}, {100, 50}, true},
                                           EdgeCase{"LeftEdge", {0, 0}, {100, 149.9f}, true},
                                           EdgeCase{"JustInsideTopRight", {0, 0}, {299.9f, 149.9f}, true},
                                           EdgeCase{"RightEdge", {0, 0}, {300, 100}, false},
                                           EdgeCase{"TopEdge", {0, 0}, {200, 150}, false},
                                           EdgeCase{"LeftOfLeftEdge", {0, 0}, {99.9f, 100}, false},
                                           EdgeCase{"BelowBottomEdge", {0, 0}, {200, 49.9f}, false},
                                           EdgeCase{"AnchoredAtScreenCentre", {0.5f, 0.5f}, {500, 290}, true},
                                           EdgeCase{"AnchoredRightEdge", {0.5f, 0.5f}, {700, 300}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three gestures with a finger id each: one slides off, one slides on, one stays on the picture.
// Only the last may count, although it moves from (50, 50) to (60, 60) between press and release.
TEST_F(UiTest, ScreenTextureTapNeedsPressAndReleaseOnIt) {
    auto* texture = talon::GameObject::Create("banner")->AddComponent<talon::ScreenTexture>();
    texture->texture = TestPicture(105);
    texture->pixelInset = Rect(0, 0, 175, 280);
    int taps = 0;
    texture->onTapReleased.AddListener([&] { ++taps; });
    Frame({PointerEvent{0, {50, 50}, PointerPhase::Began}});
    Frame({PointerEvent{0, {400, 50}, PointerPhase::Ended}});  // slid off
    Frame({PointerEvent{1, {400, 50}, PointerPhase::Began}});
    Frame({PointerEvent{1, {50, 50}, PointerPhase::Ended}});  // slid on
    Frame({PointerEvent{2, {50, 50}, PointerPhase::Began}, PointerEvent{2, {60, 60}, PointerPhase::Ended}});
    EXPECT_EQ(taps, 1);

    // Drawn in GUI space: the bottom-left rectangle (0, 0, 175, 280) is y 200..480 from the top.
    for (const ImDrawVert& v : VerticesWithTexture(List(), 105)) {
        EXPECT_TRUE(v.pos.x == 0 || v.pos.x == 175);
        EXPECT_TRUE(v.pos.y == 200 || v.pos.y == 480);
    }
}

}  // namespace
}  // namespace uitest
