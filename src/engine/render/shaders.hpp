/*
 * Holds the GLSL text of three programs: surfaces for meshes, the sky, and quads. ScenePass::Use
 * puts the option definitions and kAir in front of both stages of a pair, so Air() gives the sky
 * and the fog on surfaces the same colours. Values go from the vertex to the fragment stage in the
 * v variables, whose declarations and surrounding #if must agree in both. Uniforms are set by name
 * from scene_pass.cpp, so a new name has to be changed there too.
 */
#pragma once

#include <string_view>

// The sources of the scene's shaders. A software rasteriser runs every line of a fragment shader for every
// pixel, so features are switched by definitions, never by branches, and light is worked out at the corners.
namespace zv::shaders {

/// The colour of the air in a direction: the sky's gradient, and so also the fog's colour.
inline constexpr std::string_view kAir = R"(
uniform vec3 uTop, uHorizon, uBottom, uSunDirection, uSunGlow;
uniform vec2 uFog;  // The fog's share is distance * x + y.

vec3 Air(vec3 direction) {
  float low = 1.0 - abs(direction.y);
  float towardsSun = max(dot(direction, uSunDirection), 0.0);
  towardsSun *= towardsSun;
  towardsSun *= towardsSun;
  vec3 gradient = mix(direction.y > 0.0 ? uTop : uBottom, uHorizon, low * low * low);
  return gradient + uSunGlow * (towardsSun * towardsSun);
}
)";

inline constexpr std::string_view kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aEdges;
layout(location = 4) in vec3 aLocal;
layout(location = 5) in vec2 aGrid;
uniform mat4 uViewProjection, uModel;
uniform vec3 uEye, uSunLight, uAmbient[6];
uniform vec4 uTint, uPatternAxis, uLightmapPlace;
uniform float uShine, uGridScale, uPatternScale;
out vec3 vLight, vGloss, vFromEye, vLocal, vSun, vNormal;
out vec4 vEdges;
out vec2 vGrid, vTexture, vLightmap;
out float vPhase;
#if FOG && !ADDITIVE
out vec3 vAir;
#endif

void main() {
  vec3 world = (uModel * vec4(aPosition, 1.0)).xyz;
  gl_Position = uViewProjection * vec4(world, 1.0);
  vFromEye = world - uEye;
#if FOG && !ADDITIVE
  // The air changes slowly across a face, and matters only where the face is far.
  vAir = Air(vFromEye * inversesqrt(max(dot(vFromEye, vFromEye), 1e-8)));
#endif
  vEdges = aEdges;
  vGrid = aGrid * uGridScale;
  vTexture = aGrid * vec2(uPatternScale, -uPatternScale) + 0.5;
  vLocal = aLocal * uPatternScale + uPatternAxis.w;
  vPhase = dot(aLocal, uPatternAxis.xyz) * uPatternScale - uPatternAxis.w;
  vLightmap = world.xz * uLightmapPlace.xy + uLightmapPlace.zw;

  mat3 m = mat3(uModel);
  vec3 n = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * aNormal;
  n = normalize(n) * sign(determinant(m));
  vNormal = n;
  vec3 paint = aColor.rgb * uTint.rgb;
  vec3 up = max(n, 0.0), down = min(n, 0.0);
  vec3 ambient = mat3(uAmbient[0], uAmbient[1], uAmbient[2]) * (up * up) +
                 mat3(uAmbient[3], uAmbient[4], uAmbient[5]) * (down * down);
  vSun = paint * uSunLight * max(dot(n, uSunDirection) * 0.85 + 0.15, 0.0);
#if UNLIT
  vLight = paint;
#elif SHADOW_MASK
  vLight = paint * ambient;
#else
  vLight = paint * ambient + vSun;
#endif

#if SHINE
  vec3 view = normalize(vFromEye);
  vec3 mirrored = reflect(view, n);
  float glint = pow(max(dot(mirrored, uSunDirection), 0.0), 8.0);
  float rim = pow(1.0 - min(abs(dot(view, n)), 1.0), 3.0);
  vLight *= 1.0 + uShine * 0.4 * mirrored.y;
  vGloss = uShine * (uSunLight * glint * 1.1 + ambient * rim * 0.4);
#endif
}
)";

