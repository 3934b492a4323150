// The OpenGL 3.3 core backend: GPU copies of meshes and textures (refreshed by version,
// dropped when unused), instanced draws, the UI pass and an own framebuffer that keeps the
// last frame readable for screenshots after the window shows it; and the sun's shadow map,
// a depth texture drawn in its own pass and compared against with filtering.
#pragma once

#include <GL/glcorearb.h>

#include <array>
#include <unordered_map>

#include "engine/render/RenderBackend.h"

struct ImDrawList;
struct ImDrawCmd;
#include "engine/render/gl/GlShaders.h"

namespace talon::gl {

class GlBackend : public RenderBackend {
public:
    GlBackend();
    ~GlBackend() override;
    bool ok() const { return ok_; }

    bool draws() const override { return true; }
    const char* name() const override { return "gl"; }
    void BeginFrame(int width, int height) override;
    void BeginView(const ViewSetup& view) override;
    bool BeginShadowPass(const ShadowPassSetup& pass) override;
    void EndShadowPass() override;
    void Draw(const Mesh& mesh, const Material& material, const InstanceData* instances, size_t count) override;
    void DrawUi(const ImDrawData& data) override;
    void EndFrame() override;
    bool ReadPixels(Image& out) override;
    void PresentToScreen(int windowWidth, int windowHeight) override;
    void SetWindowTarget(int width, int height) override {
        windowW_ = width;
        windowH_ = height;
    }
    void KeepFramesReadable(bool keep) override { keepReadable_ = keep; }
    void Finish() override { glFinish(); }

    // True on Mesa's software rasterisers (no anisotropic filtering there).
    bool softwareRenderer() const { return software_; }
    // Interface pictures drawn at their size or larger are read with a plain bilinear
    // look-up on software rasterisers (the same pixels, cheaper); off: as their filter says.
    void SetUiPlainSampling(bool on) { uiShortcut_ = on; }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        uint64_t version = 0;
        GLsizei indexCount = 0;
        size_t vertexCapacity = 0, indexCapacity = 0;
        int lastUsed = 0;
    };
    struct GpuTexture {
        GLuint id = 0;
        uint64_t version = 0;
        float aniso = 1.0f;
        int lastUsed = 0;
        bool onlyCopy = false;  // the texture's pixels left the CPU: kept while the texture lives
    };

    GpuMesh* meshFor(const Mesh& mesh);
    GLuint textureFor(const Texture& texture);
    void upload(GpuMesh& gpu, const Mesh& mesh);
    void bindInstances(const InstanceData* instances, size_t count);
    const SceneProgram& programFor(const SceneProgramKey& key);
    void ensureShadowMap(int size);
    bool reachesShadows(const Mesh& mesh, const InstanceData* instances, size_t count) const;
    void drawShadowCaster(const Mesh& mesh, const Material& material, const InstanceData* instances, size_t count);
    void applyState(const Material& material);
    void ensureTarget(int width, int height, bool withDepth);
    void dropTarget();
    void throttle();
    void clearIfPending();
    GLuint plainSamplerFor(const Texture& texture, const ImDrawList& list, const ImDrawCmd& cmd, float scale);
    void evictUnused();

    bool ok_ = false;
    bool software_ = false;
    float maxAniso_ = 1.0f;
    int frame_ = 0;
    GLuint fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    int targetW_ = 0, targetH_ = 0;
    GLuint drawTarget_ = 0;        // the framebuffer this frame is drawn into (0: the window's)
    int windowW_ = 0, windowH_ = 0;  // the window's framebuffer, when frames may be drawn into it
    bool intoWindow_ = false;       // this frame is drawn into the window
    bool keepReadable_ = false;     // frames drawn into the window are copied before they are shown
    bool presented_ = false, keptCopy_ = false;
    bool clearPending_ = false;  // the frame is still to be cleared to black
    GLsync inFlight_ = nullptr;  // the last frame shown into the window
    GLuint instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<uint64_t, GpuTexture> textures_;
    std::unordered_map<uint32_t, SceneProgram> programs_;  // by key; id 0 when it failed to build
    GLuint shadowFbo_ = 0, shadowMap_ = 0;
    int shadowSize_ = 0;
    bool inShadowPass_ = false;
    float shadowTime_ = 0.0f;  // the wind's clock for swaying casters
    ViewSetup shadowView_;
    ViewSetup view_;
    UiProgram ui_;
    GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
    GLuint plainRepeat_ = 0, plainClamp_ = 0;  // bilinear samplers without mipmaps
    bool uiShortcut_ = true;
};

}  // namespace talon::gl
