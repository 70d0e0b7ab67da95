#pragma once
// The renderer's GLSL ES 3.00 programs (the same sources run on Android).

namespace sw::shaders {

// Lit or unlit meshes: one directional light with ambient, texture times colour, optional fog.
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uUnlit;
uniform float uAlphaCutoff;
uniform vec3 uEye;
uniform vec3 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec4 c = texture(uTexture, vUv) * uColor;
  if (c.a < uAlphaCutoff) discard;
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float diffuse = max(dot(n, uToLight), 0.0);
  vec3 rgb = mix(c.rgb * (uAmbient + uLightColor * diffuse), c.rgb, uUnlit);
  if (uFog.z > 0.5) {
    float f = clamp((distance(vWorld, uEye) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    rgb = mix(rgb, uFogColor, f);
  }
  fragColor = vec4(rgb, c.a);
}
)";

// The sky: one full-screen triangle behind everything, coloured by the view ray's height.
inline constexpr const char* kSkyVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
uniform mat4 uInverseViewProj;
out vec4 vFar;
void main() {
  vFar = uInverseViewProj * vec4(aPosition, 1.0, 1.0);
  gl_Position = vec4(aPosition, 0.0, 1.0);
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
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace sw::shaders