// The order matters: the grid is mixed in before the light and is shaded with the surface, while
// edges come after it and keep their colour in the dark. The lightmap is doubled, so a texel of
// 0.5 changes nothing. Additive surfaces fade their alpha in fog, since mixing in the air's colour
// would add it to the sky behind. The 1e-5 terms keep divisions by fwidth finite. In the checker,
// across + along - 2 * across * along is 1 where just one wave is 1. PATTERN 0 means none, and
// numbers above 5 fall to waves.
inline constexpr std::string_view kSurfaceFragment = R"(
uniform vec4 uColor, uPatternColor, uGridColor, uEdgeColor, uTint;
uniform vec3 uEmission;
uniform float uEdgeWidth;
uniform sampler2D uTexture, uLightmap, uLightDirection, uShadowMask;
in vec3 vLight, vGloss, vFromEye, vLocal, vSun, vNormal;
in vec4 vEdges;
in vec2 vGrid, vTexture, vLightmap;
in float vPhase;
#if FOG && !ADDITIVE
in vec3 vAir;
#endif
out vec4 outColor;

// 0 for half of each period and 1 for the other, blurred by a pixel and grey in the distance.
float SquareWave(float phase) {
  float blur = fwidth(phase) + 1e-5;
  float wave = clamp((abs(fract(phase + 0.25) - 0.5) - 0.25) / blur + 0.5, 0.0, 1.0);
  return mix(wave, 0.5, min(blur * blur * 4.0, 1.0));
}

float Pattern() {
#if PATTERN == 1  // stripes
  return SquareWave(vPhase);
#elif PATTERN == 2  // checker
  float across = SquareWave(vTexture.x), along = SquareWave(vTexture.y);
  return across + along - 2.0 * across * along;
#elif PATTERN == 3  // dots
  float blur = fwidth(vTexture.x) + fwidth(vTexture.y) + 1e-5;
  return clamp((0.27 - length(fract(vTexture) - 0.5)) / blur + 0.5, 0.0, 1.0);
#elif PATTERN == 4  // camo
  vec3 p = vLocal * 4.0;
  float blot = dot(sin(p + 1.7 * sin(p.yzx * 1.3 + 1.0) + sin(p.zxy * 0.7)), vec3(1.0));
  return 0.5 * smoothstep(-0.45, -0.35, blot) + 0.5 * smoothstep(0.6, 0.7, blot);
#elif PATTERN == 5  // fade
  return smoothstep(-0.5, 0.5, vPhase);
#else  // waves
  return 0.5 + 0.5 * sin(vPhase * 6.2832 + 1.6 * sin((vLocal.x - vLocal.z + vLocal.y) * 2.9));
#endif
}

vec3 Light() {
  vec3 light = vLight;
#if SHADOW_MASK
  light += vSun * texture(uShadowMask, vLightmap).r;
#endif
#if LIGHTMAP
  light *= 2.0 * texture(uLightmap, vLightmap).rgb;
#endif
#if LIGHT_DIRECTION
  light *= 0.75 + 0.5 * dot(texture(uLightDirection, vLightmap).xyz - 0.5, vNormal);
#endif
  return light;
}

void main() {
  vec4 color = uColor;
#if PATTERN
  color = mix(color, uPatternColor, Pattern());
#endif
#if TEXTURE
  color *= texture(uTexture, vTexture);
#endif
#if GRID
  vec2 pixel = fwidth(vGrid) + 1e-5;
  vec2 lines = clamp((0.008 - abs(fract(vGrid + 0.5) - 0.5)) / pixel + 1.0, 0.0, 1.0);
  lines *= max(1.0 - pixel * 3.5, 0.0);
  color = mix(color, vec4(uGridColor.rgb, 1.0), max(lines.x, lines.y) * uGridColor.a);
#endif
  color.rgb = color.rgb * Light() + uEmission;
#if SHINE
  color.rgb += vGloss;
#endif
#if EDGES
  float toEdge = min(min(vEdges.x, vEdges.y), min(vEdges.z, vEdges.w));
  float perPixel = 1.0 / (fwidth(toEdge) + 1e-5);
  float line = clamp((uEdgeWidth - toEdge) * perPixel + 1.0, 0.0, 1.0);
  float halo = max(1.0 - toEdge / (uEdgeWidth * 6.0), 0.0);
  float glow = max(line * min(uEdgeWidth * perPixel + 0.45, 1.0), halo * halo * 0.45);
  color = mix(color, vec4(uEdgeColor.rgb, 1.0), glow * uEdgeColor.a);
#endif
#if FOG
  float squared = dot(vFromEye, vFromEye);
  float perDistance = inversesqrt(squared);
  float clear = 1.0 - clamp(squared * perDistance * uFog.x + uFog.y, 0.0, 1.0);
#if ADDITIVE
  color.a *= clear;
#else
  color.rgb = mix(vAir, color.rgb, clear * (0.5 + 0.5 * clear));
#endif
#endif
  outColor = vec4(color.rgb, color.a * uTint.a);
}
)";

