/*
 * Assembles the GLSL for the scene and interface shaders by joining shared snippets (display
 * curve, world bend, lighting, surface inputs) in front of a main function. GLSL wants a function
 * declared before it is called, so the order of the pieces matters. Only Prefix gives a #version
 * line, and TEXTURED and LIT_PER_CORNER are tested but not set here, so the compiled source must
 * be Prefix, then those defines, then the body. Vertex and fragment stages meet through the v_
 * names, whose types and flat qualifiers must agree. Joined texts are function statics, built on
 * the first call, so the returned views stay valid afterwards.
 */
#include "engine/render/gl/GlShaderSources.h"

namespace engine {

// The result has to open the source, since GLSL accepts nothing but blanks and comments ahead of
// #version. ES fragment shaders have no default precision for float, so without the precision line
// every float declaration there would fail to compile.
std::string GlShaderSources::Prefix(Dialect d) {
  if (d == Dialect::Es300) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  return "#version 330 core\n";
}

namespace {

// The display's gamma (x^(1/2.2)) from two square roots, within half an 8-bit step:
// software drivers spend far longer on pow, and every pixel pays it.
constexpr std::string_view kDisplay = R"(
vec3 ToDisplay(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  vec3 s1 = sqrt(c);
  return 1.0051224 * s1 + 0.0711451 * sqrt(s1) - 0.0780765 * c;
}
)";

// The world bend, read from the global render parameters; shared by every scene shader.
constexpr std::string_view kBend = R"(
uniform bool u_bendOn;
uniform bool u_horizonWaves;
uniform vec4 _CurveOrigin;
uniform vec4 _ReferenceDirection;
uniform vec4 _Scale;
uniform float _Curvature;
uniform float _FlatMargin;
uniform float _HorizonWaveFrequency;

// Drops the world away from the origin, quadratically with the distance beyond the flat
// margin, measured along the reference direction and across it.
vec3 Bend(vec3 p) {
  vec3 d = p - _CurveOrigin.xyz;
  vec2 forward = _ReferenceDirection.xz;
  float len = length(forward);
  forward = len > 1e-5 ? forward / len : vec2(0.0, 1.0);
  vec2 right = vec2(forward.y, -forward.x);
  float along = max(abs(dot(d.xz, forward)) - _FlatMargin, 0.0);
  float across = max(abs(dot(d.xz, right)) - _FlatMargin, 0.0);
  float drop = _Curvature * (_Scale.z * along * along + _Scale.x * across * across);
  if (u_horizonWaves) drop *= 1.0 + 0.3 * sin(dot(d.xz, right) * _HorizonWaveFrequency);
  p.y -= drop;
  return p;
}
)";

// The toy-like light of lit surfaces: wrapped diffuse, a small highlight and a rim. Lit
// materials run it for every pixel; broad ones (the ground) for every corner.
constexpr std::string_view kLighting = R"(
void Lighting(vec3 n, vec3 toEye, vec3 l, vec3 lightColor, vec3 ambient,
              out vec3 light, out vec3 glow) {
  float facing = dot(n, toEye);
  n = facing < 0.0 ? -n : n;
  // Wrapped diffuse keeps the shadow side soft and toy-like.
  float wrap = clamp(dot(n, l) * 0.5 + 0.5, 0.0, 1.0);
  light = ambient + lightColor * (wrap * wrap);
  // s^48 as s^32 * s^16, by squaring.
  float s2 = max(dot(n, normalize(l + toEye)), 0.0);
  s2 *= s2;
  float s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
  float edge = 1.0 - abs(facing);
  glow = lightColor * (s16 * s16 * s16 * 0.35) + edge * edge * edge * 0.25 * ambient;
}
)";

// The morph attributes are offsets, so zero weights leave the base mesh. The bend works on world
// positions, hence after u_model and before u_viewProjection, and v_toEye and the fog distance are
// taken from the bent point; normals are not bent. With a fog range of 10 to 30, a corner 15 away
// gets (15 - 10) / 20 = 0.25, and the 1e-4 floor avoids dividing by zero when both ends are equal.
// v_toEye and v_normal go out at any length, so whoever lights with them must normalize first.
constexpr std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec3 a_morphPosition0;
layout(location = 4) in vec3 a_morphNormal0;
layout(location = 5) in vec3 a_morphPosition1;
layout(location = 6) in vec3 a_morphNormal1;

uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProjection;
uniform vec2 u_blendWeights;
uniform vec4 u_textureScaleOffset;

uniform vec3 u_cameraPosition;
uniform vec3 u_viewDirection;
uniform bool u_orthographic;
uniform bool u_fog;
uniform vec2 u_fogRange;

uniform vec4 u_color;
uniform vec3 u_fogColor;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;

out vec3 v_toEye;
out vec3 v_normal;
out vec2 v_uv;
out float v_fog;
// What is the same for the whole draw reaches the pixels as flat inputs: software drivers
// fetch each uniform for every block of pixels, a flat input is one load.
flat out vec4 v_materialColor;
flat out vec3 v_fogColor;
flat out vec3 v_toLight;
flat out vec3 v_lightColor;
flat out vec3 v_ambient;
#ifdef LIT_PER_CORNER
out vec3 v_light;
out vec3 v_glow;
#ifndef TEXTURED
out vec3 v_display;
#endif
#endif

