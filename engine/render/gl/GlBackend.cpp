/*
 * Draws meshes, scene triangles and screen triangles through OpenGL and keeps the programs,
 * buffers, sprite textures and fences this takes. The constructor builds the programs and stops at
 * the first failure; the draw calls return at once while Ok() is false. A frame runs from
 * BeginFrame, which waits for an older frame, frees destroyed meshes and clears, through the draw
 * calls to EndFrame, which queues a fence. Meshes and sprites are uploaded at first use and then
 * found in caches. Draw calls put back the masks, blending and culling they change, because
 * BeginFrame sets these once a frame.
 */
#include "engine/render/gl/GlBackend.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/SpriteRasterizer.h"
#include "engine/render/TextureMips.h"

namespace engine {

namespace {

// Returns 0 with the driver's log in `error`, cut to 2047 characters, and leaves no shader object
// behind on failure.
GLuint Compile(GLenum type, const std::string& source, std::string& error) {
  GLuint s = glCreateShader(type);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Looked up once at static initialisation, so setting uniforms needs no lookup by name for the
// global parameters.
const int kBendOn = ShaderGlobals::PropertyToID("BEND_ON");
const int kHorizonWaves = ShaderGlobals::PropertyToID("HORIZON_WAVES");
const int kCurveOrigin = ShaderGlobals::PropertyToID("_CurveOrigin");
const int kReferenceDirection = ShaderGlobals::PropertyToID("_ReferenceDirection");
const int kCurvature = ShaderGlobals::PropertyToID("_Curvature");
const int kScale = ShaderGlobals::PropertyToID("_Scale");
const int kFlatMargin = ShaderGlobals::PropertyToID("_FlatMargin");
const int kWaveFrequency = ShaderGlobals::PropertyToID("_HorizonWaveFrequency");

glm::vec3 Rgb(const Color& c) {
  return {c.r, c.g, c.b};
}
// A plain 2.2 power, not the piecewise sRGB curve: 0.5 gives about 0.73. The clamp keeps negative
// input away from `pow`, which would return NaN.
float ToSrgb(float c) {
  return std::pow(std::clamp(c, 0.0f, 1.0f), 1 / 2.2f);
}

// The piecewise sRGB curve, with its straight part near black; byte 128 gives about 0.216.
float SrgbToLinear(uint8_t byte) {
  const float s = byte / 255.0f;
  return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
}

// An sRGB byte as the display value the scene's programs give its linear value.
const std::array<uint8_t, 256>& SrgbToDisplay() {
  // Built at the first call, so converting an image costs a lookup per channel instead of two
  // `pow` calls. The two curves don't cancel out: byte 128 becomes 127, and byte 10 becomes 18.
  static const std::array<uint8_t, 256> table = [] {
    std::array<uint8_t, 256> t{};
    for (int i = 0; i < 256; ++i)
      t[i] = static_cast<uint8_t>(std::lround(ToSrgb(SrgbToLinear(static_cast<uint8_t>(i))) * 255));
    return t;
  }();
  return table;
}

// Texels past the centre's edge that filtering may blend in: bilinear half a texel, and
// the first two smaller levels of a centre drawn at down to a quarter of its size.
constexpr int kCentreMargin = 4;

// The one colour of a sliced image's centre, linear, or none when its texels differ.
std::optional<Color> UniformCentre(const Bitmap& image, glm::vec4 border) {
  // Insets run left, bottom, right, top; the image's rows top-down.
  const int x0 = static_cast<int>(border.x) - kCentreMargin;
  // The margin widens the compared area on every side. A 64-pixel width with insets of 20 gives x0
  // = 16 and x1 = 48, so columns 16 to 47 must match.
  const int x1 = image.Width() - static_cast<int>(border.z) + kCentreMargin;
  const int y0 = static_cast<int>(border.w) - kCentreMargin;
  const int y1 = image.Height() - static_cast<int>(border.y) + kCentreMargin;
  // An inset under 4 pixels pushes the widened area outside the image, and such a sprite reports
  // no uniform centre even if its texels are equal.
  if (x0 < 0 || y0 < 0 || x1 > image.Width() || y1 > image.Height() || x0 >= x1 || y0 >= y1)
    return std::nullopt;
  const auto& px = image.Pixels();
  const auto at = [&](int x, int y) {
    return &px[(static_cast<size_t>(y) * image.Width() + x) * 4];
  };
  const uint8_t* first = at(x0, y0);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (!std::equal(first, first + 4, at(x, y))) return std::nullopt;
  // Alpha is stored linearly, so it is only scaled to 0..1.
  return Color{SrgbToLinear(first[0]), SrgbToLinear(first[1]), SrgbToLinear(first[2]),
               first[3] / 255.0f};
}

// Display texels are sampled just as stored; with the sRGB format the GPU turns them into linear
// values while sampling.
GLint Format(bool display) {
  return display ? GL_RGBA8 : GL_SRGB8_ALPHA8;
}

}  // namespace

GlBackend::GlBackend(std::filesystem::path contentRoot, GlShaderSources::Dialect dialect)
    : _contentRoot(std::move(contentRoot)), _dialect(dialect) {
  // Every mesh shader is built twice, without and with a texture, and FindProgram picks between
  // the two. A return here leaves the remaining handles unset, which the destructor allows for.
  for (bool textured : {false, true}) {
    if (!BuildProgram("Lit", GlShaderSources::LitFragment(), textured)) return;
    if (!BuildProgram("LitPerCorner", GlShaderSources::LitPerCornerFragment(), textured,
                      "#define LIT_PER_CORNER\n"))
      return;
    if (!BuildProgram("Unlit", GlShaderSources::UnlitFragment(), textured)) return;
  }
  if (!BuildScreenProgram()) return;
  if (!BuildSceneProgram()) return;
  // Bound wherever a draw has no texture of its own, so the sampler always has something to read.
  Bitmap white(1, 1);
  white.Set(0, 0, {255, 255, 255, 255});
  _white = CreateTexture(white);
}

GlBackend::~GlBackend() {
  // With the context gone, its objects are gone too, and there is nothing left to delete through
  // it.
  if (_contextLost) return;
  for (void* fence : _frameDone)
    if (fence) glDeleteSync(static_cast<GLsync>(fence));
  for (auto& p : _programs) glDeleteProgram(p.program.id);
  for (auto& [serial, m] : _meshes) Free(m);
  // A sprite used both on screen and on a mesh has a texture in each cache. Textures from
  // CreateTexture and CreateAtlasTexture aren't recorded here; their callers release them through
  // DestroyTexture.
  for (auto* cache : {&_textures, &_materialTextures})
    for (auto& [sprite, t] : *cache) glDeleteTextures(1, &t);
  // Ids are 0 for programs the constructor never reached.
  for (const ScreenProgram* p : {&_screen, &_screenSprite, &_screenAtlas, &_screenPlain})
    if (p->id) glDeleteProgram(p->id);
  if (_screenBuffers.vao) {
    glDeleteVertexArrays(1, &_screenBuffers.vao);
    glDeleteBuffers(1, &_screenBuffers.vbo);
    glDeleteBuffers(1, &_screenBuffers.ibo);
  }
  if (_scene.program.id) {
    glDeleteProgram(_scene.program.id);
    glDeleteVertexArrays(1, &_scene.vao);
    glDeleteBuffers(1, &_scene.vbo);
    glDeleteBuffers(1, &_scene.ibo);
  }
  if (_white) glDeleteTextures(1, &_white);
}

namespace {
// Compiles and links one program; 0 with `error` set on failure.
GLuint Link(const std::string& prefix, std::string_view vertex, std::string_view fragment,
            const std::string& name, std::string& error) {
  std::string why;
  GLuint vs = Compile(GL_VERTEX_SHADER, prefix + std::string(vertex), why);
  if (!vs) {
    error = "shader " + name + " (vertex): " + why;
    return 0;
  }
  GLuint fs = Compile(GL_FRAGMENT_SHADER, prefix + std::string(fragment), why);
  if (!fs) {
    // No program owns the vertex shader yet, so it has to be deleted by hand.
    glDeleteShader(vs);
    error = "shader " + name + " (fragment): " + why;
    return 0;
  }
  GLuint id = glCreateProgram();
  glAttachShader(id, vs);
  glAttachShader(id, fs);
  glLinkProgram(id);
  // Attached shaders are only marked for deletion and go when the program does, so every path
  // below has just the program to free.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(id, sizeof log, nullptr, log);
    error = "shader " + name + " (link): " + log;
    glDeleteProgram(id);
    return 0;
  }
  return id;
}

// A vertex array with its own vertex and index buffers, made and bound for its layout.
void MakeBound(uint32_t& vao, uint32_t& vbo, uint32_t& ibo) {
  // Everything stays bound on return: the attribute pointers the caller sets next are recorded in
  // this vertex array together with the vertex buffer bound at that moment. The index buffer
  // binding is part of the vertex array as well.
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
}
}  // namespace

bool GlBackend::LinkScreenProgram(ScreenProgram& p, std::string_view fragment,
                                  const std::string& name) {
  p.id = Link(GlShaderSources::Prefix(_dialect), GlShaderSources::ScreenVertex(), fragment, name,
              _error);
  if (!p.id) return false;
  // A uniform the program doesn't have gets location -1, which glUniform calls ignore, so the four
  // screen programs can share one struct.
  p.screenSize = glGetUniformLocation(p.id, "u_screenSize");
  p.texture = glGetUniformLocation(p.id, "u_texture");
  p.atlas = glGetUniformLocation(p.id, "u_atlas");
  p.alphaClip = glGetUniformLocation(p.id, "u_alphaClip");
  return true;
}

bool GlBackend::BuildScreenProgram() {
  if (!LinkScreenProgram(_screen, GlShaderSources::ScreenFragment(), "Screen") ||
      !LinkScreenProgram(_screenSprite, GlShaderSources::ScreenSpriteFragment(), "Screen sprite") ||
      !LinkScreenProgram(_screenAtlas, GlShaderSources::ScreenAtlasFragment(), "Screen atlas") ||
      !LinkScreenProgram(_screenPlain, GlShaderSources::ScreenPlainFragment(), "Screen plain")) {
    return false;
  }
  // All four programs draw from this one vertex array, so their vertex shader must keep attributes
  // 0 to 3 in this order: position, uv, colour, atlas.
  MakeBound(_screenBuffers.vao, _screenBuffers.vbo, _screenBuffers.ibo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex),
                        reinterpret_cast<void*>(offsetof(ScreenVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex),
                        reinterpret_cast<void*>(offsetof(ScreenVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex),
                        reinterpret_cast<void*>(offsetof(ScreenVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex),
                        reinterpret_cast<void*>(offsetof(ScreenVertex, atlas)));
  // Unbound so that a later index buffer binding can't end up in this vertex array.
  glBindVertexArray(0);
  return true;
}

bool GlBackend::BuildProgram(const std::string& name, std::string_view fragment, bool textured,
                             std::string_view defines) {
  // The defines go ahead of the shader source and choose its variant at compile time.
  const std::string prefix = GlShaderSources::Prefix(_dialect) +
                             (textured ? "#define TEXTURED\n" : "") + std::string(defines);
  GLuint id = Link(prefix, GlShaderSources::MeshVertex(), fragment, name, _error);
  if (!id) return false;
  // The id is made from the shader's name, and FindProgram compares it with the material's
  // ShaderId.
  _programs.push_back({ShaderGlobals::PropertyToID(name), textured, Locate(id)});
  return true;
}

GlBackend::Program GlBackend::Locate(uint32_t id) {
  Program p;
  p.id = id;
  // Programs lacking some of these uniforms get -1 for them and ignore the writes, so one list
  // serves the mesh programs and the scene program.
  auto u = [&](const char* n) { return glGetUniformLocation(id, n); };
  p.model = u("u_model");
  p.normalMatrix = u("u_normalMatrix");
  p.viewProjection = u("u_viewProjection");
  p.blendWeights = u("u_blendWeights");
  p.textureScaleOffset = u("u_textureScaleOffset");
  p.bendOn = u("u_bendOn");
  p.horizonWaves = u("u_horizonWaves");
  p.curveOrigin = u("_CurveOrigin");
  p.referenceDirection = u("_ReferenceDirection");
  p.scale = u("_Scale");
  p.curvature = u("_Curvature");
  p.flatMargin = u("_FlatMargin");
  p.waveFrequency = u("_HorizonWaveFrequency");
  p.color = u("u_color");
  p.texture = u("u_texture");
  p.cameraPosition = u("u_cameraPosition");
  p.viewDirection = u("u_viewDirection");
  p.orthographic = u("u_orthographic");
  p.lightDirection = u("u_lightDirection");
  p.lightColor = u("u_lightColor");
  p.ambient = u("u_ambient");
  p.fog = u("u_fog");
  p.fogColor = u("u_fogColor");
  p.fogRange = u("u_fogRange");
  return p;
}

bool GlBackend::BuildSceneProgram() {
  // Scene triangles pair their own vertex shader with the fragment shader of screen sprites, so
  // the alpha clip is looked up apart from the uniforms in Locate.
  GLuint id = Link(GlShaderSources::Prefix(_dialect), GlShaderSources::SceneVertex(),
                   GlShaderSources::ScreenSpriteFragment(), "Scene", _error);
  if (!id) return false;
  _scene.program = Locate(id);
  _scene.alphaClip = glGetUniformLocation(id, "u_alphaClip");
  MakeBound(_scene.vao, _scene.vbo, _scene.ibo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SceneVertex),
                        reinterpret_cast<void*>(offsetof(SceneVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SceneVertex),
                        reinterpret_cast<void*>(offsetof(SceneVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SceneVertex),
                        reinterpret_cast<void*>(offsetof(SceneVertex, color)));
  glBindVertexArray(0);
  return true;
}

// Finds the program for the material's shader, with or without texture, and remembers the answer
// per shader id. In the table -2 means not looked up yet, -1 means no such program, and other
// values index `_programs`. Shader ids index the table directly, so they must not be negative.
GlBackend::Program* GlBackend::FindProgram(const Material& m) {
  const auto id = static_cast<size_t>(m.ShaderId());
  if (id >= _programByShader.size()) _programByShader.resize(id + 1, {-2, -2});
  const bool textured = m.Texture().Get() != nullptr;
  int& index = _programByShader[id][textured];
  if (index == -2) {
    // Stored before the search, so a missing shader is searched for only once.
    index = -1;
    for (size_t i = 0; i < _programs.size(); ++i) {
      if (_programs[i].shaderId == m.ShaderId() && _programs[i].textured == textured)
        index = static_cast<int>(i);
    }
  }
  return index < 0 ? nullptr : &_programs[index].program;
}

// The new texture is left bound, with its parameters set but no storage yet.
TextureHandle GlBackend::NewTexture(int minFilter, int wrap) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return t;
}

TextureHandle GlBackend::CreateTexture(const Bitmap& image) {
  const TextureHandle t = NewTexture(GL_LINEAR, GL_REPEAT);
  Upload(t, image, false, Texels::Display);
  return t;
}

void GlBackend::UpdateTexture(TextureHandle texture, const Bitmap& image) {
  // Upload specifies the whole image again, so the new one may differ in size from the old.
  Upload(texture, image, false, Texels::Display);
}

void GlBackend::Flip(const Bitmap& image, int top, int bottom, Texels texels) {
  // Images run top-down and sample with v up, so row `top` goes up last.
  const size_t row = static_cast<size_t>(image.Width()) * 4;
  // Only the rows from `top` up to but not including `bottom` are copied. For rows 2 to 5, row 4
  // lands first in the buffer and row 2 last.
  _flipped.resize(row * (bottom - top));
  for (int y = top; y < bottom; ++y)
    std::copy_n(&image.Pixels()[y * row], row, &_flipped[(bottom - 1 - y) * row]);
  // sRGB texels stay as they are, since their texture format has the GPU decode them.
  if (texels == Texels::Srgb) return;
  const auto& display = SrgbToDisplay();
  // Red, green and blue go through the table; the fourth byte, alpha, is skipped.
  for (size_t i = 0; i < _flipped.size(); i += 4)
    for (size_t c = i; c < i + 3; ++c) _flipped[c] = display[_flipped[c]];
}

// Texts and screen images are drawn at their own size and go without mipmaps. Sprites may
// be drawn small (particles, textured meshes): their chain is halved here on the CPU, as
// the driver's own generation of sRGB levels stalls the first frame building shaders.
void GlBackend::Upload(TextureHandle texture, const Bitmap& image, bool mipmapped, Texels texels) {
  if (!texture) return;
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  int w = std::max(image.Width(), 1), h = std::max(image.Height(), 1);
  Flip(image, 0, image.Height(), texels);
  // A 0 by 0 image goes up as a single opaque white texel.
  if (image.Empty()) _flipped.assign(4, 255);
  const GLint format = Format(texels == Texels::Display);
  glTexImage2D(GL_TEXTURE_2D, 0, format, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, _flipped.data());
  int level = 0;
  // Each pass overwrites `_flipped` with the next smaller level. An 8 by 2 image yields 4 by 1, 2
  // by 1 and 1 by 1, so `level` ends at 3.
  while (mipmapped && (w > 1 || h > 1)) {
    TextureMips::Halve(_flipped, w, h);
    glTexImage2D(GL_TEXTURE_2D, ++level, format, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 _flipped.data());
  }
  // Limits sampling to the levels just uploaded; the filter below must agree, since a mipmapped
  // filter needs a complete chain.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
}

TextureHandle GlBackend::CreateAtlasTexture(const Bitmap& image) {
  // Clamped, so filtering at one edge of the page doesn't blend in texels from the opposite edge.
  const TextureHandle t = NewTexture(GL_LINEAR, GL_CLAMP_TO_EDGE);
  // Null data only reserves storage; the rows are filled by the same path that later updates them.
  glTexImage2D(GL_TEXTURE_2D, 0, Format(true), std::max(image.Width(), 1),
               std::max(image.Height(), 1), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  UpdateTextureRows(t, image, 0, image.Height());
  return t;
}

void GlBackend::UpdateTextureRows(TextureHandle texture, const Bitmap& image, int top, int bottom) {
  // After clamping, a range that is empty or wholly outside the image uploads nothing.
  top = std::max(top, 0);
  bottom = std::min(bottom, image.Height());
  if (!texture || top >= bottom) return;
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  Flip(image, top, bottom, Texels::Display);
  // The texture's rows run bottom-up, so the offset counts from the image's end: rows 10 to 19 of
  // a 256-row image go to texture rows 236 to 245. The texture must already have the image's size.
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, image.Height() - bottom, image.Width(), bottom - top,
                  GL_RGBA, GL_UNSIGNED_BYTE, _flipped.data());
}

void GlBackend::DestroyTexture(TextureHandle texture) {
  // The white texel is shared by many draws and must outlive any single caller's handle.
  if (!texture || texture == _white || _contextLost) return;
  GLuint t = texture;
  glDeleteTextures(1, &t);
}

TextureHandle GlBackend::SpriteTexture(const Sprite* sprite) {
  return SpriteTexture(sprite, Texels::Display);
}

TextureHandle GlBackend::SpriteTexture(const Sprite* sprite, Texels texels) {
  if (!sprite) return _white;
  // Each encoding has its own cache, because the stored bytes and the texture format both differ
  // between them.
  auto& cache = texels == Texels::Display ? _textures : _materialTextures;
  // Sprites are found by address, and a hit returns without looking at the recipe again.
  if (auto it = cache.find(sprite); it != cache.end()) return it->second;
  Bitmap img;
  std::string error;
  // On failure `img` holds the magenta placeholder, which is uploaded and cached like any image,
  // so the message isn't repeated on every draw.
  if (!SpriteRasterizer::Rasterize(*sprite, _contentRoot, img, error)) Log::Info(error);
  const TextureHandle t = NewTexture(GL_LINEAR_MIPMAP_LINEAR, GL_REPEAT);
  Upload(t, img, true, texels);
  cache.emplace(sprite, t);
  // Worked out now because the pixels are dropped once this function returns.
  if (sprite->Sliced()) _slicedCentres[sprite] = UniformCentre(img, sprite->_border);
  return t;
}

std::optional<Color> GlBackend::SlicedCentreColor(const Sprite* sprite) {
  if (!sprite || !sprite->Sliced()) return std::nullopt;
  // Called for its side effect: the first rasterising of a sliced sprite fills `_slicedCentres`.
  // The texture itself isn't needed here.
  SpriteTexture(sprite);
  const auto it = _slicedCentres.find(sprite);
  return it == _slicedCentres.end() ? std::nullopt : it->second;
}

// Returns the GPU copy of a mesh, filling its buffers at first use and again whenever the version
// changes. An unchanged mesh costs one lookup and leaves the bindings alone.
GlBackend::GpuMesh& GlBackend::Upload(const Mesh& mesh) {
  GpuMesh& g = _meshes[mesh.Serial()];
  if (g.vao && g.version == mesh.Version()) return g;
  const MeshData& d = mesh.Data();
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  g.version = mesh.Version();
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, d.vertices.size() * sizeof(MeshVertex), d.vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  // Morph targets ride in their own buffer: position and normal offsets per shape.
  const size_t shapes = std::min<size_t>(d.blendShapes.size(), 2);
  // At most two shapes are used, as each takes two of the four morph attributes.
  if (shapes > 0) {
    if (!g.morphVbo) glGenBuffers(1, &g.morphVbo);
    // Twelve floats per vertex: position and normal offsets of the first shape, then of the
    // second. Starting from zero means a missing shape or a short delta list moves nothing.
    _scratch.assign(d.vertices.size() * 12, 0.0f);
    for (size_t s = 0; s < shapes; ++s) {
      const BlendShape& b = d.blendShapes[s];
      for (size_t v = 0; v < d.vertices.size(); ++v) {
        // Vertex 3 of the second shape starts at float 3 * 12 + 6 = 42, with its normal offset at
        // 45.
        float* o = &_scratch[v * 12 + s * 6];
        if (v < b.deltaPositions.size()) std::copy_n(&b.deltaPositions[v].x, 3, o);
        if (v < b.deltaNormals.size()) std::copy_n(&b.deltaNormals[v].x, 3, o + 3);
      }
    }
    glBindBuffer(GL_ARRAY_BUFFER, g.morphVbo);
    glBufferData(GL_ARRAY_BUFFER, _scratch.size() * sizeof(float), _scratch.data(), GL_STATIC_DRAW);
    // Attributes 3 to 6 start 0, 12, 24 and 36 bytes into the 48-byte record.
    for (int a = 0; a < 4; ++a) {
      glEnableVertexAttribArray(3 + a);
      glVertexAttribPointer(3 + a, 3, GL_FLOAT, GL_FALSE, 12 * sizeof(float),
                            reinterpret_cast<void*>(a * 3 * sizeof(float)));
    }
  } else {
    // With its array disabled an attribute reads a constant, here zero. The disabling matters when
    // a mesh that had shapes is uploaded again without them.
    for (int a = 0; a < 4; ++a) {
      glDisableVertexAttribArray(3 + a);
      glVertexAttrib3f(3 + a, 0, 0, 0);
    }
  }
  // Bound while the vertex array is, so drawing later needs only the vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, d.indices.size() * sizeof(uint32_t), d.indices.data(),
               GL_STATIC_DRAW);
  return g;
}

void GlBackend::Free(GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
  if (m.morphVbo) glDeleteBuffers(1, &m.morphVbo);
  // Zeroed handles make a later Upload create new objects instead of using deleted names.
  m = {};
}

void GlBackend::BeginFrame(const RenderFrame& frame) {
  // Frames queued faster than the GPU draws them pile up in the driver (and its memory).
  if (void*& oldest = _frameDone.front()) {
    // The front slot holds the oldest fence still kept. The wait's result isn't read, so after a
    // second the frame goes ahead even if the GPU is behind.
    auto fence = static_cast<GLsync>(oldest);
    glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);  // a second at most
    glDeleteSync(fence);
    oldest = nullptr;
  }
  _frame = frame;
  _destroyedMeshes.clear();
  Mesh::TakeDestroyedSerials(_destroyedMeshes);
  // Destroyed meshes are known only by serial; one that was never drawn has no entry and is passed
  // over.
  for (uint64_t serial : _destroyedMeshes) {
    if (auto it = _meshes.find(serial); it != _meshes.end()) {
      Free(it->second);
      _meshes.erase(it);
    }
  }
  // Makes the `frameSet` mark of every program out of date, so each reloads its frame uniforms at
  // its first use in this frame.
  ++_frameNumber;
  glViewport(0, 0, frame.width, frame.height);
  // The programs write display values directly, so the linear clear colour needs the same
  // conversion to match them.
  glClearColor(ToSrgb(frame.clearColor.r), ToSrgb(frame.clearColor.g), ToSrgb(frame.clearColor.b),
               1);
  // glClear obeys the write masks, so these are opened before it.
  glDepthMask(GL_TRUE);
  glStencilMask(0xff);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Meshes are wound with their face normal by the right-hand rule; on a left-handed
  // screen that reads clockwise.
  glFrontFace(GL_CW);
}

void GlBackend::SetFrameUniforms(Program& p) {
  // Frame uniforms are sent once per program and frame. They go to the program in use, so the
  // caller must have called glUseProgram for `p` first.
  if (p.frameSet == _frameNumber) return;
  p.frameSet = _frameNumber;
  const RenderFrame& f = _frame;
  glm::mat4 vp = f.projection * f.view;
  glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
  glUniform3fv(p.cameraPosition, 1, &f.cameraPosition.x);
  glm::vec3 viewDir = glm::vec3(glm::inverse(f.view)[2]);
  glUniform3fv(p.viewDirection, 1, &viewDir.x);
  glUniform1i(p.orthographic, f.orthographic);
  // No light is a black one shining along the view, which keeps the highlight's half vector
  // away from zero.
  const glm::vec3 lightDirection = f.hasLight ? f.lightDirection : viewDir;
  glUniform3fv(p.lightDirection, 1, &lightDirection.x);
  glm::vec3 lc = f.hasLight ? Rgb(f.lightColor) : glm::vec3(0.0f), amb = Rgb(f.ambient),
            fogc = Rgb(f.fogColor);
  glUniform3fv(p.lightColor, 1, &lc.x);
  glUniform3fv(p.ambient, 1, &amb.x);
  glUniform1i(p.fog, f.fog);
  glUniform3fv(p.fogColor, 1, &fogc.x);
  glUniform2f(p.fogRange, f.fogStart, f.fogEnd);
  glUniform1i(p.texture, 0);
  // Without globals the bend parameters keep their earlier values; the bend is then on only if a
  // material asks for it.
  if (const ShaderGlobals* g = f.globals) {
    const glm::vec4 origin = g->GetGlobalVector(kCurveOrigin);
    const glm::vec4 reference = g->GetGlobalVector(kReferenceDirection);
    const glm::vec4 scale = g->GetGlobalVector(kScale);
    glUniform4fv(p.curveOrigin, 1, &origin.x);
    glUniform4fv(p.referenceDirection, 1, &reference.x);
    glUniform4fv(p.scale, 1, &scale.x);
    glUniform1f(p.curvature, g->GetGlobalFloat(kCurvature));
    glUniform1f(p.flatMargin, g->GetGlobalFloat(kFlatMargin));
    glUniform1f(p.waveFrequency, g->GetGlobalFloat(kWaveFrequency));
  }
}

void GlBackend::SetBendUniforms(const Program& p, bool materialBend, bool materialWaves) {
  const ShaderGlobals* g = _frame.globals;
  // Either the material or the global keyword is enough to turn an effect on, so this is set per
  // material and not once a frame.
  glUniform1i(p.bendOn, materialBend || (g && g->IsKeywordEnabled(kBendOn)));
  glUniform1i(p.horizonWaves, materialWaves || (g && g->IsKeywordEnabled(kHorizonWaves)));
}

// Draws the items in the order given and resends state only where an item differs from the one
// before, so neighbours that share material and mesh are cheapest. Sorting is left to the caller.
void GlBackend::DrawMeshes(std::span<const DrawItem> items, bool transparent) {
  if (items.empty() || !Ok()) return;
  if (transparent) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still tested against depth but don't write it, so they can't hide
    // one another.
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  Program* current = nullptr;
  const Material* currentMaterial = nullptr;
  uint32_t currentVao = 0;
  glm::vec2 currentOffset{0.0f};
  bool offsetSet = false;
  for (const DrawItem& item : items) {
    const Material& m = *item.material;
    if (&m != currentMaterial) {
      Program* p = FindProgram(m);
      if (!p) {
        // One message per shader name, however many items and frames use it.
        if (std::find(_warned.begin(), _warned.end(), m.Shader()) == _warned.end()) {
          _warned.push_back(m.Shader());
          Log::Info(
              (m.AssetPath().empty() ? std::string("a material") : "material " + m.AssetPath()) +
              ": no shader named '" + m.Shader() + "'; its renderers are not drawn");
        }
        // `currentMaterial` keeps its value, so the next item with this material is looked up and
        // skipped again and never drawn with the previous program.
        continue;
      }
      if (p != current) {
        glUseProgram(p->id);
        current = p;
        SetFrameUniforms(*p);
      }
      currentMaterial = &m;
      const Color& c = m.GetColor();
      glUniform4f(p->color, c.r, c.g, c.b, c.a);
      // Scale and offset come from the material as well as the item, so the last value sent no
      // longer holds even if the item's offset is the same.
      offsetSet = false;
      SetBendUniforms(*p, m.IsKeywordEnabled("BEND_ON"), m.IsKeywordEnabled("HORIZON_WAVES"));
      if (m.Texture().Get()) {
        glActiveTexture(GL_TEXTURE0);
        // Meshes use the sRGB copy, so the shader works with linear colour.
        glBindTexture(GL_TEXTURE_2D, SpriteTexture(m.Texture().Get(), Texels::Srgb));
      }
    }
    if (!offsetSet || item.textureOffset != currentOffset) {
      glm::vec2 s = m.TextureScale(), o = m.TextureOffset() + item.textureOffset;
      glUniform4f(current->textureScaleOffset, s.x, s.y, o.x, o.y);
      currentOffset = item.textureOffset;
      offsetSet = true;
    }
    GpuMesh& gm = Upload(*item.mesh);
    // Upload binds no vertex array other than the one it returns, so `currentVao` stays true even
    // when it refills a mesh.
    if (gm.vao != currentVao) {
      glBindVertexArray(gm.vao);
      currentVao = gm.vao;
    }
    glUniformMatrix4fv(current->model, 1, GL_FALSE, glm::value_ptr(item.model));
    // The inverse transpose keeps normals perpendicular to surfaces scaled unevenly: a scale of 2
    // along x halves a normal's x.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix3fv(current->normalMatrix, 1, GL_FALSE, glm::value_ptr(nm));
    glUniform2f(current->blendWeights, item.blendWeights[0], item.blendWeights[1]);
    const SubMesh& sub = item.mesh->Data().submeshes[item.submesh];
    // The last argument is a byte offset into the bound index buffer: first index 300 is byte
    // 1200.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(sub.firstIndex * sizeof(uint32_t)));
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlBackend::DrawSceneTriangles(std::span<const SceneVertex> vertices,
                                   std::span<const uint16_t> indices, TextureHandle texture) {
  if (indices.empty() || !Ok()) return;
  Program& p = _scene.program;
  glUseProgram(p.id);
  SetFrameUniforms(p);
  // There is no material here, so only the global keywords can bend these triangles.
  SetBendUniforms(p, false, false);
  glUniform1f(_scene.alphaClip, 0.0f);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  // Both sides are drawn, so the winding of the caller's triangles doesn't matter.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage builds up: half over half gives 0.5 + 0.5 * 0.5 =
  // 0.75, where the colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture ? texture : _white);
  glBindVertexArray(_scene.vao);
  glBindBuffer(GL_ARRAY_BUFFER, _scene.vbo);
  // New storage for each batch lets the driver leave the previous one to draws still in flight.
  glBufferData(GL_ARRAY_BUFFER, vertices.size_bytes(), vertices.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _scene.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size_bytes(), indices.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Meshes rely on the culling BeginFrame turned on, so it has to come back.
  glEnable(GL_CULL_FACE);
}

void GlBackend::ClearStencil() {
  // The stencil write mask limits glClear too, so it must be fully open.
  glStencilMask(0xff);
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);
}

void GlBackend::DrawScreenTriangles(std::span<const ScreenVertex> vertices,
                                    std::span<const uint16_t> indices, TextureHandle texture,
                                    const ScreenDrawState& state) {
  if (indices.empty() || !Ok()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const GLboolean c = state.colorWrite ? GL_TRUE : GL_FALSE;
  // With colour writes off, a mask shape can go into the stencil buffer without showing.
  glColorMask(c, c, c, c);
  float clip = 0;
  switch (state.stencil) {
    case StencilMode::None:
      glDisable(GL_STENCIL_TEST);
      break;
    case StencilMode::WriteMask:
      glEnable(GL_STENCIL_TEST);
      glStencilMask(0xff);
      // Every fragment that survives the shader writes `stencilRef`. The clip of 0.5 is passed on
      // as `u_alphaClip`, and it also rules out the plain program, which isn't given that value.
      glStencilFunc(GL_ALWAYS, state.stencilRef, 0xff);
      glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
      clip = 0.5f;
      break;
    case StencilMode::InsideMask:
    case StencilMode::OutsideMask:
      glEnable(GL_STENCIL_TEST);
      // Testing against a mask must leave it unchanged for the draws that follow. With a reference
      // of 1, InsideMask draws where the stencil holds 1 and OutsideMask everywhere else.
      glStencilMask(0);
      glStencilFunc(state.stencil == StencilMode::InsideMask ? GL_EQUAL : GL_NOTEQUAL,
                    state.stencilRef, 0xff);
      glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
      break;
  }
  // Without an atlas page no corner samples one: the sprite alone is read; without a
  // sprite, the atlas page alone.
  const ScreenProgram& p = state.plain && clip == 0  ? _screenPlain
                           : state.atlas && !texture ? _screenAtlas
                           : state.atlas             ? _screen
                                                     : _screenSprite;
  glUseProgram(p.id);
  glUniform2f(p.screenSize, static_cast<float>(_frame.width), static_cast<float>(_frame.height));
  // The plain program is given no textures, so neither unit is touched for it.
  if (&p != &_screenPlain) {
    glUniform1i(p.texture, 0);
    glUniform1i(p.atlas, 1);
    glUniform1f(p.alphaClip, clip);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, state.atlas ? state.atlas : _white);
    // Unit 0 is made active last because the upload functions bind to whichever unit is active.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? texture : _white);
  }
  glBindVertexArray(_screenBuffers.vao);
  glBindBuffer(GL_ARRAY_BUFFER, _screenBuffers.vbo);
  glBufferData(GL_ARRAY_BUFFER, vertices.size_bytes(), vertices.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _screenBuffers.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size_bytes(), indices.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
  glBindVertexArray(0);
  // Closed masks would carry over into later draws and clears.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xff);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

void GlBackend::EndFrame() {
  // Moves the front slot, normally emptied by BeginFrame, to the back for this frame's fence. With
  // two slots, for example, frame 3 would wait for frame 1.
  std::rotate(_frameDone.begin(), _frameDone.begin() + 1, _frameDone.end());
  // Still set only if no BeginFrame waited on it, so it is deleted to avoid a leak.
  if (void* stale = _frameDone.back()) glDeleteSync(static_cast<GLsync>(stale));
  _frameDone.back() = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
}

void GlBackend::Finish() {
  glFinish();
}

bool GlBackend::ReadPixels(Bitmap& out) {
  // Uses the size given to the last BeginFrame. The buffer must have its full size before GL
  // writes into it.
  out.Resize(_frame.width, _frame.height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, _frame.width, _frame.height, GL_RGBA, GL_UNSIGNED_BYTE, out.Pixels().data());
  // GL rows run bottom-up; images run top-down.
  out.FlipRows();
  // Blending leaves varying alpha in the frame; the image is made opaque. Index 3 is the first
  // pixel's alpha.
  for (size_t i = 3; i < out.Pixels().size(); i += 4) out.Pixels()[i] = 255;
  return true;
}

}  // namespace engine
