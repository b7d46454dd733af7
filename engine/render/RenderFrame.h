#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace engine {

class Material;
class Mesh;
class ShaderGlobals;

// One mesh submesh to draw with one material.
struct DrawItem {
  const Mesh* mesh = nullptr;
  int submesh = 0;
  const Material* material = nullptr;
  glm::mat4 model{1.0f};
  std::array<float, 2> blendWeights{0, 0};  // 0..1
  glm::vec2 textureOffset{0.0f};            // added to the material's (scrolling bands)
  float viewDepth = 0;                      // for back-to-front order of transparent items
};

// Everything a back end needs to know about the frame apart from the items.
struct RenderFrame {
  int width = 1, height = 1;  // pixels
  Color clearColor{0, 0, 0, 1};
  glm::mat4 view{1.0f}, projection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  bool orthographic = false;
  bool hasLight = false;
  glm::vec3 lightDirection{0, -1, 0};  // the way light travels
  Color lightColor{1, 1, 1, 1};        // times intensity
  Color ambient{0.4f, 0.4f, 0.4f, 1};
  bool fog = false;
  Color fogColor{1, 1, 1, 1};
  float fogStart = 0, fogEnd = 1;
  const ShaderGlobals* globals = nullptr;
};

}  // namespace engine
