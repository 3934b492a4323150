// The retained UI from layout data: scaling from the design screen, handlers bound by name,
// toggles, sliders, fills, hierarchy order, blocking, transforms about the pivot and fingers.
#include <cmath>

#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Painter.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace uitest {

// What the layout's handlers call, by name through the registry.
class UiClickProbe : public talon::Component {
public:
    // A counter, so that a click handled twice shows up as well as one that is lost.
    int go = 0;
    // Holds the argument of the latest call; 0 until the handler has run.
    int level = 0;
    // This list and the next keep the reported values in order, so a test can check how many
    // notifications came and what they carried.
    std::vector<bool> toggled;
    std::vector<float> slid;
    void onClickGo() { ++go; }
    void onClickLevel(int n) { level = n; }
    void onToggle(bool on) { toggled.push_back(on); }
    void onSlider(float v) { slid.push_back(v); }
};

// Ties the strings used in the layouts to the member functions. The names must match the "type",
// "component" and "method" entries letter for letter; the compiler cannot notice a difference.
TALON_REGISTER(UiClickProbe, talon::TypeBuilder<UiClickProbe>("UiClickProbe")
                                 .method("onClickGo", &UiClickProbe::onClickGo)
                                 .method("onClickLevel", &UiClickProbe::onClickLevel)
                                 .method("onToggle", &UiClickProbe::onToggle)
                                 .method("onSlider", &UiClickProbe::onSlider));

