#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/Fields.h"
#include "engine/render/MeshData.h"

namespace engine {

// What a mesh recipe builds. Sizes are in world units, the shape standing on y = 0 unless
// said otherwise.
enum class MeshShape {
  Custom = 0,    // filled from code (SetData)
  Box,           // _size; centred
  RoundedBox,    // _size, _radius (edge rounding); centred
  Cylinder,      // _size.x diameter, _size.y height
  Sphere,        // _size.x diameter; centred
  Plane,         // _size.x by _size.z, facing +Y
  Bottle,        // _size.x body diameter, _size.y height; blend shape 0 squeezes the body
  TapePiece,     // band around a bottle of body diameter _size.x, _size.y tall, _radius
                 // thick; blend shape 0 pulls it from loose to tight; centred on y = 0
  TapeRoll,      // roll lying on the belt: _size.x diameter, _size.y wide, _radius hole
  TrayCell,      // _size slab with a soft sunken top, _radius rounding
  PlatformDisc,  // _size.x diameter, _size.y thick, _radius rim rounding
};

// Geometry built from a small authored recipe (or set from code). Renderers share it.
class Mesh final : public Asset {
  ENGINE_ASSET(Mesh)
 public:
  Mesh();
  ~Mesh() override;
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  MeshShape _shape = MeshShape::Custom;
  glm::vec3 _size{1.0f};
  float _radius = 0.1f;
  int _segments = 32;  // around the axis, or per side of a rounded box

  void Visit(Fields& f) override {
    f("_shape", _shape);
    f("_size", _size);
    f("_radius", _radius);
    f("_segments", _segments, Range{1, 512});
  }
  void OnLoaded() override { Rebuild(); }

  const MeshData& Data() const { return _data; }
  // Replaces the geometry (spline bands and other meshes made in code).
  void SetData(MeshData data);
  // The same, reusing this mesh's storage (meshes rebuilt while playing).
  void CopyData(const MeshData& data);
  // Builds the geometry from the recipe fields again.
  void Rebuild();
  // Changes whenever the geometry does, so drawing back ends know to upload again.
  uint64_t Version() const { return _version; }
  // Unique for the life of the process, unlike the address.
  uint64_t Serial() const { return _serial; }
  // Serials of meshes destroyed since the last call, so back ends can free their copies.
  static void TakeDestroyedSerials(std::vector<uint64_t>& out);

  // A sphere around every vertex, at any blend weight, in the mesh's own space.
  glm::vec3 BoundsCentre() const { return _boundsCentre; }
  float BoundsRadius() const { return _boundsRadius; }

  // Shapes turned around an axis come in coarser copies with fewer segments around it:
  // level 0 is this mesh, each further level has half the segments of the one before.
  int LodCount() const { return 1 + static_cast<int>(_lods.size()); }
  const Mesh& Lod(int level) const;
  // 0 for a mesh built from its own recipe; n for the n-th coarser copy, whose profile
  // steps are halved too from the second on.
  int LodLevel() const { return _lodLevel; }
  // Segments around the axis at a level (0 for shapes that are not turned).
  int AroundSegments(int level) const;
  // How far the turned outline reaches from its axis, in the mesh's own space; 0 for
  // shapes that are not turned. Levels of detail are chosen by it.
  float TurnedRadius() const;
  // The coarsest level whose outline stays within half a pixel of the true circle when
  // its turned radius is `radiusPixels` on screen.
  int LodForRadius(float radiusPixels) const;

 private:
  void UpdateBounds();
  void BuildLods();

  MeshData _data;
  glm::vec3 _boundsCentre{0.0f};
  float _boundsRadius = 0;
  std::vector<std::unique_ptr<Mesh>> _lods;
  int _lodLevel = 0;
  uint64_t _version = 0;
  uint64_t _serial = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::MeshShape, "Custom", "Box", "RoundedBox", "Cylinder", "Sphere", "Plane",
                  "Bottle", "TapePiece", "TapeRoll", "TrayCell", "PlatformDisc")
