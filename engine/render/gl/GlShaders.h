// The GLSL programs of the GL backend: one scene shader compiled per shader kind (and for
// alpha-tested surfaces), and the 2D shader of the UI pass.
#pragma once

#include <GL/glcorearb.h>

#include <string>

#include "engine/render/Material.h"

namespace talon::gl {

struct SceneProgram {
    GLuint id = 0;
    GLint view = -1, proj = -1, camPos = -1, camRight = -1, camUp = -1, time = -1;
    GLint texST = -1, tint = -1, useTexture = -1, useVertexColor = -1, cutoff = -1;
    GLint lightDir = -1, lightColor = -1, ambient = -1;
    GLint fogMode = -1, fogColor = -1, fogParams = -1, sampler = -1;
    GLint specular = -1;
};

struct UiProgram {
    GLuint id = 0;
    GLint proj = -1, sampler = -1;
};

// Compiles and links; 0 (with the log written) on failure.
GLuint BuildProgram(const std::string& vertexSource, const std::string& fragmentSource, const std::string& label);
SceneProgram BuildSceneProgram(ShaderKind kind, bool cutout, bool fade);
UiProgram BuildUiProgram();

}  // namespace talon::gl
