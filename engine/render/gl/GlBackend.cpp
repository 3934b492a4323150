/*
 * Draws frames with GL 3.3: meshes in instanced calls, an optional shadow map, and ImGui draw
 * lists, straight into the window or into an own framebuffer. Draw turns a material into a program
 * key, takes program, mesh and texture from caches filled on first use, sets the state and issues
 * one call; between BeginShadowPass and EndShadowPass it writes depth only. GPU copies are
 * refreshed when their source's version changes, and idle meshes and textures are evicted.
 * BeginFrame picks the target that later steps share through drawTarget_, EndFrame closes the
 * frame, and PresentToScreen shows it.
 */
#include "engine/render/gl/GlBackend.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ShadowFootprints.h"

namespace talon::gl {
namespace {

// One interleaved vertex of 36 bytes: eight floats and four colour bytes. The attribute pointers
// in upload take their offsets from this struct, so a changed field needs a matching pointer
// there.
struct GpuVertex {
    float pos[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
};

// EndFrame looks for idle entries only at frame numbers divisible by 60, so one goes 121 to 180
// frames after its last use: last used in frame 59 it goes in frame 180, last used in frame 60
// only in frame 240.
constexpr int kEvictAfterFrames = 120;
#ifndef GL_TEXTURE_MAX_ANISOTROPY
#define GL_TEXTURE_MAX_ANISOTROPY 0x84FE
#define GL_MAX_TEXTURE_MAX_ANISOTROPY 0x84FF
#endif

// The kinds whose surfaces are darkened by the sun's shadow map.
bool TakesShadows(ShaderKind kind) { return kind == ShaderKind::Lit || kind == ShaderKind::Terrain; }

// The next mipmap level of `channels`-byte pixels: each texel the mean of the 2x2 it covers
// (the last row or column of an odd side is read twice), as the GL rounds its sizes down.
std::vector<uint8_t> halve(const std::vector<uint8_t>& src, int channels, int w, int h, int& outW, int& outH) {
    // Rounds down but stops at 1, so a 5x1 level becomes 2x1 and then 1x1.
    outW = std::max(1, w / 2);
    outH = std::max(1, h / 2);
    const size_t n = static_cast<size_t>(channels);
    std::vector<uint8_t> dst(static_cast<size_t>(outW) * outH * n);
    for (int y = 0; y < outH; ++y) {
        // The clamp takes effect once a side is down to 1: with h = 1 both rows are row 0, which
        // is then averaged with itself instead of being read past the end.
        const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
        for (int x = 0; x < outW; ++x) {
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            const uint8_t* a = &src[(static_cast<size_t>(y0) * w + x0) * n];
            const uint8_t* b = &src[(static_cast<size_t>(y0) * w + x1) * n];
            const uint8_t* c = &src[(static_cast<size_t>(y1) * w + x0) * n];
            const uint8_t* d = &src[(static_cast<size_t>(y1) * w + x1) * n];
            uint8_t* out = &dst[(static_cast<size_t>(y) * outW + x) * n];
            // The sum is an int, so four values of 255 fit. Adding 2 rounds to the nearest: 0, 0,
            // 1, 1 gives (2 + 2) / 4 = 1, where plain division would give 0 and darken level after
            // level.
            for (size_t k = 0; k < n; ++k) out[k] = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
        }
    }
    return dst;
}

// Every level down to 1x1, made on the CPU: glGenerateMipmap on Mesa's software rasteriser
// draws each level through blit shaders it first compiles (a good part of the first frame).
// One byte a pixel is a coverage picture: stored as one channel, read as white with it as alpha.
// Two are red and green, read with blue 0 and alpha 1.
void uploadWithMipmaps(const std::vector<uint8_t>& pixels, int channels, int width, int height) {
    const bool coverage = channels == 1;
    const GLint internal = coverage ? GL_R8 : channels == 2 ? GL_RG8 : GL_RGBA8;
    const GLenum format = coverage ? GL_RED : channels == 2 ? GL_RG : GL_RGBA;
    // Rows of one- or two-byte pixels need not be a multiple of 4 bytes long. With the default
    // alignment of 4, GL would expect padding after a coverage row 5 pixels wide and read the
    // picture skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, format, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<uint8_t> level;
    const std::vector<uint8_t>* src = &pixels;
    int w = width, h = height, levelIndex = 0;
    // An 8x2 picture gets levels of 4x1, 2x1 and 1x1, so levelIndex ends at 3.
    while (w > 1 || h > 1) {
        int nw = 0, nh = 0;
        // From the second turn on, src points at `level` itself. That works because halve returns
        // a new vector, which replaces the old one only after it has been read.
        level = halve(*src, channels, w, h, nw, nh);
        src = &level;
        w = nw;
        h = nh;
        glTexImage2D(GL_TEXTURE_2D, ++levelIndex, internal, w, h, 0, format, GL_UNSIGNED_BYTE, level.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // Ends the chain at the last level made here. The same texture name may have held a larger
    // picture before, whose smaller levels are still there and must not count.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levelIndex);
    const GLint rgba[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}, whiteWithAlpha[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    // Set in both cases, because a texture can change between coverage and colour under the same
    // GL name and would otherwise keep the old channel mapping.
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, coverage ? whiteWithAlpha : rgba);
}

}  // namespace

GlBackend::GlBackend() {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // GL returns null strings when no context is current. This exit and the version check below
    // leave before ok_ is computed.
    if (!renderer || !version) {
        Log::Error("no GL context for the renderer");
        return;
    }
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Major and minor become one number: 3.2 gives 32 and is refused, 3.3 gives 33 and 4.1 gives
    // 41.
    if (major * 10 + minor < 33) {
        Log::Error(std::string("GL 3.3 is needed, the context gives ") + version);
        return;
    }
    std::string r = renderer;
    // Anisotropic filtering stalls software rasterisers for minutes: never ask for it there.
    software_ = r.find("llvmpipe") != std::string::npos || r.find("softpipe") != std::string::npos ||
                r.find("SWR") != std::string::npos || r.find("Software") != std::string::npos;
    if (!software_) {
        GLint count = 0;
        // A core profile has no single extension string, so the names are asked for one by one.
        glGetIntegerv(GL_NUM_EXTENSIONS, &count);
        for (GLint i = 0; i < count; ++i) {
            const char* ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i));
            if (ext && (std::strcmp(ext, "GL_EXT_texture_filter_anisotropic") == 0 ||
                        std::strcmp(ext, "GL_ARB_texture_filter_anisotropic") == 0))
                glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &maxAniso_);
        }
        // A driver that offers 16 is used at 4. Later code sets the anisotropy parameter only when
        // this limit is above 1, since GL rejects the parameter without the extension.
        maxAniso_ = std::min(maxAniso_, 4.0f);
    }
    glGenBuffers(1, &instanceVbo_);
    ui_ = BuildUiProgram();
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glGenBuffers(1, &uiIbo_);
    // The vertex array records the pointers together with the buffer bound while they are set, so
    // DrawUi only has to refill uiVbo_.
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    // Normalised: the colour bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
    // The plainest scene program shows whether the scene shaders build here; it is dropped
    // again (each program the driver keeps costs it about a megabyte) and built when drawn.
    const SceneProgram plain = BuildSceneProgram(SceneProgramKey{});
    // Both programs have to build. CreateGlBackend gives the backend away only with this set, and
    // the drawing calls return early without it.
    ok_ = ui_.id != 0 && plain.id != 0;
    if (plain.id) glDeleteProgram(plain.id);
}

// GL deletes in whichever context is current, so the context the objects were made in must still
// exist and be current here.
GlBackend::~GlBackend() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    for (auto& [key, p] : programs_)
        if (p.id) glDeleteProgram(p.id);
    if (ui_.id) glDeleteProgram(ui_.id);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiVbo_);
    glDeleteBuffers(1, &uiIbo_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
    if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
    if (inFlight_) glDeleteSync(inFlight_);
    if (plainRepeat_) glDeleteSamplers(1, &plainRepeat_);
    if (plainClamp_) glDeleteSamplers(1, &plainClamp_);
}

