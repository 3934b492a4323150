// How textures reach the GPU: coverage textures (one byte a pixel) draw as white with that
// alpha, exactly as the same picture in RGBA; an unreadable texture gives up its CPU pixels
// once drawn and stays drawable past the backend's clean-up of unused copies; minified
// textures show the mean of their pixels (the mipmaps made on upload).
#include <cstdlib>

#include "RenderFixture.h"
#include "SceneHelpers.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

using namespace talon;
using namespace rendertest;

namespace {

// Puts a picture on a quad, renders it offscreen and judges the image. Two tests draw the same
// quad twice, first with a packed texture and then with an RGBA texture of the same picture
// swapped into its material, and compare the frames byte by byte. The others look at a small
// region in the middle of the frame or at what the texture still holds on the CPU. Checks on
// released pixels come after a Frame, because drawing is what lets them go.
class TextureUpload : public OffscreenRender {
protected:
    // A unit quad facing the camera, drawn unlit and blended with the texture.
    MeshRenderer* TexturedQuad(std::shared_ptr<Texture> texture, Vector3 position = {0, 0, 0}, float scale = 1.0f) {
        MeshRenderer* quad = Shape("quad", position, Color::white, Vector3(scale));
        // A new material for each quad, so that a test can swap its texture without touching
        // another object.
        auto material = std::make_shared<Material>("textured", ShaderKind::Unlit);
        material->blend = BlendMode::Transparent;
        material->mainTexture = std::move(texture);
        material->twoSided = true;
        quad->setSharedMaterial(material);
        return quad;
    }
};

// Gives the largest difference between matching bytes: 200 against 197 counts as 3. Images of
// different sizes start at 255, the largest a byte can differ, so they fail whatever tolerance a
// test uses instead of passing on the part they share.
int MaxDifference(const Image& a, const Image& b) {
    int worst = a.pixels.size() == b.pixels.size() ? 0 : 255;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) worst = std::max(worst, std::abs(a.pixels[i] - b.pixels[i]));
    return worst;
}

TEST_F(TextureUpload, ACoverageTextureDrawsAsWhiteWithItsAlphaLikeTheSamePictureInRgba) {
    constexpr int kSide = 16;
    std::vector<uint8_t> alpha(kSide * kSide);
    Image rgba(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // The ramp passes 255 and wraps: (15, 15) gives 240 + 75 = 315, stored as 59. At (3,
            // 2) it is 48 + 10 = 58, the value checked further down.
            const auto a = static_cast<uint8_t>((x * 16 + y * 5) % 256);
            alpha[y * kSide + x] = a;
            rgba.set(x, y, {255, 255, 255, a});
        }
    LookFrom({0, 0, -1.5f}, {0, 0, 0});
    // Starts from an empty image, so the size checked below can only have come from SetCoverage.
    auto coverage = std::make_shared<Texture>(Image(), "coverage");
    coverage->SetCoverage(kSide, kSide, alpha);
    MeshRenderer* quad = TexturedQuad(coverage);
    const Image fromCoverage = Frame("coverage-texture");
    EXPECT_EQ(coverage->width(), kSide);
    EXPECT_EQ(coverage->GetPixel(3, 2).a, Color32(255, 255, 255, alpha[2 * kSide + 3]).ToColor().a);

    // Quad, camera and material stay as they were, so the texture is all that differs between the
    // two frames.
    quad->sharedMaterial()->mainTexture = std::make_shared<Texture>(rgba, "rgba");
    const Image fromRgba = Frame("coverage-as-rgba");
    EXPECT_LE(MaxDifference(fromCoverage, fromRgba), 1);
    // Two blank frames would match as well, so this makes sure a picture was there to compare.
    EXPECT_GT(Measure(fromRgba).distinctColors, 4) << "the alpha ramp shows";
}

