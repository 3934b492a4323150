// The 2D pass over a rendered frame: ImGui draw lists in top-left pixels with textures
// named by id (font atlas, pictures), clip rectangles honoured, blending over the 3D view.
#include <imgui.h>

#include <cmath>

#include "RenderFixture.h"
#include "SceneHelpers.h"
// The GL backend's own switch is used below; its header declares GL's functions.
#define GL_GLEXT_PROTOTYPES
#include "engine/render/gl/GlBackend.h"

using namespace talon;
using namespace rendertest;

namespace {

// Fills ImGui draw lists in a context made for the test, hands the draw data to the backend in an
// overlay pass, and examines the frame. The pass keeps a bare pointer into that context, so every
// Frame that runs it must come before DestroyContext; the context that was current before is then
// put back. The first test looks for each shape in its own region, while the second draws one list
// with plain sampling off and on and wants identical bytes.
class UiDrawScreenshot : public OffscreenRender {};

// A draw command carries only this number, not the Texture, so the texture has to stay alive until
// the frame is drawn.
ImTextureID IdOf(const Texture& t) { return reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(t.id())); }

TEST_F(UiDrawScreenshot, ListsDrawOverTheFrameWithTexturesAndClips) {
    Camera* cam = LookFrom({0, 0, -5}, {0, 0, 0});
    cam->clearFlags = ClearFlags::SolidColor;
    cam->backgroundColor = Color(0.1f, 0.1f, 0.1f);

    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    // With no file name ImGui neither reads nor writes its settings file, so earlier runs cannot
    // affect the test.
    io.IniFilename = nullptr;
    // Tells ImGui that the renderer adds each command's vertex offset, which lets a list with
    // 16-bit indices go past 65,536 vertices.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Builds the atlas, which must happen before NewFrame. The pixels belong to ImGui, hence the
    // copy into an Image.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    Image atlasImage(w, h);
    std::copy(pixels, pixels + static_cast<size_t>(w) * h * 4, atlasImage.pixels.begin());
    Texture atlas(std::move(atlasImage), "atlas");
    io.Fonts->SetTexID(IdOf(atlas));
    Texture green(Image(4, 4, {0, 255, 0, 255}), "green");
    // One ImGui unit is then one pixel of the frame, which the regions below count on.
    io.DisplaySize = ImVec2(kWidth, kHeight);
    io.DeltaTime = 1.0f / 60.0f;

    ImGui::NewFrame();
    // This list belongs to no window, so coordinates are those of the whole screen and no window
    // clips them.
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    list->AddRectFilled(ImVec2(20, 20), ImVec2(120, 80), IM_COL32(255, 0, 0, 255));
    list->AddText(nullptr, 48.0f, ImVec2(160, 20), IM_COL32(255, 255, 255, 255), "UI");
    list->AddImage(IdOf(green), ImVec2(20, 140), ImVec2(100, 220));
    list->PushClipRect(ImVec2(200, 150), ImVec2(260, 200));
    // Covers 180 to 300 by 120 to 230, but the clip leaves only 200 to 260 by 150 to 200 of it.
    list->AddRectFilled(ImVec2(180, 120), ImVec2(300, 230), IM_COL32(0, 0, 255, 255));
    list->PopClipRect();
    list->AddRectFilled(ImVec2(20, 100), ImVec2(120, 130), IM_COL32(255, 255, 255, 128));  // half see-through
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    // Only the pointer is captured. ImGui owns the data and keeps it valid until the next NewFrame
    // or the end of the context.
    system_->AddOverlayPass([data](RenderBackend& backend) { backend.DrawUi(*data); });
    Image image = Frame("ui-draw-lists");
    ImGui::DestroyContext(context);
    ImGui::SetCurrentContext(previous);

    // Turns pixels into the fractions a Region takes. The filled shapes are measured 5 pixels
    // inside their edges, so smoothed borders do not count.
    auto frac = [&](float x0, float y0, float x1, float y1) { return Region{x0 / kWidth, y0 / kHeight, x1 / kWidth, y1 / kHeight}; };
    EXPECT_GT(ShareNear(image, frac(25, 25, 115, 75), Color::red, 0.05f), 0.95f) << "filled rectangle, top-left origin";
    EXPECT_GT(ShareNear(image, frac(25, 145, 95, 215), Color::green, 0.05f), 0.95f) << "picture found by its texture id";
    float ink = ShareWhere(image, frac(160, 28, 210, 62), [](float r, float g, float b) { return r > 0.5f && g > 0.5f && b > 0.5f; });
    EXPECT_GT(ink, 0.1f) << "text from the font atlas";
    // The upper bound catches glyphs drawn as solid blocks, which the lower one would let through.
    EXPECT_LT(ink, 0.8f);
    EXPECT_GT(ShareNear(image, frac(205, 155, 255, 195), Color::blue, 0.05f), 0.95f) << "inside the clip";
    // This strip starts 5 pixels below the clip but lies within the rectangle, so it would be blue
    // if the clip were ignored.
    EXPECT_LT(ShareNear(image, frac(180, 205, 300, 230), Color::blue, 0.3f), 0.01f) << "nothing outside the clip";
    Stats veil = Measure(image, frac(25, 105, 115, 125));
    // An alpha of 128 is 0.502, so the result is 0.502 * 1 + 0.498 * 0.1, about 0.55.
    EXPECT_NEAR(veil.mean.r, 0.55f, 0.06f) << "half white over the dark background";
}