void GlBackend::ensureShadowMap(int size) {
    // Called for each shadow pass, but storage is allocated only when the size changes; the
    // texture and framebuffer names are kept.
    if (shadowFbo_ && size == shadowSize_) return;
    if (!shadowFbo_) {
        glGenFramebuffers(1, &shadowFbo_);
        glGenTextures(1, &shadowMap_);
    }
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Filtered comparisons: each look-up blends four texels' answers (soft-edged for free).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A look-up answers 1, lit, where the surface's depth is no greater than the stored one. The
    // border depth of 1 below therefore passes for any depth within the range.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // Outside the map is in the sun.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float farAway[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farAway);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    // The framebuffer has no colour attachment, and GL 3.3 calls it incomplete unless its draw and
    // read buffers are none. The setting belongs to this framebuffer and does not touch the
    // others.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("the shadow map's frame buffer is incomplete");
    shadowSize_ = size;
}

bool GlBackend::BeginShadowPass(const ShadowPassSetup& pass) {
    if (!ok_) return false;
    // A request for 8192 is drawn at 4096. The clamped size is kept in shadowSize_, from which
    // Draw derives the texel size, so the two agree.
    const int size = std::clamp(pass.mapSize, 16, 4096);
    ensureShadowMap(size);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // glClear obeys the depth mask, and a transparent draw before this leaves the mask off;
    // without this line the old depths would survive.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Both faces: thin parts (signs, fences, planes) cast from either side. The offset keeps
    // lit surfaces from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, by a part that grows with the triangle's slope
    // and a constant one.
    glPolygonOffset(1.5f, 3.0f);
    // Kept apart from view_, which EndShadowPass needs untouched to restore the viewport.
    shadowView_ = {};
    shadowView_.view = pass.view;
    shadowView_.projection = pass.projection;
    shadowView_.width = shadowView_.height = size;
    shadowTime_ = pass.time;
    // From here until EndShadowPass, Draw sends its calls to drawShadowCaster.
    inShadowPass_ = true;
    return true;
}

void GlBackend::EndShadowPass() {
    if (!inShadowPass_) return;
    inShadowPass_ = false;
    // Polygon offset and colour mask are undone by hand because applyState does not set them;
    // culling, blending and depth writes it sets anew for each scene draw.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, drawTarget_);
    glViewport(view_.x, view_.y, view_.width, view_.height);
}