namespace {

using talon::GameObject;
using talon::Json;
using talon::Rect;
using talon::Vector2;
using talon::ui::PointerPhase;

// An 800 × 480 design: a 400 × 300 panel in the middle holding a button with a label, a
// toggle, a slider, a fuel bar filled from the left and a rating bar.
const char* kLayout = R"({
  "objects": [
    {"name": "Handlers", "components": [{"type": "UiClickProbe"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "components": [
        {"type": "RectTransform", "sizeDelta": [400, 300]},
        {"type": "Panel", "color": [0.1, 0.1, 0.4, 1]}], "children": [
        {"name": "Go", "components": [
          {"type": "RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [160, 60]},
          {"type": "Image", "color": [0.2, 0.7, 0.2, 1]},
          {"type": "Button", "onClick": [{"target": "Handlers", "component": "UiClickProbe", "method": "onClickGo"}]}],
         "children": [
          {"name": "Label", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": "GO", "fontSize": 24, "alignment": "MiddleCenter"}]}]},
        {"name": "Sound", "components": [
          {"type": "RectTransform", "anchoredPosition": [-150, 100], "sizeDelta": [40, 40]},
          {"type": "Toggle", "onValueChanged": [{"target": "Handlers", "component": "UiClickProbe", "method": "onToggle"}]}]},
        {"name": "Quality", "components": [
          {"type": "RectTransform", "anchoredPosition": [0, 30], "sizeDelta": [300, 40]},
          {"type": "Slider", "onValueChanged": [{"target": "Handlers", "component": "UiClickProbe", "method": "onSlider"}]}]},
        {"name": "Fuel", "components": [
          {"type": "RectTransform", "anchoredPosition": [0, -30], "sizeDelta": [300, 20]},
          {"type": "Image", "imageType": "Filled", "fillAmount": 0.25, "color": [1, 0.5, 0, 1]}]},
        {"name": "Rating", "components": [
          {"type": "RectTransform", "anchoredPosition": [100, 100], "sizeDelta": [100, 20]},
          {"type": "ProgressBar", "value": 75}]}
      ]}
    ]}
  ]
})";

// Builds a scene from layout text and gives the tests short ways to find elements and touch them.
// Tests that use the layout call Load first.
class RetainedTest : public UiTest {
protected:
    // Builds the objects, wakes them and runs one frame, in that order; the frame is what gives
    // the elements the screen rectangles that CentreOf reads. The layout must contain an object
    // called Handlers, since the result of Find is used at once.
    void Load(const char* layout = kLayout) {
        auto roots = talon::SceneLoader::BuildScene(Json::parse(layout), "layout");
        talon::Engine::Get().scene().AwakenAll(roots);
        Frame();
        probe = GameObject::Find("Handlers")->GetComponent<UiClickProbe>();
    }
    // Finds a component by object path. The result is null when the object is missing; most tests
    // use it unchecked, so the path has to exist in the loaded layout.
    template <class T>
    T* Get(const char* path) {
        GameObject* go = GameObject::Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Centre of an element on screen, top-left origin, as drawn last frame.
    Vector2 CentreOf(const char* path) { return Get<talon::ui::Element>(path)->ScreenRect().center(); }
    // Runs one frame with just the finger going down. The finger stays down until a later Release
    // with the same id, which lets a test look at the state in between.
    void Press(Vector2 p, int id = 0) { Frame({Finger(PointerPhase::Began, p.x, p.y, id)}); }
    void Release(Vector2 p, int id = 0) { Frame({Finger(PointerPhase::Ended, p.x, p.y, id)}); }
    void Click(Vector2 p) { Tap(p.x, p.y); }

    // Null until Load has run.
    UiClickProbe* probe = nullptr;
};

// Compares with a tolerance of a thousandth of a pixel, since scaling and rotation leave small
// rounding errors.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct ScreenCase {
    const char* name;
    int width, height;
    float unit;  // pixels per design unit
};

// Fixture for loading the same layout on screens of different sizes and shapes.
class LayoutScaling : public RetainedTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(LayoutScaling, ScalesTheDesignScreenToTheRealOne) {
    const ScreenCase& c = GetParam();
    // Set before Load, because Load already lays out and draws a frame with whatever size it finds
    // here.
    talon::Screen::width = c.width;
    talon::Screen::height = c.height;
    Load();
    EXPECT_FLOAT_EQ(Get<talon::ui::Canvas>("Canvas")->pixelsPerUnit(), c.unit);
    // Anchored at the centre: 400 × 300 units around the screen's middle; the button 100
    // units below the panel's centre.
    const float cx = c.width * 0.5f, cy = c.height * 0.5f;
    ExpectRect(Get<talon::ui::Panel>("Canvas/Panel")->ScreenRect(),
               Rect(cx - 200 * c.unit, cy - 150 * c.unit, 400 * c.unit, 300 * c.unit));
    // The button's centre is 100 units below the middle of the screen and it is 60 units high, so
    // its top lies 100 - 30 = 70 units below the middle.
    ExpectRect(Get<talon::ui::Button>("Canvas/Panel/Go")->ScreenRect(),
               Rect(cx - 80 * c.unit, cy + 70 * c.unit, 160 * c.unit, 60 * c.unit));
}

// The unit is not simply the smaller ratio. At 1920 × 1080 the width gives 1920 / 800 = 2.4 and
// the height 1080 / 480 = 2.25, and the width wins. At 2160 × 1080 the width would give 2.7, but
// the height's 2.25 is used. The change from width to height therefore falls between the shapes
// 16:9 and 2:1.
INSTANTIATE_TEST_SUITE_P(Retained, LayoutScaling,
                         ::testing::Values(ScreenCase{"DesignScreen", 800, 480, 1.0f},
                                           ScreenCase{"DoubleSize", 1600, 960, 2.0f},
                                           ScreenCase{"SixteenByNineKeepsTheWidth", 1920, 1080, 2.4f},
                                           ScreenCase{"VeryWideKeepsTheHeight", 2160, 1080, 2.25f},
                                           ScreenCase{"FourByThreeKeepsTheWidth", 1024, 768, 1.28f}),
                         [](const auto& info) { return std::string(info.param.name); });

// RectIn is plain arithmetic on a parent rectangle and needs no scene. Its y counts upwards, as
// anchoredPosition does in the layout.
TEST_F(RetainedTest, AnchorsStretchWithTheParent) {
    talon::ui::RectTransform rt;
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 0};
    rt.pivot = {0.5f, 0};
    rt.anchoredPosition = {0, 10};
    rt.sizeDelta = {-20, 30};
    // The anchors span the parent's bottom edge, so the width is 960 - 20 = 940, centred by the
    // pivot at x 10. The pivot's y of 0 puts the lower edge 10 above the parent's.
    ExpectRect(rt.RectIn(Rect(0, 0, 960, 480)), Rect(10, 10, 940, 30));
    // The insets are left, bottom, right and top: 200 - 5 - 7 = 188 wide and 100 - 6 - 8 = 86
    // high, starting at (105, 106). The anchors, position and size set above must not show
    // through.
    rt.Stretch(5, 6, 7, 8);
    ExpectRect(rt.RectIn(Rect(100, 100, 200, 100)), Rect(105, 106, 188, 86));
}

TEST_F(RetainedTest, ButtonRunsItsNamedHandlerOncePerClick) {
    Load();
    const Vector2 go = CentreOf("Canvas/Panel/Go");
    Click(go);
    EXPECT_EQ(probe->go, 1);
    Press(go);
    EXPECT_EQ(probe->go, 1) << "not on the press";
    Release(go);
    EXPECT_EQ(probe->go, 2);
    Press(go);
    // The point (10, 10) is outside the panel too, which covers x 200..600 and y 90..390 on the
    // design screen.
    Release({10, 10});
    EXPECT_EQ(probe->go, 2) << "released away from the button";
    Press({10, 10});
    Release(go);
    EXPECT_EQ(probe->go, 2) << "pressed away from the button";
}

// The button changes the colour its graphic is drawn with, while the graphic's own color field
// stays as the layout set it. The test compares the two.
TEST_F(RetainedTest, PressShowsOnTheButtonsGraphic) {
    Load();
    auto* image = Get<talon::ui::Image>("Canvas/Panel/Go");
    const Vector2 go = CentreOf("Canvas/Panel/Go");
    Press(go);
    EXPECT_LT(image->drawColor().g, image->color.g);
    Release(go);
    // One more frame without events, so the check sees the button at rest and not during the
    // release.
    Frame();
    EXPECT_FLOAT_EQ(image->drawColor().g, image->color.g);
    Get<talon::ui::Button>("Canvas/Panel/Go")->interactable = false;
    Click(go);
    // Still 1, from the press and release above: a button that is not interactable ignores the
    // click.
    EXPECT_EQ(probe->go, 1);
    EXPECT_LT(image->drawColor().a, image->color.a) << "shown disabled";
}

// The toggle starts off, so two clicks report true and then false. Comparing the whole list also
// catches a report that is repeated or missing.
TEST_F(RetainedTest, ToggleFlipsAndReportsItsState) {
    Load();
    const Vector2 box = CentreOf("Canvas/Panel/Sound");
    Click(box);
    Click(box);
    EXPECT_EQ(probe->toggled, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Get<talon::ui::Toggle>("Canvas/Panel/Sound")->isOn);
    Get<talon::ui::Toggle>("Canvas/Panel/Sound")->SetIsOnWithoutNotify(true);
    // Setting the state from code this way must change it silently, so the list keeps its two
    // entries.
    EXPECT_EQ(probe->toggled.size(), 2u);
}

// Presses, drags and releases with the finger at computed places along the track, then sets a
// value from code.
TEST_F(RetainedTest, SliderFollowsTheFingerAndReportsValues) {
    Load();
    auto* slider = Get<talon::ui::Slider>("Canvas/Panel/Quality");
    const Rect r = slider->ScreenRect();
    // The handle's centre travels between one handle radius (0.45 × height) from each end.
    const float radius = r.height * 0.45f, span = r.width - 2 * radius;
    // Turns a fraction of the travel into a screen point. For the 300 × 40 slider starting at x
    // 250 the radius is 18 and the span 264, so 0.25 gives 250 + 18 + 66 = 334.
    auto at = [&](float t) { return Vector2{r.x + radius + span * t, r.center().y}; };
    Press(at(0.25f));
    EXPECT_NEAR(slider->value, 0.25f, 1e-4f);
    Frame({Finger(PointerPhase::Moved, at(0.9f).x, at(0.9f).y)});
    EXPECT_NEAR(slider->value, 0.9f, 1e-4f);
    // The finger is now 100 pixels beyond the slider's right end. The slider took the press, so it
    // keeps following the finger outside its own rectangle.
    Frame({Finger(PointerPhase::Moved, r.xMax() + 100, r.y)});
    EXPECT_FLOAT_EQ(slider->value, 1.0f) << "clamped past the end";
    Release({r.xMax() + 100, r.y});
    // One report for the press and one for each move. The release happens at the same place,
    // changes nothing and so must not add a fourth.
    ASSERT_EQ(probe->slid.size(), 3u);
    EXPECT_FLOAT_EQ(probe->slid.back(), 1.0f);

    slider->wholeNumbers = true;
    slider->maxValue = 4;
    slider->setValue(2.6f);
    // With whole numbers on, 2.6 is rounded to the nearest step, 3, and not cut down to 2.
    EXPECT_FLOAT_EQ(slider->value, 3.0f);
}

TEST_F(RetainedTest, DrawsInHierarchyOrderAndSkipsInactiveObjects) {
    Load();
    // The layout gives each of these a colour of its own.
    auto firstVertexOf = [&](const talon::ui::Graphic* g) {
        const ImDrawList& list = List();
        // Vertices lie in the list in drawing order, so a smaller index means drawn earlier and
        // therefore further below. The colour is the only mark that ties a vertex to its graphic;
        // two graphics of one colour could not be told apart.
        for (int i = 0; i < list.VtxBuffer.Size; ++i)
            if (list.VtxBuffer[i].col == talon::ui::PackColor(g->drawColor())) return i;
        return -1;
    };
    const int panel = firstVertexOf(Get<talon::ui::Panel>("Canvas/Panel"));
    const int go = firstVertexOf(Get<talon::ui::Image>("Canvas/Panel/Go"));
    const int fuel = firstVertexOf(Get<talon::ui::Image>("Canvas/Panel/Fuel"));
    ASSERT_GE(panel, 0);
    ASSERT_GE(go, 0);
    ASSERT_GE(fuel, 0);
    EXPECT_LT(panel, go) << "a parent under its children";
    EXPECT_LT(go, fuel) << "an earlier sibling under a later one";

    // Taken while the button is still active, as the measure for the smaller count expected once
    // it is hidden.
    const int verticesWithButton = List().VtxBuffer.Size;
    const Vector2 goCentre = CentreOf("Canvas/Panel/Go");
    GameObject::Find("Canvas/Panel/Go")->SetActive(false);
    // The centre was read before the button was switched off. The tap also runs new frames, so the
    // draw list checked below no longer holds the button or its label.
    Click(goCentre);
    EXPECT_EQ(probe->go, 0);
    EXPECT_LT(List().VtxBuffer.Size, verticesWithButton);
}

TEST_F(RetainedTest, TopmostGraphicBlocksWhatLiesBelow) {
    Load();
    const Vector2 go = CentreOf("Canvas/Panel/Go");
    // Added as the last child of the canvas, so it lies above the panel and all that is in it.
    auto* cover = GameObject::Create("Cover", GameObject::Find("Canvas")->transform());
    cover->AddComponent<talon::ui::RectTransform>()->Stretch();
    auto* image = cover->AddComponent<talon::ui::Image>();
    // Half transparent on purpose: the button still shows through, yet the image has to stop the
    // click.
    image->color = talon::Color(0, 0, 0, 0.5f);
    // Gives the new object a place on screen before the click is tested against it.
    Frame();
    Click(go);
    EXPECT_EQ(probe->go, 0);
    // This function counts y from the bottom, while CentreOf counts from the top, hence 480 - y.
    // The answer is false because the topmost graphic there is a plain image and not a control.
    EXPECT_FALSE(talon::ui::IsPointerOverControl({go.x, 480 - go.y}));
    // The image is still drawn on top but no longer takes part in hit testing, so the button below
    // is reached again.
    image->raycastTarget = false;
    Click(go);
    EXPECT_EQ(probe->go, 1);
    EXPECT_TRUE(talon::ui::IsPointerOverControl({go.x, 480 - go.y}));
}

// Each control must remember its own finger. The ids 3 and 7 make sure that they are treated as
// ids and not as positions in the event list.
TEST_F(RetainedTest, TwoFingersPressTwoControlsAtOnce) {
    Load();
    const Vector2 go = CentreOf("Canvas/Panel/Go"), box = CentreOf("Canvas/Panel/Sound");
    Frame({Finger(PointerPhase::Began, go.x, go.y, 3), Finger(PointerPhase::Began, box.x, box.y, 7)});
    // Lifting the second finger completes the toggle's click, while the first finger keeps the
    // button pressed without firing it.
    Frame({Finger(PointerPhase::Stationary, go.x, go.y, 3), Finger(PointerPhase::Ended, box.x, box.y, 7)});
    EXPECT_EQ(probe->toggled.size(), 1u);
    EXPECT_EQ(probe->go, 0);
    Frame({Finger(PointerPhase::Ended, go.x, go.y, 3)});
    EXPECT_EQ(probe->go, 1);
}

struct FillCase {
    const char* name;
    talon::ui::FillMethod method;
    // Selects the side the fill starts from: 0 is left or bottom, 1 is right or top, depending on
    // the method.
    int origin;
    float amount;
    Rect expected;  // of the 300 × 20 bar at (250, 280) on the design screen
};

// Fixture for measuring which part of the layout's fuel bar is really drawn.
class ImageFill : public RetainedTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, CoversTheFilledPart) {
    const FillCase& c = GetParam();
    Load();
    auto* fuel = Get<talon::ui::Image>("Canvas/Panel/Fuel");
    fuel->fillMethod = c.method;
    fuel->fillOrigin = c.origin;
    fuel->fillAmount = c.amount;
    Frame();
    // Starts inside out, so the first matching vertex sets both corners. With no match the bounds
    // stay at ±1e9 and the comparison fails.
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    const ImDrawList& list = List();
    // Picks out the bar by its colour, which nothing else in the layout shares.
    for (int i = 0; i < list.VtxBuffer.Size; ++i)
        if (list.VtxBuffer[i].col == talon::ui::PackColor(fuel->color)) {
            lo = glm::min(lo, Vector2{list.VtxBuffer[i].pos.x, list.VtxBuffer[i].pos.y});
            hi = glm::max(hi, Vector2{list.VtxBuffer[i].pos.x, list.VtxBuffer[i].pos.y});
        }
    ExpectRect(Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y), c.expected);
}