void main() {
  vec3 position = a_position + a_morphPosition0 * u_blendWeights.x
                + a_morphPosition1 * u_blendWeights.y;
  vec3 normal = a_normal + a_morphNormal0 * u_blendWeights.x + a_morphNormal1 * u_blendWeights.y;
  vec3 world = (u_model * vec4(position, 1.0)).xyz;
  if (u_bendOn) world = Bend(world);
  // Linear across a triangle, so the pixels need not know the projection.
  v_toEye = u_orthographic ? -u_viewDirection : u_cameraPosition - world;
  v_normal = u_normalMatrix * normal;
  v_uv = a_uv * u_textureScaleOffset.xy + u_textureScaleOffset.zw;
  // Haze changes slowly with distance: per corner is close enough and spares every pixel.
  v_fog = u_fog ? clamp((length(world - u_cameraPosition) - u_fogRange.x)
                        / max(u_fogRange.y - u_fogRange.x, 1e-4), 0.0, 1.0)
                : 0.0;
  v_materialColor = u_color;
  v_fogColor = u_fogColor;
  v_toLight = -u_lightDirection;
  v_lightColor = u_lightColor;
  v_ambient = u_ambient;
#ifdef LIT_PER_CORNER
  Lighting(normalize(v_normal), normalize(v_toEye), -u_lightDirection, u_lightColor, u_ambient,
           v_light, v_glow);
#ifndef TEXTURED
  // Untextured, the whole colour is the corners': between them only the display's curve
  // bends it, which across a triangle of a broad surface stays under a step.
  v_display = ToDisplay(mix(u_color.rgb * v_light + v_glow, u_fogColor, v_fog));
#endif
#endif
  gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

// Particles and 3D labels: world-space corners with their own colour.
constexpr std::string_view kSceneVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;

uniform mat4 u_viewProjection;

out vec2 v_uv;
out vec4 v_color;
out float v_atlas;

void main() {
  vec3 world = a_position;
  if (u_bendOn) world = Bend(world);
  v_uv = a_uv;
  // Their textures hold display values, so the colour turns to display at the corners.
  v_color = vec4(ToDisplay(a_color.rgb), a_color.a);
  v_atlas = 0.0;  // scene triangles sample their one texture
  gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

}  // namespace

// Lighting is included even without LIT_PER_CORNER, where main does not call it. That define has
// to be given to both stages or neither: the per-corner fragment shader reads outputs that exist
// here only when it is set, and the program would not link without them.
std::string_view GlShaderSources::MeshVertex() {
  // Each piece is copied into a std::string because two string_views cannot be added.
  static const std::string s = std::string(kDisplay) + std::string(kBend) + std::string(kLighting) +
                               std::string(kMeshVertex);
  return s;
}

// Writes the same v_uv, v_color and v_atlas as ScreenVertex, so it can link with the screen
// fragment shaders. ToDisplay clamps, so corner colours above 1 are cut to 1; alpha passes
// unchanged. There is no fog here.
std::string_view GlShaderSources::SceneVertex() {
  static const std::string s =
      std::string(kBend) + std::string(kDisplay) + std::string(kSceneVertex);
  return s;
}

namespace {

// What both scene surfaces share: their inputs, colour and texture, fog, and the
// conversion to the display's sRGB.
constexpr std::string_view kSurface = R"(
in vec3 v_toEye;
in vec3 v_normal;
in vec2 v_uv;
in float v_fog;
flat in vec4 v_materialColor;
flat in vec3 v_fogColor;

uniform sampler2D u_texture;

out vec4 o_color;

// Untextured materials (nearly all) are built without the sample.
vec4 Albedo() {
#ifdef TEXTURED
  return v_materialColor * texture(u_texture, v_uv);
#else
  return v_materialColor;
#endif
}

vec4 Finish(vec3 c, float alpha) {
  return vec4(ToDisplay(mix(c, v_fogColor, v_fog)), alpha);
}
)";

// Software drivers run both sides of every branch, so the shader has none: no light is a
// black one.
constexpr std::string_view kLitFragment = R"(
flat in vec3 v_toLight;
flat in vec3 v_lightColor;
flat in vec3 v_ambient;

void main() {
  vec4 albedo = Albedo();
  vec3 light, glow;
  Lighting(normalize(v_normal), normalize(v_toEye), v_toLight, v_lightColor, v_ambient, light,
           glow);
  o_color = Finish(albedo.rgb * light + glow, albedo.a);
}
)";

// The same light worked out at the corners: for broad, flat surfaces whose light hardly
// changes across a triangle, where every pixel of the screen would otherwise pay for it.
constexpr std::string_view kLitPerCornerFragment = R"(
#ifdef TEXTURED
in vec3 v_light;
in vec3 v_glow;