bool GlBackend::reachesShadows(const Mesh& mesh, const InstanceData* instances, size_t count) const {
    // Surfaces wholly outside the covered region, or where no caster's shadow can fall, and
    // instances that take no shadows keep the cheaper shader without the look-up.
    const Bounds& local = mesh.bounds();
    const float reach2 = view_.shadowRadius * view_.shadowRadius;
    // One program serves the whole batch, so the first instance that may be shaded decides for all
    // of them.
    for (size_t i = 0; i < count; ++i) {
        if (instances[i].params.w > 0.5f) continue;
        // Without valid bounds nothing can be ruled out, so the shadow look-up is kept.
        if (!local.valid) return true;
        const Bounds world = local.Transformed(instances[i].model);
        // The point of the box closest to the covered sphere's centre, which is the centre itself
        // when it lies inside. For a box from 4 to 6 along x, level with a centre at 0, it is 4
        // away; with a radius of 3, 16 > 9 skips the instance.
        const Vector3 nearest = glm::clamp(view_.shadowCentre, world.min, world.max);
        const Vector3 d = nearest - view_.shadowCentre;
        if (glm::dot(d, d) > reach2) continue;
        // Without footprints any box within reach counts as possibly shaded.
        if (!view_.shadowFootprints || view_.shadowFootprints->MayShade(world)) return true;
    }
    return false;
}

void GlBackend::drawShadowCaster(const Mesh& mesh, const Material& material, const InstanceData* instances, size_t count) {
    const bool cutout = material.blend == BlendMode::Cutout;
    SceneProgramKey key;
    // Kinds that place their vertices alike cast the same depth: one program for them all.
    const bool placedAsLit = material.shader == ShaderKind::Unlit || material.shader == ShaderKind::Terrain ||
                             material.shader == ShaderKind::Particle;
    key.kind = placedAsLit ? ShaderKind::Lit : material.shader;
    key.cutout = cutout;
    key.shadow = ShadowMode::Caster;
    // Only a cutout needs its picture here, to discard the holes; for other casters it would mean
    // one more program and a texture bind for the same depth.
    key.textured = cutout && material.mainTexture != nullptr;
    // Trees swing their shadows with them.
    key.sway = material.shader == ShaderKind::Lit && material.windSway > 0.0f;
    const SceneProgram& p = programFor(key);
    // A program that failed to build stays in the cache with id 0, so its casters are skipped
    // without building it again each time.
    if (!p.id) return;
    GpuMesh* gpu = meshFor(mesh);
    if (gpu->indexCount == 0) return;
    glUseProgram(p.id);
    glUniformMatrix4fv(p.view, 1, GL_FALSE, &shadowView_.view[0][0]);
    glUniformMatrix4fv(p.proj, 1, GL_FALSE, &shadowView_.projection[0][0]);
    if (key.sway) {
        glUniform1f(p.sway, material.windSway);
        // The time given to BeginShadowPass. It has to agree with the time of the view drawn
        // later, or a swaying shadow drifts from its tree.
        glUniform1f(p.time, shadowTime_);
    }
    if (cutout) {
        glUniform4f(p.texST, material.mainTextureScale.x, material.mainTextureScale.y, material.mainTextureOffset.x,
                    material.mainTextureOffset.y);
        glUniform4f(p.tint, material.color.r, material.color.g, material.color.b, material.color.a);
        glUniform1f(p.cutoff, material.alphaCutoff);
        if (key.textured) {
            glActiveTexture(GL_TEXTURE0);
            glUniform1i(p.sampler, 0);
            glBindTexture(GL_TEXTURE_2D, textureFor(*material.mainTexture));
        }
    }
    glBindVertexArray(gpu->vao);
    bindInstances(instances, count);
    glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    glBindVertexArray(0);
    ++stats_.drawCalls;
    ++stats_.shadowDrawCalls;
    stats_.instances += static_cast<int>(count);
    stats_.triangles += static_cast<int>(gpu->indexCount / 3 * count);
}

void GlBackend::ensureTarget(int width, int height, bool withDepth) {
    // Whether a depth buffer is attached is part of the match, because a target kept only for
    // read-back has none.
    if (fbo_ && width == targetW_ && height == targetH_ && withDepth == (depthRb_ != 0)) return;
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colorRb_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    if (withDepth && !depthRb_) glGenRenderbuffers(1, &depthRb_);
    if (withDepth) {
        glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    } else if (depthRb_) {
        glDeleteRenderbuffers(1, &depthRb_);
        depthRb_ = 0;
    }
    // With depthRb_ at 0 this detaches the depth buffer that was deleted just above.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("the frame buffer is incomplete");
    targetW_ = width;
    targetH_ = height;
}

void GlBackend::dropTarget() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
    if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
    // Zeroed because ensureTarget, ReadPixels and PresentToScreen take a non-zero fbo_ to mean
    // that a target exists.
    fbo_ = colorRb_ = depthRb_ = 0;
    targetW_ = targetH_ = 0;
}

