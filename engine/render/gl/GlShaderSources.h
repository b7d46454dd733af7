#pragma once
#include <string>
#include <string_view>

namespace engine {

// Shader bodies without a version line: valid GLSL 3.30 core and GLSL ES 3.00 once the
// prefix for the target is put in front.
class GlShaderSources {
 public:
  enum class Dialect { Desktop330, Es300 };
  static std::string Prefix(Dialect d);
  static std::string_view MeshVertex();
  static std::string_view LitFragment();
  // Lit with the light worked out per corner; the mesh vertex shader then needs
  // LIT_PER_CORNER defined.
  static std::string_view LitPerCornerFragment();
  static std::string_view UnlitFragment();
  // Scene triangles (particles, 3D labels) and screen triangles work in display values:
  // their textures hold them, their colours turn to display at the corners, and the
  // pixels only multiply (x^(1/2.2) of a product is the product of each's).
  static std::string_view SceneVertex();
  static std::string_view ScreenVertex();
  // Screen triangles of plain colour only: no samples, no discard.
  static std::string_view ScreenPlainFragment();
  static std::string_view ScreenFragment();
  // Screen triangles that sample a sprite and no atlas page.
  static std::string_view ScreenSpriteFragment();
  // Screen triangles that sample an atlas page and no sprite (text, plain colour).
  static std::string_view ScreenAtlasFragment();
};

}  // namespace engine
