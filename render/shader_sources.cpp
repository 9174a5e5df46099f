#include "render/shader_sources.hpp"

#include "render/curved_world.hpp"

namespace render::shaders {
namespace {

constexpr const char* kLitVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
  vec3 world = CurvedWorld((uModel * vec4(aPosition, 1.0)).xyz);
  vNormal = uNormalMatrix * aNormal;
  vWorld = world;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Wrapped diffuse keeps faces turned from the sun bright; the hemisphere
// ambient tints up-facing surfaces with the sky; a faint rim separates
// shapes from the road. Fog is per fragment: interpolated from the corners
// of a long road quad it would be wrong everywhere.
constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec4 uBaseColor;
uniform vec3 uEmission;
uniform float uLit;
uniform vec3 uLightDirection;
uniform vec3 uSun;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec4 albedo = vColor * uBaseColor;
  vec3 n = normalize(vNormal);
  float wrap = clamp(dot(n, -uLightDirection) * 0.5 + 0.5, 0.0, 1.0);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 toEye = normalize(uCameraPosition - vWorld);
  float rim = pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), 3.0) * 0.22;
  vec3 light = ambient + uSun * (wrap * wrap) * 0.62 + vec3(rim);
  vec3 color = mix(albedo.rgb, albedo.rgb * light, uLit) + uEmission;
  float fog = clamp((length(vWorld - uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, fog), albedo.a);
}
)";

constexpr const char* kEffectVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vec3 world = CurvedWorld(aPosition);
  vUv = aUv;
  vColor = aColor;
  vWorld = world;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// uShape: 0 soft disc (shadows, smoke, sparks), 1 ribbon softened across
// its width (trails), 2 plain quad (confetti).
constexpr const char* kEffectFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform int uShape;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uFogAlpha;
out vec4 fragColor;
void main() {
  float mask = 1.0;
  if (uShape == 0) {
    float r = length(vUv * 2.0 - 1.0);
    mask = 1.0 - smoothstep(0.4, 1.0, r);
  } else if (uShape == 1) {
    float across = abs(vUv.x * 2.0 - 1.0);
    mask = 1.0 - smoothstep(0.6, 1.0, across);
  }
  float fog = clamp((length(vWorld - uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
  vec3 color = mix(vColor.rgb, uFogColor, fog * (1.0 - uFogAlpha));
  fragColor = vec4(color, vColor.a * mask * (1.0 - fog * uFogAlpha));
}
)";

constexpr const char* kPostVertex = R"(#version 300 es
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// uCrash fades in desaturation and a red vignette over the scene picture;
// uFlash washes the result to white. uUseScene is 0 when only the flash
// is drawn over the frame (no scene texture bound): the output then blends.
constexpr const char* kPostFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
uniform float uUseScene;
uniform float uCrash;
uniform float uFlash;
uniform vec2 uAspect;
out vec4 fragColor;
void main() {
  if (uUseScene < 0.5) {
    fragColor = vec4(1.0, 1.0, 1.0, uFlash * 0.85);
    return;
  }
  vec3 color = texture(uScene, vUv).rgb;
  float grey = dot(color, vec3(0.299, 0.587, 0.114));
  color = mix(color, vec3(grey), uCrash * 0.65);
  vec2 centred = (vUv - 0.5) * uAspect;
  float edge = smoothstep(0.35, 0.85, length(centred));
  color = mix(color, vec3(0.78, 0.08, 0.1), edge * uCrash * 0.7);
  color = mix(color, vec3(1.0), uFlash * 0.85);
  fragColor = vec4(color, 1.0);
}
)";

// Interface vertices carry, besides position, UV and colour, the pixel
// position inside their shape (aLocal, from the shape's centre), the
// shape's half size and corner radius, a stroke width (0 = filled) and a
// mode: 0 shape, 1 glyph coverage, 2 icon distance field, 3 picture.
constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec3 aStyle;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec3 vStyle;
void main() {
  vUv = aUv;
  vColor = aColor;
  vShape = aShape;
  vStyle = aStyle;
  gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec3 vStyle;
uniform sampler2D uTexture;
out vec4 fragColor;
float RoundedBox(vec2 p, vec2 halfSize, float radius) {
  vec2 q = abs(p) - halfSize + radius;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
void main() {
  float mode = vStyle.z;
  float coverage;
  if (mode < 0.5) {
    float d = RoundedBox(vShape.xy, vShape.zw, vStyle.x);
    if (vStyle.y > 0.0) d = abs(d + vStyle.y * 0.5) - vStyle.y * 0.5;
    coverage = clamp(0.5 - d, 0.0, 1.0);
  } else if (mode < 1.5) {
    coverage = texture(uTexture, vUv).r;
  } else if (mode < 2.5) {
    float field = texture(uTexture, vUv).r - 0.5;
    float width = max(fwidth(field), 1e-4);
    coverage = clamp(field / width + 0.5, 0.0, 1.0);
  } else {
    vec4 picture = texture(uTexture, vUv) * vColor;
    fragColor = vec4(picture.rgb * picture.a, picture.a);
    return;
  }
  float a = vColor.a * coverage;
  fragColor = vec4(vColor.rgb * a, a);
}
)";

std::string WithCurve(const char* body) {
  return std::string("#version 300 es\n") + CurvedWorldGlsl() + body;
}

}  // namespace

const std::string& LitVertex() {
  static const std::string s = WithCurve(kLitVertexBody);
  return s;
}
const std::string& LitFragment() {
  static const std::string s = kLitFragment;
  return s;
}
const std::string& EffectVertex() {
  static const std::string s = WithCurve(kEffectVertexBody);
  return s;
}
const std::string& EffectFragment() {
  static const std::string s = kEffectFragment;
  return s;
}
const std::string& PostVertex() {
  static const std::string s = kPostVertex;
  return s;
}
const std::string& PostFragment() {
  static const std::string s = kPostFragment;
  return s;
}
const std::string& UiVertex() {
  static const std::string s = kUiVertex;
  return s;
}
const std::string& UiFragment() {
  static const std::string s = kUiFragment;
  return s;
}

}  // namespace render::shaders
