/*
 * Builds the OpenGL programs for the scene and the interface. A SceneProgramKey becomes a block of
 * #define lines that is put in front of the same two scene sources, so one pair of texts yields a
 * separate program for each combination of surface kind and features. Both stages get the same
 * block, which keeps the vertex outputs and fragment inputs in step. The result then passes
 * through compiling, linking and the look-up of uniform locations. A failure at any of the first
 * two steps is logged and comes back as program id 0. A GL context must be current throughout.
 */
#include "engine/render/gl/GlShaders.h"

#include <vector>

#include "engine/core/Log.h"

namespace talon::gl {
namespace {

// The text has no #version line, because that must come first and BuildSceneProgram puts it there
// with the defines. Each instance brings its model matrix as four columns plus iColor and iParams:
// x and z drive the cross-fade, y is the phase of the grass sway, and w above 0.5 takes the
// instance out of the shadows. On terrain the colour's alpha picks the patterns: 0.5 gives kind
// 1.5 and so half grass, half dirt. Haze is squared: halfway between start and end it reaches a
// quarter of its maximum. The shadow fade begins at 75% of the covered radius.
const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iParams;

uniform mat4 uView;
uniform mat4 uProj;
uniform vec3 uCamPos;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform float uSway;
uniform float uTime;
uniform vec4 uTexST;
uniform vec4 uTint;

out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec3 vWorld;
out vec2 vFade;
uniform vec4 uHaze;  // start, end (world units), the most it hides; w > 0: on
out float vHaze;
#if defined(KIND_TERRAIN)
// The ground is lit per vertex (its normals bend slowly, the sun is far): the pixels only
// add the detail pattern and the shadow.
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vPatterns;  // each ground pattern's share (r grass, g dirt, b rock, a sand), summing to 1
out vec3 vShade;     // the ground's colour out of the sun
out vec3 vSunlit;    // what the sun adds to it where it reaches
#endif
#if defined(SHADOWS)
uniform mat4 uShadowMatrix;
uniform vec4 uShadowParams;  // texel (world units), radius of the covered region, texel (map units)
uniform vec3 uShadowCentre;
out vec4 vShadow;  // map position; w: how far the shadow has faded out towards the rim
#endif

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec3 world;
    vec3 normal;
#if defined(KIND_BILLBOARD)
    // Upright sprite turned towards the camera about the vertical axis.
    vec3 centre = model[3].xyz;
    vec3 toCam = uCamPos - centre;
    toCam.y = 0.0;
    vec3 side = length(toCam) > 1e-4 ? normalize(vec3(toCam.z, 0.0, -toCam.x)) : uCamRight;
    float sx = length(model[0].xyz);
    float sy = length(model[1].xyz);
    world = centre + side * aPos.x * sx + vec3(0.0, aPos.y * sy, 0.0);
    normal = normalize(vec3(toCam.x, length(toCam) * 0.5, toCam.z) + vec3(0.0, 1e-3, 0.0));
#elif defined(KIND_FLARE)
    world = (model * vec4(aPos, 1.0)).xyz;
    normal = vec3(0.0, 0.0, -1.0);
#else
    world = (model * vec4(aPos, 1.0)).xyz;
    normal = mat3(model) * aNormal;
#endif
#if defined(KIND_LIT) && defined(SWAY)
    // Wind: the higher a vertex stands above its model's base, the further it swings; each
    // instance in its own phase.
    float reach = uSway * max(aPos.y, 0.0) * max(aPos.y, 0.0);
    float phase = model[3].x * 0.13 + model[3].z * 0.17;
    world.x += sin(uTime * 1.3 + phase) * reach;
    world.z += cos(uTime * 1.1 + phase * 1.3) * reach * 0.6;
#endif
#if defined(KIND_GRASS)
    // Sway the tips (upper texture half) with a per-instance phase.
    float sway = aUV.y * aUV.y * 0.25 * length(model[1].xyz);
    world.x += sin(uTime * 1.7 + iParams.y) * sway;
    world.z += cos(uTime * 1.3 + iParams.y * 1.3) * sway * 0.6;
    normal = vec3(0.0, 1.0, 0.0);
#endif
#if defined(KIND_WATER)
    float w1 = sin(world.x * 0.08 + uTime * 1.1) * 0.5;
    float w2 = sin(world.z * 0.11 + uTime * 0.8) * 0.5;
    world.y += (w1 + w2) * 0.3;
    normal = normalize(vec3(-cos(world.x * 0.08 + uTime * 1.1) * 0.04, 1.0, -cos(world.z * 0.11 + uTime * 0.8) * 0.05));
#endif
    vWorld = world;
    vNormal = normal;
    vec2 uv = aUV * uTexST.xy + uTexST.zw;
#if defined(KIND_WATER)
    uv += vec2(uTime * 0.01, uTime * 0.006);
#endif
    vUV = uv;
    vColor = aColor * iColor;
    vFade = iParams.xz;
#if defined(KIND_TERRAIN)
    // The ground kind (alpha: 0 sand, 1/3 grass, 2/3 dirt, 1 rock) blends the two patterns it lies between.
    float kind = vColor.a * 3.0;
    vec4 w = clamp(vec4(1.0 - abs(kind - 1.0), 1.0 - abs(kind - 2.0), kind - 2.0, 1.0 - kind), 0.0, 1.0);
    vPatterns = w / max(dot(w, vec4(1.0)), 1e-3);
    vec3 ground = uTint.rgb * vColor.rgb;
    vShade = ground * uAmbient;
    vSunlit = ground * uLightColor * max(dot(normalize(normal), -uLightDir), 0.0);
#endif
    // Haze grows smoothly with distance; per vertex, which is plenty for something so even.
    float hazeAt = clamp((length(world - uCamPos) - uHaze.x) / max(uHaze.y - uHaze.x, 1.0), 0.0, 1.0);
    vHaze = uHaze.w > 0.0 ? hazeAt * hazeAt * uHaze.z : 0.0;
#if defined(SHADOWS)
    // Looked up a texel and a half off the surface along its normal: no self-shadowing stripes.
    vShadow.xyz = (uShadowMatrix * vec4(world + normalize(normal) * uShadowParams.x * 1.5, 1.0)).xyz;
    if (iParams.w > 0.5) vShadow.z = -1.0;  // takes no shadows: always in front of the map
    vShadow.w = clamp((length(world - uShadowCentre) / uShadowParams.y - 0.75) * 4.0, 0.0, 1.0);
#endif
#if defined(KIND_FLARE)
    gl_Position = vec4(world.xy, 0.0, 1.0);
#else
    gl_Position = uProj * uView * vec4(world, 1.0);
#endif
#if defined(KIND_SKY)
    // On the far plane: drawn after the world, it fills only what nothing covers.
    gl_Position.z = gl_Position.w * 0.99999;
#endif
}
)";