// Pictures drawn at their size or larger are read with a plain bilinear look-up on a software
// rasteriser: the frame is the same as when every level of the filter is considered.
TEST_F(UiDrawScreenshot, PicturesNotMadeSmallerLookTheSameReadThePlainWay) {
    // The sampling switch belongs to the GL backend, so with any other backend the cast gives null
    // and the test stops at the assertion.
    auto* gl = dynamic_cast<gl::GlBackend*>(&system_->backend());
    ASSERT_NE(gl, nullptr);
    Camera* cam = LookFrom({0, 0, -5}, {0, 0, 0});
    cam->clearFlags = ClearFlags::SolidColor;
    cam->backgroundColor = Color(0.2f, 0.3f, 0.1f);
    // Fine detail that each mipmap level averages differently, and see-through edges.
    Image pattern(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            pattern.set(x, y, {static_cast<uint8_t>((x * 37 + y * 11) % 256), static_cast<uint8_t>((x ^ y) * 8),
                               static_cast<uint8_t>(((x / 2 + y / 3) % 2) * 255), static_cast<uint8_t>(x < 3 ? 0 : 200)});
    // The first texture gets a copy because the next line moves the pattern away.
    Texture trilinear(Image(pattern), "trilinear");
    Texture bilinear(std::move(pattern), "bilinear");
    bilinear.filterMode = TextureFilter::Bilinear;

    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // No text is drawn and the pixels go unused; the call is here because it builds the font atlas
    // that NewFrame needs.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    io.DisplaySize = ImVec2(kWidth, kHeight);
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    list->AddImage(IdOf(trilinear), ImVec2(10, 10), ImVec2(42, 42));            // its size
    list->AddImage(IdOf(trilinear), ImVec2(50.5f, 10.25f), ImVec2(82.5f, 42.25f));  // between pixels
    list->AddImage(IdOf(trilinear), ImVec2(90, 10), ImVec2(160, 60));          // larger
    // 32 texels over 20 pixels are 1.6 texels a pixel, so this one is really made smaller.
    list->AddImage(IdOf(trilinear), ImVec2(170, 10), ImVec2(190, 30));         // smaller: every level
    list->AddImage(IdOf(bilinear), ImVec2(200, 10), ImVec2(226, 36));          // a little smaller
    list->AddImage(IdOf(bilinear), ImVec2(240, 10), ImVec2(260, 30));          // much smaller
    // Turned and enlarged.
    const float c = std::cos(0.5f) * 48.0f, s = std::sin(0.5f) * 48.0f;
    const ImVec2 o(80, 120);
    // A square with sides of 48 pixels, 1.5 times the picture, turned by 0.5 radians. (c, s) is
    // one side and (-s, c) the side at right angles to it, and the corners run round in order from
    // o.
    list->AddImageQuad(IdOf(trilinear), o, ImVec2(o.x + c, o.y + s), ImVec2(o.x + c - s, o.y + s + c), ImVec2(o.x - s, o.y + c));
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    system_->AddOverlayPass([data](RenderBackend& backend) { backend.DrawUi(*data); });
    // Both frames draw the same data over the same scene, so only the switch can make them differ.
    gl->SetUiPlainSampling(false);
    const Image everyLevel = Frame();
    gl->SetUiPlainSampling(true);
    const Image plain = Frame("ui-plain-sampling");
    ImGui::DestroyContext(context);
    ImGui::SetCurrentContext(previous);
    EXPECT_EQ(everyLevel.pixels, plain.pixels);
    // Guards against two equal but empty frames. The region lies 2 pixels inside the picture drawn
    // from (90, 10) to (160, 60).
    EXPECT_GT(Measure(plain, {90.0f / kWidth, 12.0f / kHeight, 158.0f / kWidth, 58.0f / kHeight}).distinctColors, 20)
        << "the enlarged picture is there";
}

}  // namespace