void GlBackend::BeginFrame(int width, int height) {
    // A frame of 0x0 becomes 1x1, since framebuffer storage without any pixels would be
    // incomplete.
    width = std::max(1, width);
    height = std::max(1, height);
    beginStats(width, height);
    ++frame_;
    // Straight into the window when the frame is its size: no copy of every pixel to show it.
    // The own framebuffer then only keeps a copy for reading back, when that is wanted.
    intoWindow_ = windowW_ == width && windowH_ == height;
    // These two flags start afresh with each frame; with intoWindow_ they tell ReadPixels where
    // the frame's pixels can still be found.
    presented_ = false;
    keptCopy_ = false;
    if (!intoWindow_) ensureTarget(width, height, true);
    else if (keepReadable_) ensureTarget(width, height, false);
    else dropTarget();
    // Name 0 is the window's own framebuffer.
    drawTarget_ = intoWindow_ ? 0 : fbo_;
    glBindFramebuffer(GL_FRAMEBUFFER, drawTarget_);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthRange(0.0, 1.0);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Cleared to black when the first view does not clear all of it anyway.
    clearPending_ = true;
    glFrontFace(GL_CW);  // the engine winds front faces clockwise
}

// BeginView, DrawUi and EndFrame all call this; whichever comes first clears and the others find
// nothing to do.
void GlBackend::clearIfPending() {
    if (!clearPending_) return;
    clearPending_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, drawTarget_);
    // glClear is limited by the scissor box and the write masks, so all of them are opened to
    // reach the whole target.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlBackend::BeginView(const ViewSetup& view) {
    view_ = view;
    // A resumed view continues one that was counted already.
    if (!view.resumes) ++stats_.views;
    // In an 800x600 frame, a sky or solid-colour view of 800x600 at the origin makes the black
    // clear needless. One of 400x600 leaves half the frame untouched, so the black clear still
    // comes first.
    const bool clearsAll = (view.clear == ClearFlags::Skybox || view.clear == ClearFlags::SolidColor) && view.x <= 0 &&
                           view.y <= 0 && view.x + view.width >= width_ && view.y + view.height >= height_;
    if (clearsAll) clearPending_ = false;
    clearIfPending();
    glBindFramebuffer(GL_FRAMEBUFFER, drawTarget_);
    glViewport(view.x, view.y, view.width, view.height);
    glDepthRange(view.depthNear, view.depthFar);
    // glClear ignores the viewport; without the scissor box, a view covering half the frame would
    // wipe the other half too.
    glEnable(GL_SCISSOR_TEST);
    glScissor(view.x, view.y, view.width, view.height);
    glDepthMask(GL_TRUE);
    switch (view.clear) {
        case ClearFlags::Skybox:
        case ClearFlags::SolidColor:
            glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case ClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case ClearFlags::Nothing: break;
    }
    glDisable(GL_SCISSOR_TEST);
}

const SceneProgram& GlBackend::programFor(const SceneProgramKey& key) {
    // Compiles on the first draw that needs this combination. The entry is kept even when the
    // build failed, with id 0, which callers test before drawing.
    auto [it, added] = programs_.try_emplace(key.Index());
    if (added) it->second = BuildSceneProgram(key);
    return it->second;
}

GlBackend::GpuMesh* GlBackend::meshFor(const Mesh& mesh) {
    GpuMesh& gpu = meshes_[mesh.id()];
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    // Changing a mesh's arrays has no effect on the GPU until its version changes too.
    if (gpu.version != mesh.version()) upload(gpu, mesh);
    gpu.lastUsed = frame_;
    return &gpu;
}

void GlBackend::upload(GpuMesh& gpu, const Mesh& mesh) {
    std::vector<GpuVertex> vertices(mesh.vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        GpuVertex& v = vertices[i];
        const Vector3& p = mesh.vertices[i];
        // Attribute arrays may be shorter than the vertex array: with 10 vertices and 4 normals,
        // vertices 4 to 9 point straight up. Missing texture coordinates become zero and missing
        // colours white.
        Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0);
        Vector2 t = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0.0f);
        Color32 c = i < mesh.colors.size() ? mesh.colors[i].ToBytes() : Color32{255, 255, 255, 255};
        v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {t.x, t.y}, {c.r, c.g, c.b, c.a}};
    }
    // Indices past the vertex array would read outside the buffer on the GPU.
    std::vector<uint32_t> indices;
    indices.reserve(mesh.triangles.size());
    // One or two indices left over at the end are ignored: 8 indices make two triangles.
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        uint32_t a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        // One index out of range drops the whole triangle, so the rest keep their grouping in
        // threes.
        if (a < vertices.size() && b < vertices.size() && c < vertices.size()) indices.insert(indices.end(), {a, b, c});
    }
    GLenum usage = mesh.dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(GpuVertex), vertices.data(), usage);
    // The element buffer binding is stored in the vertex array object, so it has to be made while
    // gpu.vao is bound; the draws then need not bind it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(), usage);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, pos)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, color)));
    // The instance attributes come from the shared instance buffer, pointed at per draw.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Locations 4 to 7 take the model matrix by columns, 8 the colour and 9 the params. A divisor
    // of 1 moves them on once per instance instead of once per vertex.
    for (GLuint a = 4; a <= 9; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    // Counts the indices that passed the check above, not those in the mesh. At 0 the draw calls
    // return before issuing anything.
    gpu.indexCount = static_cast<GLsizei>(indices.size());
    gpu.version = mesh.version();
}