/// One triangle over the whole view, at the far plane.
inline constexpr std::string_view kSkyVertex = R"(
uniform mat4 uToDirection;
out vec3 vDirection;

void main() {
  vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  gl_Position = vec4(corner, 1.0, 1.0);
  vDirection = (uToDirection * vec4(corner, 1.0, 0.0)).xyz;
}
)";

// Stars sit in cells of direction * 70, each with a hashed centre between 0.2 and 0.8 of its cell.
// A star's radius is sqrt(1 / 30), about 0.18, so the cell's border never cuts it; a larger star
// needs a narrower range of centres. The sun's disc is full up to fromSun 0.9, half at 1 and gone
// at 1.1, with a wide halo added. Clouds are mixed in last and so cover stars and sun. They start
// at height 0.03 and are full from 0.23, and the 0.16 keeps their coordinates finite at the
// horizon.
inline constexpr std::string_view kSkyFragment = R"(
uniform vec3 uSunColor;
uniform vec4 uClouds;
uniform float uSunArea, uStars, uDrift;
uniform sampler2D uCloudMap;
in vec3 vDirection;
out vec4 outColor;

void main() {
  vec3 direction = normalize(vDirection);
  vec3 color = Air(direction);
  float height = abs(direction.y);
#if STARS
  vec3 place = direction * 70.0;
  vec3 chance = fract(floor(place) * vec3(0.1031, 0.1030, 0.0973));
  chance += dot(chance, chance.yxz + 33.33);
  chance = fract((chance.xxy + chance.yxx) * chance.zyx);
  vec3 toStar = fract(place) - 0.2 - 0.6 * chance;
  float star = max(1.0 - dot(toStar, toStar) * 30.0, 0.0);
  color += uStars * star * star * chance.x * chance.y * 1.6 * clamp(direction.y * 4.0, 0.0, 1.0);
#endif
  // The squared distance from the sun's centre, in its radii.
  float fromSun = (1.0 - dot(direction, uSunDirection)) * uSunArea;
  color += uSunColor * (clamp((1.1 - fromSun) * 5.0, 0.0, 1.0) + 2.4 / (fromSun + 5.0));
#if CLOUDS
  // One layer overhead and another far below, both thinning out towards the horizon.
  vec2 onLayer = direction.xz * (0.22 / (height + 0.16)) + vec2(uDrift, direction.y > 0.0 ? 0.0 : 0.43);
  float cloud = texture(uCloudMap, onLayer).a * clamp(height * 5.0 - 0.15, 0.0, 1.0);
  color = mix(color, uClouds.rgb, cloud * uClouds.a);
#endif
  outColor = vec4(color, 1.0);
}
)";

inline constexpr std::string_view kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uEye;
out vec2 vUv;
out vec4 vColor;

void main() {
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
  vUv = aUv;
  vColor = aColor;
#if FOG
  vColor.a *= 1.0 - clamp(distance(aPosition, uEye) * uFog.x + uFog.y, 0.0, 1.0);
#endif
}
)";

// FILL is the number of the style's fill, so the two must stay in step. A picture's colour is
// divided by its alpha because blending multiplies by alpha again: 0.25 at alpha 0.5 becomes 0.5,
// and the 0.004 avoids dividing by zero. Coverage takes just the texture's alpha, from a slightly
// sharper mip level. Glow needs no texture: it is 1 at the centre, 0.56 halfway out and 0 at the
// circle that touches the sides. Other values leave the plain vertex colour.
inline constexpr std::string_view kQuadFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;

void main() {
  outColor = vColor;
#if FILL == 0  // picture
  vec4 texel = texture(uTexture, vUv);
  outColor *= vec4(texel.rgb / max(texel.a, 0.004), texel.a);
#elif FILL == 1  // coverage
  outColor.a *= texture(uTexture, vUv, -0.4).a;
#elif FILL == 2  // glow
  vec2 fromCenter = vUv * 2.0 - 1.0;
  float glow = max(1.0 - dot(fromCenter, fromCenter), 0.0);
  outColor.a *= glow * glow;
#endif
}
)";

}  // namespace zv::shaders