// The cross-fade compares its share with a 4x4 threshold pattern. A share of 0.25 keeps the 4
// lowest of 16 pixels, and an inverted partner at 0.75 keeps exactly the other 12, so the pair
// neither overlaps nor leaves gaps. Shadow casters leave main before any lighting, and cut-outs
// that pass the test become fully opaque. Shadow scales only the sun's part, so shaded ground
// still shows the ambient light. Fog is mixed in first and haze over it. With linear fog from 10
// to 50, a surface at distance 30 keeps half its colour.
const char* kSceneFragment = R"(
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec3 vWorld;
in vec2 vFade;
in float vHaze;
#if defined(KIND_TERRAIN)
in vec4 vPatterns;
in vec3 vShade;
in vec3 vSunlit;
#endif

uniform sampler2D uTexture;
uniform vec3 uHazeColor;
#if defined(KIND_WATER)
uniform sampler2D uDepthMap;
uniform vec4 uDepthRect;
uniform int uUseDepthMap;
uniform float uTime;
#endif
uniform vec4 uTint;
uniform float uCutoff;
uniform vec3 uLightDir;  // unit length, the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFogColor;
uniform vec3 uFogParams;  // density, start, end
uniform vec3 uCamPos;
uniform vec2 uSpecular;  // strength, shininess

out vec4 fragColor;

