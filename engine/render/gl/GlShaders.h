// The GLSL programs of the GL backend: one scene shader compiled per shader kind and the
// features a surface uses (cut-out, cross-fade, the sun's shadows, gloss, texture, vertex
// colours, fog), and the 2D shader of the UI pass.
#pragma once

#include <GL/glcorearb.h>

#include <cstdint>
#include <string>

#include "engine/render/Material.h"

namespace talon::gl {

struct SceneProgram {
    GLuint id = 0;
    GLint view = -1, proj = -1, camPos = -1, camRight = -1, camUp = -1, time = -1;
    GLint texST = -1, tint = -1, cutoff = -1;
    GLint lightDir = -1, lightColor = -1, ambient = -1;
    GLint fogColor = -1, fogParams = -1, sampler = -1;
    GLint specular = -1, sway = -1;
    GLint haze = -1, hazeColor = -1;
    GLint depthMap = -1, depthRect = -1, useDepthMap = -1;
    GLint shadowMatrix = -1, shadowParams = -1, shadowCentre = -1, shadowMap = -1;
};

// None: no sun shadows; Hard / Soft: takes them from the shadow map (one or two look-ups);
// Caster: draws depth into the shadow map.
enum class ShadowMode { None = 0, Hard = 1, Soft = 2, Caster = 3 };

// What one scene program is compiled for. Every feature is switched when the program is
// built, not by a uniform test in the shader: a software rasteriser runs both sides of a
// branch for every pixel, so a feature that is off must not be in the program at all.
struct SceneProgramKey {
    ShaderKind kind = ShaderKind::Lit;
    bool cutout = false;
    bool fade = false;          // honours the per-instance cross-fade
    ShadowMode shadow = ShadowMode::None;
    bool gloss = false;         // the glossy highlight (lit surfaces)
    bool sway = false;          // swings in the wind (lit surfaces)
    bool textured = false;      // samples the main texture
    bool vertexColors = false;  // multiplies by the vertex colours (else only their alpha)
    int fogMode = 0;            // 0 none, else a FogMode
    uint32_t Index() const;
};

struct UiProgram {
    GLuint id = 0;
    GLint proj = -1, sampler = -1;
};

// Compiles and links; 0 (with the log written) on failure.
GLuint BuildProgram(const std::string& vertexSource, const std::string& fragmentSource, const std::string& label);
SceneProgram BuildSceneProgram(const SceneProgramKey& key);
UiProgram BuildUiProgram();

}  // namespace talon::gl