// The full bar covers x 250..550 and y 260..280 from the top. A quarter is 0.25 * 300 = 75 wide,
// so filling from the right starts at 550 - 75 = 475. Half the height is 10, so filling from the
// bottom covers y 270..280.
INSTANTIATE_TEST_SUITE_P(Retained, ImageFill,
                         ::testing::Values(FillCase{"FromTheLeft", talon::ui::FillMethod::Horizontal, 0, 0.25f, {250, 260, 75, 20}},
                                           FillCase{"FromTheRight", talon::ui::FillMethod::Horizontal, 1, 0.25f, {475, 260, 75, 20}},
                                           FillCase{"FromTheBottom", talon::ui::FillMethod::Vertical, 0, 0.5f, {250, 270, 300, 10}},
                                           FillCase{"FromTheTop", talon::ui::FillMethod::Vertical, 1, 0.5f, {250, 260, 300, 10}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Paints a single image into a draw list of its own, without a scene, and compares texture
// coordinates with positions.
TEST_F(RetainedTest, FilledSpriteShowsTheMatchingPartOfThePicture) {
    talon::ui::Image image;
    image.sprite = talon::Sprite{talon::TextureRef{55, 64, 32, "bar"}, Rect(0, 0, 1, 1)};
    image.type = talon::ui::ImageType::Filled;
    image.fillAmount = 0.3f;
    ImDrawList list(talon::ui::FontLibrary::Get().drawListSharedData());
    // A draw list made by hand has no draw command yet. The reset creates the first one, which the
    // drawing calls then add to.
    list._ResetForNewFrame();
    list.PushClipRect(ImVec2(0, 0), ImVec2(800, 480));
    talon::ui::Painter painter(list);
    image.Paint(painter, {100, 10});
    auto vertices = VerticesWithTexture(list, 55);
    ASSERT_FALSE(vertices.empty());
    for (const ImDrawVert& v : vertices) {
        // The picture spans 100 pixels, so at the cut edge, x 30, the coordinate must be 0.3. An
        // image squeezed into the filled part would have 1 there.
        EXPECT_NEAR(v.uv.x, v.pos.x / 100.0f, 1e-5f) << "texture coordinates follow the visible part";
        EXPECT_LE(v.pos.x, 30.0f + 1e-4f);
    }
}

// The button measures 160 × 60 and turns about its centre. Each change of the transform is
// followed by a frame, because ScreenRect reports what was laid out last.
TEST_F(RetainedTest, ScaleAndRotationTurnAboutThePivot) {
    Load();
    GameObject* go = GameObject::Find("Canvas/Panel/Go");
    const Rect before = Get<talon::ui::Button>("Canvas/Panel/Go")->ScreenRect();
    go->transform()->setLocalScale({0.5f, 0.5f, 1});
    Frame();
    // Half of 160 × 60 is 80 × 30 around the same centre, so the corner moves to 40 left of the
    // centre and 15 above it.
    ExpectRect(Get<talon::ui::Button>("Canvas/Panel/Go")->ScreenRect(),
               Rect(before.center().x - 40, before.center().y - 15, 80, 30));
    // Undone first, so that the rotation is measured at full size.
    go->transform()->setLocalScale({1, 1, 1});
    go->transform()->setLocalEulerAngles({0, 0, 90});
    Frame();
    // For a turned element ScreenRect is the upright box around it; after a quarter turn width and
    // height change places, 60 × 160.
    ExpectRect(Get<talon::ui::Button>("Canvas/Panel/Go")->ScreenRect(),
               Rect(before.center().x - 30, before.center().y - 80, 60, 160));
    // Hits follow the turned button: a point above its centre, outside the unturned one.
    Click({before.center().x, before.center().y - 50});
    EXPECT_EQ(probe->go, 1);
}

TEST_F(RetainedTest, BoundCallsTakeArgumentsOrTheirOwnObject) {
    // Three calls on one button: the first names no target and so uses the button's own object,
    // the second passes an argument to a GameObject method, and the third names a method that does
    // not exist.
    const char* layout = R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Level", "components": [
          {"type": "RectTransform", "sizeDelta": [100, 100]},
          {"type": "Image"}, {"type": "UiClickProbe"},
          {"type": "Button", "onClick": [
            {"component": "UiClickProbe", "method": "onClickLevel", "argument": 7},
            {"target": "Canvas/Other", "component": "GameObject", "method": "SetActive", "argument": false},
            {"target": "Canvas/Level", "component": "UiClickProbe", "method": "noSuchMethod"}]}]},
        {"name": "Other"}]}]})";
    // Built here and not through Load, which expects a Handlers object that this layout does not
    // have.
    auto roots = talon::SceneLoader::BuildScene(Json::parse(layout), "layout");
    talon::Engine::Get().scene().AwakenAll(roots);
    std::vector<std::string> log;
    // The sink writes into a local vector, so it has to be taken out again before the test
    // returns. It is in place before the first frame, so a complaint made there would be counted
    // as well.
    talon::Log::SetSink([&](const std::string& line) { log.push_back(line); });
    Frame();
    // The middle of the 800 × 480 screen, where the 100 × 100 button lies.
    Click({400, 240});
    talon::Log::SetSink(nullptr);
    EXPECT_EQ(Get<UiClickProbe>("Canvas/Level")->level, 7);
    // Find must reach an object that is switched off, since the call has just made this one
    // inactive.
    EXPECT_FALSE(GameObject::Find("Canvas/Other")->activeSelf());
    // Exactly one line: the unknown method is reported once, and the two valid calls report
    // nothing.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("noSuchMethod"), std::string::npos);
}

// The fraction is worked out from value when asked for, so no frame is needed between the changes.
// The layout's 75 gives 0.75, and 140 lies past the end and is held at 1.
TEST_F(RetainedTest, ProgressBarFillsItsShareOfTheTrack) {
    Load();
    auto* bar = Get<talon::ui::ProgressBar>("Canvas/Panel/Rating");
    EXPECT_FLOAT_EQ(bar->fraction(), 0.75f);
    bar->value = 140;
    EXPECT_FLOAT_EQ(bar->fraction(), 1.0f);
    // Comparisons with NaN are false, so an ordinary clamp can let it through. The bar must show
    // empty instead of passing NaN on to the drawing.
    bar->value = std::nanf("");
    EXPECT_FLOAT_EQ(bar->fraction(), 0.0f);
}

}  // namespace
}  // namespace uitest
