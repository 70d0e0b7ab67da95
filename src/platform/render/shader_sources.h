#pragma once
// The renderer's GLSL ES 3.00 programs (the same sources run on Android).

namespace sw::shaders {

// Lit or unlit meshes: one directional light with ambient, texture times colour, optional fog.
// Colour, light and fog are worked out per vertex (the game's meshes are flat-faced or finely
// divided, so it looks the same) into a factor for the texture and a fog term added to it, both
// faces' factor passed on for double-sided meshes: on the CPU rasteriser every operation a
// fragment saves counts. The fragment shader comes in three builds: opaque, cut-out (with
// CUTOUT defined), which drops fragments below the alpha cutoff (only the cut-out one pays for
// the discard), and untextured (UNTEXTURED defined) for meshes drawn with no picture, which
// samples nothing: a texture fetch is most of a textured fragment's cost there.
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uUnlit;
uniform vec3 uEye;
uniform vec3 uFog;
out vec2 vUv;
out vec4 vFront;
out vec3 vBack;
out float vFog;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
  float d = dot(n, uToLight);
  vFog = uFog.z > 0.5
      ? clamp((distance(world.xyz, uEye) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0)
      : 0.0;
  vec3 clear = uColor.rgb * (1.0 - vFog);
  vFront = vec4(clear * mix(uAmbient + uLightColor * max(d, 0.0), vec3(1.0), uUnlit), uColor.a);
  vBack = clear * mix(uAmbient + uLightColor * max(-d, 0.0), vec3(1.0), uUnlit);
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vFront;
in vec3 vBack;
in float vFog;
uniform sampler2D uTexture;
uniform float uAlphaCutoff;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
#ifdef UNTEXTURED
  const vec4 t = vec4(1.0);
#else
  vec4 t = texture(uTexture, vUv);
#endif
  vec4 c = t * vec4(gl_FrontFacing ? vFront.rgb : vBack, vFront.a);
#ifdef CUTOUT
  if (c.a < uAlphaCutoff) discard;
#endif
  fragColor = vec4(c.rgb + uFogColor * vFog, c.a);
}
)";
inline constexpr const char* kMeshFragmentOpaque = "#version 300 es\n";
inline constexpr const char* kMeshFragmentCutout = "#version 300 es\n#define CUTOUT 1\n";
inline constexpr const char* kMeshFragmentUntextured = "#version 300 es\n#define UNTEXTURED 1\n";

// The sky: one full-screen triangle at the far plane, drawn after the opaque meshes so that it
// only colours pixels nothing else drew; coloured by the view ray's height.
inline constexpr const char* kSkyVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
uniform mat4 uInverseViewProj;
out vec4 vFar;
void main() {
  vFar = uInverseViewProj * vec4(aPosition, 1.0, 1.0);
  gl_Position = vec4(aPosition, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec4 vFar;
uniform vec3 uEye;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vFar.xyz / vFar.w - uEye);
  vec3 rgb = dir.y >= 0.0 ? mix(uHorizon, uZenith, pow(dir.y, 0.6))
                          : mix(uHorizon, uGround, clamp(-dir.y * 8.0, 0.0, 1.0));
  fragColor = vec4(rgb, 1.0);
}
)";

// A soft round shadow on the ground: a quad of half size 1 scaled and placed by uShadow.
inline constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
uniform mat4 uViewProj;
uniform vec4 uShadow;
out vec2 vLocal;
void main() {
  vLocal = aPosition;
  vec3 world = vec3(uShadow.x + aPosition.x * uShadow.w, uShadow.y, uShadow.z + aPosition.y * uShadow.w);
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
uniform float uStrength;
out vec4 fragColor;
void main() {
  float r = length(vLocal);
  fragColor = vec4(0.0, 0.0, 0.0, uStrength * (1.0 - smoothstep(0.25, 1.0, r)));
}
)";

// Line ribbons, in world space, coloured per vertex.
inline constexpr const char* kLineVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kLineFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// GUI quads in screen pixels, origin top-left.
inline constexpr const char* kGuiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr const char* kGuiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
// A one-channel texture is white with its red channel as alpha (WebGL 2 has no swizzles).
uniform bool uAlphaOnly;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  if (uAlphaOnly) t = vec4(1.0, 1.0, 1.0, t.r);
  fragColor = t * vColor;
}
)";

// A GUI picture kept as its palette indices (a quarter of its colours' memory). Indices cannot
// be filtered, so the picture's sampler does nothing here: where each pixel shows one texel
// whole (TEXELS defined: the picture at its own size on whole pixels, as the GUI draws at
// 1280x800) its colour is looked up; elsewhere the four nearest texels' colours are weighted
// as the plain program's linear sampler weights them, clamped at the edges. The lookup alone
// costs about what a filtered sample of colours does; the four cost more.
inline constexpr const char* kGuiPaletteFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform highp sampler2D uTexture;
uniform highp sampler2D uPalette;
out vec4 fragColor;
vec4 colourAt(ivec2 at) {
  return texelFetch(uPalette, ivec2(int(texelFetch(uTexture, at, 0).r * 255.0 + 0.5), 0), 0);
}
void main() {
#ifdef TEXELS
  fragColor = colourAt(ivec2(vUv * vec2(textureSize(uTexture, 0)))) * vColor;
#else
  ivec2 last = textureSize(uTexture, 0) - 1;
  vec2 p = vUv * vec2(last + 1) - 0.5;
  vec2 f = fract(p);
  ivec2 a = ivec2(floor(p));
  ivec2 lo = clamp(a, ivec2(0), last), hi = clamp(a + 1, ivec2(0), last);
  vec4 top = mix(colourAt(lo), colourAt(ivec2(hi.x, lo.y)), f.x);
  vec4 bottom = mix(colourAt(ivec2(lo.x, hi.y)), colourAt(hi), f.x);
  fragColor = mix(top, bottom, f.y) * vColor;
#endif
}
)";
inline constexpr const char* kGuiPaletteFiltered = "#version 300 es\n";
inline constexpr const char* kGuiPaletteTexels = "#version 300 es\n#define TEXELS 1\n";

// The kept still world put back texel for texel: its colour over the whole screen, and colour
// and depth where something is drawn over it (writing depth costs llvmpipe its early depth
// path and a second texture, so it is kept to those regions).
inline constexpr const char* kStillWorldVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
void main() {
  gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

inline constexpr const char* kStillWorldFragment = R"(#version 300 es
precision highp float;
uniform highp sampler2D uColor;
uniform highp sampler2D uDepth;
out vec4 fragColor;
void main() {
  ivec2 at = ivec2(gl_FragCoord.xy);
  fragColor = texelFetch(uColor, at, 0);
  gl_FragDepth = texelFetch(uDepth, at, 0).r;
}
)";

inline constexpr const char* kStillWorldColorFragment = R"(#version 300 es
precision highp float;
uniform highp sampler2D uColor;
out vec4 fragColor;
void main() {
  fragColor = texelFetch(uColor, ivec2(gl_FragCoord.xy), 0);
}
)";

}  // namespace sw::shaders