#if defined(SHADOWS)
uniform sampler2DShadow uShadowMap;
uniform vec4 uShadowParams;
in vec4 vShadow;
// 1 in the sun, 0 in full shadow; fading to 1 towards the rim of the covered region.
float sunShadow() {
#if defined(SOFT_SHADOWS)
    // Two filtered look-ups a texel and a half apart on the diagonal: edges running either
    // way across the map blur over about three texels (four look-ups cost twice as much and
    // show the same).
    float o = uShadowParams.z * 0.75;
    float lit = 0.5 * (texture(uShadowMap, vShadow.xyz + vec3(-o, -o, 0.0)) + texture(uShadowMap, vShadow.xyz + vec3(o, o, 0.0)));
#else
    float lit = texture(uShadowMap, vShadow.xyz);
#endif
    return mix(lit, 1.0, vShadow.w);
}
#endif

float bayer4(vec2 p) {
    ivec2 i = ivec2(mod(p, 4.0));
    int index = i.x + i.y * 4;
    const float m[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0, 3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
    return (m[index] + 0.5) / 16.0;
}

void main() {
#if defined(SHADOW_CASTER)
    // Depth only; cut-out surfaces keep their holes.
#if defined(CUTOUT)
#if defined(TEXTURED)
    if (uTint.a * vColor.a * texture(uTexture, vUV).a < uCutoff) discard;
#else
    if (uTint.a * vColor.a < uCutoff) discard;
#endif
#endif
    fragColor = vec4(1.0);
    return;
#endif
#if defined(FADE)
    // Cross-fades: keep the pixels the fade pattern grants (the inverted pattern is the
    // other half of a mesh/billboard pair).
    if (vFade.x < 0.999) {
        float t = bayer4(gl_FragCoord.xy);
        if (vFade.y > 0.5) t = 1.0 - t;
        if (t >= vFade.x) discard;
    }
#endif
#if defined(KIND_TERRAIN)
    // One look-up gives all four patterns; the ground kind picks (and blends) among them.
    // Far away the mipmaps average each pattern to its mean: no tiling shows.
    float pattern = dot(texture(uTexture, vUV), vPatterns);
    float sun = 1.0;
#if defined(SHADOWS)
    sun = sunShadow();
#endif
    vec4 base = vec4(1.0);
    vec3 rgb = (vShade + vSunlit * sun) * (0.7 + 0.6 * pattern);
#else
    vec4 base = uTint;
#if defined(VERTEX_COLOR)
    base *= vColor;
#else
    base.a *= vColor.a;
#endif
#if defined(TEXTURED)
    base *= texture(uTexture, vUV);
#endif
#endif
#if defined(CUTOUT)
    if (base.a < uCutoff) discard;
    base.a = 1.0;
#endif
#if !defined(KIND_TERRAIN)
    vec3 rgb = base.rgb;
#endif
#if defined(KIND_LIT) || defined(KIND_BILLBOARD) || defined(KIND_GRASS) || defined(KIND_WATER)
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uLightDir), 0.0);
#if defined(KIND_GRASS) || defined(KIND_BILLBOARD)
    diffuse = 0.35 + 0.65 * diffuse;
#endif
    float sun = 1.0;
#if defined(SHADOWS)
    sun = sunShadow();
#endif
    diffuse *= sun;
    rgb = rgb * (uAmbient + uLightColor * diffuse);
#if defined(KIND_WATER)
    vec3 toEye = normalize(uCamPos - vWorld);
    vec3 h = normalize(toEye - uLightDir);
    rgb += uLightColor * pow(max(dot(n, h), 0.0), 64.0) * 0.6;
    if (uUseDepthMap != 0) {
        vec4 depth = texture(uDepthMap, (vWorld.xz - uDepthRect.xy) / uDepthRect.zw);
        // Clear in the shallows, its own colour further out.
        base.a = mix(base.a * 0.6, min(base.a * 1.35, 0.95), depth.g);
        // Surf: bands running in to the shore, broken up by the ripples.
        float band = 0.5 + 0.5 * sin(depth.r * 10.0 - uTime * 1.7);
        float foam = depth.r * smoothstep(0.3, 0.75, band * (0.6 + 0.8 * texture(uTexture, vUV * 2.3).g) + depth.r * 0.4);
        rgb = mix(rgb, uLightColor * 0.85 + uAmbient * 0.5, foam);
        base.a = max(base.a, foam * 0.9);
    }
    float fresnel = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
    base.a = mix(base.a, 1.0, fresnel * 0.6);
