#pragma once
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Draws a mesh with its materials (one per submesh; the last one covers any further
// submeshes) while enabled on an active object. Materials are shared: changing one changes
// every renderer that uses it.
class Renderer : public Component {
 public:
  const AssetRef<Mesh>& SharedMesh() const { return _mesh; }
  void SetSharedMesh(AssetRef<Mesh> mesh) { _mesh = std::move(mesh); }
  Material* SharedMaterial() const { return _materials.empty() ? nullptr : _materials[0].Get(); }
  void SetSharedMaterial(AssetRef<Material> m);
  const std::vector<AssetRef<Material>>& SharedMaterials() const { return _materials; }
  void SetSharedMaterials(std::vector<AssetRef<Material>> m) { _materials = std::move(m); }

  // Blend-shape weights 0..1 handed to drawing; empty for plain meshes.
  virtual std::span<const float> DrawWeights() const { return {}; }
  // Added to the materials' texture offset for this renderer alone, so one band can scroll
  // its texture without moving every other user of the material.
  glm::vec2 TextureOffset() const { return _textureOffset; }
  void SetTextureOffset(glm::vec2 offset) { _textureOffset = offset; }

  void Visit(Fields& f) override {
    f("_mesh", _mesh);
    f("_materials", _materials);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  AssetRef<Mesh> _mesh;
  std::vector<AssetRef<Material>> _materials;
  glm::vec2 _textureOffset{0.0f};
  size_t _drawIndex = 0;  // place in the render system's list
};

}  // namespace engine