// The mesh's vertex array must be bound already, because the pointers set here are recorded in it.
// They are set for each draw, as all meshes share the one instance buffer.
void GlBackend::bindInstances(const InstanceData* instances, size_t count) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    size_t bytes = count * sizeof(InstanceData);
    if (bytes > instanceCapacity_) {
        // Grows to at least double, so slowly rising counts do not reallocate each time: from 1000
        // bytes, a need of 1100 gives 2000 and a need of 5000 gives 5000.
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan the old storage so the driver need not wait for the previous draw.
        glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances);
    const GLsizei stride = sizeof(InstanceData);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(InstanceData, model) + column * sizeof(Vector4)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(InstanceData, color)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(InstanceData, params)));
}

// Returns the GL name for a texture, uploading first when the version differs. An upload binds to
// the active texture unit, so callers select the unit before calling and bind the result
// themselves, as the early return leaves nothing bound.
GLuint GlBackend::textureFor(const Texture& texture) {
    GpuTexture& gpu = textures_[texture.id()];
    gpu.lastUsed = frame_;
    const float aniso = QualitySettings::EffectiveAnisoLevel(texture.anisoLevel, maxAniso_);
    if (gpu.id && gpu.version == texture.version()) {
        // The quality level may switch filtering at any time, without new pixels.
        if (gpu.aniso != aniso) {
            glBindTexture(GL_TEXTURE_2D, gpu.id);
            if (maxAniso_ > 1.0f) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY, aniso);
            gpu.aniso = aniso;
        }
        return gpu.id;
    }
    if (!gpu.id) glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    const Image& img = texture.image();
    const size_t pixelCount = static_cast<size_t>(texture.width()) * texture.height();
    const int packed = texture.packedChannels();
    // The vector's size is checked against the declared width and height, so the upload cannot
    // read past its end. Without enough pixels a single white texel is uploaded.
    const bool hasPixels = pixelCount > 0 && (packed ? texture.packedPixels().size() >= pixelCount * packed
                                                     : img.pixels.size() >= pixelCount * 4);
    // Every texture gets mipmaps: minified textures without them cost software renderers dearly.
    if (!hasPixels) uploadWithMipmaps({255, 255, 255, 255}, 4, 1, 1);
    else if (packed) uploadWithMipmaps(texture.packedPixels(), packed, texture.width(), texture.height());
    else uploadWithMipmaps(img.pixels, 4, img.width, img.height);
    GLint wrap = texture.wrapMode == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    GLint minFilter = texture.filterMode == TextureFilter::Point      ? GL_NEAREST_MIPMAP_NEAREST
                      : texture.filterMode == TextureFilter::Bilinear ? GL_LINEAR_MIPMAP_NEAREST
                                                                      : GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, texture.filterMode == TextureFilter::Point ? GL_NEAREST : GL_LINEAR);
    if (maxAniso_ > 1.0f) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY, aniso);
    gpu.aniso = aniso;
    // Recorded only after the upload, so the next call with the same version takes the short way
    // above.
    gpu.version = texture.version();
    if (!texture.readable && hasPixels) {
        texture.ReleasePixels();
        // Nothing is left on the CPU to upload from, so evictUnused must keep this GPU copy while
        // the texture lives. The white texel does not count as such a copy.
        gpu.onlyCopy = true;
    }
    return gpu.id;
}

void GlBackend::applyState(const Material& m) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (m.twoSided || m.shader == ShaderKind::Billboard || m.shader == ShaderKind::Grass ||
        m.shader == ShaderKind::Particle || m.shader == ShaderKind::Flare)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    bool sky = m.shader == ShaderKind::Sky;
    switch (m.blend) {
        case BlendMode::Opaque:
        case BlendMode::Cutout:
            glDisable(GL_BLEND);
            // The sky leaves the depth buffer alone, so it cannot hide anything drawn after it.
            glDepthMask(sky ? GL_FALSE : GL_TRUE);
            break;
        case BlendMode::Transparent:
            glEnable(GL_BLEND);
            // Alpha has factors of its own so that it adds up as coverage: 0.5 drawn over 0.5
            // gives 0.5 + 0.5 * 0.5 = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Still tested against depth, but not written: a see-through surface must not block
            // what is drawn behind it later.
            glDepthMask(GL_FALSE);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
    // Has to stay after the glEnable at the top, which would otherwise switch the test back on.
    if (m.shader == ShaderKind::Flare) glDisable(GL_DEPTH_TEST);
}

