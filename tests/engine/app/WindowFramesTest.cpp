// Frames of the window's size are drawn straight into the window's framebuffer instead of
// the renderer's own and copied. Rules: the picture is the same either way (the window's
// buffer is stored upside down, so interpolated values may round a level apart); a frame
// read back after it was shown is there only when frames are kept readable; and what no
// camera covers is black, never the previous frame.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/Options.h"
#include "engine/app/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SourceTree.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

using namespace talon;

namespace {

constexpr int kWidth = 320, kHeight = 240;

MeshRenderer* Shape(const std::string& primitive, Vector3 position, Color color, Vector3 scale, ShaderKind kind = ShaderKind::Lit,
                    BlendMode blend = BlendMode::Opaque) {
    GameObject* go = GameObject::Create(primitive);
    go->transform()->setPosition(position);
    go->transform()->setLocalScale(scale);
    auto* r = go->AddComponent<MeshRenderer>();
    r->setPrimitiveField(primitive);
    auto material = std::make_shared<Material>(primitive, kind);
    material->color = color;
    material->blend = blend;
    material->twoSided = kind == ShaderKind::Unlit;
    r->setSharedMaterial(material);
    return r;
}

Camera* LookFrom(Vector3 position, Vector3 target, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(position);
    go->transform()->LookAt(target);
    return go->AddComponent<Camera>();
}

class WindowFrames : public ::testing::Test {
protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (!driver || std::string(driver) != "offscreen") GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen";
        Engine::Get().Reset();
        RenderSettings::Reset();
        Resources::SetAssetsRoot(SourceAssetsDir());
        AppOptions options;
        options.windowWidth = kWidth;
        options.windowHeight = kHeight;
        if (!window_.Open(options)) GTEST_SKIP() << "no window on this machine";
        ASSERT_EQ(window_.drawableWidth(), kWidth);
        ASSERT_EQ(window_.drawableHeight(), kHeight);
        backend_ = &RenderSystem::Get()->backend();
    }
    void TearDown() override {
        window_.Close();
        Engine::Get().Reset();
        RenderSettings::Reset();
    }

    // A sky camera behind a world camera (drawn stacked), a lit box, a see-through pane.
    static Camera* BuildScene() {
        const int skyLayer = 8;
        Camera* sky = LookFrom({0, 0, 0}, {0, 0, 10}, "Sky camera");
        sky->depth = -10;
        sky->clearFlags = ClearFlags::SolidColor;
        sky->backgroundColor = Color(0.9f, 0.5f, 0.1f, 1);
        sky->cullingMask = 1 << skyLayer;
        Shape("sphere", {0, 0, 0}, Color(0.2f, 0.4f, 0.9f), Vector3(60.0f), ShaderKind::Unlit)->gameObject()->setLayer(skyLayer);
        Camera* world = LookFrom({0, 0, -8}, {0, 0, 0}, "Main Camera");
        world->gameObject()->setTag("MainCamera");
        world->clearFlags = ClearFlags::Depth;
        world->cullingMask = ~(1 << skyLayer);
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->setEulerAngles({30, 20, 0});
        sun->AddComponent<Light>()->intensity = 1.0f;
        Shape("box", {-1, 0, 0}, Color::red, Vector3(2.5f))->transform()->setEulerAngles({20, 35, 0});
        Shape("sphere", {1.5f, 0.5f, 1}, Color(0.3f, 0.8f, 0.3f), Vector3(2.0f));
        Shape("quad", {0.5f, 0, -2}, Color(0.1f, 0.9f, 0.2f, 0.4f), Vector3(3.0f), ShaderKind::Unlit, BlendMode::Transparent);
        return world;
    }

    // One frame, read back before it is shown.
    Image Draw(bool intoWindow) {
        backend_->SetWindowTarget(intoWindow ? kWidth : 0, intoWindow ? kHeight : 0);
        Engine::Get().Frame(1.0f / 60.0f);
        Image image;
        EXPECT_TRUE(backend_->ReadPixels(image));
        return image;
    }

    Window window_;
    RenderBackend* backend_ = nullptr;
};

TEST_F(WindowFrames, DrawnIntoTheWindowTheFrameLooksAsDrawnIntoTheRenderersOwn) {
    BuildScene();
    const Image own = Draw(false);
    const Image inWindow = Draw(true);
    ASSERT_EQ(own.pixels.size(), inWindow.pixels.size());
    int apart = 0, farApart = 0;
    for (size_t i = 0; i < own.pixels.size(); ++i) {
        const int d = std::abs(own.pixels[i] - inWindow.pixels[i]);
        apart += d > 0 ? 1 : 0;
        farApart += d > 2 ? 1 : 0;
    }
    // Only where a triangle's edge runs through a pixel's centre may the other side win it.
    EXPECT_LE(farApart, kWidth * kHeight / 1000) << "channels more than two levels apart (" << apart << " apart at all)";
    const Color32 box = inWindow.at(kWidth * 33 / 100, kHeight / 2);
    EXPECT_GT(box.r, 120);
    EXPECT_LT(box.g, 60) << "the red box on the left";
}

TEST_F(WindowFrames, AFrameShownIsReadBackOnlyWhenFramesAreKeptReadable) {
    BuildScene();
    const Image before = Draw(true);
    window_.Present();
    Image after;
    EXPECT_FALSE(backend_->ReadPixels(after)) << "shown and not kept: the window's buffer is not ours to read any more";

    backend_->KeepFramesReadable(true);
    const Image drawn = Draw(true);
    window_.Present();
    ASSERT_TRUE(backend_->ReadPixels(after));
    EXPECT_EQ(after.pixels, drawn.pixels) << "the kept copy is the frame as drawn";
    EXPECT_EQ(drawn.pixels, before.pixels) << "the same scene twice";
}

TEST_F(WindowFrames, WhatNoCameraCoversIsBlackNotTheFrameBefore) {
    Camera* world = BuildScene();
    Draw(true);
    window_.Present();
    // Only the world camera, over the left half: the right half showed the sky.
    GameObject::Find("Sky camera")->SetActive(false);
    world->clearFlags = ClearFlags::SolidColor;
    world->viewport = {0, 0, 0.5f, 1};
    for (bool intoWindow : {true, false}) {
        const Image image = Draw(intoWindow);
        window_.Present();
        const Color32 right = image.at(kWidth * 9 / 10, kHeight / 10);
        EXPECT_EQ(right.r + right.g + right.b, 0) << (intoWindow ? "in the window" : "in the renderer's framebuffer");
        const Color32 left = image.at(kWidth / 10, kHeight / 10);
        EXPECT_GT(left.r + left.g + left.b, 0) << "the camera's background on the left";
    }
}

}  // namespace
