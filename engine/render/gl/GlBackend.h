#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/gl/GlShaderSources.h"

namespace engine {

class Material;
class Sprite;

// Draws through OpenGL 3.3 core (or ES 3.0) into the current context's default
// framebuffer. Meshes and sprite textures are uploaded on first use and kept.
class GlBackend final : public RenderBackend {
 public:
  // The context must be current. Fails (see Error) when the shaders do not build.
  GlBackend(std::filesystem::path contentRoot,
            GlShaderSources::Dialect dialect = GlShaderSources::Dialect::Desktop330);
  ~GlBackend() override;
  GlBackend(const GlBackend&) = delete;
  GlBackend& operator=(const GlBackend&) = delete;

  bool Ok() const { return _error.empty(); }
  const std::string& Error() const { return _error; }

  void BeginFrame(const RenderFrame& frame) override;
  void DrawMeshes(std::span<const DrawItem> items, bool transparent) override;
  void EndFrame() override;
  bool ReadPixels(Bitmap& out) override;
  // Waits until the GPU has drawn everything asked of it (frame timing).
  void Finish();

  // The context went with every name made on it: nothing is deleted from here on (the
  // destructor and DestroyTexture let the names go). A fresh back end draws on the
  // restored context.
  void ContextLost() { _contextLost = true; }

  // Meshes with a copy on the GPU; copies of destroyed meshes go at the next frame.
  size_t UploadedMeshCount() const { return _meshes.size(); }

  TextureHandle CreateTexture(const Bitmap& image) override;
  void UpdateTexture(TextureHandle texture, const Bitmap& image) override;
  TextureHandle CreateAtlasTexture(const Bitmap& image) override;
  void UpdateTextureRows(TextureHandle texture, const Bitmap& image, int top, int bottom) override;
  void DestroyTexture(TextureHandle texture) override;
  TextureHandle SpriteTexture(const Sprite* sprite) override;
  std::optional<Color> SlicedCentreColor(const Sprite* sprite) override;
  void DrawSceneTriangles(std::span<const SceneVertex> vertices, std::span<const uint16_t> indices,
                          TextureHandle texture) override;
  void ClearStencil() override;
  void DrawScreenTriangles(std::span<const ScreenVertex> vertices,
                           std::span<const uint16_t> indices, TextureHandle texture,
                           const ScreenDrawState& state) override;

 private:
  // A bound texture name with its filtering set; no pixels yet.
  TextureHandle NewTexture(int minFilter, int wrap);
  struct Program {
    uint32_t id = 0;
    int model, normalMatrix, viewProjection, blendWeights, textureScaleOffset, bendOn, horizonWaves,
        curveOrigin, referenceDirection, scale, curvature, flatMargin, waveFrequency, color,
        texture, cameraPosition, viewDirection, orthographic, lightDirection, lightColor, ambient,
        fog, fogColor, fogRange;
    int64_t frameSet = -1;  // frame whose shared uniforms it holds
  };
  struct GpuMesh {
    uint32_t vao = 0, vbo = 0, morphVbo = 0, ibo = 0;
    uint64_t version = 0;
  };

  bool BuildProgram(const std::string& name, std::string_view fragment, bool textured,
                    std::string_view defines = {});
  static Program Locate(uint32_t id);
  bool BuildSceneProgram();
  void SetBendUniforms(const Program& p, bool materialBend, bool materialWaves);
  bool BuildScreenProgram();
  // The program for a material's shader, untextured when it has no texture.
  Program* FindProgram(const Material& m);
  void SetFrameUniforms(Program& p);
  GpuMesh& Upload(const Mesh& mesh);
  // How a texture's pixels are kept: as the sRGB image (materials light them in linear
  // values) or as display values (the passes' programs only multiply them).
  enum class Texels { Srgb, Display };
  void Upload(TextureHandle texture, const Bitmap& image, bool mipmapped, Texels texels);
  // The flipped rows of image[top, bottom) in _flipped, in the texels asked.
  void Flip(const Bitmap& image, int top, int bottom, Texels texels);
  // A sprite's texture, mipmapped, in the texels asked (materials take its image).
  TextureHandle SpriteTexture(const Sprite* sprite, Texels texels);
  static void Free(GpuMesh& m);

  std::filesystem::path _contentRoot;
  GlShaderSources::Dialect _dialect;
  bool _contextLost = false;
  std::string _error;
  struct NamedProgram {
    int shaderId;
    bool textured;
    Program program;
  };
  std::vector<NamedProgram> _programs;
  std::vector<std::array<int, 2>> _programByShader;  // by shader id, then textured; -1 none
  std::unordered_map<uint64_t, GpuMesh> _meshes;     // by mesh serial
  // Sprites are cached assets: each has a texture of display values for the passes and,
  // once a material uses it, one of its image for the materials.
  std::unordered_map<const Sprite*, uint32_t> _textures, _materialTextures;
  std::unordered_map<const Sprite*, std::optional<Color>> _slicedCentres;
  std::vector<std::string> _warned;
  uint32_t _white = 0;
  struct ScreenProgram {
    uint32_t id = 0;
    int screenSize = -1, texture = -1, atlas = -1, alphaClip = -1;
  };
  bool LinkScreenProgram(ScreenProgram& p, std::string_view fragment, const std::string& name);
  // Interface batches: with a sprite and an atlas page, with a sprite alone or an atlas
  // page alone (one sample a pixel, not two), and plain colour.
  ScreenProgram _screen, _screenSprite, _screenAtlas, _screenPlain;
  struct {
    uint32_t vao = 0, vbo = 0, ibo = 0;
  } _screenBuffers;
  struct {
    Program program;
    uint32_t vao = 0, vbo = 0, ibo = 0;
    int alphaClip = -1;
  } _scene;
  RenderFrame _frame;
  int64_t _frameNumber = 0;
  std::vector<float> _scratch;
  std::vector<uint8_t> _flipped;
  std::vector<uint64_t> _destroyedMeshes;
  // Fences after the last frames, oldest first. The driver may draw one frame while we
  // send the next, but no more pile up inside it.
  static constexpr int kFramesInFlight = 2;
  std::array<void*, kFramesInFlight> _frameDone{};
};

}  // namespace engine