void GlBackend::Draw(const Mesh& mesh, const Material& material, const InstanceData* instances, size_t count) {
    if (!ok_ || count == 0 || mesh.triangles.empty() || mesh.vertices.empty()) return;
    if (inShadowPass_) {
        drawShadowCaster(mesh, material, instances, count);
        return;
    }
    // The cheap tests come first; the walk over the instances runs only for materials that take
    // shadows, in views that have them.
    const bool shadowed = view_.shadows && TakesShadows(material.shader) && reachesShadows(mesh, instances, count);
    const ShadowMode shadow = !shadowed ? ShadowMode::None : view_.softShadows ? ShadowMode::Soft : ShadowMode::Hard;
    // Each field selects a variant of the shader, and a combination not met before is compiled in
    // the middle of this draw. A new field costs programs as well as branches.
    SceneProgramKey key;
    key.kind = material.shader;
    key.cutout = material.blend == BlendMode::Cutout;
    key.fade = material.ditherFade;
    key.shadow = shadow;
    // Glossy surfaces have a program of their own: the rest pay nothing for the highlight.
    key.gloss = material.shader == ShaderKind::Lit && material.specular > 0.0f;
    // So have surfaces that sway in the wind (trees).
    key.sway = material.shader == ShaderKind::Lit && material.windSway > 0.0f;
    key.textured = material.mainTexture != nullptr;
    key.vertexColors = material.useVertexColors;
    const LightingSetup& l = view_.lighting;
    // 0 means no fog, so a material that refuses fog shares the program used in a scene without
    // any.
    key.fogMode = l.fog && material.receiveFog ? static_cast<int>(l.fogMode) : 0;
    const SceneProgram& p = programFor(key);
    if (!p.id) return;
    GpuMesh* gpu = meshFor(mesh);
    if (gpu->indexCount == 0) return;
    glUseProgram(p.id);
    glUniformMatrix4fv(p.view, 1, GL_FALSE, &view_.view[0][0]);
    glUniformMatrix4fv(p.proj, 1, GL_FALSE, &view_.projection[0][0]);
    glUniform3fv(p.camPos, 1, &view_.cameraPosition[0]);
    glUniform3fv(p.camRight, 1, &view_.cameraRight[0]);
    glUniform3fv(p.camUp, 1, &view_.cameraUp[0]);
    glUniform1f(p.time, view_.time);
    glUniform4f(p.texST, material.mainTextureScale.x, material.mainTextureScale.y, material.mainTextureOffset.x,
                material.mainTextureOffset.y);
    glUniform4f(p.tint, material.color.r, material.color.g, material.color.b, material.color.a);
    glUniform1f(p.cutoff, material.alphaCutoff);
    // A location of -1 means that this variant does not have the uniform.
    if (p.specular >= 0) glUniform2f(p.specular, material.specular, material.shininess);
    if (p.sway >= 0) glUniform1f(p.sway, material.windSway);
    // Normalising a zero vector would divide by zero, so a missing direction becomes straight
    // down.
    const Vector3 towards = glm::length(l.lightDirection) > 1e-6f ? glm::normalize(l.lightDirection) : Vector3(0, -1, 0);
    glUniform3fv(p.lightDir, 1, &towards[0]);
    glUniform3f(p.lightColor, l.lightColor.r, l.lightColor.g, l.lightColor.b);
    glUniform3f(p.ambient, l.ambient.r, l.ambient.g, l.ambient.b);
    glUniform4f(p.fogColor, l.fogColor.r, l.fogColor.g, l.fogColor.b, l.fogColor.a);
    glUniform3f(p.fogParams, l.fogDensity, l.fogStart, l.fogEnd);
    const bool hazed = l.haze && material.receiveFog;
    // The last component is the switch: 0 turns the haze off for this material whatever the
    // distances say.
    glUniform4f(p.haze, l.hazeStart, l.hazeEnd, l.hazeAmount, hazed ? 1.0f : 0.0f);
    glUniform3f(p.hazeColor, l.hazeColor.r, l.hazeColor.g, l.hazeColor.b);
    // The ground's shader always reads its detail texture (white without one).
    if (key.textured || key.kind == ShaderKind::Terrain) {
        glActiveTexture(GL_TEXTURE0);
        glUniform1i(p.sampler, 0);
        glBindTexture(GL_TEXTURE_2D, textureFor(material.mainTexture ? *material.mainTexture : *Texture::White()));
    }
    if (shadowed) {
        glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, &view_.worldToShadowMap[0][0]);
        // The third value is one texel of the map in texture coordinates: 1/2048 for a map of
        // 2048. Both lower limits keep a zero radius or an unmade map from giving zero or a
        // division by zero.
        glUniform4f(p.shadowParams, view_.shadowTexel, std::max(view_.shadowRadius, 1e-3f), 1.0f / std::max(shadowSize_, 1), 0.0f);
        glUniform3fv(p.shadowCentre, 1, &view_.shadowCentre[0]);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap_);
        glUniform1i(p.shadowMap, 1);
        // Back to unit 0, the unit that code binding a texture without choosing one would reach.
        glActiveTexture(GL_TEXTURE0);
    }
    if (p.useDepthMap >= 0) {
        glUniform1i(p.useDepthMap, l.waterDepthMap ? 1 : 0);
        if (l.waterDepthMap) {
            glUniform4fv(p.depthRect, 1, &l.waterDepthRect[0]);
            // Selected before textureFor, which may upload and then binds to the active unit; on
            // another unit it would replace the picture bound there.
            glActiveTexture(GL_TEXTURE2);
            glBindTexture(GL_TEXTURE_2D, textureFor(*l.waterDepthMap));
            glUniform1i(p.depthMap, 2);
            glActiveTexture(GL_TEXTURE0);
        }
    }
    applyState(material);
    glBindVertexArray(gpu->vao);
    bindInstances(instances, count);
    glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    glBindVertexArray(0);
    ++stats_.drawCalls;
    stats_.instances += static_cast<int>(count);
    // A cube of 36 indices drawn 10 times counts 36 / 3 * 10 = 120 triangles.
    stats_.triangles += static_cast<int>(gpu->indexCount / 3 * count);
}