#endif
#if defined(KIND_LIT) && defined(GLOSS)
    // Gloss (paint, glass): the sun's highlight on the lit side, the sky at grazing angles.
    vec3 toViewer = normalize(uCamPos - vWorld);
    vec3 halfway = normalize(toViewer - uLightDir);
    float lit = step(0.0, dot(n, -uLightDir)) * sun;
    rgb += uLightColor * (pow(max(dot(n, halfway), 0.0), uSpecular.y) * uSpecular.x * lit);
    rgb += uAmbient * (pow(1.0 - max(dot(n, toViewer), 0.0), 4.0) * uSpecular.x * 0.5);
#endif
#endif
#if defined(FOG_MODE) && !defined(KIND_SKY) && !defined(KIND_FLARE)
    float d = length(vWorld - uCamPos);
#if FOG_MODE == 1
    float f = clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-3), 0.0, 1.0);
#elif FOG_MODE == 2
    float f = exp(-uFogParams.x * d);
#else
    float f = exp(-(uFogParams.x * d) * (uFogParams.x * d));
#endif
    rgb = mix(uFogColor.rgb, rgb, f);
#endif
#if !defined(KIND_SKY) && !defined(KIND_FLARE)
    rgb = mix(rgb, uHazeColor, vHaze);
#endif
    fragColor = vec4(rgb, base.a);
}
)";

// The attribute locations are fixed in the text, so the vertex layout of the interface pass has to
// use 0 for position, 1 for texture coordinates and 2 for colour.
const char* kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

// The vertex colour multiplies the picture, alpha included. Nothing is discarded here, so
// see-through pixels depend on the blend state of the pass.
const char* kUiFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUV); }
)";

// Returns a shader the caller must delete, or 0 once the driver's message is in the log. GL copies
// the source text in glShaderSource, so the pointer into the string need not outlive the call.
GLuint compile(GLenum type, const std::string& source, const std::string& label) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // One byte more than reported and filled with zeros: the text stays terminated even when
        // the driver reports a log length of 0.
        std::vector<char> log(static_cast<size_t>(length) + 1);
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        Log::Error("shader " + label + " does not compile: " + log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The name serves as the macro the scene sources test and as the label in log messages. KIND_UNLIT
// and KIND_PARTICLE are tested nowhere in those sources: these kinds take the default paths, which
// means a plain model transform and no lighting, but still fog and haze.
const char* kindDefine(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit: return "KIND_LIT";
        case ShaderKind::Unlit: return "KIND_UNLIT";
        case ShaderKind::Water: return "KIND_WATER";
        case ShaderKind::Sky: return "KIND_SKY";
        case ShaderKind::Billboard: return "KIND_BILLBOARD";
        case ShaderKind::Grass: return "KIND_GRASS";
        case ShaderKind::Particle: return "KIND_PARTICLE";
        case ShaderKind::Flare: return "KIND_FLARE";
        case ShaderKind::Terrain: return "KIND_TERRAIN";
    }
    // Reached only by a value outside the cases above; it is then built as a lit surface.
    return "KIND_LIT";
}

}  // namespace

// The returned program belongs to the caller. The label only marks the log messages, so it need
// not be unique.
GLuint BuildProgram(const std::string& vertexSource, const std::string& fragmentSource, const std::string& label) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, label);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, label);
    // Both stages have been compiled by now, so errors in either one reach the log in a single
    // run. Whichever stage did succeed is deleted here, since no program will take it over.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Detached, the shaders (their source and compiled form) are freed now, not with the program.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    // The link result is kept by the program itself and can still be read after the shaders are
    // detached and deleted.
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length) + 1);
        glGetProgramInfoLog(program, length, nullptr, log.data());
        Log::Error("shader " + label + " does not link: " + log.data());
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Packs the key into one number, with no two fields sharing a bit: cut-out 0, fade 1, textured 2,
// vertex colours 3, gloss 4, fog 5 and 6, sway 8, shadow 9 and 10, kind from 11 up. A textured
// cut-out with soft shadows and fog mode 2 gives 1 + 4 + 64 + 1024 = 1093, plus 2048 times the
// kind's value. Fog modes must stay within 0 to 3 to remain distinct. A new feature needs a bit of
// its own, or two different programs would share an index.
uint32_t SceneProgramKey::Index() const {
    return static_cast<uint32_t>(kind) << 11 | static_cast<uint32_t>(shadow) << 9 | (sway ? 256u : 0u) |
           static_cast<uint32_t>(fogMode & 3) << 5 | (gloss ? 16u : 0u) | (vertexColors ? 8u : 0u) | (textured ? 4u : 0u) |
           (fade ? 2u : 0u) | (cutout ? 1u : 0u);
}