void main() {
  vec4 albedo = Albedo();
  o_color = Finish(albedo.rgb * v_light + v_glow, albedo.a);
}
#else
in vec3 v_display;

void main() {
  o_color = vec4(v_display, v_materialColor.a);
}
#endif
)";

// The albedo stands as the finished light, but it still goes through Finish, so unlit surfaces
// fade into the fog and reach display values just as lit ones do.
constexpr std::string_view kUnlitFragment = R"(
void main() {
  vec4 albedo = Albedo();
  o_color = Finish(albedo.rgb, albedo.a);
}
)";

}  // namespace

// kDisplay comes before kSurface because Finish calls ToDisplay. In Lighting a normal pointing
// away from the eye is flipped, so both sides of a surface are lit. The wrapped term falls to zero
// only when facing straight away from the light: side-on, dot is 0, wrap is 0.5 and its square
// still gives a quarter of the light colour.
std::string_view GlShaderSources::LitFragment() {
  static const std::string s = std::string(kDisplay) + std::string(kSurface) +
                               std::string(kLighting) + std::string(kLitFragment);
  return s;
}

// kLighting is left out because the vertex stage has already run it. Without a texture, v_display
// already holds fog and display curve, so passing it through Finish would apply both twice.
// kSurface is needed even then, for o_color and the material's alpha.
std::string_view GlShaderSources::LitPerCornerFragment() {
  static const std::string s =
      std::string(kDisplay) + std::string(kSurface) + std::string(kLitPerCornerFragment);
  return s;
}

// Nothing here reads the normal or light values the vertex shader writes; GLSL allows outputs that
// the next stage ignores.
std::string_view GlShaderSources::UnlitFragment() {
  static const std::string s =
      std::string(kDisplay) + std::string(kSurface) + std::string(kUnlitFragment);
  return s;
}

// Maps positions from 0..u_screenSize to clip space -1..1, with y growing upwards: at a width of
// 800, x = 200 becomes 200 / 800 * 2 - 1 = -0.5. Positions must be in the same unit as
// u_screenSize, and neither of its components may be zero.
std::string_view GlShaderSources::ScreenVertex() {
  static const std::string s = std::string(kDisplay) + R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_atlas;

uniform vec2 u_screenSize;

out vec2 v_uv;
out vec4 v_color;
out float v_atlas;

// A graphic's colour is one colour, or nearly: it turns to display at the corners, and
// its pixels (a dimmed screen is all of them) only multiply and blend.
void main() {
  v_uv = a_uv;
  v_color = vec4(ToDisplay(a_color.rgb), a_color.a);
  v_atlas = a_atlas;
  gl_Position = vec4(a_position / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";
  return s;
}

// For batches that sample nothing. It has no u_alphaClip either, so it discards no pixel whatever
// threshold is in use.
std::string_view GlShaderSources::ScreenPlainFragment() {
  return R"(
in vec4 v_color;

out vec4 o_color;

void main() {
  o_color = v_color;
}
)";
}

namespace {

// v_atlas picks the source: 0 takes the sprite, 1 the atlas. Texels and v_color are both display
// values by now, so they are multiplied without conversion. The clip tests alpha after tinting and
// keeps equality: at a threshold of 0.5, an opaque texel under a tint of alpha 0.4 is dropped,
// while exactly 0.5 stays.
constexpr std::string_view kScreenFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in float v_atlas;

uniform sampler2D u_texture;
uniform sampler2D u_atlas;
uniform float u_alphaClip;

out vec4 o_color;

void main() {
#if defined(SPRITE_ONLY)
  vec4 c = v_color * texture(u_texture, v_uv);
#elif defined(ATLAS_ONLY)
  // No sprite in the batch: its corners would read the plain white texture.
  vec4 c = v_color * mix(vec4(1.0), texture(u_atlas, v_uv), v_atlas);
#else
  // Both are sampled, so a mipmapped texture never loses its derivatives to a branch.
  vec4 c = v_color * mix(texture(u_texture, v_uv), texture(u_atlas, v_uv), v_atlas);
#endif
  // Masks shape the stencil by the image's coverage, not its rectangle.
  if (c.a < u_alphaClip) discard;
  o_color = c;
}
)";

}  // namespace

// With neither define set, the branch that samples both textures is compiled, so one batch can mix
// sprite and atlas corners.
std::string_view GlShaderSources::ScreenFragment() {
  return kScreenFragment;
}

// This variant ignores v_atlas, so its batch must hold no atlas corners: they would look up the
// sprite with atlas coordinates.
std::string_view GlShaderSources::ScreenSpriteFragment() {
  static const std::string s = "#define SPRITE_ONLY\n" + std::string(kScreenFragment);
  return s;
}

// Corners with v_atlas 0 come out in their plain colour here, so solid shapes can share a batch
// with atlas ones, but a sprite would lose its image.
std::string_view GlShaderSources::ScreenAtlasFragment() {
  static const std::string s = "#define ATLAS_ONLY\n" + std::string(kScreenFragment);
  return s;
}

}  // namespace engine