void GlBackend::DrawUi(const ImDrawData& data) {
    if (!ok_ || data.CmdListsCount == 0) return;
    // A frame may have no views at all; the target then still holds old pixels when the UI starts.
    clearIfPending();
    glBindFramebuffer(GL_FRAMEBUFFER, drawTarget_);
    glViewport(0, 0, width_, height_);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(ui_.id);
    // Pixels with the origin top-left, as the draw lists are built.
    float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    if (data.DisplaySize.x <= 0 || data.DisplaySize.y <= 0) {
        l = 0;
        t = 0;
        r = static_cast<float>(width_);
        b = static_cast<float>(height_);
    }
    // Column-major, mapping left to -1, right to 1, top to 1 and bottom to -1. With l = 0 and r =
    // 800, x = 800 gives 2 / 800 * 800 - 1 = 1; with t = 0 and b = 600, y = 600 gives -2 + 1 = -1.
    const float ortho[16] = {2 / (r - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r), (t + b) / (b - t), 0, 1};
    glUniformMatrix4fv(ui_.proj, 1, GL_FALSE, ortho);
    glUniform1i(ui_.sampler, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao_);
    // Framebuffer pixels per draw-list unit: 800 units across a frame 1600 pixels wide give 2.
    const float sx = width_ / (r - l), sy = height_ / (b - t);
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
        glBufferData(GL_ARRAY_BUFFER, list->VtxBuffer.Size * sizeof(ImDrawVert), list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, list->IdxBuffer.Size * sizeof(ImDrawIdx), list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                // The reset value is a marker and not a function, so it must not be called.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            float x0 = (cmd.ClipRect.x - l) * sx, y0 = (cmd.ClipRect.y - t) * sy;
            float x1 = (cmd.ClipRect.z - l) * sx, y1 = (cmd.ClipRect.w - t) * sy;
            if (x1 <= x0 || y1 <= y0) continue;
            // Scissor boxes count from the bottom: in a frame 600 high, a clip from y = 100 to 200
            // becomes a box at 400 with height 100.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(height_ - y1), static_cast<GLsizei>(x1 - x0),
                      static_cast<GLsizei>(y1 - y0));
            // The draw list carries an id, not a pointer, so a texture destroyed since the list
            // was built gives null and white is drawn.
            const Texture* texture = Texture::FindById(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(cmd.GetTexID())));
            const Texture& drawn = texture ? *texture : *Texture::White();
            glBindTexture(GL_TEXTURE_2D, textureFor(drawn));
            glBindSampler(0, plainSamplerFor(drawn, *list, cmd, std::min(sx, sy)));
            // The vertex offset is added to each index by GL, so 16-bit indices can address lists
            // with more than 65536 vertices.
            glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                                     sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                     reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)), static_cast<GLint>(cmd.VtxOffset));
            ++stats_.uiDrawCalls;
        }
    }
    glBindVertexArray(0);
    // A bound sampler overrides the texture's own filter and wrap settings on its unit, so leaving
    // it would change the scene draws that follow.
    glBindSampler(0, 0);
    glDisable(GL_SCISSOR_TEST);
}

namespace {
// The most texels one framebuffer pixel of the command's triangles spans, either way
// (draw-list units are `scale` pixels).
float TexelsPerPixel(const ImDrawList& list, const ImDrawCmd& cmd, int width, int height, float scale) {
    float most = 0.0f;
    for (unsigned e = 0; e + 2 < cmd.ElemCount; e += 3) {
        const ImDrawVert& a = list.VtxBuffer[cmd.VtxOffset + list.IdxBuffer[cmd.IdxOffset + e]];
        const ImDrawVert& b = list.VtxBuffer[cmd.VtxOffset + list.IdxBuffer[cmd.IdxOffset + e + 1]];
        const ImDrawVert& c = list.VtxBuffer[cmd.VtxOffset + list.IdxBuffer[cmd.IdxOffset + e + 2]];
        // Texel position as an affine function of the pixel: its derivatives along x and y.
        const float x1 = b.pos.x - a.pos.x, y1 = b.pos.y - a.pos.y, x2 = c.pos.x - a.pos.x, y2 = c.pos.y - a.pos.y;
        const float det = x1 * y2 - x2 * y1;
        // The determinant is twice the triangle's signed area; one without area covers no pixels
        // and would divide by nearly zero.
        if (std::fabs(det) < 1e-6f) continue;
        const float u1 = (b.uv.x - a.uv.x) * width, v1 = (b.uv.y - a.uv.y) * height;
        const float u2 = (c.uv.x - a.uv.x) * width, v2 = (c.uv.y - a.uv.y) * height;
        // Solves the two edge equations for the change of u and v per unit of x and y. With
        // corners (0, 0), (32, 0) and (32, 32) showing a whole 64x64 picture, det is 1024 and dudx
        // is 64 * 32 / 1024 = 2 texels a unit; at a scale of 2 the result is 1.
        const float dudx = (u1 * y2 - u2 * y1) / det, dudy = (u2 * x1 - u1 * x2) / det;
        const float dvdx = (v1 * y2 - v2 * y1) / det, dvdy = (v2 * x1 - v1 * x2) / det;
        most = std::max({most, std::hypot(dudx, dvdx), std::hypot(dudy, dvdy)});
    }
    return most / std::max(scale, 1e-6f);
}
}  // namespace