// The header is assembled once and used for both stages. A new key field must show up here as a
// define and in Index() as a bit, otherwise it either changes nothing or cannot be told apart from
// its neighbours.
SceneProgram BuildSceneProgram(const SceneProgramKey& key) {
    std::string header = std::string("#version 330 core\n#define ") + kindDefine(key.kind) + "\n";
    if (key.cutout) header += "#define CUTOUT\n";
    if (key.fade) header += "#define FADE\n";
    // A caster gets neither SHADOWS nor SOFT_SHADOWS, so its program does not sample the shadow
    // map while that map is being drawn into.
    if (key.shadow == ShadowMode::Caster) header += "#define SHADOW_CASTER\n";
    // Soft sets both macros, because the SOFT_SHADOWS branch sits inside a function that exists
    // only under SHADOWS.
    if (key.shadow == ShadowMode::Hard || key.shadow == ShadowMode::Soft) header += "#define SHADOWS\n";
    if (key.shadow == ShadowMode::Soft) header += "#define SOFT_SHADOWS\n";
    if (key.gloss) header += "#define GLOSS\n";
    if (key.sway) header += "#define SWAY\n";
    if (key.textured) header += "#define TEXTURED\n";
    if (key.vertexColors) header += "#define VERTEX_COLOR\n";
    // Mode 0 leaves the macro undefined instead of defining it as 0: the shader tests
    // defined(FOG_MODE), and a defined 0 would fall into the squared exponential branch.
    if (key.fogMode > 0) header += "#define FOG_MODE " + std::to_string(key.fogMode) + "\n";
    SceneProgram p;
    p.id = BuildProgram(header + kSceneVertex, header + kSceneFragment, kindDefine(key.kind));
    // The locations are still -1 here, and the id of 0 tells the caller that there is nothing to
    // draw with.
    if (!p.id) return p;
    // A uniform that this variant does not use, or that the GLSL compiler dropped, yields -1. GL
    // silently ignores values set at location -1, so the drawing code can set the full list
    // without asking which features were built in.
    auto at = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    p.view = at("uView");
    p.proj = at("uProj");
    p.camPos = at("uCamPos");
    p.camRight = at("uCamRight");
    p.camUp = at("uCamUp");
    p.time = at("uTime");
    p.texST = at("uTexST");
    p.tint = at("uTint");
    p.cutoff = at("uCutoff");
    p.lightDir = at("uLightDir");
    p.lightColor = at("uLightColor");
    p.ambient = at("uAmbient");
    p.fogColor = at("uFogColor");
    p.fogParams = at("uFogParams");
    p.sampler = at("uTexture");
    p.specular = at("uSpecular");
    p.sway = at("uSway");
    p.haze = at("uHaze");
    p.depthMap = at("uDepthMap");
    p.depthRect = at("uDepthRect");
    p.useDepthMap = at("uUseDepthMap");
    p.hazeColor = at("uHazeColor");
    p.shadowMatrix = at("uShadowMatrix");
    p.shadowParams = at("uShadowParams");
    p.shadowCentre = at("uShadowCentre");
    // Sampler uniforms start out at texture unit 0. The shadow map uses a different sampler type
    // from the main texture, and GL refuses to draw when two types point at one unit, so a program
    // using both needs separate units assigned before its first draw.
    p.shadowMap = at("uShadowMap");
    return p;
}

// The interface has a single variant, so the header is only the version line. On failure the id
// stays 0 and both locations stay -1.
UiProgram BuildUiProgram() {
    std::string header = "#version 330 core\n";
    UiProgram p;
    p.id = BuildProgram(header + kUiVertex, header + kUiFragment, "ui");
    if (p.id) {
        p.proj = glGetUniformLocation(p.id, "uProj");
        p.sampler = glGetUniformLocation(p.id, "uTexture");
    }
    return p;
}

}  // namespace talon::gl