TEST_F(TextureUpload, ARedGreenTextureDrawsAsTheRgbaPictureWithNoBlueAndFullAlpha) {
    constexpr int kSide = 16;
    std::vector<uint8_t> redGreen(kSide * kSide * 2);
    Image rgba(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Neither ramp wraps: red climbs from 0 to 240 along x, green falls from 255 to 60
            // along y. Since they run along different axes, swapped channels or swapped
            // coordinates would show.
            const auto r = static_cast<uint8_t>(x * 16), g = static_cast<uint8_t>(255 - y * 13);
            redGreen[(y * kSide + x) * 2] = r;
            // Two bytes a pixel, red first: pixel (5, 3) sits at bytes 106 and 107 and holds 5 *
            // 16 = 80 and 255 - 3 * 13 = 216.
            redGreen[(y * kSide + x) * 2 + 1] = g;
            rgba.set(x, y, {r, g, 0, 255});
        }
    LookFrom({0, 0, -1.5f}, {0, 0, 0});
    auto packed = std::make_shared<Texture>(Image(), "red-green");
    packed->SetRedGreen(kSide, kSide, redGreen);
    MeshRenderer* quad = TexturedQuad(packed);
    const Image fromRedGreen = Frame("red-green-texture");
    EXPECT_EQ(packed->GetPixel(5, 3).ToBytes(), (Color32{80, 216, 0, 255}));

    quad->sharedMaterial()->mainTexture = std::make_shared<Texture>(rgba, "rgba");
    const Image fromRgba = Frame("red-green-as-rgba");
    EXPECT_EQ(MaxDifference(fromRedGreen, fromRgba), 0);
    EXPECT_GT(Measure(fromRgba).distinctColors, 4) << "the ramps show";
}

TEST_F(TextureUpload, AnUnreadableTextureLeavesTheCpuOnceDrawnAndIsStillDrawnLongAfter) {
    LookFrom({0, 0, -1.5f}, {0, 0, 0});
    auto texture = std::make_shared<Texture>(Image(8, 8, {230, 20, 20, 255}), "unreadable");
    // Has to be set before the first Frame, the draw after which the pixels are expected to be
    // gone.
    texture->readable = false;
    TexturedQuad(texture);
    const Region centre{0.45f, 0.45f, 0.55f, 0.55f};
    EXPECT_GT(ShareNear(Frame(), centre, Color(0.9f, 0.08f, 0.08f), 0.05f), 0.95f);
    EXPECT_TRUE(texture->pixelsReleased());
    EXPECT_TRUE(texture->image().pixels.empty());
    // The size must outlast the pixels it described.
    EXPECT_EQ(texture->width(), 8);
    EXPECT_EQ(texture->height(), 8);

    // Hidden for longer than the backend keeps unused copies, then shown again.
    texture->filterMode = TextureFilter::Point;
    GameObject* quad = GameObject::Find("quad");
    quad->SetActive(false);
    // 400 frames of a sixtieth are about 6.7 seconds. With the CPU pixels gone, a GPU copy thrown
    // away in that time could not be made again from them.
    for (int i = 0; i < 400; ++i) Engine::Get().Frame(1.0f / 60.0f);
    quad->SetActive(true);
    EXPECT_GT(ShareNear(Frame("unreadable-texture-later"), centre, Color(0.9f, 0.08f, 0.08f), 0.05f), 0.95f);
}

TEST_F(TextureUpload, AnUnreadableCoverageTextureGivesBackItsMemoryOnceDrawn) {
    LookFrom({0, 0, -1.5f}, {0, 0, 0});
    auto coverage = std::make_shared<Texture>(Image(), "unreadable coverage");
    coverage->SetCoverage(64, 64, std::vector<uint8_t>(64 * 64, 200));
    coverage->readable = false;
    TexturedQuad(coverage);
    Frame();
    EXPECT_TRUE(coverage->pixelsReleased());
    // Capacity and not size, because clearing a vector empties it but keeps its storage, here 4096
    // bytes.
    EXPECT_EQ(coverage->coverage().capacity(), 0u) << "emptied, and its memory freed too";
}

TEST_F(TextureUpload, AMinifiedTextureShowsTheMeanOfItsPixels) {
    // A one-pixel black and white checkerboard far smaller on screen than its 256 pixels.
    Image checker(256, 256);
    // Neighbours always differ, so half the pixels are white and the mean is 0.5, while a look-up
    // of single pixels would give black or white.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) checker.set(x, y, (x + y) % 2 ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 255});
    LookFrom({0, 0, -1.5f}, {0, 0, 0});
    TexturedQuad(std::make_shared<Texture>(checker, "checker"), {0, 0, 0}, 0.6f);
    const Image image = Frame("minified-checker");
    const Region centre{0.46f, 0.44f, 0.54f, 0.56f};
    const Stats stats = Measure(image, centre);
    EXPECT_NEAR(stats.mean.r, 0.5f, 0.1f);
    // The mean alone proves little, as speckles of black and white also average to 0.5. Nearly
    // every pixel must be close to it.
    EXPECT_GT(ShareNear(image, centre, stats.mean, 0.06f), 0.95f) << "an even grey, not black and white speckles";
}

}  // namespace