// Returns 0 to leave the texture's own settings in force, otherwise one of two samplers that read
// the full-size level bilinearly. These are made on first use and shared by all textures with the
// same wrap mode.
GLuint GlBackend::plainSamplerFor(const Texture& texture, const ImDrawList& list, const ImDrawCmd& cmd, float scale) {
    // A picture drawn at its size or larger is read from its full-size level alone, whatever
    // the filter (the mipmaps are for minifying): a plain bilinear look-up gives the same
    // pixels, and a software rasteriser spends much less on it than on choosing levels.
    if (!software_ || !uiShortcut_ || texture.filterMode == TextureFilter::Point) return 0;
    // Bilinear with mipmaps keeps the full-size level until half a level down.
    const float limit = texture.filterMode == TextureFilter::Bilinear ? 1.3f : 1.001f;
    if (TexelsPerPixel(list, cmd, std::max(1, texture.width()), std::max(1, texture.height()), scale) > limit) return 0;
    // A reference, so that the sampler generated below is stored in the member.
    GLuint& sampler = texture.wrapMode == TextureWrap::Repeat ? plainRepeat_ : plainClamp_;
    if (!sampler) {
        glGenSamplers(1, &sampler);
        const GLint wrap = texture.wrapMode == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
    }
    return sampler;
}

// Also the place where GPU copies of destroyed meshes and textures are freed, since their
// destructors do not tell the backend. Something still alive is simply uploaded again when it is
// next drawn.
void GlBackend::evictUnused() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Once the texture is destroyed, FindById gives null and even an only copy may go.
        const bool irreplaceable = it->second.onlyCopy && Texture::FindById(it->first);
        if (frame_ - it->second.lastUsed > kEvictAfterFrames && !irreplaceable) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlBackend::EndFrame() {
    // A frame in which neither a view nor the UI was drawn still comes out black.
    if (ok_) clearIfPending();
    endStats();
    if (frame_ % 60 == 0) evictUnused();
}

void GlBackend::throttle() {
    // Nothing else waits for a frame drawn into the window (a copy out of our own framebuffer
    // did): the driver would take frame after frame while earlier ones are still drawn, each
    // holding its share of memory. One frame may be drawn while the next is prepared.
    if (inFlight_) {
        // The time limit is in nanoseconds, five seconds here, after which the frame goes on
        // regardless. The flush bit makes sure the fence has been sent to the GPU; an unsent one
        // would not be signalled.
        glClientWaitSync(inFlight_, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(5) * 1000 * 1000 * 1000);
        glDeleteSync(inFlight_);
    }
    // Marks the end of the frame just drawn: presenting frame 3 waits for the fence of frame 2 and
    // then leaves its own for frame 4.
    inFlight_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

bool GlBackend::ReadPixels(Image& out) {
    if (!ok_ || frame_ == 0) return false;
    // Drawn into the window: its pixels are there until it is shown; after that only the
    // copy kept for reading has them.
    const bool fromWindow = intoWindow_ && !presented_;
    // The copy exists only if readable frames were wanted when BeginFrame ran, because that is
    // where its framebuffer is made.
    if (intoWindow_ && presented_ && !keptCopy_) {
        Log::Warning("the frame was shown and not kept: ask for readable frames before drawing it");
        return false;
    }
    if (!fromWindow && !fbo_) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fromWindow ? 0 : fbo_);
    if (fromWindow) glReadBuffer(GL_BACK);
    out = Image(width_, height_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    // Puts back the read binding, so code that relies on the frame's target finds it bound.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawTarget_);
    out.FlipRows();
    // The frame is shown opaque whatever alpha the blending left behind.
    for (size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
    return true;
}

void GlBackend::PresentToScreen(int windowWidth, int windowHeight) {
    if (!ok_ || frame_ == 0) return;
    if (intoWindow_) {
        // Copied before the caller swaps buffers, as the back buffer's contents are undefined
        // afterwards. Only the first call in a frame copies; a second could pick up those
        // undefined pixels.
        if (keepReadable_ && !presented_ && fbo_) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
            glReadBuffer(GL_BACK);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
            glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            keptCopy_ = true;
        }
        presented_ = true;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Only this path waits on a fence; the blit from the own framebuffer below returns without
        // one.
        throttle();
        return;
    }
    if (!fbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    // Equal sizes copy pixel for pixel; otherwise the frame is stretched to the window with linear
    // filtering, without keeping its proportions. The scissor test would cut the blit, which is
    // why BeginView and DrawUi switch it off when they finish.
    glBlitFramebuffer(0, 0, targetW_, targetH_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      targetW_ == windowWidth && targetH_ == windowHeight ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

}  // namespace talon::gl

namespace talon {
// Needs a current GL context. Null means that the context is missing or too old or that a basic
// program failed to build, and the half-made backend is destroyed on the way out.
std::unique_ptr<RenderBackend> CreateGlBackend() {
    auto backend = std::make_unique<gl::GlBackend>();
    if (!backend->ok()) return nullptr;
    return backend;
}
}  // namespace talon
